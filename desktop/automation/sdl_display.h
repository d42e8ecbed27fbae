#pragma once
// The runner's screenshots on the desktop: the driver's scene renderer draws the scene into its offscreen
// target, and the picture is saved as a PNG.

#include <SDL.h>

#include "desktop/automation/runner.h"
#include "desktop/game_screen.h"

namespace gacha::desktop {
class SceneRenderer;
}

namespace gacha::desktop::automation {

class SdlDisplay final : public Display {
 public:
  SdlDisplay(SDL_Renderer* renderer, SceneRenderer& sceneRenderer, const GameScreen& screen)
      : renderer_(renderer), sceneRenderer_(sceneRenderer), screen_(screen) {}

  bool capture(const Scene& scene, const std::string& file, std::string& error) override;

 private:
  SDL_Renderer* renderer_;
  SceneRenderer& sceneRenderer_;
  const GameScreen& screen_;
};

}  // namespace gacha::desktop::automation
