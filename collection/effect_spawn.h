#pragma once
// The effect-spawn routine shared by the stage's bodies: an effect template is made at a body's place,
// drawn above everything else on the stage, and a looping effect is wound down and removed on its own.
// The effect is never parented to the body, so it stays where it appeared when the body moves or goes.

#include "platform/scene.h"

namespace gacha {

/// Stops a looping effect (its children included) a fixed time after it was spawned.
class EffectAutoStop : public Behaviour {
 public:
  static constexpr float kStopAfter = 2.5f;  ///< seconds

  EffectAutoStop();
  void start() override;

 private:
  void stopEffect();
};

/// Checks every half second whether any particle of the effect is still alive and destroys the effect
/// object once none is.
class EffectAutoDestroy : public Behaviour {
 public:
  static constexpr float kCheckEvery = 0.5f;  ///< seconds

  EffectAutoDestroy();
  void start() override;

 private:
  void checkAlive();
};

/// Makes an instance of `effect` at the world position of `body`, switches it and its direct children on,
/// puts their particle renderers into the sorting layer "GUI", and gives a looping effect the two
/// winding-down behaviours above. With `childrenToBody`, each direct child is also moved to the body's world
/// position before it is switched on (effects whose parts were laid out apart in the template). Returns the
/// instance, or null when the template is empty.
GameObject* spawnEffect(const Prefab& effect, const GameObject& body, bool childrenToBody = false);
/// The same routine at a world position rather than at a body.
GameObject* spawnEffect(const Prefab& effect, Scene& scene, Vec3 at, bool childrenToPoint = false);

}  // namespace gacha
