// Which scene the driver runs. The game provides `buildGameScene` in scene/game_scene.h; until that header
// exists the desktop shows its own demo scene built from the packaged art.

#include "desktop/driver.h"

#if __has_include("scene/game_scene.h")
#include "scene/game_scene.h"
#define GACHA_HAS_GAME_SCENE 1
#else
#include "desktop/demo_scene.h"
#endif

namespace gacha::desktop {

void buildScene(Scene& scene) {
#ifdef GACHA_HAS_GAME_SCENE
  buildGameScene(scene);
#else
  buildDemoScene(scene);
#endif
}

}  // namespace gacha::desktop
