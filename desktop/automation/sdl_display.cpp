#include "desktop/automation/sdl_display.h"

#include "sdl/scene_renderer.h"
#include "sdl/screenshot.h"

namespace gacha::desktop::automation {

bool SdlDisplay::capture(const Scene& scene, const std::string& file, std::string& error) {
  sceneRenderer_.draw(scene, screen_);
  const bool saved = sdl::saveScreenshot(renderer_, screen_.viewport(), file, error);
  SDL_RenderPresent(renderer_);
  return saved;
}

void SdlDisplay::frameDone(const Scene& scene) {
  if (!requests_ || !requests_->pending()) return;
  sceneRenderer_.draw(scene, screen_);
  requests_->serve(renderer_, screen_.viewport());
  SDL_RenderPresent(renderer_);
}

}  // namespace gacha::desktop::automation
