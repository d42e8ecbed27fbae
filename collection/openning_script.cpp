/*
 * Plays the opening from a timetable laid down at once: `start` fades the publisher's logo and
 * queues the long or the short sequence of delayed calls and tweens. One panel serves as story
 * picture and black curtain, so the steps that colour it must follow one another. Both sequences
 * end in `deactivateOpenning`, which clears the first-launch flag and destroys the object;
 * `activateMachine` still reads that flag and has to run earlier.
 */
#include "collection/openning_script.h"

#include "core/game_controller.h"
#include "gacha_version.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/bgm_speaker_script.h"
#include "stage/main_camera.h"

namespace gacha {

// Tweens and `invoke` name their steps as strings that match these entries, so a rename has to
// change both.
OpenningScript::OpenningScript() {
  GACHA_OP_FLOAT(QuarneloLogoFadeOut);
  GACHA_OP_FLOAT(openingbackFadein);
  GACHA_OP_FLOAT(openingPanelFadeOut);
  GACHA_OP_FLOAT(openingPanelFadeOut2);
  GACHA_OP_FLOAT(frontPanelFadeOut);
  GACHA_OP_FLOAT(logoFadein);
  GACHA_OP_FLOAT(helplabelFadein);
  GACHA_OP_FLOAT(BGMFadeOut);
  GACHA_OP(openingbackChange);
  GACHA_OP(playOpeningBGM);
  GACHA_OP(playMainBGM);
  GACHA_OP(activateMachine);
  GACHA_OP(deactivateOpenning);
}

std::string OpenningScript::versionText() { return std::string("Ver. ") + GACHA_VERSION_STRING; }

bool OpenningScript::isFirstLaunch() const {
  const auto* c = gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
  return c && c->isFirstLaunch;
}

void OpenningScript::fade(const char* step, float from, float to, float delay, float time, const char* oncomplete) {
  itween::valueTo(gameObject(), {.from = from, .to = to, .time = time, .delay = delay, .easetype = Ease::Linear,
                                 .onupdate = step, .oncomplete = oncomplete});
}

void OpenningScript::start() {
  if (versionLabel) versionLabel->text = versionText();
  if (mainCamera) mainCamera->startOpenning();
  // The publisher's logo goes with the tween library's default easing.
  itween::valueTo(gameObject(), {.from = 1, .to = 0, .time = 1.0f, .delay = 2.0f, .onupdate = "QuarneloLogoFadeOut"});
  if (isFirstLaunch())
    longOpening();
  else
    shortOpening();
}

void OpenningScript::longOpening() {
  if (skipCue) skipCue->setActive(true);
  fade("openingbackFadein", 0, 0.5f, 2, 2);
  invoke("playOpeningBGM", 3);
  // Each story picture brightens, gives way to the next at full brightness, and settles back to half.
  const float changes[] = {12, 24, 34};
  // For 12: brighter from 12 to 13, the picture changes as that tween completes, then dimmer from
  // 13 to 14.
  for (const float at : changes) {
    fade("openingbackFadein", 0.5f, 1, at, 1, "openingbackChange");
    fade("openingbackFadein", 1, 0.5f, at + 1, 1);
  }
  // Ends at opaque black, the very colour `openingPanelFadeOut` starts from at 48, so the change
  // of step does not show.
  fade("openingbackFadein", 0.5f, 0, 44, 2);
  fade("BGMFadeOut", 1, 0, 45, 1.5f);
  fade("logoFadein", 0, 1, 46, 2);
  invoke("playMainBGM", 47);
  fade("openingPanelFadeOut", 1, 0, 48, 4);
  invoke("activateMachine", 50);
  fade("logoFadein", 1, 0, 51, 1);
  invoke("deactivateOpenning", kLongLength);
}

void OpenningScript::shortOpening() {
  // The long opening keeps this blocker up until `playMainBGM` at 47 seconds.
  if (itemWindowBackBlocker) itemWindowBackBlocker->setActive(false);
  fade("logoFadein", 0, 1, 2, 1);
  fade("logoFadein", 1, 0, 3.5f, 1);
  fade("frontPanelFadeOut", 1, 0, 2, 1);
  invoke("playMainBGM", 2);
  invoke("activateMachine", 2);
  fade("openingPanelFadeOut2", 1, 0, 2, 1);
  invoke("deactivateOpenning", kShortLength);
}

void OpenningScript::QuarneloLogoFadeOut(float v) {
  if (Quarnelologo) Quarnelologo->color = Color{1, 1, 1, v};
}

// v is the brightness: 0 blackens the picture, 1 shows its own colours, and the panel stays opaque
// throughout.
void OpenningScript::openingbackFadein(float v) {
  if (openningBack) openningBack->color = Color{v, v, v, 1};
}

void OpenningScript::openingPanelFadeOut(float v) {
  if (openningBack) openningBack->color = Color{0, 0, 0, v};
}

void OpenningScript::openingPanelFadeOut2(float v) { openingPanelFadeOut(v); }

void OpenningScript::frontPanelFadeOut(float v) {
  if (openningFront) openningFront->color = Color{0, 0, 0, v};
}

void OpenningScript::logoFadein(float v) {
  if (logo) logo->color = Color{1, 1, 1, v};
}

void OpenningScript::helplabelFadein(float v) {
  if (HelpLabel) HelpLabel->color = Color{1, 1, 1, v};
}

void OpenningScript::BGMFadeOut(float v) {
  if (BGMSpeaker) BGMSpeaker->setBGMVolume(v);
}

// Counts first, then shows: from 0, the long opening's three changes show entries 1, 2 and 3, so
// entry 0 is never set here. Past the end of the list the last picture stays.
void OpenningScript::openingbackChange() {
  ++storyImageNo;
  if (openningBack && storyImageNo >= 0 && static_cast<std::size_t>(storyImageNo) < storyImage.size())
    openningBack->sprite = storyImage[static_cast<std::size_t>(storyImageNo)];
}

void OpenningScript::playOpeningBGM() {
  if (BGMSpeaker) BGMSpeaker->playBGM(BGMSpeakerScript::BGM_OPENNING);
}

void OpenningScript::playMainBGM() {
  if (itemWindowBackBlocker) itemWindowBackBlocker->setActive(false);
  if (BGMSpeaker) {
    // `BGMFadeOut` has left the volume at 0 after the long opening; without this the main music
    // would be silent.
    BGMSpeaker->setBGMVolume(1);
    BGMSpeaker->playBGM(BGMSpeakerScript::BGM_NORMAL);
  }
}

void OpenningScript::activateMachine() {
  if (mainCamera) mainCamera->endOpenning();
  if (!isFirstLaunch() || !HelpLabel) return;
  HelpLabel->gameObject().setActive(true);
  // This tween runs on the opening object, which lives five more seconds in the long sequence,
  // ample for the half second it takes.
  itween::valueTo(gameObject(), {.from = 0, .to = 1, .time = 0.5f, .easetype = Ease::Linear, .onupdate = "helplabelFadein"});
}

void OpenningScript::deactivateOpenning() {
  if (gameController)
    if (auto* c = gameController->getComponent<GameControllerScript>()) {
      c->isFirstLaunch = false;
      c->DelayObjActive(3);
    }
  scene().destroy(gameObject());
}

}  // namespace gacha
