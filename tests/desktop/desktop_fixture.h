#pragma once
// Shared pieces of the desktop tests: a scratch folder, solid-colour PNG pictures written into it, and an
// offscreen software renderer whose pixels can be read back.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math.h"
#include "support/scratch_folder.h"

namespace gacha::test {

/// Writes `<folder>/<name>.png` of w x h pixels in four quarters of colour.
void writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h, SDL_Color topLeft,
                  SDL_Color topRight, SDL_Color bottomLeft, SDL_Color bottomRight);
/// ... in `left` and `right` halves.
inline void writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h, SDL_Color left,
                         SDL_Color right) {
  writePicture(folder, name, w, h, left, right, left, right);
}
/// ... in one colour.
inline void writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h, SDL_Color c) {
  writePicture(folder, name, w, h, c, c, c, c);
}

/// A software renderer drawing into a picture in memory.
class Offscreen {
 public:
  Offscreen(int w, int h);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  /// The pixel at (x, y), top-left origin.
  SDL_Color pixel(int x, int y) const;

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

/// A PNG file's pixels; empty when it cannot be read.
struct LoadedPng {
  int width = 0, height = 0;
  std::vector<SDL_Color> pixels;
  /// The pixel at (x, y), top-left origin; transparent black outside.
  SDL_Color at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? SDL_Color{0, 0, 0, 0}
                                                       : pixels[static_cast<std::size_t>(y * width + x)];
  }
};
LoadedPng loadPng(const std::filesystem::path& file);

/// True when two colours differ by at most `tolerance` in every channel.
bool near(SDL_Color a, SDL_Color b, int tolerance = 3);
std::string describe(SDL_Color c);

}  // namespace gacha::test
