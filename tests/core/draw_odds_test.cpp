// The odds screen never lies: its chances for the next capsule and its plays-to-fill figure are held
// against a large run of the real draw from the same collection, on several seeds.

#include <gtest/gtest.h>

#include <cmath>

#include "core/draw_odds.h"

namespace gacha {
namespace {

// Thirty items in two pages: every fifth is rare, and items 8 -> 9 -> 10 and 20 -> 21 form chains whose
// later links come only once the earlier one is owned.
struct Collection {
  Collection() : inSeries(30), isHaveItem(31) {
    for (int i = 0; i < 30; ++i) {
      ItemData& d = inSeries[static_cast<std::size_t>(i)];
      d.itemNo = i + 1;
      d.rarelyty = i % 10 == 4 ? "SR" : i % 5 == 4 ? "R" : i == 27 ? "UR" : "";
    }
    chain({8, 9, 10});
    chain({20, 21});
  }
  void chain(std::vector<int> itemNos) {
    for (std::size_t k = 0; k < itemNos.size(); ++k) {
      ItemData& d = inSeries[static_cast<std::size_t>(itemNos[k] - 1)];
      d.prevItemNo = k > 0 ? itemNos[k - 1] : 0;
      d.nextItemNo = k + 1 < itemNos.size() ? itemNos[k + 1] : 0;
    }
  }
  void own(std::initializer_list<int> itemNos) {
    for (int no : itemNos) ++isHaveItem[static_cast<std::size_t>(no)];
  }
  CollectionView view(int lockLevel, int numOfGetCapsule = 40) const {
    return {inSeries, isHaveItem, lockLevel, numOfGetCapsule, 0};
  }
  std::vector<ItemData> inSeries;
  std::vector<std::int32_t> isHaveItem;
};

struct Case {
  const char* name;
  std::vector<int> owned;
  int lockLevel;
  std::int32_t nextItemNo;
  int numOfGetCapsule;
};

const Case kCases[] = {
    {"nothing owned: a duplicate cannot be forced yet", {}, 0, 0, 40},
    {"half of the first page, a chain waiting for its start", {1, 2, 3, 4, 5, 6, 7}, 0, 0, 40},
    {"the chain's start owned: its next link is a candidate", {1, 2, 3, 8, 11, 12, 13, 14, 15}, 0, 0, 40},
    {"two pages open, a few missing", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26}, 1, 0, 60},
    {"a chain in progress decides the next capsule", {1, 2, 8}, 0, 9, 40},
    {"one of the fixed first capsules", {6, 1}, 0, 0, 2},
};

TEST(DrawOdds, TheNextCapsuleMatchesALargeRunOfTheRealDraw) {
  constexpr int kDraws = 60000;
  for (const Case& c : kCases) {
    for (std::uint32_t seed : {1u, 99u}) {
      Collection col;
      for (int no : c.owned) col.own({no});
      const CollectionView view = col.view(c.lockLevel, c.numOfGetCapsule);
      const DrawOdds odds = computeDrawOdds({view, c.nextItemNo, {}, 1, seed});

      SeededRandom random(seed * 7919u);
      int fresh = 0;
      std::array<int, kStarRanks> ranks{};
      for (int k = 0; k < kDraws; ++k) {
        std::int32_t next = c.nextItemNo;
        const std::int32_t p = drawItem(view, false, next, random);
        ASSERT_GE(p, 0);
        const ItemData& item = view.itemDataInSeries[static_cast<std::size_t>(p)];
        fresh += view.owned(item.itemNo) == 0;
        ++ranks[static_cast<std::size_t>(starRankOf(item.rarelyty))];
      }
      // Four standard errors of a share of kDraws: wrong odds miss by far more.
      auto near = [&](double chance, int hits, const std::string& what) {
        const double seen = static_cast<double>(hits) / kDraws;
        const double tolerance = 4 * std::sqrt(std::max(chance * (1 - chance), 1e-4) / kDraws);
        EXPECT_NEAR(seen, chance, tolerance) << c.name << ", seed " << seed << ": " << what;
      };
      near(odds.newChance, fresh, "a new item");
      for (int r = 0; r < kStarRanks; ++r) near(odds.rankChance[static_cast<std::size_t>(r)], ranks[static_cast<std::size_t>(r)], "rank " + std::to_string(r));
    }
  }
}

TEST(DrawOdds, PlaysToFillTheOpenPagesMatchAnIndependentLongRun) {
  for (const Case& c : kCases) {
    Collection col;
    for (int no : c.owned) col.own({no});
    const CollectionView view = col.view(c.lockLevel, c.numOfGetCapsule);
    const DrawOdds shown = computeDrawOdds({view, c.nextItemNo, {}, 200, 20240101});
    const DrawOdds reference = computeDrawOdds({view, c.nextItemNo, {}, 3000, 5});
    ASSERT_TRUE(shown.expectedPlaysToFill && reference.expectedPlaysToFill) << c.name;
    // 200 runs of a spread of about a third of the mean: within 8 percent nearly always.
    EXPECT_NEAR(*shown.expectedPlaysToFill, *reference.expectedPlaysToFill, 0.08 * *reference.expectedPlaysToFill) << c.name;
    EXPECT_GE(*shown.expectedPlaysToFill, shown.missing) << c.name << ": at least one play per missing item";
  }
}

TEST(DrawOdds, FiguresAtTheEdges) {
  Collection full;
  for (int no = 1; no <= 15; ++no) full.own({no});
  const DrawOdds done = computeDrawOdds({full.view(0)});
  EXPECT_EQ(done.missing, 0);
  EXPECT_EQ(done.newChance, 0.0) << "every candidate is owned";
  EXPECT_EQ(done.expectedPlaysToFill, 0.0);

  // The second link of a chain whose start lies on a locked page can never come: no figure, not a wrong one.
  Collection locked;
  locked.chain({20, 5});
  const DrawOdds never = computeDrawOdds({locked.view(0)});
  EXPECT_FALSE(never.expectedPlaysToFill.has_value());
  EXPECT_EQ(never.unlocked, 15);

  // The rule sentence follows the duplicate rate, not a number typed into the text.
  const DrawOdds odds = computeDrawOdds({full.view(0), 0, {0, 20}});
  EXPECT_NEAR(odds.forcedDuplicateChance, 20.0 / 101.0, 1e-12);
  const std::string text = oddsText(describeOdds(odds, 2));
  EXPECT_NE(text.find("やく 5かいに 1かいくらいは、もっている なかまが でます。"), std::string::npos) << text;
  EXPECT_EQ(text.find("わざと"), std::string::npos) << "said kindly: " << text;

  // The chance of a new item and the ranks' chances answer two questions: each group under its own
  // heading, so that the new item's 100 % never reads as a line of the ranks' 100 %.
  const std::size_t newGroup = text.find("【つぎの 1かい】\n  あたらしい なかま: ");
  const std::size_t rankGroup = text.find("【でる なかまの レアど】\n  ふつう: ");
  ASSERT_NE(newGroup, std::string::npos) << text;
  ASSERT_NE(rankGroup, std::string::npos) << text;
  EXPECT_LT(newGroup, rankGroup);
  EXPECT_EQ(text.find("あたらしい なかま", rankGroup), std::string::npos) << "the new item is not among the ranks";
}

}  // namespace
}  // namespace gacha
