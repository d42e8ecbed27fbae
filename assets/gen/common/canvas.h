#pragma once
// A plain RGBA picture for the asset generators: pixels in memory, alpha blending, PNG output.

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};

/// Parses "#rrggbb" or "#rrggbbaa"; anything else gives transparent black.
Rgba hex(const char* text);

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba at(int x, int y) const;
  /// Replaces a pixel; outside the canvas nothing happens.
  void set(int x, int y, Rgba c);
  /// Draws `c` over the pixel with source-over alpha blending.
  void blend(int x, int y, Rgba c);

  void fillRect(int x, int y, int w, int h, Rgba c);
  void fillCircle(float cx, float cy, float radius, Rgba c);
  void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  void line(int x0, int y0, int x1, int y1, Rgba c);
  /// Copies another canvas onto this one at (x, y), blending.
  void draw(const Canvas& src, int x, int y);
  /// Nearest-neighbour enlargement by a whole factor.
  Canvas scaled(int factor) const;

  /// Writes the canvas as a PNG file, creating missing folders. Returns false with a message on stderr on failure.
  bool savePng(const std::string& path) const;

  const std::vector<Rgba>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

}  // namespace gen
