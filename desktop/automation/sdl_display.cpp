#include "desktop/automation/sdl_display.h"

#include "sdl/scene_renderer.h"
#include "sdl/screenshot.h"

namespace gacha::desktop::automation {

bool SdlDisplay::capture(const Scene& scene, const std::string& file, std::string& error) {
  sceneRenderer_.draw(scene, screen_);
  // The whole picture a player sees, the bars around a wide or tall window included.
  const sdl::Viewport all{0, 0, screen_.outputWidth(), screen_.outputHeight()};
  const bool saved = sdl::saveScreenshot(renderer_, all, file, error);
  SDL_RenderPresent(renderer_);
  return saved;
}

void SdlDisplay::frameDone(const Scene& scene) {
  // With nothing waiting, the frame costs no drawing here.
  if (!requests_ || !requests_->pending()) return;
  sceneRenderer_.draw(scene, screen_);
  requests_->serve(renderer_, screen_.viewport());
  SDL_RenderPresent(renderer_);
}

}  // namespace gacha::desktop::automation
