#pragma once
// A scene of the desktop's own, shown until the game provides `buildGameScene`: the machine view built
// from the packaged art, with labels, buttons and a little motion, so the window shows something real and
// every kind of drawing is exercised. Not part of the game.

namespace gacha {
class Scene;
}

namespace gacha::desktop {

void buildDemoScene(Scene& scene);

}  // namespace gacha::desktop
