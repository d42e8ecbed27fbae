// GameControllerScript: opening the capsule at the outlet. The draw decides what is inside, the card is
// filled, and the physical capsule gives way to the display capsule, which flies up, turns upright, shakes,
// splits, and lets the item grow out of it. A new item then comes up on its card with stars of its rarity;
// a duplicate stays on the stage, darker, with a cat, its count and a skip button.
//
// The reveal, seconds from the touch:
//   0    the capsule flies to (0, 1.3) and grows (0.5 s), turns upright (0.1-0.5), the backdrop dims (0.5)
//   0.7  it shakes (0.5 s)
//   1.5  the shells fly apart (0.1 s): the pop, a puff and a short pulse
//   1.8  the shells fade (0.2 s) while the item grows out and rises (0.5 s)
//   2.0  new item: the fanfare and the card; duplicate: the counter counts it
//   2.2  duplicate: the cat             2.5 / 4.5  duplicate: the counter lights up and back
//   3.0  new item: the stars            about 1 s  duplicate: the skip button

#include <algorithm>

#include "collection/capsule.h"
#include "collection/effect_spawn.h"
#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "core/counts.h"
#include "core/game_controller.h"
#include "platform/haptics.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Color kNewItemTint{0.5f, 0.5f, 0.5f, 1};
constexpr Color kDuplicateTint{0.2f, 0.2f, 0.2f, 1};
constexpr Color kNopeLit{0, 0, 1, 1};
constexpr Color kNopeNormal{0.5f, 0.6f, 1, 1};
constexpr float kBackdropDimmed = 0.8f;

// Where and how the opened capsule is shown.
constexpr float kRevealX = 0, kRevealY = 1.3f;
constexpr float kShellsApart = 0.5f;
constexpr float kItemRiseY = 0.67f;

SpriteRenderer* spriteOf(const Ref<GameObject>& object) {
  return object ? object->getComponent<SpriteRenderer>() : nullptr;
}

void setColor(const Ref<GameObject>& object, Color color) {
  if (SpriteRenderer* sprite = spriteOf(object)) sprite->color = color;
}

void setPicture(const Ref<GameObject>& object, const std::string& path) {
  if (SpriteRenderer* sprite = spriteOf(object)) sprite->sprite = path;
}

// Particle renderers of an effect and of its direct children draw above the stage.
void toGuiLayer(GameObject& effect) {
  if (auto* system = effect.getComponent<ParticleSystem>()) system->renderer().sortingLayerName = "GUI";
  for (GameObject* child : effect.children())
    if (auto* system = child->getComponent<ParticleSystem>()) system->renderer().sortingLayerName = "GUI";
}

}  // namespace

void GameControllerScript::registerOpenOperations() {
  GACHA_OP(openEjectCapsule);
  GACHA_OP(hideItems);
  GACHA_OP(itemWindowOpen);
  GACHA_OP_FLOAT(itemFade);
  GACHA_OP_FLOAT(capsuleFade);
  GACHA_OP_FLOAT(backlFade);
  GACHA_OP(playCapsuleOpenSE);
  GACHA_OP(showPuffEffect);
  GACHA_OP(showStarEffect);
  GACHA_OP(playSameSound);
  GACHA_OP(showFireworks);
  GACHA_OP(showFeverFireworks);
  GACHA_OP(setnopeLabelColor);
  GACHA_OP(resetnopeLabelColor);
  GACHA_OP(SetChainBreakHaptic);
  GACHA_OP(ChainBreakHaptic);
}

const std::string& GameControllerScript::capsuleDownFor(std::int32_t kind) const {
  switch (kind) {
    case Capsule::RARE: return capsuleDownRed;
    case Capsule::SUPER_RARE: return capsuleDownPurple;
    case Capsule::ULTRA_RARE: return capsuleDownGreen;
    case Capsule::MACHINE_RARE: return capsuleDownBlue;
    case Capsule::COIN_RARE: return capsuleDownYellow;
    default: return capsuleDownOrange;
  }
}

const Prefab& GameControllerScript::starParticleFor(const std::string& rarelyty) const {
  static const Prefab none;
  std::size_t k = 0;
  if (rarelyty == "R")
    k = 1;
  else if (rarelyty == "SR")
    k = 2;
  else if (rarelyty == "UR")
    k = 3;
  return k < starParticle.size() ? starParticle[k] : none;
}

