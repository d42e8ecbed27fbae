#include "collection/fever_banner.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {

std::string FeverBanner::countText(std::int32_t bonusCapsules) {
  return "あたらしい なかま のこり " + std::to_string(bonusCapsules) + "こ";
}

void FeverBanner::update() {
  if (!banner) return;
  const auto* c = gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
  const auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr;
  const bool atMachine = camera && camera->scene == MainCameraScript::CRANE &&
                         std::fabs(camera->transform().position().y - MainCameraScript::kMachineY) < 0.05f;
  const bool shown = c && c->isFeverRound && c->numOfBonusCapsule > 0 && atMachine && !camera->isInPlay;
  if (banner->activeSelf() != shown) banner->setActive(shown);
  if (shown && countLabel) countLabel->text = countText(c->numOfBonusCapsule);
}

}  // namespace gacha
