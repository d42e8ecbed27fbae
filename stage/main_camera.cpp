#include "stage/main_camera.h"

#include "core/game_controller.h"

namespace gacha {

MainCameraScript::MainCameraScript() { registerOperations(); }

void MainCameraScript::registerOperations() {}

GameControllerScript* MainCameraScript::controller() const {
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

}  // namespace gacha