void GameControllerScript::openEjectCapsule() {
  GameObject* found = scene().find("Capsule(ejected)");
  if (!found || found->destroyPending()) return;
  const Capsule* capsule = found->getComponent<Capsule>();

  // A bonus capsule holds an item not owned yet, as long as the reachable range still misses one.
  bool isNoSame = false;
  if (capsule && capsule->isBonusCapsule) {
    numOfBonusCapsule -= 1;
    isNoSame = getNumberOfNotGetItem() > 0;
    // The fever's round ends with its last bonus capsule.
    if (numOfBonusCapsule <= 0) isFeverRound = false;
  }
  setGettingItemNo(isNoSame);

  const std::int32_t result = gettingItemNoInSeries;
  const bool isPage = result == -1;
  const bool inRange = result >= 0 && static_cast<std::size_t>(result) < itemDataInSeries.size();
  const std::int32_t n = inRange ? itemDataInSeries[static_cast<std::size_t>(result)].itemNo : 0;
  const bool counted = n >= 0 && static_cast<std::size_t>(n) < isHaveItem.size();
  // The presentation is chosen from the count before this capsule adds to it.
  const bool isDuplicate = !isPage && counted && isHaveItem[static_cast<std::size_t>(n)] >= 1;

  if (isPage) {
    numOfGetPage = addAtMost(numOfGetPage, 1, MAX_PAGE);
    // The alien has no base of its own to show under it.
    setPicture(ejectedCapsuleInside, "Image/alien");
    setPicture(ejectedCapsuleInsideBase, "");
    setColor(ejectedCapsuleInside, kNewItemTint);
    setColor(ejectedCapsuleInsideBase, kNewItemTint);
  } else {
    if (isDuplicate) {
      numOfGetSame = addAtMost(numOfGetSame, 1, kMaxCounter);
      invoke("setnopeLabelColor", 2.5f);
      invoke("resetnopeLabelColor", 4.5f);
      setColor(ejectedCapsuleInside, kDuplicateTint);
      setColor(ejectedCapsuleInsideBase, kDuplicateTint);
    } else {
      setColor(ejectedCapsuleInside, kNewItemTint);
      setColor(ejectedCapsuleInsideBase, kNewItemTint);
    }
    setPicture(ejectedCapsuleInside, dotsPicture(n));
    setPicture(ejectedCapsuleInsideBase, dotsBasePicture(n));
  }

  if (itemWindow)
    if (auto* card = itemWindow->getComponent<ItemWindowScript>()) {
      card->isBonusON = true;
      card->SetItemWindow(result);
    }

  setPicture(ejectedCapsuleDown, capsuleDownFor(capsule ? capsule->capsleKind : Capsule::NORMAL));

  if (ejectedCapsule) {
    ejectedCapsule->transform().setPosition(found->transform().position());
    ejectedCapsule->transform().setEulerAngles(found->transform().eulerAngles());
    ejectedCapsule->setActive(true);
  }
  for (const Ref<GameObject>& o : outline) setColor(o, Color::white());
  scene().destroy(*found);

  // The choreography, all started now.
  if (ejectedCapsule) {
    GameObject& display = *ejectedCapsule;
    itween::moveTo(display, {.x = kRevealX, .y = kRevealY, .time = 0.5f, .easetype = Ease::OutQuad});
    itween::scaleTo(display, {.scale = Vec3{1.2f, 1.2f, 1}, .time = 0.5f, .easetype = Ease::OutBack});
    itween::rotateTo(display, {.rotation = Vec3{0, 0, 0}, .time = 0.4f, .delay = 0.1f, .easetype = Ease::Linear});
    itween::shakePosition(display, {.amount = shakeAmount(0.1f), .time = 0.5f, .delay = 0.7f, .islocal = true});
  }
  itween::valueTo(gameObject(), {.from = 0, .to = kBackdropDimmed, .time = 0.5f, .easetype = Ease::Linear,
                                 .onupdate = "backlFade"});
  if (ejectedCapsuleUp)
    itween::moveTo(*ejectedCapsuleUp,
                   {.y = kShellsApart, .time = 0.1f, .delay = 1.5f, .easetype = Ease::OutQuad, .islocal = true});
  if (ejectedCapsuleDown)
    itween::moveTo(*ejectedCapsuleDown,
                   {.y = -kShellsApart, .time = 0.1f, .delay = 1.5f, .easetype = Ease::OutQuad, .islocal = true});
  itween::valueTo(gameObject(),
                  {.from = 1, .to = 0, .time = 0.2f, .delay = 1.8f, .easetype = Ease::Linear, .onupdate = "capsuleFade"});
  if (ejectedCapsuleInside) {
    GameObject& inside = *ejectedCapsuleInside;
    itween::scaleTo(inside, {.scale = Vec3{0.9f, 0.9f, 1}, .time = 0.5f, .delay = 1.8f, .easetype = Ease::OutBack});
    itween::moveTo(inside,
                   {.y = kItemRiseY, .z = 0, .time = 0.5f, .delay = 1.8f, .easetype = Ease::OutBack, .islocal = true});
  }

  invoke("playCapsuleOpenSE", 1.5f);
  invoke("showPuffEffect", 1.5f);

  if (isPage) {
    invoke("itemWindowOpen", 2.0f);
  } else if (isDuplicate) {
    showNativeADforDaburi();
    invoke("reflashSameCount", 2.0f);
    invoke("playSameSound", 2.2f);
  } else {
    showNativeADforNewItem();
    invoke("itemWindowOpen", 2.0f);
    invoke("showStarEffect", 3.0f);
  }
  // An item's count stops at the counters' ceiling, as every count a save holds does.
  if (!isPage && counted) {
    std::int32_t& owned = isHaveItem[static_cast<std::size_t>(n)];
    owned = addAtMost(owned, 1, kMaxCounter);
    // The completion figure counts the item as soon as it is the player's, not when its card closes.
    if (MainCameraScript* camera = mainCameraScript()) camera->UpdateCompRateLabel();
  }

  addGetCapsule(1);
  saveGameData();
}

