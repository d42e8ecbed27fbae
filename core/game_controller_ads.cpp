// GameControllerScript: the advertisement of a reveal. While a capsule's item is revealed the item
// rectangle takes the banner's place; when the reveal is dismissed the banner comes back.

#include "core/game_controller.h"
#include "stage/main_camera.h"

namespace gacha {

void GameControllerScript::registerAdOperations() {
  GACHA_OP(showNativeADforNewItem);
  GACHA_OP(showNativeADforDaburi);
  GACHA_OP(hideNativeAD);
}

void GameControllerScript::showNativeADforNewItem() {
  MainCameraScript* camera = mainCameraScript();
  if (!camera) return;
  camera->isRectshow = true;
  camera->showRectAD();
  camera->hideBannerAD();
}

void GameControllerScript::showNativeADforDaburi() {
  // The skip button waits a second, so the tap that opened the capsule cannot skip it. It comes with or
  // without advertising: it is the only way on from a duplicate.
  invoke("sameCanSkip", 1.0f);
  MainCameraScript* camera = mainCameraScript();
  if (!camera) return;
  camera->isRectshow = true;
  camera->showRectAD();
  camera->hideBannerAD();
}

void GameControllerScript::hideNativeAD() {
  MainCameraScript* camera = mainCameraScript();
  if (!camera || !camera->isRectshow) return;
  camera->isRectshow = false;
  if (hazureButton) hazureButton->setActive(false);
  camera->hideRectAD();
  camera->showBannerAD();
}

}  // namespace gacha
