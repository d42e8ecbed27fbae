/*
 * Works out what the next draw can give and how many plays it takes on average to own every
 * unlocked item, then words both for the player. The next draw is computed exactly, as shares of
 * the draw's values, while the remaining plays are averaged over simulated runs of the real
 * `drawItem`. A change to the branches of `drawItem` reaches the simulation by itself but must be
 * repeated by hand in the exact part. The resulting figures become typed lines first, and those
 * lines then become plain text.
 */
#include "core/draw_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/counts.h"

namespace gacha {
namespace {

constexpr int kDrawValues = 101;  // the draw's a runs from 0 to 100

// There is no bounds check, so `position` must lie inside `itemDataInSeries`.
bool ownedAt(const CollectionView& view, int position) {
  return view.owned(view.itemDataInSeries[static_cast<std::size_t>(position)].itemNo) >= 1;
}

// The chance of each position of the series' list for the next draw, and of a story page; follows every
// branch of `drawItem` in its order.
struct NextDraw {
  // One entry per item of the series; positions beyond the unlocked range stay 0. Together with
  // `storyPage` the entries add up to 1.
  std::vector<double> position;
  double storyPage = 0;
  bool fixed = false;
};

NextDraw nextDraw(const OddsInputs& in) {
  const CollectionView& view = in.view;
  const auto& items = view.itemDataInSeries;
  NextDraw next;
  next.position.assign(items.size(), 0.0);
  if (items.empty()) {
    next.storyPage = 1;
    return next;
  }
  auto certain = [&](std::size_t p) {
    next.position[p] = 1;
    next.fixed = true;
    return next;
  };
  // This test comes before the one for `nextItemNo`, so an early capsule's set item wins over a
  // pending one. A set position beyond the end of the list falls through to the rules below.
  if (view.numOfGetCapsule >= 0 && view.numOfGetCapsule < 13 &&
      kDefaultItem[view.numOfGetCapsule] < static_cast<std::int32_t>(items.size()))
    return certain(static_cast<std::size_t>(kDefaultItem[view.numOfGetCapsule]));
  if (in.nextItemNo != 0) {
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemData& d) { return d.itemNo == in.nextItemNo; });
    // A number the list does not hold counts as position 0. If the item found is already owned,
    // nothing is certain and the ordinary shares apply.
    const auto p = it == items.end() ? std::size_t{0} : static_cast<std::size_t>(it - items.begin());
    if (view.owned(items[p].itemNo) == 0) return certain(p);
  }

  const int threshold = std::clamp(storyPageThreshold(in.rates.pageRate, view.numOfGetPage), 0, kDrawValues);
  const int range = view.drawRange();
  if (range <= 0) {
    next.storyPage = 1;
    return next;
  }
  // With a threshold of 3, `pageRate` 5 and `sameRate` 10, values 0-2 give a page, 3-14 a
  // duplicate and 15-100 an ordinary pick: 3, 12 and 86 of 101. The duplicates end at the sum of
  // the two rates, so a threshold below `pageRate` widens their share, not the ordinary one.
  next.storyPage = static_cast<double>(threshold) / kDrawValues;
  // Draw values from the threshold up: the low ones force a duplicate, the rest pick among the candidates.
  const int forcedEnd = std::clamp(in.rates.pageRate + in.rates.sameRate, threshold, kDrawValues);
  double forced = static_cast<double>(forcedEnd - threshold) / kDrawValues;
  double ordinary = static_cast<double>(kDrawValues - forcedEnd) / kDrawValues;

  std::vector<int> owned, candidates;
  for (int c = 0; c < range; ++c) {
    if (ownedAt(view, c)) owned.push_back(c);
    if (isOrdinaryCandidate(view, c)) candidates.push_back(c);
  }
  if (owned.empty()) {  // nothing to repeat yet: the draw makes it an ordinary one
    ordinary += forced;
    forced = 0;
  }
  // Shares are added, not assigned, because an owned position may also be an ordinary candidate
  // and then gets both.
  for (int c : owned) next.position[static_cast<std::size_t>(c)] += forced / static_cast<double>(owned.size());
  if (candidates.empty()) {  // no candidate at all: any position of the range
    for (int c = 0; c < range; ++c) next.position[static_cast<std::size_t>(c)] += ordinary / range;
  } else {
    for (int c : candidates) next.position[static_cast<std::size_t>(c)] += ordinary / static_cast<double>(candidates.size());
  }
  return next;
}

// Plays the real draw forward from the player's state until every reachable position is owned; the number
// of plays, or nothing when the cap is hit (an item that can never come).
std::optional<int> playsToFill(const OddsInputs& in, Random& random) {
  const CollectionView& start = in.view;
  // The simulated plays count on this copy, so the player's own counts stay untouched.
  std::vector<std::int32_t> have = start.isHaveItem;
  CollectionView view{start.itemDataInSeries, have, start.lockLevel, start.numOfGetCapsule, start.numOfGetPage};
  const int range = view.drawRange();
  std::set<std::int32_t> missing;
  for (int c = 0; c < range; ++c)
    if (!ownedAt(view, c)) missing.insert(view.itemDataInSeries[static_cast<std::size_t>(c)].itemNo);
  std::int32_t nextItemNo = in.nextItemNo;
  // The cap grows with the range: 30 unlocked items allow 8000 plays before the run gives up.
  const int cap = 200 * std::max(range, 1) + 2000;
  int plays = 0;
  while (!missing.empty()) {
    if (++plays > cap) return std::nullopt;
    const std::int32_t c = drawItem(view, false, nextItemNo, random, in.rates);
    // A negative result is a story page: it raises the page count up to `maxPage` but still costs
    // a play and a capsule.
    if (c < 0) {
      view.numOfGetPage = std::min(view.numOfGetPage + 1, in.maxPage);
    } else {
      const std::int32_t no = view.itemDataInSeries[static_cast<std::size_t>(c)].itemNo;
      if (no >= 0 && static_cast<std::size_t>(no) < have.size())
        have[static_cast<std::size_t>(no)] = saturatingAdd(have[static_cast<std::size_t>(no)], 1);
      missing.erase(no);
    }
    view.numOfGetCapsule = std::min(view.numOfGetCapsule + 1, 9999);
  }
  return plays;
}

