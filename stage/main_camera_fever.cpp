// MainCameraScript: the fever offer, step 8 of the stage's per-frame handler. The button comes up once the
// player has met a bonus capsule, a rewarded video is ready, the machine is nearly empty and holds few
// bonus capsules, and the offer has not been used up. Nothing here hides it again: the press or the end of
// the offer does.

#include "core/game_controller.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr std::int32_t kOfferAtMostCapsules = 5;
constexpr std::int32_t kOfferAtMostBonusCapsules = 2;

}  // namespace

void MainCameraScript::updateFeverOffer() {
  const GameControllerScript* c = controller();
  if (!c || !feverButton || feverButton->activeSelf()) return;
  const bool movieReady = isPreparedMovieReward && isPreparedMovieReward();
  if (!c->isFirstBonusCapsule && movieReady && c->numOfCapsule <= kOfferAtMostCapsules &&
      c->numOfBonusCapsule <= kOfferAtMostBonusCapsules && c->isFeverOK)
    feverButton->setActive(true);
}

}  // namespace gacha