void GameControllerScript::hideItems() {
  if (!hazureButton || !hazureButton->activeInHierarchy()) return;
  for (const Ref<GameObject>& o : outline) setColor(o, Color::white().withAlpha(0));
  itween::valueTo(gameObject(), {.from = 1, .to = 0, .time = 0.3f, .easetype = Ease::Linear, .onupdate = "itemFade"});
  itween::valueTo(gameObject(),
                  {.from = kBackdropDimmed, .to = 0, .time = 0.3f, .easetype = Ease::Linear, .onupdate = "backlFade"});
  invoke("initEjectCapsule", 0.5f);
  invoke("reflashSameCount", 0.5f);
  hideNativeAD();

  // Every fifteenth duplicate, and the fifth, brings the next story comic.
  const std::int32_t s = numOfGetSame;
  if (gettingItemNoInSeries != -1 && s >= 1 && (s == 5 || s % DEMO_RATE == 0) && s <= MAX_SAME)
    if (auto* camera = mainCameraScript()) camera->eventName = MainCameraScript::ALIEN;

  if (numLabel) numLabel->setActive(false);
  if (itemNameLabel2) itemNameLabel2->setActive(false);
}

void GameControllerScript::itemWindowOpen() {
  playSoundEffect(newItemSE);
  if (getItem)
    if (auto* presentation = getItem->getComponent<GetItem>()) presentation->itemWindowOpen(true);
}

void GameControllerScript::itemFade(float val) {
  setColor(ejectedCapsuleInside, kNewItemTint.withAlpha(val));
  setColor(ejectedCapsuleInsideBase, kNewItemTint.withAlpha(val));
}

void GameControllerScript::capsuleFade(float val) {
  setColor(ejectedCapsuleUp, kNewItemTint.withAlpha(val));
  setColor(ejectedCapsuleDown, kNewItemTint.withAlpha(val));
}

void GameControllerScript::backlFade(float val) {
  setColor(fadeBack, kNewItemTint.withAlpha(val));
  // The fever button can be pressed on the machine only once the backdrop is gone.
  const MainCameraScript* camera = mainCameraScript();
  if (camera && camera->scene == MainCameraScript::CRANE && feverButton)
    if (auto* button = feverButton->getComponent<Button>()) button->isEnabled = val <= 0;
}

void GameControllerScript::playCapsuleOpenSE() {
  playSoundEffect(capsuleOpenSE);
  if (Haptics* haptics = scene().platform().haptics) haptics->playConstant(0.8f, 0, 0.1f);
}

void GameControllerScript::showPuffEffect() {
  if (ejectedCapsule) spawnEffect(puffParticle, *ejectedCapsule);
}

void GameControllerScript::showStarEffect() {
  if (!ejectedCapsuleInside) return;
  const std::int32_t k = gettingItemNoInSeries;
  static const std::string plain;
  const std::string& rarity =
      k >= 0 && static_cast<std::size_t>(k) < itemDataInSeries.size() ? itemDataInSeries[static_cast<std::size_t>(k)].rarelyty : plain;
  spawnEffect(starParticleFor(rarity), *ejectedCapsuleInside);
}

void GameControllerScript::playSameSound() {
  const int count = static_cast<int>(std::min<std::size_t>(catSE.size(), 4));
  if (count == 0) return;
  Random* rng = random();
  const int k = rng ? rng->range(0, 4) : 0;
  if (k < count) playSoundEffect(catSE[static_cast<std::size_t>(k)]);
}

void GameControllerScript::showFireworks() { burstFireworks(0); }

void GameControllerScript::showFeverFireworks() { burstFireworks(kFeverFireworksDrop); }

void GameControllerScript::burstFireworks(float drop) {
  if (!fireworksParticle) return;
  Random* rng = random();
  const float x = rng ? rng->range(-1.0f, 1.0f) : 0;
  const float y = (rng ? rng->range(3.0f, 4.0f) : 3.5f) - drop;
  // The place is drawn all the same, so the capsules that follow are the same with or without effects.
  if (isFewerEffects()) return;
  GameObject& burst = scene().instantiate(fireworksParticle, Vec3{x, y, 0});
  burst.setActive(true);
  toGuiLayer(burst);
}

void GameControllerScript::setnopeLabelColor() {
  if (nopeLabel) nopeLabel->color = kNopeLit;
}

void GameControllerScript::resetnopeLabelColor() {
  if (nopeLabel) nopeLabel->color = kNopeNormal;
}

void GameControllerScript::SetChainBreakHaptic() { isPlayChainBreakHaptic = true; }

void GameControllerScript::ChainBreakHaptic() {
  if (isPlayChainBreakHaptic)
    if (Haptics* haptics = scene().platform().haptics) haptics->playPreset(HapticPreset::HeavyImpact);
  isPlayChainBreakHaptic = false;
  invoke("ChainBreakHaptic", kChainBreakPoll);
}

}  // namespace gacha
