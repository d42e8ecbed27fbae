/*
 * Places a copy of an effect template at a point and draws it in the GUI layer. If its root
 * particle system loops, spawnEffect adds two behaviours: one stops the emission once, the other
 * polls until the last particle is gone and then destroys the object. Both schedule their step by
 * name, so each constructor registers it before start runs.
 */
#include "collection/effect_spawn.h"

#include "platform/particles.h"

namespace gacha {

EffectAutoStop::EffectAutoStop() { GACHA_OP(stopEffect); }

void EffectAutoStop::start() { invoke("stopEffect", kStopAfter); }

void EffectAutoStop::stopEffect() {
  if (auto* system = gameObject().getComponent<ParticleSystem>()) system->stop(true);
}

EffectAutoDestroy::EffectAutoDestroy() { GACHA_OP(checkAlive); }

void EffectAutoDestroy::start() { invokeRepeating("checkAlive", kCheckEvery, kCheckEvery); }

void EffectAutoDestroy::checkAlive() {
  auto* system = gameObject().getComponent<ParticleSystem>();
  // A looping effect lives through the checks before its stop at 2.5 s and goes at the first check
  // that finds no particle left.
  if (!system || !system->isAlive(true)) scene().destroy(gameObject());
}

namespace {

void toGuiLayer(GameObject& object) {
  if (auto* system = object.getComponent<ParticleSystem>()) system->renderer().sortingLayerName = "GUI";
}

}  // namespace

GameObject* spawnEffect(const Prefab& effect, const GameObject& body, bool childrenToBody) {
  return spawnEffect(effect, body.scene(), body.transform().position(), childrenToBody);
}

GameObject* spawnEffect(const Prefab& effect, Scene& scene, Vec3 at, bool childrenToPoint) {
  if (!effect) return nullptr;
  GameObject& instance = scene.instantiate(effect);
  instance.transform().setPosition(at);
  instance.setActive(true);
  for (GameObject* child : instance.children()) {
    if (childrenToPoint) child->transform().setPosition(at);
    child->setActive(true);
    toGuiLayer(*child);
  }
  toGuiLayer(instance);
  // The root's looping flag alone decides; a one-shot effect gets neither behaviour and is not
  // removed here.
  if (auto* system = instance.getComponent<ParticleSystem>(); system && system->looping) {
    instance.addComponent<EffectAutoStop>();
    instance.addComponent<EffectAutoDestroy>();
  }
  return &instance;
}

}  // namespace gacha
