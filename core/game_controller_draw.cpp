// The item draw and the collection queries of the game controller.

#include <algorithm>

#include "core/game_controller.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {

// Picks what the next opened capsule holds and answers how much of the collection is owned. The
// draw works on the current series and leaves its result in gettingItemNoInSeries, which the
// opening sequence reads right after. The counts are computed anew from isHaveItem and
// isHaveSeries on each call, so nothing has to be refreshed when an item is added. Two methods
// also touch the screen: the duplicate counter and the skip button. The three operations
// registered here can be run by name, as the opening sequence does with a delayed
// reflashSameCount.
void GameControllerScript::registerDrawOperations() {
  GACHA_OP(checkAllGetCurrentItem);
  GACHA_OP(reflashSameCount);
  GACHA_OP(sameCanSkip);
}

// Without a random source the previous gettingItemNoInSeries stays in place.
void GameControllerScript::setGettingItemNo(bool isNoSame) {
  Random* rng = random();
  if (!rng) return;
  // A request for a new item is dropped once nothing reachable is missing, so the draw is never
  // asked for something that does not exist.
  const bool noSame = isNoSame && getNumberOfNotGetItem() > 0;
  const CollectionView view{itemDataInSeries, isHaveItem, lockLevel, numOfGetCapsule, numOfGetPage};
  gettingItemNoInSeries = drawItem(view, noSame, nextItemNo, *rng, {PAGE_RATE, SAME_RATE});
}

std::int32_t GameControllerScript::getNumberOfNotGetItem() const {
  return countNotGetItems(itemData, isHaveItem, lockLevel);
}

// Only requests the unlock event from the camera; lockLevel itself rises in incLockLevel.
void GameControllerScript::checkAllGetCurrentItem() {
  if (getNumberOfNotGetItem() > 0) return;
  if (auto* camera = mainCameraScript()) camera->eventName = MainCameraScript::UNLOCK;
}

namespace {

// An item number outside the vector counts as not owned, so item data larger than the saved list
// is read within bounds.
bool owns(const std::vector<std::int32_t>& isHaveItem, std::int32_t itemNo) {
  return itemNo >= 0 && static_cast<std::size_t>(itemNo) < isHaveItem.size() && isHaveItem[itemNo] > 0;
}

}  // namespace

std::int32_t GameControllerScript::getNumberOfHavingItem() const {
  return static_cast<std::int32_t>(std::count_if(itemDataInSeries.begin(), itemDataInSeries.end(),
                                                 [&](const ItemData& d) { return owns(isHaveItem, d.itemNo); }));
}

std::int32_t GameControllerScript::getNumberOfItem(std::int32_t series) const {
  return static_cast<std::int32_t>(
      std::count_if(itemData.begin(), itemData.end(), [&](const ItemData& d) { return d.seriesNo == series; }));
}

std::int32_t GameControllerScript::getNumberOfHavingItem(std::int32_t series) const {
  return static_cast<std::int32_t>(std::count_if(itemData.begin(), itemData.end(), [&](const ItemData& d) {
    return d.seriesNo == series && owns(isHaveItem, d.itemNo);
  }));
}

std::int32_t GameControllerScript::getNumberOfAverrableItem(std::int32_t series) const {
  // The bound is an inclusive index: at lockLevel 0 it is 15, so entries 0 to 15 are looked at,
  // and at level 1 entries 0 to 30. A shorter table lowers it to its last index. The empty case is
  // split off because size() - 1 would wrap around.
  const auto last = std::min<std::size_t>(static_cast<std::size_t>((lockLevel + 1) * 15), itemData.empty() ? 0 : itemData.size() - 1);
  std::int32_t n = 0;
  for (std::size_t k = 0; k <= last && k < itemData.size(); ++k)
    if (itemData[k].seriesNo == series) ++n;
  return n;
}

std::int32_t GameControllerScript::getCompRate() const { return percentOf(getNumberOfHavingItem(), getNumberOfItem(seriesNo)); }

std::int32_t GameControllerScript::getCompRate(std::int32_t series) const {
  return percentOf(getNumberOfHavingItem(series), getNumberOfItem(series));
}

std::int32_t GameControllerScript::getNumberOfHavingSeries() const {
  std::int32_t n = 0;
  // Entry 0 is left out here, and getSeriesCompRate takes one off the total to match: with 5
  // entries and 2 owned series it passes 2 and 4.
  for (std::size_t k = 1; k < seriesData.size(); ++k) {
    const auto no = seriesData[k].seriesNo;
    if (no >= 0 && static_cast<std::size_t>(no) < isHaveSeries.size() && isHaveSeries[static_cast<std::size_t>(no)] > 0) ++n;
  }
  return n;
}

std::int32_t GameControllerScript::getSeriesCompRate() const {
  return percentOf(getNumberOfHavingSeries(), static_cast<std::int32_t>(seriesData.empty() ? 0 : seriesData.size() - 1));
}

void GameControllerScript::reflashSameCount() {
  const std::int32_t s = numOfGetSame;
  auto setActive = [](GameObject* o, bool on) {
    if (o) o->setActive(on);
  };
  GameObject* maxObject = nopeMaxLabel ? &nopeMaxLabel->gameObject() : nullptr;
  if (s <= 0) {
    setActive(nopeIcon.get(), false);
    setActive(nopeLabel ? &nopeLabel->gameObject() : nullptr, false);
    setActive(maxObject, false);
    return;
  }
  setActive(nopeIcon.get(), true);
  setActive(nopeLabel ? &nopeLabel->gameObject() : nullptr, true);
  // Shown first, then hidden again at the end if the goal lies past MAX_SAME; this order lets the
  // label return after an earlier hide.
  setActive(maxObject, true);
  if (nopeLabel) nopeLabel->text = std::to_string(s);
  const std::int32_t goal = duplicateGoal(s, DEMO_RATE);
  if (nopeMaxLabel) nopeMaxLabel->text = s > MAX_SAME ? std::string() : "/" + std::to_string(goal);
  if (goal > MAX_SAME) setActive(maxObject, false);
}

// hideItems returns early while this button is inactive, so a duplicate cannot be dismissed before
// this has run.
void GameControllerScript::sameCanSkip() {
  if (hazureButton) hazureButton->setActive(true);
}

MainCameraScript* GameControllerScript::mainCameraScript() const {
  return mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr;
}

Random* GameControllerScript::random() const { return scene().platform().random; }

}  // namespace gacha
