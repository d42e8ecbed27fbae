// MainCameraScript: the story comics. Every so many duplicates the machine slides away and the comic panel
// shows the page the count has unlocked; the book's comic button opens the same panel for reading every
// unlocked page. Both close through the panel's back button.

#include <algorithm>

#include "collection/demo_panel_script.h"
#include "core/game_controller.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "services/bgm_speaker_script.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void moveBy(GameObject* object, float dy) {
  if (object) itween::moveBy(*object, {.amount = Vec3{0, dy, 0}, .time = MainCameraScript::kComicMoveSeconds});
}

}  // namespace

GameObject* MainCameraScript::machineToMove() const {
  if (machineAssembly) return machineAssembly.get();
  return machine ? &machine->gameObject() : nullptr;
}

void MainCameraScript::openComicPanel(bool browse, float musicFadeSeconds) {
  isInterstitialADShowing = true;
  scene = CRANE;
  if (collectWindow) collectWindow->sendMessage("hideButtons");
  setActive(capsulesArea, false);
  setActive(coinArea, false);
  setActive(itemWindowBackBlocker, true);
  moveBy(scorePanel.get(), kScorePanelRise);
  if (demoPanel) {
    demoPanel->setActive(true);
    demoPanelFade(0);
    itween::valueTo(gameObject(), {.from = 0, .to = 1, .time = 1, .delay = 1, .easetype = Ease::Linear,
                                   .onupdate = "demoPanelFade"});
  }
  moveBy(machineToMove(), -kMachineDrop);
  if (BGMSpeaker) BGMSpeaker->fadeOutBGM2(musicFadeSeconds);
  if (browse && demoPanel) demoPanel->sendMessage("StartDemo", 0.0f);
}

void MainCameraScript::showAlienkDemo() {
  if (isInterstitialADShowing) return;  // one full-screen sequence at a time
  comicFromStory_ = true;
  openComicPanel(false, 1);
  invoke("startAlienDemo", kComicStartAt);
}

void MainCameraScript::startAlienDemo() {
  const GameControllerScript* c = controller();
  const std::int32_t n = DemoPanelScript::unlockedPages(c ? c->numOfGetSame : 0);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(stage())) analytics->LogComicPage(n);
  if (demoPanel) demoPanel->sendMessage("StartDemo", static_cast<float>(n));
}

void MainCameraScript::presentBtnBook() {
  if (isInterstitialADShowing) return;
  playSE(buttonPushSE);
  comicFromStory_ = false;
  comicBrowsing_ = true;
  openComicPanel(true, 2);
}

void MainCameraScript::endAlienDemo() {
  // A second press while the panel closes would move the stage twice.
  if (!demoPanel || !demoPanel->activeSelf() || isInvoking("endAlienDemoComplate")) return;
  // Closing before the story page came up (a skip makes that easy) leaves nothing to start later.
  cancelInvoke("startAlienDemo");
  setActive(tudukiLabel, false);
  moveBy(scorePanel.get(), -kScorePanelRise);
  itween::valueTo(gameObject(), {.from = 1, .to = 0, .time = 1, .easetype = Ease::Linear, .onupdate = "demoPanelFade"});
  moveBy(machineToMove(), kMachineDrop);
  demoPanel->sendMessage("EndDemoGif");
  if (auto* panel = demoPanel->getComponent<DemoPanelScript>()) setActive(panel->backButton, false);
  invoke("endAlienDemoComplate", kComicEndAt);
}

void MainCameraScript::endAlienDemoComplate() {
  stage().time().timeScale = 1;
  setActive(skipButton, false);
  setActive(skipButton2, false);
  isInterstitialADShowing = false;
  scene = CRANE;
  eventName = NONE;
  setActive(capsulesArea, true);
  setActive(coinArea, true);
  setActive(demoPanel, false);
  setActive(itemWindowBackBlocker, false);
  setActive(tudukiLabel, true);
  if (BGMSpeaker) BGMSpeaker->fadeInBGM(2);
  // Only after a story comic: browsing the book again at the same count must not ask every time.
  GameControllerScript* c = controller();
  // The capsule that brought a story comic may also have reached the next page's goal.
  if (c && comicFromStory_) c->raiseDueUnlock();
  const std::int32_t comics = c ? c->numOfGetSame / GameControllerScript::DEMO_RATE : 0;
  if (comicFromStory_ && std::ranges::find(kRatingComics, comics) != std::end(kRatingComics)) requestRating();
  comicFromStory_ = false;
  comicBrowsing_ = false;
}

void MainCameraScript::demoPanelFade(float val) {
  if (demoPanel) {
    if (auto* curtain = demoPanel->getComponent<Widget>()) curtain->color = Color{0, 0, 0, val};
    // The panel's buttons and labels come and go with it.
    if (auto* group = demoPanel->getComponent<GroupAlpha>()) group->alpha = val;
  }
  // The fever button cannot be pressed through the panel.
  if (scene == CRANE && feverButton)
    if (auto* button = feverButton->getComponent<Button>()) button->isEnabled = val <= 0;
}

}  // namespace gacha
