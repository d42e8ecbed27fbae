#pragma once
// The game scene, built in full: what the desktop driver and the automation run. The browser builds it
// in steps, a few a frame, so the page never stalls while it is built.

#include <cstddef>
#include <memory>

namespace gacha {

class Scene;

/// Builds every object of the game onto an empty scene; the driver then calls `scene.begin()`.
void buildGameScene(Scene& scene);

/// The same build, one part at a time, in the same order.
class GameSceneBuilder {
 public:
  explicit GameSceneBuilder(Scene& scene);
  ~GameSceneBuilder();
  GameSceneBuilder(const GameSceneBuilder&) = delete;
  GameSceneBuilder& operator=(const GameSceneBuilder&) = delete;

  /// Builds the next part; false once every part is built.
  bool step();
  std::size_t done() const { return next_; }
  static std::size_t steps();

 private:
  struct Parts;
  Scene& scene_;
  std::unique_ptr<Parts> parts_;
  std::size_t next_ = 0;
};

}  // namespace gacha