std::string percent(double chance) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", chance * 100.0);
  return text;
}

}  // namespace

StarRank starRankOf(const std::string& rarelyty) {
  if (rarelyty == "R") return StarRank::R;
  if (rarelyty == "SR") return StarRank::SR;
  if (rarelyty == "UR") return StarRank::UR;
  return StarRank::None;
}

DrawOdds computeDrawOdds(const OddsInputs& in) {
  const CollectionView& view = in.view;
  DrawOdds odds;
  const NextDraw next = nextDraw(in);
  odds.fixedNext = next.fixed;
  for (std::size_t p = 0; p < next.position.size(); ++p) {
    if (next.position[p] <= 0) continue;
    // A story page's share enters neither `newChance` nor the ranks.
    if (!ownedAt(view, static_cast<int>(p))) odds.newChance += next.position[p];
    odds.rankChance[static_cast<std::size_t>(starRankOf(view.itemDataInSeries[p].rarelyty))] += next.position[p];
  }
  // This is the general rule from `sameRate` alone, whatever the next draw is: a rate of 10 gives
  // 10/101, shown later as about one in 10.
  odds.forcedDuplicateChance = static_cast<double>(std::clamp(in.rates.sameRate, 0, kDrawValues)) / kDrawValues;
  odds.unlocked = view.drawRange();
  for (int c = 0; c < odds.unlocked; ++c)
    if (!ownedAt(view, c)) ++odds.missing;

  if (odds.missing == 0) {
    odds.expectedPlaysToFill = 0.0;
    return odds;
  }
  // One generator serves all the runs, so they differ from each other while the seed fixes the
  // whole sequence.
  SeededRandom random(in.seed);
  double sum = 0;
  const int runs = std::max(in.runs, 1);
  for (int r = 0; r < runs; ++r) {
    const auto plays = playsToFill(in, random);
    if (!plays) return odds;  // some item cannot come: no figure rather than a wrong one
    sum += *plays;
  }
  odds.expectedPlaysToFill = sum / runs;
  return odds;
}

std::vector<OddsLine> describeOdds(const DrawOdds& odds, int playCost) {
  std::vector<OddsLine> lines;
  auto heading = [&](std::string text) { lines.push_back({OddsLine::Heading, std::move(text), {}}); };
  auto figure = [&](std::string text, std::string value) { lines.push_back({OddsLine::Figure, std::move(text), std::move(value)}); };
  auto note = [&](std::string text) { lines.push_back({OddsLine::Note, std::move(text), {}}); };

  // Two questions, two groups: whether the next item is new, and how rare it is (the ranks alone add up
  // to 100 %).
  heading("つぎの 1かい");
  figure("あたらしい なかま", percent(odds.newChance));
  heading("でる なかまの レアど");
  // Indexed by the value of `StarRank`, so the names must keep the order of that enum.
  static const char* const kRankNames[kStarRanks] = {"ふつう", "★ レア", "★★ スーパーレア", "★★★ ウルトラレア"};
  for (int r = 0; r < kStarRanks; ++r) figure(kRankNames[r], percent(odds.rankChance[static_cast<std::size_t>(r)]));

  heading("ひらいている ページ");
  figure("なかま", std::to_string(odds.unlocked - odds.missing) + " / " + std::to_string(odds.unlocked) + "たい");
  if (odds.missing == 0) {
    note("ぜんぶ そろっています。");
  } else if (odds.expectedPlaysToFill) {
    // Rounded before the cost is applied, so the coins match the plays shown: 41.6 plays at a cost
    // of 3 read as 42 and 126.
    const long plays = std::lround(*odds.expectedPlaysToFill);
    figure("そろうまで へいきん", std::to_string(plays) + "かい");
    figure("コインにすると", std::to_string(plays * playCost) + "まい");
  } else {
    note("いまは まだ でない なかまが います。");
  }

  heading("しくみ");
  if (odds.fixedNext) note("さいしょの 13かいと、なかまの つづきは、でる なかまが きまっています。");
  const long oneIn = odds.forcedDuplicateChance > 0 ? std::lround(1.0 / odds.forcedDuplicateChance) : 0;
  if (oneIn > 0)
    note("やく " + std::to_string(oneIn) + "かいに 1かいくらいは、もっている なかまが でます。そのほかは、でられる なかまが みんな おなじ かくりつです。");
  note("ボーナスカプセルからは、かならず まだ いない なかまが でます。");
  return lines;
}

std::string oddsText(const std::vector<OddsLine>& lines) {
  std::string text;
  for (const OddsLine& line : lines) {
    if (line.kind == OddsLine::Heading) text += "【" + line.text + "】\n";
    else if (line.kind == OddsLine::Figure) text += "  " + line.text + ": " + line.value + "\n";
    else text += "  " + line.text + "\n";
  }
  return text;
}

}  // namespace gacha
