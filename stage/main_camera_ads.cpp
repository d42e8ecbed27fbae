// MainCameraScript: which advertisement placements are wanted, and the surprise present panel that now and
// then takes the item rectangle's place. The ad adapter (`admob`) does the showing; it shows the banner and
// the item rectangle only while they are wanted.

#include "core/game_controller.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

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

void MainCameraScript::tellAdMob(const char* operation) {
  if (!admob || !admob->sendMessage(operation))
    log::error(std::string("MainCameraScript: the ad adapter has no operation '") + operation + "'");
}

void MainCameraScript::showBannerAD() {
  isBannershow = true;
  tellAdMob("showBanner");
}

void MainCameraScript::hideBannerAD() {
  isBannershow = false;
  tellAdMob("hideBanner");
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
  tellAdMob("showRect");
}

void MainCameraScript::hideRectAD() {
  isRectADShowing = false;
  // A reveal dismissed before its present panel came up takes the panel with it: it must not pop up later
  // over the machine.
  cancelInvoke("showBonusPanel2");
  cancelInvoke("enableBonusPanel2");
  // Every hide loads a fresh ad, so each reveal presents a new one.
  tellAdMob("hideRect");
  if (bonusPanel2) bonusPanel2->setActive(false);
}

void MainCameraScript::PlayMovieNative() { tellAdMob("showRect2"); }

void MainCameraScript::HideMovieNative() { tellAdMob("hideRect2"); }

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
