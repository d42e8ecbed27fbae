/*
 * Writes small test pictures as PNG files, draws offscreen into memory and reads colours back for
 * checks. writePicture fills a surface and saves it, while Offscreen::pixel and loadPng go the
 * other way: they copy a pixel's four bytes and let SDL_GetRGBA split them by the surface's
 * format. Colours from both readers are therefore plain r, g, b, a values that near can compare
 * and describe can print.
 */
#include "desktop_fixture.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace gacha::test {

void writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h, SDL_Color topLeft,
                  SDL_Color topRight, SDL_Color bottomLeft, SDL_Color bottomRight) {
  const std::filesystem::path file = folder / (name + ".png");
  // A name may carry subfolders: "Ads/x" needs `folder/Ads` to exist before the PNG is saved.
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // Halves round down and the right and bottom quarters take the rest, so odd sizes leave no gap:
  // w = 5 gives 2 columns left and 3 right.
  const int hw = w / 2, hh = h / 2;
  const std::pair<SDL_Rect, SDL_Color> quarters[] = {{{0, 0, hw, hh}, topLeft},
                                                     {{hw, 0, w - hw, hh}, topRight},
                                                     {{0, hh, hw, h - hh}, bottomLeft},
                                                     {{hw, hh, w - hw, h - hh}, bottomRight}};
  for (const auto& [rect, c] : quarters) SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

Offscreen::Offscreen(int w, int h)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(SDL_CreateSoftwareRenderer(surface_)) {}

Offscreen::~Offscreen() {
  // The renderer draws into surface_, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

SDL_Color Offscreen::pixel(int x, int y) const {
  SDL_Color c{0, 0, 0, 0};
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
  // Rows lie `pitch` bytes apart, which may be more than w * 4, so the row is found in bytes.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + x * 4, 4);
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

LoadedPng loadPng(const std::filesystem::path& file) {
  LoadedPng png;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return png;
  // A PNG may load with another pixel layout; after this each pixel is four bytes, as the `x * 4`
  // below relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  png.width = s->w;
  png.height = s->h;
  png.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 value = 0;
      std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
      // The vector has no row padding, as LoadedPng::at expects: in a picture 3 wide, (1, 2) is
      // index 7.
      SDL_Color& c = png.pixels[static_cast<std::size_t>(y * s->w + x)];
      SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    }
  SDL_FreeSurface(s);
  return png;
}

bool near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::string describe(SDL_Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

}  // namespace gacha::test
