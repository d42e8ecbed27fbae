/*
 * Builds pixel art in two stages. Small functions return closures that answer whether a point lies
 * inside an area, and these nest freely. Fill routines then ask such a closure about each pixel
 * centre and paint the hits on a canvas. Later steps such as ball shading and outlining read the
 * alpha already on the canvas to decide where to act, so they must run after the filling. Nothing
 * is shared between calls except the canvas passed in and the state inside a random source.
 */
#include "pixel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

Shape circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }

Shape ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.f;
  };
}

// Measures how far the point lies beyond the rectangle shrunk by `r` on each side. Along a
// straight edge one of the two distances is zero, so only near a corner do both count and round it
// off.
Shape roundRect(float x, float y, float w, float h, float r) {
  return [=](float px, float py) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    const float qx = std::max({x + r - px, 0.f, px - (x + w - r)});
    const float qy = std::max({y + r - py, 0.f, py - (y + h - r)});
    return qx * qx + qy * qy <= r * r;
  };
}

Shape stroke(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float vx = x1 - x0, vy = y1 - y0;
    const float len2 = vx * vx + vy * vy;
    // Projects the point onto the segment. Clamping `t` to 0..1 makes points past an end measure
    // to that end, which gives the round caps; a zero-length segment becomes a plain disc.
    float t = len2 > 0 ? ((x - x0) * vx + (y - y0) * vy) / len2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    const float dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
    return dx * dx + dy * dy <= r * r;
  };
}

// Even-odd test: a ray to the right flips `in` at every edge it crosses, so doubly covered areas
// count as outside. The strict comparison on both ends counts a shared vertex once and skips
// horizontal edges, which would otherwise divide by zero.
Shape polygon(std::vector<P> pts) {
  return [pts = std::move(pts)](float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const P& a = pts[i];
      const P& b = pts[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
}

// Walks 2n vertices in steps of pi/n, alternating outer and inner radius: five points give ten
// vertices 36 degrees apart. Since y grows downwards, a positive `turn` is clockwise.
Shape star(float cx, float cy, float outer, float inner, int n, float turn) {
  std::vector<P> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = turn + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(n);
    const float r = i % 2 ? inner : outer;
    pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  return polygon(std::move(pts));
}

Shape heart(float cx, float cy, float w) {
  const float r = w * 0.27f;
  return unite(unite(circle(cx - r * 0.95f, cy - r * 0.55f, r), circle(cx + r * 0.95f, cy - r * 0.55f, r)),
               polygon({{cx - w * 0.5f, cy - r * 0.3f}, {cx + w * 0.5f, cy - r * 0.3f}, {cx, cy + w * 0.48f}}));
}

Shape unite(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}
Shape cut(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}
Shape meet(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}
Shape shifted(Shape s, float dx, float dy) {
  return [s = std::move(s), dx, dy](float x, float y) { return s(x - dx, y - dy); };
}

// Interpolates all four channels, alpha included; 100 to 200 at 0.25 gives 125. Keep `t` within
// 0..1, or the result may not fit a byte.
Rgba mix(Rgba a, Rgba b, float t) {
  auto m = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba withAlpha(Rgba c, std::uint8_t a) {
  c.a = a;
  return c;
}

void fill(Canvas& c, const Shape& s, Rgba colour) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (s(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) c.blend(x, y, colour);
}

void fillShaded(Canvas& c, const Shape& s, const Ramp& r, int bevel) {
  const auto b = static_cast<float>(bevel);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      if (!s(px, py)) continue;
      Rgba col = r.base;
      // A pixel is on an edge when the point `bevel` further on falls outside the shape. Shade is
      // tested first, so it wins where the shape is too thin for both bands.
      if (!s(px + b, py + b) || !s(px, py + b)) col = r.lo;
      else if (!s(px - b, py - b) || !s(px, py - b)) col = r.hi;
      c.blend(x, y, col);
    }
}

void shadeBall(Canvas& c, float cx, float cy, float rx, float ry, const Ramp& r, bool gleam) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Rgba d = c.at(x, y);
      if (d.a == 0) continue;
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 1.f) continue;
      // Brightness rises towards the upper left and, through the last term, towards the middle.
      // The centre gets 0.35 and stays base; dx = dy = -0.5 gives 0.825, a highlight; dx = dy =
      // 0.5 gives -0.475, shade.
      const float lit = -0.55f * dx - 0.75f * dy + 0.35f * (1.f - d2);
      const Rgba was = d;
      Rgba col = r.base;
      if (lit > 0.55f) col = r.hi;
      else if (lit < -0.35f) col = r.lo;
      col.a = was.a;
      c.set(x, y, col);
      if (gleam) {
        const float gx = dx + 0.42f, gy = dy + 0.48f;
        if (gx * gx * 2.2f + gy * gy * 4.f < 0.035f) c.set(x, y, withAlpha(mix(r.hi, {255, 255, 255, 255}, 0.7f), was.a));
      }
    }
}

