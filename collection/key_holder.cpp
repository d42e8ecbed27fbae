/*
 * Gives a key holder its sounds: a clink for a hard knock, and a break sound with a haptic request
 * when a joint gives way. Both sounds go through playSE, which stays silent if start found no
 * sound object.
 */
#include "collection/key_holder.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/physics.h"
#include "services/sound_controller.h"

namespace gacha {

void KeyHolderback::start() {
  soundController = scene().find("SoundController");
  if (GameObject* controller = scene().find("GameController"))
    gameControllerScript = controller->getComponent<GameControllerScript>();
}

void KeyHolderback::onCollisionEnter(const Collision& collision) {
  const Vec3 rv = collision.relativeVelocity;
  // Each axis is tested alone and in both directions. Speed along z does not count, and a diagonal
  // knock is silent unless x or y by itself passes the limit.
  if (std::fabs(rv.x) > kClinkSpeed || std::fabs(rv.y) > kClinkSpeed) playSE(chainSE);
}

void KeyHolderback::onJointBreak(float) {
  playSE(breakSE);
  // The controller turns any number of breaks within one poll into a single pulse.
  if (gameControllerScript) gameControllerScript->call("SetChainBreakHaptic");
}

void KeyHolderback::playSE(const std::string& clip) const {
  if (!soundController) return;
  if (auto* player = soundController->getComponent<SoundController>()) player->playSE(clip);
}

}  // namespace gacha
