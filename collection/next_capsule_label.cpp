#include "collection/next_capsule_label.h"

#include <string>

#include "core/game_controller.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {

NextCapsuleLabel::NextCapsuleLabel() { GACHA_OP(pulse); }

std::string NextCapsuleLabel::text(TimeSpan left) {
  // Counted up to the whole second, so the last second reads 0:01 and not 0:00.
  if (left.ticks < 0) left.ticks = 0;
  left.ticks += TimeSpan::kTicksPerSecond - 1;
  return "つぎの カプセルまで " + GameControllerScript::remainText(left);
}

bool NextCapsuleLabel::wanted() const {
  const auto* c = gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
  const auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr;
  if (!c || !camera || c->CAPSULE_RESPAWN_TIME <= 0) return false;
  // During the last capsule's play the dome is empty but the wait has not begun yet.
  return camera->isAtMachine() && c->numOfCapsule <= 0 && !camera->isInPlay && camera->eventName == MainCameraScript::NONE &&
         c->capsulesArea && c->capsulesArea->activeInHierarchy();
}

void NextCapsuleLabel::update() {
  if (!label) return;
  const bool shown = wanted();
  if (label->gameObject().activeSelf() != shown) label->gameObject().setActive(shown);
  if (!shown) return;
  const auto* c = gameController->getComponent<GameControllerScript>();
  label->text = text(c->timeToRestock());
}

void NextCapsuleLabel::pulse() {
  if (!label || !wanted()) return;
  label->gameObject().setActive(true);
  label->transform().localScale = {1, 1, 1};
  itween::punchScale(label->gameObject(), {.amount = Vec3{0.25f, 0.25f, 0}, .time = 0.5f});
}

}  // namespace gacha
