#include "collection/get_area_script.h"

#include "platform/physics.h"

namespace gacha {

GetAreaScript::GetAreaScript() { GACHA_OP(ClearGetCapsule); }

void GetAreaScript::start() { ClearGetCapsule(); }

void GetAreaScript::onTriggerEnter2D(Collider2D& other) {
  // The collider may sit on a child of the capsule; the capsule is the object that carries the body.
  GameObject* entering = &other.gameObject();
  if (Rigidbody2D* body = other.attachedRigidbody()) entering = &body->gameObject();
  if (entering->name != "Capsule(Clone)" || isGetCapsule) return;
  isGetCapsule = true;
  getCapsule = entering;
}

void GetAreaScript::ClearGetCapsule() {
  getCapsule.reset();
  isGetCapsule = false;
}

}  // namespace gacha
