#pragma once
// The game scene, built in full: what the desktop driver and the automation run.

namespace gacha {

class Scene;

/// Builds every object of the game onto an empty scene; the driver then calls `scene.begin()`.
void buildGameScene(Scene& scene);

}  // namespace gacha
