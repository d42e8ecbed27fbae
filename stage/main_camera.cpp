// MainCameraScript: creation, the first frame, the per-frame handler's order, and the helpers every concern
// shares (effects, haptics, the tutorial stage).

#include "stage/main_camera.h"

#include "collection/mes_window.h"
#include "core/game_controller.h"
#include "platform/haptics.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "services/web_links.h"

namespace gacha {

// The present, advertising, story event and series operations are already registered here: their
// member objects are constructed before this body runs, so only the scene and lever groups remain.
MainCameraScript::MainCameraScript() { registerOperations(); }

void MainCameraScript::registerOperations() {
  registerSceneOperations();
  registerLeverOperations();
}

// Until `start` caches the script, this looks it up on `gameController` at each call, so it also
// works before the first frame. Callers must handle null.
GameControllerScript* MainCameraScript::controller() const {
  if (gameControllerScript) return gameControllerScript.get();
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

void MainCameraScript::awake() {
  if (Haptics* h = haptics()) {
    h->initialize();
    h->setOutputLevel(0.2f);
    // Three outcomes: unsupported devices are switched off, supported ones without the advanced
    // requirements drop from 0.2 to 0.1, and the rest keep 0.2.
    if (!h->isSupported())
      h->setEnabled(false);
    else if (!h->meetsAdvancedRequirements())
      h->setOutputLevel(0.1f);
  }
  // The first press then counts as one that has not touched the lever yet.
  mouseIsUp = true;

  const WebLinks links = WebLinks::load(stage().platform().resources);
  developerPageAddress = links.developerPage;
  moreAppsAddress = links.moreApps;
  privacyPolicyAddress = links.privacyPolicy;
  reviewPageAddress = links.reviewPage;
}

void MainCameraScript::start() {
  if (gameController) gameControllerScript = gameController->getComponent<GameControllerScript>();
  soundController = SoundController::find(stage());
  scene = OPENNING;
  if (collectWindow) collectWindow->setActive(false);
  if (capsuleButton) capsuleButton->isEnabled = false;
}

// The stage's per-frame handler. Its steps keep this order: the scene rules first, then the touches, then
// the navigation and the story events, which see what the touches changed.
void MainCameraScript::update() {
  updatePromotionButtons();   // 1
  updateTravel();             // 2
  updateMachineEmpty();       // 3
  // A message window is modal: the stage and the book wait for it.
  if (!isUiPanelOpen && !isMessageShowing(messageWindow())) {
    collectCoins();           // 4
    updateLever();            // 5
    pressOnStage();           // 6
    pressEjectedCapsule();    // 7
  }
  updateFeverOffer();         // 8
  updateNavigationButtons();  // 9 to 11
  startPendingEvent();        // 12
  offerSkip();                // 13
}

void MainCameraScript::playSE(const std::string& clip) const {
  if (soundController) soundController->playSE(clip);
}

Haptics* MainCameraScript::haptics() const { return stage().platform().haptics; }

// Callers supply both descriptions: `clip`, `level` and `frequencyShift` serve advanced devices,
// while `amplitude`, `frequency` and `seconds` serve the simpler ones. Without haptics or support
// the call does nothing.
void MainCameraScript::playHaptic(const std::string& clip, float level, float frequencyShift, float amplitude,
                                  float frequency, float seconds) const {
  Haptics* h = haptics();
  if (!h || !h->isSupported()) return;
  if (h->meetsAdvancedRequirements())
    h->playClip(clip, level, frequencyShift);
  else
    h->playConstant(amplitude, frequency, seconds);
}

// With no controller the tutorial reads as finished, so a stage lacking one behaves as for a
// player past it.
std::int32_t MainCameraScript::tutorialStage() const {
  const GameControllerScript* c = controller();
  return c ? c->tutorialStage : GameControllerScript::TUTORIAL_FINISHED;
}

void MainCameraScript::tutorialStageUp() {
  if (GameControllerScript* c = controller()) c->tutorialStageUp();
}

}  // namespace gacha
