/*
 * Reads the drawn viewport back from the renderer into a temporary surface and writes that as a
 * PNG, while the queue keeps requests until a frame is ready and answers through their callbacks.
 */
#include "sdl/screenshot.h"

#include <SDL_image.h>

#include "platform/log.h"

namespace gacha::sdl {

bool saveScreenshot(SDL_Renderer* renderer, const Viewport& viewport, const std::string& file, std::string& error) {
  if (viewport.w <= 0 || viewport.h <= 0) {
    error = "nothing is drawn (the window is minimised)";
    return false;
  }
  // RGB without alpha: the PNG is opaque, whatever the output keeps in its alpha channel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const SDL_Rect rect{viewport.x, viewport.y, viewport.w, viewport.h};
  // The pixel format must match the surface's, and the pitch is passed because its rows may be
  // padded.
  bool ok = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
  if (ok) ok = IMG_SavePNG(surface, file.c_str()) == 0;
  // SDL_image reports through SDL's own error string, so one call covers both failures.
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

void ScreenshotQueue::request(std::string file, Done done) { requests_.push_back({std::move(file), std::move(done)}); }

void ScreenshotQueue::serve(SDL_Renderer* renderer, const Viewport& viewport) {
  std::vector<Request> now;
  // The queue is emptied first, so a callback that requests another screenshot adds it for the
  // next call instead of growing the list being walked.
  now.swap(requests_);
  for (Request& r : now) {
    std::string error;
    const bool saved = saveScreenshot(renderer, viewport, r.file, error);
    if (!saved) log::warning("screenshot " + r.file + " not saved: " + error);
    if (r.done) r.done(saved, error);
  }
}

}  // namespace gacha::sdl
