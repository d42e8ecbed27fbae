#include "collection/capsule.h"

#include <cmath>

#include "collection/effect_spawn.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "services/sound_controller.h"

namespace gacha {

// Registering these methods as operations lets animations and tweens call them by name; an
// unregistered one could not be reached that way.
Capsule::Capsule() {
  GACHA_OP(showSpawnEffect);
  GACHA_OP(showBombeffect);
  GACHA_OP(showGetItem);
  GACHA_OP(arriveAtOutlet);
}

void Capsule::awake() {
  soundController = SoundController::find(scene());
  if (GameObject* controller = scene().find("GameController"))
    gameControllerScript = controller->getComponent<GameControllerScript>();
}

void Capsule::start() {
  spriteRenderer_ = gameObject().getComponent<SpriteRenderer>();
  animator_ = gameObject().getComponent<Animator>();
  if (SpriteRenderer* sprite = spriteRenderer_.get()) {
    sprite->sprite = spriteFor(capsleKind);
    shownKind_ = capsleKind;
  }
}

// The look is reapplied each frame, so a kind or bonus flag set after creation shows without
// further calls.
void Capsule::update() { applyLook(); }

void Capsule::applyLook() {
  // Written only when the fields moved: other code sets them at any time, and this runs for every capsule in
  // the machine on every frame.
  if (SpriteRenderer* sprite = spriteRenderer_.get(); sprite && shownKind_ != capsleKind) {
    sprite->sprite = spriteFor(capsleKind);
    shownKind_ = capsleKind;
  }
  // A switched-off animator forgets its parameters, so the flag is written again after each time.
  if (Animator* animator = animator_.get();
      animator && (shownBonus_ != isBonusCapsule || shownToAnimatorRun_ != animator->parameterResets())) {
    animator->setBool("isBonusCapsle", isBonusCapsule);
    shownBonus_ = isBonusCapsule;
    shownToAnimatorRun_ = animator->parameterResets();
  }
}

const std::string& Capsule::spriteFor(std::int32_t kind) const {
  switch (kind) {
    case RARE: return capsuleRed;
    case SUPER_RARE: return capsulePurple;
    case ULTRA_RARE: return capsuleGreen;
    case MACHINE_RARE: return capsuleBlue;
    case COIN_RARE: return capsuleYellow;
    default: return capsuleOrange;
  }
}

// Bands are tested from hard to soft, and the faster axis decides: (0.4, -1.0) gives 0.4 and 1.0,
// above 0.9 but not 1.3, so the medium clip. Exactly 0.5 on both axes stays silent, as do NaN
// speeds.
const std::string* Capsule::knockSound(Vec2 rv) const {
  const float x = std::fabs(rv.x), y = std::fabs(rv.y);
  if (!(x > 0.5f || y > 0.5f)) return nullptr;
  if (x > 1.3f || y > 1.3f) return &capsuleHit3SE;
  if (x > 0.9f || y > 0.9f) return &capsuleHitSE;
  return &capsuleHit2SE;
}

void Capsule::onCollisionEnter2D(const Collision2D& collision) {
  const std::string* clip = knockSound(collision.relativeVelocity);
  if (clip && soundController) soundController->playSE(*clip);
}

void Capsule::showSpawnEffect() {
  spawnEffect(spawnParticle, gameObject());
  if (soundController) soundController->playSE(capsuleSpawnSE);
}

void Capsule::showBombeffect() {
  spawnEffect(smokeParticle, gameObject());
  // The opened display capsule has no burst sound of its own: the controller's pop, with its pulse, is it.
  if (soundController && !capsuleOpenSE.empty()) soundController->playSE(capsuleOpenSE);
}

void Capsule::showGetItem() {
  if (getItem) getItem->sendMessage("showGetItem");
}

void Capsule::leaveMachine() {
  // Kinematic bodies pass the machine's static walls and are not pulled by gravity, so the move to the
  // outlet is exactly the tween's; capsules still in the dome are pushed aside.
  if (auto* body = gameObject().getComponent<Rigidbody2D>()) {
    body->setKinematic(true);
    // Motion left from the dome would otherwise add to the tween's.
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

void Capsule::arriveAtOutlet() {
  if (auto* body = gameObject().getComponent<Rigidbody2D>()) {
    body->setKinematic(false);
    body->setVelocity({0, 0});
  }
  setSortingOrder(kSortAtOutlet);
}

void Capsule::setSortingOrder(int order) {
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->sortingOrder = order;
  // At the outlet (70) a child named "glow" gets 69 and other direct children 71.
  for (GameObject* child : gameObject().children())
    if (auto* sprite = child->getComponent<SpriteRenderer>())
      sprite->sortingOrder = child->name == "glow" ? order - 1 : order + 1;
}

}  // namespace gacha
