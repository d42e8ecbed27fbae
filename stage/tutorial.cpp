// The tutorial: one play and one coin pick-up, walked through stage by stage. The game controller holds
// the stage; a stage that shows a hint shows it at once and moves on to the stage that waits for the
// action, and the part of the game that sees the action advances it.

#include "stage/tutorial.h"

#include <cmath>
#include <numbers>

#include "core/game_controller.h"
#include "stage/main_camera.h"

namespace gacha {

int tutorialHintOf(std::int32_t stage) {
  switch (stage) {
    case GameControllerScript::INSERT_COIN: return 0;
    case GameControllerScript::ROTATE_LEVER: return 1;
    case GameControllerScript::GET_CAPSULE: return 2;
    case GameControllerScript::CHENGE_SCENE: return 3;
    case GameControllerScript::GET_COIN: return 4;
    default: return -1;
  }
}

void GameControllerScript::registerTutorialOperations() {
  GACHA_OP(showTutorial);
  GACHA_OP(tutorialStageUp);
}

void GameControllerScript::showTutorial() {
  const int hint = tutorialHintOf(tutorialStage);
  if (hint >= 0) {
    const Prefab& made = static_cast<std::size_t>(hint) < tutorialTemplate.size() ? tutorialTemplate[static_cast<std::size_t>(hint)] : Prefab{};
    if (made) {
      GameObject& shown = scene().instantiate(made);
      shown.setActive(true);
      tutorialObj = &shown;
    }
    tutorialStage += 1;
  } else if (tutorialStage == ITEM_DISC_SHOWING) {
    // Only closing a card moves the tutorial on from here. A player who cannot pay for another play and
    // has no card to close (the last capsule was a duplicate, or the game was closed during the reveal)
    // would wait for ever with the navigation locked, so the tray's hint comes now instead.
    const MainCameraScript* camera = mainCameraScript();
    const bool idle = camera && camera->scene == MainCameraScript::CRANE && !camera->isInPlay &&
                      !camera->isItemWindowOpen();
    if (!canPlayGame() && idle) tutorialStageUp();
    // Between the first plays the navigation stays locked; the slot's hint says to play on.
    showPlayOnHint(idle && canPlayGame() && tutorialStage == ITEM_DISC_SHOWING);
  }
  if (tutorialStage != ITEM_DISC_SHOWING) showPlayOnHint(false);
  // This runs every frame of the tutorial, and a save encodes the whole collection: write it only when
  // something it holds changed (here or anywhere) since the tutorial last saved.
  std::vector<std::int64_t> values = savedValues();
  if (values != tutorialSaved_) {
    saveGameData();
    tutorialSaved_ = std::move(values);
  }
}

void GameControllerScript::showPlayOnHint(bool wanted) {
  if (wanted == static_cast<bool>(playOnHint)) return;
  if (!wanted) {
    scene().destroy(*playOnHint);
    playOnHint.reset();
    return;
  }
  const Prefab& slot = tutorialTemplate.empty() ? Prefab{} : tutorialTemplate.front();
  if (!slot) return;
  GameObject& shown = scene().instantiate(slot);
  shown.setActive(true);
  playOnHint = &shown;
}

void GameControllerScript::tutorialStageUp() {
  if (tutorialObj) scene().destroy(*tutorialObj);
  tutorialObj.reset();
  tutorialStage += 1;
}

void TutorialHint::start() { rest_ = transform().localPosition; }

void TutorialHint::update() {
  elapsed_ += scene().time().deltaTime;
  const float phase = period > 0 ? std::fmod(elapsed_ / period, 1.0f) : 0;
  // Out and back, easing at both ends.
  const float reach = 0.5f - 0.5f * std::cos(phase * 2 * std::numbers::pi_v<float>);
  transform().localPosition = rest_ + direction * reach;
}

bool TutorialHint::covers(Vec2 worldPoint) const {
  const Vec3 at = transform().position();
  return std::fabs(worldPoint.x - at.x) <= halfSize.x && std::fabs(worldPoint.y - at.y) <= halfSize.y;
}

GameObject* hintedTarget(const Scene& scene, const std::vector<TutorialHint*>& hints, Vec2 worldPoint,
                         std::string_view target) {
  for (const TutorialHint* hint : hints)
    if (hint->isActiveAndEnabled() && hint->passTo == target && hint->covers(worldPoint)) return scene.find(target);
  return nullptr;
}

}  // namespace gacha
