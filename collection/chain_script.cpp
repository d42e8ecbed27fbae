#include "collection/chain_script.h"

#include "core/game_controller.h"
#include "platform/physics.h"
#include "services/sound_controller.h"

namespace gacha {

void ChainScript::start() {
  soundController = scene().find("SoundController");
  if (GameObject* controller = scene().find("GameController"))
    gameControllerScript = controller->getComponent<GameControllerScript>();
}

void ChainScript::onJointBreak(float) {
  if (soundController)
    if (auto* player = soundController->getComponent<SoundController>()) player->playSE(breakSE);
  if (auto* body = gameObject().getComponent<Rigidbody>()) body->useGravity = true;
  // Many breaks within one poll of the controller become a single pulse there.
  if (gameControllerScript) gameControllerScript->call("SetChainBreakHaptic");
}

}  // namespace gacha
