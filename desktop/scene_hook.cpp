// Which scene the driver runs: the game's own.

#include "desktop/driver.h"
#include "scene/game_scene.h"

namespace gacha::desktop {

void buildScene(Scene& scene) { buildGameScene(scene); }

}  // namespace gacha::desktop
