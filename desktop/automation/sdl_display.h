#pragma once
// The runner's screenshots on the desktop: the driver's scene renderer draws the scene into its offscreen
// target, and the picture is saved as a PNG. Pictures the game asks for itself (sharing) wait in the
// driver's screenshot queue; a frame that leaves some there is drawn and they are taken from it.

#include <SDL.h>

#include "desktop/automation/runner.h"
#include "sdl/game_screen.h"

namespace gacha::sdl {
class SceneRenderer;
class ScreenshotQueue;
}

namespace gacha::desktop::automation {

class SdlDisplay final : public Display {
 public:
  SdlDisplay(SDL_Renderer* renderer, sdl::SceneRenderer& sceneRenderer, const sdl::GameScreen& screen,
             sdl::ScreenshotQueue* requests = nullptr)
      : renderer_(renderer), sceneRenderer_(sceneRenderer), screen_(screen), requests_(requests) {}

  bool capture(const Scene& scene, const std::string& file, std::string& error) override;
  void frameDone(const Scene& scene) override;

 private:
  SDL_Renderer* renderer_;
  sdl::SceneRenderer& sceneRenderer_;
  const sdl::GameScreen& screen_;
  sdl::ScreenshotQueue* requests_;
};

}  // namespace gacha::desktop::automation
