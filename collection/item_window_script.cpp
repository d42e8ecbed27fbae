#include "collection/item_window_script.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr const char* kAlienPicture = "Image/alien";
constexpr const char* kShareCaption = "シェアする";
constexpr Color kDuplicateName = Color::black();

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void setActive(const Ref<Label>& label, bool active) {
  if (label) label->gameObject().setActive(active);
}

void setText(const Ref<Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void setPicture(const Ref<Picture>& picture, const std::string& path) {
  if (picture) picture->sprite = path;
}

}  // namespace

ItemWindowScript::ItemWindowScript()
    : additionalMes{"シェアそれは愛！", "友達にシェアしよう！", "かわいいをシェア", "カワイすぎてシェア", "友だちにも見せる",
                    "シェアしない？"} {
  // The cast drops any fraction; small whole numbers, -1 for the alien included, pass through a
  // float exactly.
  op("SetItemWindow", [this](float v) { SetItemWindow(static_cast<std::int32_t>(v)); });
  GACHA_OP(HazureLabelOn);
  GACHA_OP(PageControll);
  GACHA_OP(PageNextDesc);
  GACHA_OP(PagePrevDesc);
}

ItemWindowScript::Rarity ItemWindowScript::rarityOf(const std::string& rarelyty) {
  if (rarelyty == "R") return {"★", "レア", {0.6f, 0, 0, 1}};
  if (rarelyty == "SR") return {"★★", "スーパーレア", {0.6f, 0, 0.6f, 1}};
  if (rarelyty == "UR") return {"★★★", "ウルトラレア", {0, 0.6f, 0, 1}};
  // Any other code, a lower-case one included, gives no stars, no word and a grey name.
  return {"", "", {0.5f, 0.5f, 0.5f, 1}};
}

std::string ItemWindowScript::duplicateText(std::int32_t countBefore) {
  // The line breaks and spaces after the count lift it above the name and push it left of centre. At the
  // ceiling the count stops, and the card says that it did.
  const std::string count = countBefore >= kMaxCounter ? std::to_string(kMaxCounter) + "個以上"
                                                       : std::to_string(countBefore + 1) + "個目";
  return "（ダブり" + count + "）" + "\n\n\n" + std::string(23, ' ');
}

std::string ItemWindowScript::withLineBreaks(std::string text) {
  std::replace(text.begin(), text.end(), '#', '\n');
  return text;
}

void ItemWindowScript::setNameColor(Color color) {
  for (const Ref<Label>* label : {&itemNameLabel, &itemNameLabel2})
    if (*label) (*label)->gradientBottom = color;
}

void ItemWindowScript::SetItemWindow(std::int32_t n) {
  // The platform has no animated pictures, so there is no animation on the item picture to stop.
  if (n == -1)
    fillAlien();
  else
    fillItem(n);

  // Written on every fill, because the last capsule fill left this label empty.
  setText(bonusMesLabel, kShareCaption);
  const GameControllerScript* c = gameController.get();
  // The bounds are tested again here because fillItem returns early on a bad position without
  // telling its caller.
  if (n != -1 && c && n >= 0 && static_cast<std::size_t>(n) < c->itemDataInSeries.size()) {
    if (!isBonusON) {
      // From the book: an inviting line in (shareRate + 1) of 101 cases.
      Random* random = scene().platform().random;
      // The upper bound of the draw is left out, so it gives 0 to 100: a shareRate of 30 wins for
      // 0 to 30, 100 always wins, and 0 still wins when 0 is drawn.
      if (random && c->itemDataInSeries[static_cast<std::size_t>(n)].shareRate >= random->range(0, 101))
        setText(bonusMesLabel, additionalMes[static_cast<std::size_t>(random->range(0, static_cast<int>(additionalMes.size())))]);
    } else {
      // A capsule's card has no share button.
      setActive(shreButton, false);
      setText(bonusMesLabel, "");
    }
  }
  isBonusON = false;
}

void ItemWindowScript::fillAlien() {
  setActive(shreButton, false);
  setActive(bonusMesLabel, false);
  const GameControllerScript* c = gameController.get();
  // The card opens on the latest chapter held, capped at MAX_PAGE, or on chapter 1 without a
  // controller. It must be set before PageControll reads it.
  currentPage = std::min(c ? c->numOfGetPage : 1, GameControllerScript::MAX_PAGE);
  PageControll();
  setPicture(itemPic, kAlienPicture);
  // The alien carries its own edge: the four outline copies draw it, and no item base lies under it.
  for (const Ref<Picture>& o : outline) setPicture(o, kAlienPicture);
  // The same card serves items too, so the base, stars and rarity word of the last one are
  // overwritten.
  setPicture(itemBase, "");
  setText(rareStar, "");
  setText(rareLabel, "");
  setActive(newLabel, false);
  setActive(numLabel, false);
}

