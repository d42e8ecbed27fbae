/*
 * Works out afresh on each update whether the countdown belongs on screen, and writes its text
 * only while it does.
 */
#include "collection/next_coin_label.h"

#include <cmath>

#include "core/game_controller.h"
#include "stage/main_camera.h"

namespace gacha {

void NextCoinLabel::update() {
  if (!label) return;
  const auto* c = gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
  const auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr;
  // The height is compared with a 0.05 tolerance, so the label stays hidden until the camera has
  // practically arrived at the tray.
  const bool atTray = camera && camera->scene == MainCameraScript::COIN &&
                      std::fabs(camera->transform().position().y - MainCameraScript::kTrayY) < 0.05f;
  const bool shown = c && atTray && c->numOfDropingCoin == 0 && c->COIN_RESPAWN_TIME > 0;
  if (label->gameObject().activeSelf() != shown) label->gameObject().setActive(shown);
  if (!shown) return;
  // Counted up to the whole second, so the last second reads 0:01 and not 0:00.
  TimeSpan left = c->timeToNextCoin();
  // One tick short of a second: 0.2 s left becomes just under 1.2 s, while exactly 3 s stays below
  // 4 s.
  left.ticks += TimeSpan::kTicksPerSecond - 1;
  label->text = "つぎのコインまで " + GameControllerScript::remainText(left);
}

}  // namespace gacha
