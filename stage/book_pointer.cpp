/*
 * Switches its own object off for good once the hint is unneeded, and until then matches `pointer`
 * to the view.
 */
#include "stage/book_pointer.h"

#include "core/game_controller.h"
#include "stage/main_camera.h"

namespace gacha {

void BookPointer::start() {
  if (gameController && gameController->numOfGetCapsule > 0) gameObject().setActive(false);
}

void BookPointer::update() {
  if (!gameController || !mainCamera) return;
  if (mainCamera->scene == MainCameraScript::COLLECTION) {
    gameObject().setActive(false);  // found: it is not needed again
    return;
  }
  const bool show = gameController->tutorialStage >= GameControllerScript::TUTORIAL_FINISHED &&
                    mainCamera->isPlainMachineView();
  // Only the picture is hidden here, so update keeps running and can show it again.
  if (pointer && pointer->activeSelf() != show) pointer->setActive(show);
}

}  // namespace gacha
