#pragma once
// Draws for the scenery: the decorations and the background set's pick use the scene's generator (through
// the tween system); the shared helpers that pick, pop and replay decorations have one of their own.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/scene.h"
#include "platform/system.h"
#include "platform/tween.h"

namespace gacha::scenery {

/// A real from a to b, both ends included.
inline float randomRange(Scene& scene, float a, float b) { return scene.system<TweenSystem>().randomRange(a, b); }

/// The shared helpers' own generator, one per scene, seeded alike every time: placing a helper in a set
/// never changes what the game draws (the game's generator also serves the item draw).
class SceneryRandom final : public FrameSystem {
 public:
  explicit SceneryRandom(Scene&) : engine_(0x5ce7e5u) {}
  /// A real from a to b, both ends included.
  float range(float a, float b) { return a + (b - a) * static_cast<float>(engine_() % 1000001u) / 1000000.0f; }
  /// An integer from a to b, both ends included.
  int whole(int a, int b) { return a + static_cast<int>(engine_() % static_cast<std::uint32_t>(b - a + 1)); }

 private:
  std::mt19937 engine_;
};

inline float decorationRange(Scene& scene, float a, float b) { return scene.system<SceneryRandom>().range(a, b); }
inline int decorationInt(Scene& scene, int a, int b) { return scene.system<SceneryRandom>().whole(a, b); }

/// An integer from a to b, both ends included: the scene's generator when the platform has one, else the
/// tween system's.
inline int randomInt(Scene& scene, int a, int b) {
  if (Random* random = scene.platform().random) return random->range(a, b + 1);
  const float span = static_cast<float>(b - a + 1);
  return std::min(b, a + static_cast<int>(std::floor(randomRange(scene, 0, 1) * span)));
}

}  // namespace gacha::scenery
