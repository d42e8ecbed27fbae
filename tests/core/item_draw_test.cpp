// The item draw: fixed opening, successor chain, forced duplicates, bonus capsules, and the fallbacks
// that keep a draw from looping forever.

#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/item_draw.h"
#include "core/play_rate_simulation.h"

namespace gacha {
namespace {

// A random generator that always answers the same thing: the draw must not depend on it where it must not.
class StuckRandom final : public Random {
 public:
  explicit StuckRandom(int value) : value_(value) {}
  int range(int a, int b) override { return std::clamp(value_, a, std::max(a, b - 1)); }
  float range(float a, float) override { return a; }

 private:
  int value_;
};

struct Collection {
  explicit Collection(int items) : inSeries(static_cast<std::size_t>(items)), isHaveItem(static_cast<std::size_t>(items) + 1) {
    for (int i = 0; i < items; ++i) inSeries[static_cast<std::size_t>(i)].itemNo = i + 1;
  }
  CollectionView view(int lockLevel = 0, int numOfGetCapsule = 13) const {
    return {inSeries, isHaveItem, lockLevel, numOfGetCapsule, 0};
  }
  void own(int position) { ++isHaveItem[static_cast<std::size_t>(inSeries[static_cast<std::size_t>(position)].itemNo)]; }
  std::vector<ItemData> inSeries;
  std::vector<std::int32_t> isHaveItem;
};

TEST(ItemDraw, FirstThirteenDrawsAreFixedWhateverTheRandomSays) {
  const std::vector<std::int32_t> expected{5, 0, 2, 10, 3, 14, 6, 1, 1, 11, 9, 5, 4};
  for (int stuck : {0, 7, 100}) {
    Collection col(255);
    StuckRandom random(stuck);
    std::int32_t next = 0;
    std::vector<std::int32_t> got;
    int duplicates = 0;
    for (int n = 0; n < 13; ++n) {
      const auto p = drawItem(col.view(0, n), false, next, random);
      if (col.isHaveItem[static_cast<std::size_t>(p + 1)] > 0) ++duplicates;
      col.own(p);
      got.push_back(p);
    }
    EXPECT_EQ(got, expected) << "random stuck at " << stuck;
    EXPECT_EQ(duplicates, 2) << "the 9th and 12th repeat earlier items";
  }
}

TEST(ItemDraw, ChainOffersTheSuccessorNextUnlessOwned) {
  Collection col(30);
  col.inSeries[3].nextItemNo = 9;  // position 3 -> item 9 (position 8)
  col.inSeries[8].nextItemNo = 12;
  SeededRandom random(4);
  std::int32_t next = 9;
  EXPECT_EQ(drawItem(col.view(), false, next, random), 8);
  EXPECT_EQ(next, 12) << "the chain moves on to the successor's successor";

  col.own(11);  // item 12 already owned: the draw goes on as if there were no chain
  const auto p = drawItem(col.view(), false, next, random);
  EXPECT_NE(p, 11);
  EXPECT_LT(p, 15);
}

TEST(ItemDraw, ChainToAnItemOutsideTheSeriesTestsPositionZero) {
  Collection col(15);
  SeededRandom random(1);
  std::int32_t next = 999;
  EXPECT_EQ(drawItem(col.view(), false, next, random), 0);
  EXPECT_EQ(next, 0);
}

TEST(ItemDraw, BonusCapsuleNeverGivesAnOwnedItemWhileOneIsMissing) {
  Collection col(255);
  for (int p = 0; p < 15; ++p)
    if (p != 7) col.own(p);
  SeededRandom random(11);
  for (int i = 0; i < 200; ++i) {
    std::int32_t next = 0;
    EXPECT_EQ(drawItem(col.view(), true, next, random), 7);
  }
}

TEST(ItemDraw, LockLevelBoundsTheRangeAndTheRangeNeverPassesTheList) {
  Collection col(255);
  SeededRandom random(3);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    std::int32_t next = 0;
    seen.insert(drawItem(col.view(0), false, next, random));
  }
  EXPECT_EQ(*seen.rbegin(), 14);
  Collection small(20);
  for (int i = 0; i < 500; ++i) {
    std::int32_t next = 0;
    EXPECT_LT(drawItem(small.view(16), false, next, random), 20) << "level 16 on a 20-item list";
  }
}

TEST(ItemDraw, ForcedDuplicatesComeTwentyTimesInHundredAndOne) {
  // Half of a 30-item range owned: an ordinary draw lands on an owned item half the time, a forced one always.
  Collection col(255);
  for (int p = 0; p < 15; ++p) col.own(p);
  SeededRandom random(99);
  int owned = 0;
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    std::int32_t next = 0;
    if (drawItem(col.view(1), false, next, random) < 15) ++owned;
  }
  const double expected = 20.0 / 101 + 81.0 / 101 * 0.5;
  EXPECT_NEAR(static_cast<double>(owned) / n, expected, 0.01);
}

