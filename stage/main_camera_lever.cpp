// MainCameraScript: the coin slot and the lever. A tap on the slot takes a play's coins and arms the lever;
// holding the lever turns it 20 degrees clockwise per frame through three clicks, and the full turn drops
// the capsule nearest the outlet.

#include <cmath>

#include "core/game_controller.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Color kLeverCoinGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void MainCameraScript::registerLeverOperations() {
  GACHA_OP(coinInsertComplete);
  GACHA_OP_FLOAT(insertCoinlFade);
  GACHA_OP_FLOAT(helplabelFadeOut);
}

float MainCameraScript::leverAngle() const {
  if (!machineLeverBase) return 0;
  float z = std::fmod(machineLeverBase->transform().eulerAngles().z, 360.0f);
  if (z < 0) z += 360.0f;
  return z;
}

void MainCameraScript::setLeverAngle(float degrees) {
  for (const Ref<GameObject>& part : {machineLeverBase, machineLever, machineLeverShadow})
    if (part) part->transform().setEulerAngles({0, 0, degrees});
}

// ---- Coin slot ----

void MainCameraScript::pushCoinInsertArea() {
  // Refused without a capsule in the machine, with the last one still at the outlet, during a play, or
  // when the purse is short (the controller says so and flashes the purse).
  if (!stage().find("Capsule(Clone)")) {
    // An empty machine still answers: a short sound, and the line that says when capsules come back.
    if (!isInPlay && !stage().find("Capsule(ejected)")) {
      playSE(emptySlotSE);
      if (nextCapsule) nextCapsule->sendMessage("pulse");
    }
    return;
  }
  if (stage().find("Capsule(ejected)")) return;
  if (isInPlay) return;
  GameControllerScript* c = controller();
  if (!c || !c->playGame()) return;

  isInPlay = true;
  if (coinInsertArea) coinInsertArea->setActive(false);
  playSE(gachaCoinSE);
  if (machineLeverCoin) {
    itween::moveTo(machineLeverCoin->gameObject(),
                   {.y = kLeverCoinInsideY, .time = 0.5f, .easetype = Ease::InOutQuad, .islocal = true});
  }
  itween::valueTo(gameObject(), {.from = 0, .to = 1, .time = 0.2f, .easetype = Ease::Linear, .onupdate = "insertCoinlFade"});
  invoke("coinInsertComplete", 0.7f);

  if (tutorialStage() == GameControllerScript::INSERT_COIN_AFTER) {
    tutorialStageUp();
    if (HelpLabel && HelpLabel->gameObject().activeInHierarchy())
      itween::valueTo(gameObject(),
                      {.from = 1, .to = 0, .time = 0.5f, .easetype = Ease::Linear, .onupdate = "helplabelFadeOut"});
  }
}

void MainCameraScript::insertCoinlFade(float val) {
  if (machineLeverCoin) machineLeverCoin->color = kLeverCoinGrey.withAlpha(val);
}

void MainCameraScript::coinInsertComplete() {
  if (leverRoteteArea) leverRoteteArea->setActive(true);
  playHaptic(coinInsertHaptic, 0.4f, 0.4f, 0.1f, 0.1f, 0.03f);
}

void MainCameraScript::helplabelFadeOut(float val) {
  if (!HelpLabel) return;
  HelpLabel->color = Color{1, 1, 1, val};
  if (val == 0) HelpLabel->gameObject().setActive(false);
}

// ---- Lever ----

void MainCameraScript::rotateLever() {
  if (isFinish) return;
  if (mouseIsUp) {
    // The press has just reached the lever: the turn is counted from here, from the next frame on.
    mouseIsUp = false;
    rotZ_base = leverAngle();
    rotZ_prev = 0;
    return;
  }
  rotZ_prev -= kLeverStep;
  setLeverAngle(rotZ_base + rotZ_prev);

  float z = leverAngle();
  if (isRotated) {
    if (z <= 1 || z >= 300) finishLever();
  } else if (z > 0 && z <= 180) {
    isRotated = true;
  }

  z = leverAngle();
  switch (seStat) {
    case 0:
      if (z > 0 && z <= 310) {
        playSE(gachaSE1);
        playHaptic(leverRotationHaptic1, 0.5f, 0.02f, 0.2f, 0.1f, 0.02f);
        seStat = 1;
      }
      break;
    case 1:
      if (z <= 90) {
        playSE(gachaSE2);
        if (machineLeverCoin) machineLeverCoin->color = kLeverCoinGrey.withAlpha(0);
        playHaptic(leverRotationHaptic2, 0.7f, 0.7f, 0.2f, 0.1f, 0.01f);
        seStat = 2;
      }
      break;
    default:
      if (z <= 1 || z >= 300) {
        playSE(gachaSE3);
        playHaptic(leverRotationHaptic3, 0.7f, 0.7f, 0.2f, 0.2f, 0.03f);
        seStat = 0;
      }
      break;
  }
}

void MainCameraScript::finishLever() {
  isFinish = true;
  setLeverAngle(0);
  if (coinInsertArea) coinInsertArea->setActive(true);
  if (leverRoteteArea) leverRoteteArea->setActive(false);
  if (machineLeverCoin) {
    machineLeverCoin->color = kLeverCoinGrey.withAlpha(0);
    GameObject& coin = machineLeverCoin->gameObject();
    itween::stop(coin, itween::Kind::move);
    coin.transform().localPosition.y = kLeverCoinRestY;
  }
  if (GameControllerScript* c = controller()) c->ejectCapsule();
  if (tutorialStage() == GameControllerScript::ROTATE_LEVER_AFTER) tutorialStageUp();
}

void MainCameraScript::releaseLever() {
  if (mouseIsUp) return;
  mouseIsUp = true;
  isRotated = false;
  isFinish = false;
}

}  // namespace gacha