void ItemWindowScript::fillItem(std::int32_t n) {
  const GameControllerScript* c = gameController.get();
  if (!c || n < 0 || static_cast<std::size_t>(n) >= c->itemDataInSeries.size()) return;
  const ItemData& r = c->itemDataInSeries[static_cast<std::size_t>(n)];

  // These lines undo what an alien fill left behind: the hidden share parts and the visible paging
  // parts.
  setActive(shreButton, true);
  setActive(bonusMesLabel, true);
  setActive(pageNextButton, false);
  setActive(pagePrevButton, false);
  setActive(pageLabel, false);

  const std::string name = "・" + r.itemName + "・";
  setText(itemNameLabel, name);
  setText(itemNameLabel2, name);
  itemNo = n;
  // Pictures are numbered from 1 while positions count from 0, so the first item of the series
  // uses picture 1.
  setPicture(itemPic, dotsPicture(n + 1));
  setPicture(itemBase, dotsBasePicture(n + 1));
  // The outline copies belong to the alien; an item's own base draws its edge.
  for (const Ref<Picture>& o : outline) setPicture(o, "");

  const Rarity rarity = rarityOf(r.rarelyty);
  setText(rareStar, rarity.stars);
  setText(rareLabel, rarity.word);
  Color nameColor = rarity.nameColor;
  setText(itemDescLabel, withLineBreaks(r.itemDescription));

  const MainCameraScript* camera = mainCamera.get();
  if (camera && camera->scene == MainCameraScript::COLLECTION) {
    setActive(newLabel, false);
    setActive(numLabel, false);
  } else {
    // The capsule's flow fills the card before it counts the new one.
    const std::int32_t count = r.itemNo >= 0 && static_cast<std::size_t>(r.itemNo) < c->isHaveItem.size()
                                   ? c->isHaveItem[static_cast<std::size_t>(r.itemNo)]
                                   : 0;
    if (count > 0) {
      setActive(newLabel, false);
      // Hidden first, so that a count left on by an earlier fill does not show during the delay.
      setActive(numLabel, false);
      setText(numLabel, duplicateText(count));
      invoke("HazureLabelOn", kHazureLabelDelay);
      nameColor = kDuplicateName;
    } else {
      setActive(newLabel, true);
      setActive(numLabel, false);
    }
  }
  // Applied last, because a duplicate replaces the rarity's colour with black.
  setNameColor(nameColor);
}

void ItemWindowScript::HazureLabelOn() {
  setActive(numLabel, true);
  setActive(itemNameLabel2, true);
}

void ItemWindowScript::PageControll() {
  const GameControllerScript* c = gameController.get();
  const std::int32_t p = currentPage;
  const std::int32_t pages = c ? c->numOfGetPage : 0;
  // An empty record stands in for a chapter outside the table, so the labels go blank and nothing
  // is read past the end. It must outlive s, which may refer to it.
  const ScenarioData none;
  const ScenarioData& s = c && p >= 0 && static_cast<std::size_t>(p) < c->scenarioData.size()
                              ? c->scenarioData[static_cast<std::size_t>(p)]
                              : none;
  setText(itemNameLabel, "・" + s.scenarioDate + "・");
  setText(itemDescLabel, withLineBreaks(s.scenarioText));
  // With three chapters held, chapter 1 offers only the next button, chapter 2 both, and chapter 3
  // only the previous one.
  if (p == 1) {
    setActive(pageNextButton, pages != 1);
    setActive(pagePrevButton, false);
  } else {
    setActive(pageNextButton, p < pages);
    setActive(pagePrevButton, true);
  }
  setActive(pageLabel, true);
  setText(pageLabel, std::to_string(p));
}

void ItemWindowScript::PageNextDesc() {
  // The wrap is at MAX_PAGE, not at the number of chapters held; it is PageControll that hides the
  // next button on the last chapter held.
  currentPage = currentPage < GameControllerScript::MAX_PAGE ? currentPage + 1 : 1;
  PageControll();
}

void ItemWindowScript::PagePrevDesc() {
  // From chapter 1 this goes to MAX_PAGE however many chapters are held; PageControll hides the
  // previous button there.
  currentPage = currentPage >= 2 ? currentPage - 1 : GameControllerScript::MAX_PAGE;
  PageControll();
}

}  // namespace gacha
