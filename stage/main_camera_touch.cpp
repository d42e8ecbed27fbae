// MainCameraScript: the stage's touches. Everything touched on the stage (coins, the coin slot, the lever,
// the capsule at the outlet, the book's key holders) is found with hit tests through the main camera and
// recognised by the name of the object hit. UI buttons are the UI toolkit's business, not this handler's.

#include "collection/coin.h"
#include "collection/collect_window.h"
#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "collection/key_holder.h"
#include "core/game_controller.h"
#include "platform/haptics.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "stage/main_camera.h"
#include "stage/notice.h"
#include "stage/tutorial.h"

namespace gacha {

GameObject* MainCameraScript::hitTest2D(Vec2 screenPosition) const {
  const Camera* camera = Camera::main(stage());
  if (!camera) return nullptr;
  const Vec2 point = camera->screenToWorldPoint({screenPosition.x, screenPosition.y, 0}).xy();
  auto& physics = stage().system<Physics2D>();
  if (!physics.overlapPoint(point)) return nullptr;
  return physics.raycast(point, {0, -1}).gameObject();
}

GameObject* MainCameraScript::hitTest3D(Vec2 screenPosition) const {
  const Camera* camera = Camera::main(stage());
  if (!camera) return nullptr;
  return stage().system<Physics>().raycast(screenPointToRay(*camera, screenPosition)).gameObject();
}

GameObject* MainCameraScript::throughHint(GameObject* hit, Vec2 screenPosition, std::string_view target) const {
  if (hit && hit->name == target) return hit;
  const Camera* camera = Camera::main(stage());
  if (!camera) return hit;
  const Vec2 point = camera->screenToWorldPoint({screenPosition.x, screenPosition.y, 0}).xy();
  GameObject* hinted = hintedTarget(stage(), hints_.in(stage()), point, target);
  return hinted ? hinted : hit;
}

// Step 4: a held finger collects the tray coin under it, one per frame, so a slide gathers a whole row.
void MainCameraScript::collectCoins() {
  const PointerState& pointer = stage().input().pointer;
  if (!pointer.held || scene != COIN) return;
  GameObject* hit = hitTest2D(pointer.screenPosition);
  if (!hit || hit->name != "Coin(Clone)" || hit->destroyPending()) return;
  if (Haptics* h = haptics()) h->playPreset(HapticPreset::LightImpact);
  if (Coin* coin = hit->getComponent<Coin>()) {
    coin->showGetEffect();
    coin->getCoin();
  }
  stage().destroy(*hit);
  if (tutorialStage() == GameControllerScript::GET_COIN_AFTER) tutorialStageUp();
}

// Step 5: the lever turns on every held frame over its area; lifting the finger ends the press.
void MainCameraScript::updateLever() {
  const PointerState& pointer = stage().input().pointer;
  if (!pointer.held) {
    releaseLever();
    return;
  }
  GameObject* hit = throughHint(hitTest3D(pointer.screenPosition), pointer.screenPosition, "LeverArea");
  if (hit && hit->name == "LeverArea") rotateLever();
}

// Step 6: a press on the stage, by scene.
void MainCameraScript::pressOnStage() {
  const PointerState& pointer = stage().input().pointer;
  if (!pointer.pressed) return;
  GameObject* hit = hitTest3D(pointer.screenPosition);
  if (scene == CRANE) hit = throughHint(hit, pointer.screenPosition, "CoinInsertArea");
  if (!hit) return;
  if (scene == COLLECTION && hit->name == "KeyHolderBack") pressKeyHolder(*hit);
  if (scene == CRANE && hit->name == "CoinInsertArea") pushCoinInsertArea();
}

// A key holder of an owned item pulses and brings up its card; one of an item not owned yet does nothing.
void MainCameraScript::pressKeyHolder(GameObject& holder) {
  const GameControllerScript* c = controller();
  const auto* keyHolder = holder.getComponent<KeyHolderback>();
  if (!c || !keyHolder) return;
  const std::int32_t n = keyHolder->itemNoInSeries;
  if (n < 0 || static_cast<std::size_t>(n) >= c->itemDataInSeries.size()) return;
  const std::int32_t itemNo = c->itemDataInSeries[static_cast<std::size_t>(n)].itemNo;
  const bool owned = itemNo >= 0 && static_cast<std::size_t>(itemNo) < c->isHaveItem.size() &&
                     c->isHaveItem[static_cast<std::size_t>(itemNo)] > 0;
  if (!owned && !isItemWindowOpen()) tellLockedPage(holder);
  if (!owned || isItemWindowOpen()) return;

  playSE(buttonPushSE);
  // A short pulse to 13/11 of the plate's size and back; the plates rest at scale 1 in this scene, and the
  // depth keeps its scale so the plate's collider stays in the planar world.
  constexpr float kPulse = 13.0f / 11.0f;
  itween::scaleTo(holder, {.scale = Vec3{kPulse, kPulse, 1}, .time = 0.3f, .easetype = Ease::OutExpo});
  itween::scaleTo(holder, {.scale = Vec3{1, 1, 1}, .time = 0.3f, .delay = 0.2f, .easetype = Ease::OutExpo});
  if (auto* card = itemWindow ? itemWindow->getComponent<ItemWindowScript>() : nullptr) {
    card->isBonusON = false;
    card->SetItemWindow(n);
  }
  if (auto* presentation = getItem ? getItem->getComponent<GetItem>() : nullptr) presentation->itemWindowOpen(false);
}

// A key holder of a page not open yet swings, and the page's words say what opens it: once, not again
// while they are still up.
void MainCameraScript::tellLockedPage(GameObject& holder) {
  const GameObject* lock = holder.find("lock");
  if (!lock || !lock->activeSelf() || !collectWindow) return;
  const auto* book = collectWindow->getComponent<CollectWindow>();
  if (!book) return;
  const std::string text = book->lockedPageNotice(book->page);
  if (notice && notice->isShowing() && notice->text && notice->text->text == text) return;
  playSE(buttonPushSE);
  showNotice(text);
}

// Step 7: a press on the capsule waiting at the outlet opens it, in any scene.
void MainCameraScript::pressEjectedCapsule() {
  const PointerState& pointer = stage().input().pointer;
  if (!pointer.pressed) return;
  GameObject* hit = throughHint(hitTest2D(pointer.screenPosition), pointer.screenPosition, "Capsule(ejected)");
  if (!hit || hit->name != "Capsule(ejected)") return;
  if (GameControllerScript* c = controller()) c->openEjectCapsule();
  if (tutorialStage() == GameControllerScript::GET_CAPSULE_AFTER) tutorialStageUp();
}

// Step 12: a waiting story event starts on the first frame the player is back at the machine, free.
void MainCameraScript::startPendingEvent() {
  if (eventName == NONE || isInterstitialADShowing || isInPlay || isItemWindowOpen() || scene != CRANE || isUiPanelOpen)
    return;
  if (eventName == ALIEN) {
    call("showAlienkDemo");
  } else if (eventName == UNLOCK) {
    const GameControllerScript* c = controller();
    call("showUnlockDemo", static_cast<float>(c ? c->lockLevel : 0));
  }
}

}  // namespace gacha
