#pragma once
// Drawing kit for the game's pixel art: shapes given as inside-tests, flat toon shading, outlines,
// ordered dithering and a small seeded random source. Pictures are drawn at art resolution and enlarged
// by a whole factor when saved, so every routine here works on whole art pixels.

#include "common/canvas.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

using gen::Canvas;
using gen::Rgba;

/// Every stage picture is saved at four virtual pixels per art pixel; text-bearing UI at two.
inline constexpr int kPx = 4;
inline constexpr int kUiPx = 2;

/// An area of the plane, tested at pixel centres (x + 0.5, y + 0.5).
using Shape = std::function<bool(float, float)>;

struct P {
  float x = 0, y = 0;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
/// Rectangle with corners rounded by `r` (0 gives sharp corners).
Shape roundRect(float x, float y, float w, float h, float r);
/// Everything within `r` of the segment: a stroke with round caps.
Shape stroke(float x0, float y0, float x1, float y1, float r);
Shape polygon(std::vector<P> points);
/// A star of `n` points between the radii, its first point straight up turned by `turn` radians.
Shape star(float cx, float cy, float outer, float inner, int n, float turn = 0);
/// A heart of the given width, centred on (cx, cy).
Shape heart(float cx, float cy, float w);
Shape unite(Shape a, Shape b);
Shape cut(Shape a, Shape b);
Shape meet(Shape a, Shape b);
/// The shape moved by (dx, dy).
Shape shifted(Shape s, float dx, float dy);

/// Four tones of one colour: highlight, body, shade and the outline drawn around it.
struct Ramp {
  Rgba hi, base, lo, ink;
};

Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, std::uint8_t a);

/// Fills the pixels whose centre lies in the shape.
void fill(Canvas& c, const Shape& s, Rgba colour);
/// Fills a shape with flat toon shading: a highlight band `bevel` pixels deep along the upper left edges
/// and a shade band along the lower right, as if lit from the upper left.
void fillShaded(Canvas& c, const Shape& s, const Ramp& r, int bevel = 1);
/// Shades a round body already drawn inside the ellipse in bands of a ball lit from the upper left,
/// with a small gleam. Only pixels already painted are changed.
void shadeBall(Canvas& c, float cx, float cy, float rx, float ry, const Ramp& r, bool gleam = true);
/// Paints `ink` on every transparent pixel that touches an opaque one (4-neighbourhood), `width` times.
void outline(Canvas& c, Rgba ink, int width = 1);
/// Like outline, but only where the neighbour has alpha above `threshold`, with 8-neighbourhood.
void outline8(Canvas& c, Rgba ink);

/// Ordered 4x4 dithering between two colours: true where the mix at (x, y) should take the second.
bool dither(float t, int x, int y);
/// Vertical gradient through the stops (position 0..1, colour), dithered between neighbouring stops.
void verticalGradient(Canvas& c, const std::vector<std::pair<float, Rgba>>& stops, int y0, int y1);

/// Draws `src` enlarged by `factor` onto `dst`, its centre at (cx, cy) in `dst` pixels.
void stampCentred(Canvas& dst, const Canvas& src, int factor, int cx, int cy);
/// Draws `src` enlarged by `factor` onto `dst` with its top left corner at (x, y).
void stamp(Canvas& dst, const Canvas& src, int factor, int x, int y);
/// Multiplies every pixel's alpha by `a` (0..1).
void fade(Canvas& c, float a);
/// Replaces the colour of every painted pixel, keeping its alpha.
Canvas silhouette(const Canvas& c, Rgba colour);
/// Mirror image left to right.
Canvas mirrored(const Canvas& c);
/// Nearest-neighbour rotation about the centre by `radians`, same size.
Canvas rotated(const Canvas& c, float radians);

/// Deterministic random numbers (splitmix64), identical on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  /// Uniform in [a, b).
  float range(float a, float b);
  /// Uniform integer in [a, b].
  int between(int a, int b);

 private:
  std::uint64_t state_;
};

}  // namespace art
