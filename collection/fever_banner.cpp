#include "collection/fever_banner.h"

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
  const bool shown =
      c && camera && c->isFeverRound && c->numOfBonusCapsule > 0 && camera->isAtMachine() && !camera->isInPlay;
  if (banner->activeSelf() != shown) banner->setActive(shown);
  if (shown && countLabel) countLabel->text = countText(c->numOfBonusCapsule);
}

}  // namespace gacha
