#pragma once
// The heart of the game's economy: what one opened capsule holds.
//
// These functions hold the rules; `GameControllerScript` keeps the state and calls them. Items are
// addressed by their position in the current series' list; `isHaveItem` is indexed by item number.

#include <cstdint>
#include <vector>

#include "core/game_data.h"
#include "platform/system.h"

namespace gacha {

/// Every player meets these positions first; the 9th and 12th repeat earlier ones, so a duplicate comes early.
inline constexpr std::int32_t kDefaultItem[13] = {5, 0, 2, 10, 3, 14, 6, 1, 1, 11, 9, 5, 4};

/// Story-page and duplicate rates of the draw, in chances out of 101.
struct DrawRates {
  int pageRate = 0;
  int sameRate = 20;
};

/// What the draw reads of the collection.
struct CollectionView {
  const std::vector<ItemData>& itemDataInSeries;
  const std::vector<std::int32_t>& isHaveItem;
  std::int32_t lockLevel = 0;
  std::int32_t numOfGetCapsule = 0;
  std::int32_t numOfGetPage = 0;

  /// Times the item with this number was obtained; numbers outside the array read as never.
  std::int32_t owned(std::int32_t itemNo) const {
    return itemNo >= 0 && static_cast<std::size_t>(itemNo) < isHaveItem.size() ? isHaveItem[itemNo] : 0;
  }
  /// Size of the reachable range, never past the end of the series' list.
  int drawRange() const;
};

/// One draw: a position of `itemDataInSeries`, or -1 for a story page. Updates the successor chain in
/// `nextItemNo`. `noSame` (a bonus capsule while something is missing) never yields an owned item when the
/// range holds an unowned one.
///
/// When the range holds no candidate for the case drawn, the draw falls back instead of looping forever:
/// a bonus or forced-duplicate draw becomes an ordinary one, and an ordinary draw without candidates takes
/// any position of the range.
std::int32_t drawItem(const CollectionView& view, bool noSame, std::int32_t& nextItemNo, Random& random,
                      DrawRates rates = {});

/// Share of the 101 draw values below which a story page comes instead of an item; thins out as pages
/// are found.
int storyPageThreshold(int pageRate, int numOfGetPage);

/// An ordinary draw may land on this position: it starts a chain, or its predecessor is owned.
bool isOrdinaryCandidate(const CollectionView& view, int position);

/// Items among the first (lockLevel + 1) x 15 records of the whole table that are not owned yet.
std::int32_t countNotGetItems(const std::vector<ItemData>& itemData, const std::vector<std::int32_t>& isHaveItem,
                              std::int32_t lockLevel);

/// The duplicate counter's next goal: 5 below five duplicates, then the next multiple of `demoRate`.
std::int32_t duplicateGoal(std::int32_t numOfGetSame, std::int32_t demoRate);

/// Percent, truncated toward zero, computed in single precision; 0 when the total is 0.
std::int32_t percentOf(std::int32_t count, std::int32_t total);

}  // namespace gacha
