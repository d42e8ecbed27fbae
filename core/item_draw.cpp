/*
 * Decides what one opened capsule yields, and derives collection figures such as missing items and
 * the next duplicate goal. The draw tries its sources in a strict order: the fixed opening
 * positions, the pending successor, a story page, then a random position in the reachable range.
 * Ownership is only read here, through the view; recording the result is left to the caller. The
 * draw writes to nothing but the caller's nextItemNo and the random generator.
 */
#include "core/item_draw.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gacha {

int CollectionView::drawRange() const {
  // Level 0 reaches 15 positions and level 2 reaches 45, which a list of 40 items cuts to 40.
  return std::clamp((lockLevel + 1) * 15, 0, static_cast<int>(itemDataInSeries.size()));
}

int storyPageThreshold(int pageRate, int numOfGetPage) {
  if (numOfGetPage >= 121) return pageRate / 4;
  if (numOfGetPage >= 88) return pageRate / 2;
  // Dividing first truncates: a rate of 50 gives 12 x 3 = 36, not 37.
  if (numOfGetPage >= 52) return (pageRate / 4) * 3;
  return pageRate;
}

bool isOrdinaryCandidate(const CollectionView& view, int position) {
  const ItemData& item = view.itemDataInSeries[static_cast<std::size_t>(position)];
  return item.prevItemNo == 0 || view.owned(item.prevItemNo) >= 1;
}

namespace {

enum class Wanted { NotOwned, Owned, Ordinary };

bool matches(const CollectionView& view, int position, Wanted wanted) {
  const ItemData& item = view.itemDataInSeries[static_cast<std::size_t>(position)];
  switch (wanted) {
    case Wanted::NotOwned: return view.owned(item.itemNo) == 0;
    case Wanted::Owned: return view.owned(item.itemNo) >= 1;
    case Wanted::Ordinary: return isOrdinaryCandidate(view, position);
  }
  return false;
}

bool anyMatch(const CollectionView& view, int range, Wanted wanted) {
  for (int c = 0; c < range; ++c)
    if (matches(view, c, wanted)) return true;
  return false;
}

}  // namespace

std::int32_t drawItem(const CollectionView& view, bool noSame, std::int32_t& nextItemNo, Random& random,
                      DrawRates rates) {
  const auto& items = view.itemDataInSeries;
  if (view.numOfGetCapsule >= 0 && view.numOfGetCapsule < 13) {
    const std::int32_t fixed = kDefaultItem[view.numOfGetCapsule];
    // A list too short for the fixed position falls through to the later sources instead of being
    // indexed past its end.
    if (fixed < static_cast<std::int32_t>(items.size())) return fixed;
  }

  if (nextItemNo != 0 && !items.empty()) {
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemData& d) { return d.itemNo == nextItemNo; });
    // A number not found in this list falls back to position 0, which is then handed out only if
    // still unowned.
    const auto p = it == items.end() ? 0 : static_cast<std::int32_t>(it - items.begin());
    if (view.owned(items[static_cast<std::size_t>(p)].itemNo) == 0) {
      nextItemNo = items[static_cast<std::size_t>(p)].nextItemNo;
      return p;
    }
  }

  const int a = random.range(0, 101);
  // A bonus capsule gets threshold 0, which no draw value is below, so chance never turns it into
  // a page.
  const int threshold = noSame ? 0 : storyPageThreshold(rates.pageRate, view.numOfGetPage);
  if (a < threshold) return -1;

  const int range = view.drawRange();
  if (range <= 0) return -1;
  // With pageRate 30 and sameRate 20, values up to 49 that were not pages force a duplicate. Once
  // 90 pages have halved the threshold to 15, that covers 15 to 49, so the share pages give up
  // goes to duplicates.
  Wanted wanted = noSame ? Wanted::NotOwned : (a - rates.pageRate < rates.sameRate ? Wanted::Owned : Wanted::Ordinary);
  if (wanted != Wanted::Ordinary && !anyMatch(view, range, wanted)) wanted = Wanted::Ordinary;
  int c = 0;
  // Redrawing until a match ends only because a candidate is known to exist; it keeps the matching
  // positions equally likely.
  if (anyMatch(view, range, wanted)) {
    do c = random.range(0, range);
    while (!matches(view, c, wanted));
  } else {
    c = random.range(0, range);
  }

  const std::int32_t n = items[static_cast<std::size_t>(c)].nextItemNo;
  // An empty chain takes any successor, even 0 or an owned one. A pending number gives way only to
  // an unowned successor.
  if (nextItemNo == 0)
    nextItemNo = n;
  else if (n != 0 && view.owned(n) == 0)
    nextItemNo = n;
  return c;
}

std::int32_t countNotGetItems(const std::vector<ItemData>& itemData, const std::vector<std::int32_t>& isHaveItem,
                              std::int32_t lockLevel) {
  // Record 0 is the header, so counting starts at 1 and the last index is size - 1.
  const int last = std::min((lockLevel + 1) * 15, static_cast<int>(itemData.size()) - 1);
  std::int32_t missing = 0;
  for (int k = 1; k <= last; ++k) {
    const std::int32_t no = itemData[static_cast<std::size_t>(k)].itemNo;
    const bool have = no >= 0 && static_cast<std::size_t>(no) < isHaveItem.size() && isHaveItem[no] > 0;
    if (!have) ++missing;
  }
  return missing;
}

std::int32_t duplicateGoal(std::int32_t numOfGetSame, std::int32_t demoRate) {
  if (numOfGetSame < 5 || demoRate <= 0) return 5;
  // In 64 bits: a duplicate count from an edited save may sit at the top of the 32-bit range.
  const std::int64_t s = std::int64_t{numOfGetSame} + demoRate;
  // With demoRate 15, 7 duplicates give 22 - 7 = 15, and exactly 15 give 30, so the goal is above
  // the count until the 32-bit limit caps it.
  return static_cast<std::int32_t>(std::min<std::int64_t>(s - s % demoRate, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t percentOf(std::int32_t count, std::int32_t total) {
  if (total == 0) return 0;
  return static_cast<std::int32_t>(static_cast<float>(count) / static_cast<float>(total) * 100.0f);
}

}  // namespace gacha
