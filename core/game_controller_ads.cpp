// GameControllerScript: the advertisement of a reveal, and the rewarded-video exchange. While a capsule's
// item is revealed the item rectangle takes the banner's place; when the reveal is dismissed the banner
// comes back. A rewarded video pays only through `rewardKind`, granted on a later frame.

#include "core/game_controller.h"
#include "platform/log.h"
#include "services/ad_mob.h"
#include "stage/main_camera.h"

namespace gacha {

void GameControllerScript::registerAdOperations() {
  GACHA_OP(showNativeADforNewItem);
  GACHA_OP(showNativeADforDaburi);
  GACHA_OP(hideNativeAD);
  GACHA_OP(ShowMovieRiwerd);
  GACHA_OP(MovieRewardCallbackFinishedPlaying);
  GACHA_OP(MovieRewardCallbackAdClose);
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

namespace {

AdMob* adapterOf(const Ref<GameObject>& admob) {
  AdMob* adapter = admob ? admob->getComponent<AdMob>() : nullptr;
  if (!adapter) log::error("GameControllerScript: no ad adapter is set");
  return adapter;
}

}  // namespace

void GameControllerScript::ShowMovieRiwerd() {
  isFinishedPlaying = false;
  AdMob* adapter = adapterOf(admob);
  MainCameraScript* camera = mainCameraScript();
  if (!adapter || !adapter->isPreparedMovieReward()) {
    // The press still gets its answer.
    if (camera) camera->showNotice(kNoVideoText);
    return;
  }
  if (camera) camera->hideBannerAD();
  adapter->PlayRewardBasedVideo();
}

bool GameControllerScript::isPreparedMovieReward() const {
  const AdMob* adapter = admob ? admob->getComponent<AdMob>() : nullptr;
  return adapter && adapter->isPreparedMovieReward();
}

void GameControllerScript::MovieRewardCallbackFinishedPlaying() { isFinishedPlaying = true; }

void GameControllerScript::MovieRewardCallbackAdClose() {
  if (isFinishedPlaying) rewardKind = isCoupsuleReward ? 2 : 1;
  if (MainCameraScript* camera = mainCameraScript()) camera->showBannerAD();
}

}  // namespace gacha
