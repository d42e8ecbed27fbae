#include "collection/get_item.h"

#include "collection/item_window_script.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Vec3 kWonItemPlace{0, 1, -0.5f};
constexpr float kBackdropDimmed = 0.8f;

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

GetItem::GetItem() {
  GACHA_OP(showGetItem);
  GACHA_OP(moveGetItem);
  // Operations carry a float, so 0 stands for an item from the book and any other value for a new
  // one.
  op("itemWindowOpen", [this](float isNewItem) { itemWindowOpen(isNewItem != 0); });
  GACHA_OP(reactivateButtons);
  GACHA_OP(labelPopup);
  GACHA_OP_FLOAT(itemWindowFade);
  GACHA_OP(itemWindowClose);
  GACHA_OP(startAlienDEmo);
  GACHA_OP(pushBonusPanel2);
  GACHA_OP(setRewardKind);
}

void GetItem::start() {
  // A name that is not in the scene leaves the reference the scene set.
  if (GameObject* found = scene().find("GetCapsule")) getCapsule = found;
  if (GameObject* found = scene().find("Itemwindow")) itemWindow = found;
  if (SoundController* found = SoundController::find(scene())) soundController = found;
}

// The backdrop tweens run on this object because their update step, backlFade, is called there by
// name; this class registers no such operation.
GameObject* GetItem::controllerObject() const { return gameController ? &gameController->gameObject() : nullptr; }

Button* GetItem::windowButton() const { return itemWindow ? itemWindow->getComponent<Button>() : nullptr; }

bool GetItem::isItemWindowOpen() const {
  return itemWindow && itemWindow->transform().position().y > MainCameraScript::kItemWindowOpenAboveY;
}

void GetItem::showGetItem() {
  if (auto* animator = gameObject().getComponent<Animator>()) {
    animator->setBool("isEnable", true);
    // Nothing clears the flag, so after the first capsule each later one plays the show again.
    if (animator->isInState("Shown")) animator->play("Show");
  }
  if (getCapsule) transform().setPosition(getCapsule->transform().position());
}

void GetItem::moveGetItem() {
  itween::moveTo(gameObject(), {.position = kWonItemPlace, .time = 0.9f, .easetype = Ease::OutExpo});
}

void GetItem::itemWindowOpen(bool isNewItem) {
  if (mainCamera && mainCamera->scene == MainCameraScript::GFWINDOW) return;
  if (!itemWindow) return;
  setActive(itemPic, true);
  if (Button* button = windowButton()) button->isEnabled = false;
  setActive(collectWindowBtns, false);

  if (isNewItem) {
    // The won item stands on the stage above the card, so the card shows no picture of its own.
    setActive(itemPic, false);
    // A slide still running from the last close would pull the card down again after it is placed,
    // so it is stopped first.
    itween::stop(*itemWindow, itween::Kind::move);
    itemWindow->transform().setPosition(openPosition);
    const auto* card = itemWindow->getComponent<ItemWindowScript>();
    if (card && card->isBonusON) invoke("labelPopup", 1.5f);
  } else {
    if (GameObject* controller = controllerObject())
      itween::valueTo(*controller, {.from = 0, .to = kBackdropDimmed, .time = kSlideTime, .easetype = Ease::Linear,
                                    .onupdate = "backlFade"});
    itween::moveTo(*itemWindow, {.position = openPosition, .time = kSlideTime, .easetype = Ease::OutExpo});
  }
  // The guard of 1 s outlasts the 0.5 s slide, so the card is at rest before its button works
  // again.
  invoke("reactivateButtons", kButtonGuard);
}

void GetItem::reactivateButtons() {
  if (Button* button = windowButton()) button->isEnabled = true;
}

void GetItem::labelPopup() {
  if (soundController) soundController->playSE(ShareBonusSE);
  if (!ShareLabel) return;
  // The label grows for 0.4 s and rests until the second tween starts at 0.6 s, which brings it
  // down to half that size by 1.6 s.
  itween::scaleTo(*ShareLabel, {.scale = Vec3{0.9f, 0.9f, 0}, .time = 0.4f, .easetype = Ease::OutExpo});
  itween::scaleTo(*ShareLabel, {.scale = Vec3{0.45f, 0.45f, 0}, .time = 1.0f, .delay = 0.6f, .easetype = Ease::OutExpo});
}

void GetItem::itemWindowFade(float val) {
  if (!itemWindow) return;
  if (auto* widget = itemWindow->getComponent<Widget>()) widget->color = Color{1, 1, 1, val};
}

void GetItem::itemWindowClose() {
  // This test also proves that itemWindow is set, which the unchecked use of it below relies on.
  if (!isItemWindowOpen()) return;
  GameControllerScript* controller = gameController.get();
  if (GameObject* object = controllerObject())
    itween::valueTo(*object, {.from = kBackdropDimmed, .to = 0, .time = kSlideTime, .easetype = Ease::Linear,
                              .onupdate = "backlFade"});
  itween::moveTo(*itemWindow, {.position = kClosedPosition, .time = kSlideTime, .easetype = Ease::OutExpo});
  if (controller) controller->initEjectCapsule();
  // Opening for a new item hid the picture, so it is switched on again for the next card.
  setActive(itemPic, true);
  setActive(collectWindowBtns, true);
  if (controller) {
    controller->hideNativeAD();
    // The tray's hint comes once the player is out of coins for another play.
    if (controller->tutorialStage == GameControllerScript::ITEM_DISC_SHOWING && controller->numOfCoin <= 1)
      controller->tutorialStageUp();
  }
  if (mainCamera) mainCamera->showCompMess();
  // At the top lock level there is no further level to unlock, so the check is skipped.
  if (controller && controller->lockLevel < kMaxLockLevel) controller->checkAllGetCurrentItem();
}

void GetItem::startAlienDEmo() {
  if (mainCamera) mainCamera->call("showAlienkDemo");
}

void GetItem::pushBonusPanel2() {
  if (mainCamera) mainCamera->pushBonusPanel2();
  if (gameController) gameController->call("hideItemsForBonusPanel");
  // The kind changes 0.6 s after the press, so code that reads it in between still sees the
  // earlier value.
  invoke("setRewardKind", 0.6f);
}

void GetItem::setRewardKind() {
  if (gameController) gameController->rewardKind = 3;
}

}  // namespace gacha
