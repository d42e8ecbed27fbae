#pragma once
// Draws for the scenery: the scene's random generator when the platform has one, else the tween system's
// own, so a decoration never stops moving for want of a generator.

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/system.h"
#include "platform/tween.h"

namespace gacha::scenery {

/// A real from a to b, both ends included.
inline float randomRange(Scene& scene, float a, float b) { return scene.system<TweenSystem>().randomRange(a, b); }

/// An integer from a to b, both ends included.
inline int randomInt(Scene& scene, int a, int b) {
  if (Random* random = scene.platform().random) return random->range(a, b + 1);
  const float span = static_cast<float>(b - a + 1);
  return std::min(b, a + static_cast<int>(std::floor(randomRange(scene, 0, 1) * span)));
}

}  // namespace gacha::scenery
