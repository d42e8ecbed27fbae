// GameControllerScript: the game side of one play: the coins go in, the capsule nearest the outlet leaves
// the machine, and after the opened capsule's presentation the outlet is reset.

#include <algorithm>
#include <limits>

#include "collection/capsule.h"
#include "core/game_controller.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Color kLabelSpent{0, 0, 1, 1};
constexpr Color kLabelShort{1, 0, 0, 1};
constexpr Color kOutletPartNormal{0.5f, 0.5f, 0.5f, 1};

void setSpriteColor(const Ref<GameObject>& object, Color color) {
  if (object)
    if (auto* sprite = object->getComponent<SpriteRenderer>()) sprite->color = color;
}

}  // namespace

void GameControllerScript::registerPlayOperations() {
  op("playGame", [this] { playGame(); });
  GACHA_OP(ejectCapsule);
  GACHA_OP(initEjectCapsule);
}

bool GameControllerScript::playGame() {
  const bool canPlay = canPlayGame();
  if (canPlay) {
    // Not saved here: the opening of the capsule saves the purse with everything else.
    numOfCoin = std::max(numOfCoin - PLAY_COST, 0);
    if (coinLabel) coinLabel->color = kLabelSpent;
  } else {
    playSoundEffect(noCoinSE);
    if (coinLabel) {
      coinLabel->color = kLabelShort;
      GameObject& label = coinLabel->gameObject();
      itween::scaleTo(label, {.scale = Vec3{3, 3, 0}, .time = 0.5f, .easetype = Ease::OutExpo});
      itween::scaleTo(label, {.scale = Vec3{2, 2, 0}, .time = 0.5f, .delay = 0.5f, .easetype = Ease::OutExpo});
    }
  }
  invoke("resetCoinLabelColor", 1.0f);
  return canPlay;
}

void GameControllerScript::ejectCapsule() {
  if (!capsulesArea) return;
  const Vec3 outlet = ejectArea ? ejectArea->transform().position() : kOutletPosition;
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameObject* child : capsulesArea->children()) {
    if (child->name != "Capsule(Clone)" || child->destroyPending()) continue;
    const float d = distance(child->transform().position(), outlet);
    if (d < best) {  // strictly nearer: on a tie the earlier child stays
      best = d;
      nearest = child;
    }
  }
  if (!nearest) return;

  if (auto* capsule = nearest->getComponent<Capsule>()) capsule->leaveMachine();
  itween::moveTo(*nearest, {.position = kOutletPosition, .time = 0.5f, .easetype = Ease::InQuad,
                            .oncomplete = "arriveAtOutlet"});
  nearest->name = "Capsule(ejected)";
  numOfCapsule -= 1;
  measureCapsules();
  capsuleSapwnTime = utcNow();
}

void GameControllerScript::initEjectCapsule() {
  if (ejectedCapsuleUp) ejectedCapsuleUp->transform().localPosition = {0, 0, 0};
  if (ejectedCapsuleDown) ejectedCapsuleDown->transform().localPosition = {0, 0, 0};
  for (const auto* part : {&ejectedCapsuleUp, &ejectedCapsuleDown, &ejectedCapsuleInside, &ejectedCapsuleInsideBase})
    setSpriteColor(*part, kOutletPartNormal);
  if (ejectedCapsule) ejectedCapsule->transform().localScale = {1, 1, 1};
  if (ejectedCapsuleInside) {
    ejectedCapsuleInside->transform().localScale = {0.25f, 0.25f, 1};
    ejectedCapsuleInside->transform().localPosition = {0, 0, 1.618181f};
  }
  if (ejectedCapsule) ejectedCapsule->setActive(false);
  playSoundEffect(bonusCapsule2SE);
  MainCameraScript* camera = mainCameraScript();
  if (camera) camera->isInPlay = false;
  // The restock wait starts when the last capsule's presentation is over, unless the book is open then.
  if (numOfCapsule <= 0 && !(camera && camera->scene == MainCameraScript::COLLECTION)) capsuleSapwnTime = utcNow();
}

}  // namespace gacha