namespace {
bool opaqueAt(const Canvas& c, int x, int y, int threshold) { return c.at(x, y).a > threshold; }
}  // namespace

void outline(Canvas& c, Rgba ink, int width) {
  for (int pass = 0; pass < width; ++pass) {
    // Pixels are gathered first and painted afterwards; painting during the scan would let fresh
    // ink count as a neighbour and spread within the same pass.
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        if (c.at(x, y).a != 0) continue;
        if (opaqueAt(c, x - 1, y, 0) || opaqueAt(c, x + 1, y, 0) || opaqueAt(c, x, y - 1, 0) || opaqueAt(c, x, y + 1, 0))
          todo.emplace_back(x, y);
      }
    for (auto [x, y] : todo) c.set(x, y, ink);
  }
}

void outline8(Canvas& c, Rgba ink) {
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      if (c.at(x, y).a != 0) continue;
      bool near = false;
      for (int j = -1; j <= 1 && !near; ++j)
        for (int i = -1; i <= 1 && !near; ++i) near = opaqueAt(c, x + i, y + j, 0);
      if (near) todo.emplace_back(x, y);
    }
  for (auto [x, y] : todo) c.set(x, y, ink);
}

// Thresholds run from 1/32 to 31/32, so `t` 0 is never true and 1 always is; 0.5 turns on 8 of
// every 16 pixels.
bool dither(float t, int x, int y) {
  static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const float threshold = (static_cast<float>(bayer[y & 3][x & 3]) + 0.5f) / 16.f;
  return t > threshold;
}

// Needs at least two stops in ascending position, because `k + 1` is always read. Rows run from
// `y0` up to but not including `y1`, and the last one reaches t = 1.
void verticalGradient(Canvas& c, const std::vector<std::pair<float, Rgba>>& stops, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
    std::size_t k = 0;
    while (k + 2 < stops.size() && t > stops[k + 1].first) ++k;
    const float span = stops[k + 1].first - stops[k].first;
    // The steepening below leaves f under about 0.42 flat in the first colour and above about 0.58
    // flat in the second. At 0.45 it becomes 0.2, so 3 of 16 pixels take the second.
    float f = span > 0 ? std::clamp((t - stops[k].first) / span, 0.f, 1.f) : 0.f;
    // Flat bands with a short dithered step between them read cleaner than dithering everywhere.
    f = std::clamp((f - 0.5f) * 6.f + 0.5f, 0.f, 1.f);
    for (int x = 0; x < c.width(); ++x) c.set(x, y, dither(f, x, y) ? stops[k + 1].second : stops[k].second);
  }
}

void stamp(Canvas& dst, const Canvas& src, int factor, int x, int y) {
  for (int j = 0; j < src.height() * factor; ++j)
    for (int i = 0; i < src.width() * factor; ++i) dst.blend(x + i, y + j, src.at(i / factor, j / factor));
}

void stampCentred(Canvas& dst, const Canvas& src, int factor, int cx, int cy) {
  stamp(dst, src, factor, cx - src.width() * factor / 2, cy - src.height() * factor / 2);
}

void fade(Canvas& c, float a) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Rgba p = c.at(x, y);
      p.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.a) * a));
      c.set(x, y, p);
    }
}

// Source alpha is scaled by the colour's own alpha, so 128 under a colour of alpha 128 comes out
// as 64.
Canvas silhouette(const Canvas& c, Rgba colour) {
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y).a) out.set(x, y, withAlpha(colour, static_cast<std::uint8_t>(c.at(x, y).a * colour.a / 255)));
  return out;
}

Canvas mirrored(const Canvas& c) {
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) out.set(c.width() - 1 - x, y, c.at(x, y));
  return out;
}

Canvas rotated(const Canvas& c, float radians) {
  Canvas out(c.width(), c.height());
  const float cx = static_cast<float>(c.width()) / 2.f, cy = static_cast<float>(c.height()) / 2.f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // Works backwards, turning each target pixel by the opposite angle to find its source, so
      // the result has no holes. Flooring matters left of and above zero, where a plain cast would
      // pull -0.5 into column 0.
      const float sx = cs * dx + sn * dy + cx, sy = -sn * dx + cs * dy + cy;
      out.set(x, y, c.at(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return out;
}

std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float Rng::range(float a, float b) {
  // Keeps the top 24 bits, which a float holds exactly, so `unit` stays below 1.
  const auto unit = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
  return a + (b - a) * unit;
}

// Requires b >= a; between(2, 5) takes the remainder by 4 and adds 2.
int Rng::between(int a, int b) { return a + static_cast<int>(next() % static_cast<std::uint64_t>(b - a + 1)); }

}  // namespace art
