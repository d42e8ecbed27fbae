// MainCameraScript: which advertisement placements are wanted, and the surprise present panel that now and
// then takes the item rectangle's place. The ad adapter object does the showing once it is part of the
// game; until then the ads service is asked directly, with the adapter's own rule that a placement shows
// only while it is wanted.

#include "core/game_controller.h"
#include "platform/ads.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

// The adapter's operations for each placement.
const char* showOperation(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Banner: return "showBanner";
    case AdPlacement::ItemRectangle: return "showRect";
    case AdPlacement::WindowRectangle: return "showRect2";
  }
  return "showBanner";
}

const char* hideOperation(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Banner: return "hideBanner";
    case AdPlacement::ItemRectangle: return "hideRect";
    case AdPlacement::WindowRectangle: return "hideRect2";
  }
  return "hideBanner";
}

// The capsule count at which the present panel always comes instead of the item rectangle, and the count
// above which it comes by chance.
constexpr std::int32_t kSurePanelAt = 20;
constexpr std::int32_t kChancePanelAbove = 25;

}  // namespace

MainCameraScript::AdOperations::AdOperations(MainCameraScript& camera) {
  auto reg = [&camera](const char* name, void (MainCameraScript::*fn)()) { camera.op(name, [&camera, fn] { (camera.*fn)(); }); };
  reg("showBannerAD", &MainCameraScript::showBannerAD);
  reg("hideBannerAD", &MainCameraScript::hideBannerAD);
  reg("showRectAD", &MainCameraScript::showRectAD);
  reg("hideRectAD", &MainCameraScript::hideRectAD);
  reg("PlayMovieNative", &MainCameraScript::PlayMovieNative);
  reg("HideMovieNative", &MainCameraScript::HideMovieNative);
  reg("showBonusPanel2", &MainCameraScript::showBonusPanel2);
  reg("enableBonusPanel2", &MainCameraScript::enableBonusPanel2);
  reg("pushBonusPanel2", &MainCameraScript::pushBonusPanel2);
}

void MainCameraScript::showAd(AdPlacement placement) {
  if (admob && admob->sendMessage(showOperation(placement))) return;
  // The adapter's rule: the banner and the item rectangle come up only while they are wanted.
  if (placement == AdPlacement::Banner && !isBannershow) return;
  if (placement == AdPlacement::ItemRectangle && !isRectshow) return;
  if (Ads* ads = stage().platform().ads) ads->show(placement);
}

void MainCameraScript::hideAd(AdPlacement placement, bool reload) {
  if (admob && admob->sendMessage(hideOperation(placement))) return;
  if (Ads* ads = stage().platform().ads) ads->hide(placement, reload);
}

void MainCameraScript::showBannerAD() {
  isBannershow = true;
  showAd(AdPlacement::Banner);
}

void MainCameraScript::hideBannerAD() {
  isBannershow = false;
  hideAd(AdPlacement::Banner, false);
}

void MainCameraScript::showRectAD() {
  isRectADShowing = true;
  Random* random = stage().platform().random;
  const int r = random ? random->range(0, 100) : 99;
  const GameControllerScript* c = controller();
  const std::int32_t opened = c ? c->numOfGetCapsule : 0;
  if ((r <= 1 && opened > kChancePanelAbove) || opened == kSurePanelAt) {
    // The panel's button comes alive half a second after the panel, so the tap that opened the capsule
    // cannot take the present by accident.
    if (bonusPanel2Button) bonusPanel2Button->isEnabled = false;
    invoke("showBonusPanel2", 1.5f);
    invoke("enableBonusPanel2", 2.0f);
    return;
  }
  showAd(AdPlacement::ItemRectangle);
}

void MainCameraScript::hideRectAD() {
  isRectADShowing = false;
  // Every hide loads a fresh ad, so each reveal presents a new one.
  hideAd(AdPlacement::ItemRectangle, true);
  if (bonusPanel2) bonusPanel2->setActive(false);
}

void MainCameraScript::PlayMovieNative() { showAd(AdPlacement::WindowRectangle); }

void MainCameraScript::HideMovieNative() { hideAd(AdPlacement::WindowRectangle, true); }

void MainCameraScript::showBonusPanel2() {
  if (bonusPanel2) bonusPanel2->setActive(true);
}

void MainCameraScript::enableBonusPanel2() {
  if (bonusPanel2Button) bonusPanel2Button->isEnabled = true;
}

void MainCameraScript::pushBonusPanel2() {
  if (bonusPanel2) bonusPanel2->setActive(false);
}

}  // namespace gacha