TEST(ItemDraw, DrawsWithoutAnyCandidateFallBackInsteadOfLooping) {
  struct Case {
    const char* what;
    bool noSame;
    int stuck;
    bool ownAll;
  };
  const Case cases[] = {
      {"forced duplicate with nothing owned", false, 0, false},
      {"bonus capsule with everything owned", true, 50, true},
      {"ordinary draw where every predecessor is missing", false, 50, false},
  };
  for (const Case& c : cases) {
    Collection col(15);
    if (c.ownAll)
      for (int p = 0; p < 15; ++p) col.own(p);
    if (!c.noSame && c.stuck == 50)
      for (auto& item : col.inSeries) item.prevItemNo = 15;  // item 15 is never owned
    StuckRandom random(c.stuck);
    std::int32_t next = 0;
    const auto p = drawItem(col.view(), c.noSame, next, random);
    EXPECT_GE(p, 0) << c.what;
    EXPECT_LT(p, 15) << c.what;
  }
}

TEST(ItemDraw, MissingCountAndDuplicateGoal) {
  std::vector<ItemData> table(31);
  for (int k = 1; k <= 30; ++k) table[static_cast<std::size_t>(k)].itemNo = k;
  std::vector<std::int32_t> have(31);
  have[1] = have[2] = 3;
  have[20] = 1;
  EXPECT_EQ(countNotGetItems(table, have, 0), 13);
  EXPECT_EQ(countNotGetItems(table, have, 1), 27);
  EXPECT_EQ(countNotGetItems(table, have, 16), 27) << "levels past the table count what there is";

  const std::pair<int, int> goals[] = {{1, 5}, {4, 5}, {5, 15}, {14, 15}, {15, 30}, {29, 30}, {1620, 1635}, {1634, 1635}, {1635, 1650}};
  for (auto [same, goal] : goals) EXPECT_EQ(duplicateGoal(same, 15), goal) << same;
  EXPECT_EQ(percentOf(1, 3), 33);
  EXPECT_EQ(percentOf(255, 255), 100);
  EXPECT_EQ(percentOf(5, 0), 0);
}

TEST(PlayRateSimulation, EveryDrawADuplicateStopsAtTheCapAndCollectsNothing) {
  SeededRandom random(1);
  PlayRateInputs in{.maxItem = 255, .numOfUnlockExp = {0, 30, 80}, .sameRate = 101, .demoRate = 15, .collections = 2};
  const auto r = simulatePlayRate(in, random);
  EXPECT_EQ(r.capsulesSum, 200000);
  EXPECT_EQ(r.ownedSum, 0);
  EXPECT_NE(r.summary.find("集めたアイテム数：0/255"), std::string::npos) << r.summary;
  EXPECT_EQ(r.header, "＝＝ 平均　＝＝＝＝＝＝＝＝＝＝＝＝");
  EXPECT_TRUE(r.summary.starts_with("ダブりが出る確率：101%　デモ解放レート：15個　アンロックレベル：0/30/80/\n総カプセル数平均：100000　"))
      << r.summary;
}

// The simulation draws from a fast generator of its own: its figures must still be the rules' expectation.
// One page of 15, a forced duplicate 20 times in 101: a collection takes 15 x H(15) x 101/81 = 62.06
// capsules on average (about 24 either way), so 20000 collections land within 0.7 of it on any seed.
TEST(PlayRateSimulation, AveragesMatchTheExpectationOfItsRulesOnEverySeed) {
  double harmonic = 0;
  for (int n = 1; n <= 15; ++n) harmonic += 1.0 / n;
  const double expected = 15 * harmonic * 101.0 / 81.0;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SeededRandom random(seed);
    const PlayRateInputs in{.maxItem = 15, .numOfUnlockExp = {0, 100000}, .sameRate = 20, .collections = 20000};
    const auto r = simulatePlayRate(in, random);
    EXPECT_NEAR(static_cast<double>(r.capsulesSum) / in.collections, expected, 0.7) << "seed " << seed;
    EXPECT_EQ(r.ownedSum, 15 * in.collections);
    EXPECT_EQ(r.capsulesSum, r.duplicatesSum + r.ownedSum) << "every capsule is new or a duplicate";
  }
}

}  // namespace
}  // namespace gacha
