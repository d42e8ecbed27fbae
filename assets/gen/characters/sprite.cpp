/*
 * Computes shapes as masks on a kSize by kSize grid and paints them onto a sprite's canvas;
 * nothing is drawn until a Sprite method takes a mask. Painting order is depth: a later part
 * covers earlier ones, while patch and tint change only pixels already drawn, so the body must
 * come first. face places eyes, cheeks and mouth from head, which must be set before the call.
 * Several loops step past the grid's border and rely on Mask's at and set to accept such
 * coordinates.
 */
#include "sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace chars {

// t runs from 0 (a) to 1 (b), and alpha stays that of a. The subtraction is done in int, so a
// falling channel works: 200 towards 100 at 0.25 gives 175.
Rgba mix(Rgba a, Rgba b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
}

Rgba rgb(const char* hexText) {
  const Rgba c = gen::hex(hexText);
  if (c.a == 0) {
    std::fprintf(stderr, "characters: bad colour %s\n", hexText);
    std::exit(1);
  }
  return c;
}

// A warm dark plum for outlines and a cool violet for shadows: hue-shifted rather than grey, so pastel
// characters stay soft.
Rgba inkOf(Rgba fill) { return mix(fill, Rgba{52, 28, 58, 255}, 0.72f); }
// White becomes (213, 204, 225): red is 255 - 163 * 0.26, rounded.
Rgba shadowOf(Rgba fill) { return mix(fill, Rgba{92, 60, 140, 255}, 0.26f); }
Rgba lightOf(Rgba fill) { return mix(fill, Rgba{255, 252, 235, 255}, 0.45f); }

Mask Mask::shifted(int dx, int dy) const {
  Mask out;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (at(x, y)) out.set(x + dx, y + dy);
  return out;
}

Mask Mask::mirrored() const {
  Mask out;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (at(x, y)) out.set(kSize - 1 - x, y);
  return out;
}

// Reads this mask and writes a copy, so new pixels do not grow again. Radius 1 uses a plus, since
// the round test would let in the diagonals (1 + 1 <= 2) and give a square. Radius 2 gives a 5 by
// 5 block without its corners.
Mask Mask::grown(int r) const {
  Mask out = *this;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (!at(x, y)) continue;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const bool inBrush = r == 1 ? (dx == 0 || dy == 0) : dx * dx + dy * dy <= r * r + 1;
          if (inBrush) out.set(x + dx, y + dy);
        }
    }
  return out;
}

Mask Mask::lowerRightEdge() const {
  Mask out;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (at(x, y) && (!at(x + 1, y) || !at(x, y + 1))) out.set(x, y);
  return out;
}

// Measured from pixel centres, so whole-number centres give even widths: radius 1 at (5, 5) fills
// a 2 by 2 block, at (5.5, 5.5) a plus of five. A radius of zero or less gives an empty mask and
// avoids the division.
Mask ellipse(float cx, float cy, float rx, float ry) {
  Mask m;
  if (rx <= 0 || ry <= 0) return m;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.f) m.set(x, y);
    }
  return m;
}

Mask circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }

Mask rect(int x, int y, int w, int h) {
  Mask m;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) m.set(i, j);
  return m;
}

Mask roundRect(int x, int y, int w, int h, float radius) {
  Mask m;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const float px = i + 0.5f, py = j + 0.5f;
      // The nearest point of the inner rectangle. std::clamp needs its lower bound no higher than
      // its upper, so radius may be at most half of w and of h.
      const float qx = std::clamp(px, x + radius, x + w - radius);
      const float qy = std::clamp(py, y + radius, y + h - radius);
      if ((px - qx) * (px - qx) + (py - qy) * (py - qy) <= radius * radius + 0.01f) m.set(i, j);
    }
  return m;
}

Mask polygon(std::initializer_list<std::pair<float, float>> points) {
  return polygon(std::vector<std::pair<float, float>>(points));
}

Mask burst(float cx, float cy, int n, float outer, float inner, float a0) {
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < 2 * n; ++i) {
    // Points alternate outer and inner, pi / n apart. Rows count downwards, so an a0 of -pi / 2
    // puts the first tip at the top.
    const float a = a0 + static_cast<float>(i) * 3.14159265f / static_cast<float>(n);
    const float r = i % 2 ? inner : outer;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return polygon(p);
}

Mask polygon(const std::vector<std::pair<float, float>>& p) {
  Mask m;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      bool inside = false;
      // Even-odd test: each edge crossed to the right flips inside, so areas covered twice become
      // holes. j starts at the last point to close the outline. Level edges fail the first
      // comparison, which keeps yj - yi from being zero.
      for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) m.set(x, y);
    }
  return m;
}

Mask stroke(float x0, float y0, float x1, float y1, float w) {
  Mask m;
  const float r = w / 2, vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Nearest point along the segment; the clamp rounds the ends, and equal end points give a
      // dot of diameter w.
      const float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.f, 1.f) : 0.f;
      const float dx = px - t * vx, dy = py - t * vy;
      if (dx * dx + dy * dy <= r * r) m.set(x, y);
    }
  return m;
}

Mask path(std::initializer_list<std::pair<float, float>> points, float w) {
  Mask m;
  const std::vector<std::pair<float, float>> p(points);
  for (std::size_t i = 1; i < p.size(); ++i) m |= stroke(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, w);
  return m;
}

Mask bitmap(int x, int y, std::initializer_list<const char*> rows) {
  Mask m;
  int j = y;
  for (const char* row : rows) {
    for (int i = 0; row[i]; ++i)
      if (row[i] == '#') m.set(x + i, j);
    ++j;
  }
  return m;
}

void Sprite::part(const Mask& m, Rgba fill, bool shaded) { partInk(m, fill, inkOf(fill), shaded); }

void Sprite::partInk(const Mask& m, Rgba fill, Rgba ink, bool shaded) {
  const Mask outline = m.ring();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (outline.at(x, y)) canvas.set(x, y, ink);
  const Rgba dark = shadowOf(fill), light = lightOf(fill);
  // The highlight sits on the upper-left rim, away from the shadow; tiny parts get none.
  int minX = kSize, maxX = -1;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (m.at(x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x);
  const float midX = (minX + maxX) / 2.f;
  const bool bigEnough = m.count() >= 30;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (!m.at(x, y)) continue;
      Rgba c = fill;
      if (shaded) {
        // Shadow is tested first and wins. On a 6 by 6 square, counted from its corner, midX is
        // 2.5: column 5 and row 5 go dark, (1, 0), (2, 0) and (0, 1) go light, and the corner (0,
        // 0) keeps the plain fill.
        if (!m.at(x + 1, y) || !m.at(x, y + 1)) c = dark;
        else if (bigEnough && !m.at(x, y - 1) && x < midX && m.at(x - 1, y)) c = light;
        else if (bigEnough && !m.at(x - 1, y) && !m.at(x, y - 2) && m.at(x, y - 1)) c = light;
      }
      canvas.set(x, y, c);
    }
}

void Sprite::fill(const Mask& m, Rgba c) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (m.at(x, y)) canvas.set(x, y, c);
}

void Sprite::patch(const Mask& m, Rgba c, bool shaded) {
  const Rgba dark = shadowOf(c);
  // Taken before painting; the shadow follows the clipped shape, not the full mask.
  const Mask drawn = opaque();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (m.at(x, y) && drawn.at(x, y)) {
        const bool edge = shaded && (!(m & drawn).at(x + 1, y) || !(m & drawn).at(x, y + 1));
        canvas.set(x, y, edge ? dark : c);
      }
}

void Sprite::tint(int x, int y, Rgba c, float t) {
  const Rgba old = canvas.at(x, y);
  if (old.a) canvas.set(x, y, mix(old, c, t));
}

Mask Sprite::opaque() const {
  Mask m;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (canvas.at(x, y).a) m.set(x, y);
  return m;
}

namespace {

struct Pattern {
  std::vector<const char*> rows;
  // The first row alone sets the width, so there must be at least one row.
  int w() const { return static_cast<int>(std::char_traits<char>::length(rows.front())); }
  int h() const { return static_cast<int>(rows.size()); }
};

Pattern eyePattern(Eyes e) {
  switch (e) {
    case Eyes::Shiny: return {{"wk", "kk", "kk"}};
    case Eyes::Dot: return {{"kk", "kk"}};
    case Eyes::Big: return {{"wkk", "kkk", "kkk"}};
    case Eyes::Sparkle: return {{"wkk", "kkk", "kkw"}};
    case Eyes::Happy: return {{".k.", "k.k"}};
    case Eyes::Content: return {{"k.k", ".k."}};
    case Eyes::Sleepy: return {{"...", "kkk"}};
    case Eyes::Wink: return {{".k.", "k.k"}};
    case Eyes::Line: return {{"k", "k", "k"}};
    case Eyes::Bean: return {{"k", "k"}};
    case Eyes::Cross: return {{"k.k", ".k.", "k.k"}};
    case Eyes::Heart: return {{"p.p", "ppp", ".p."}};
    case Eyes::Star: return {{".y.", "yyy", ".y."}};
    case Eyes::Goggle: return {{".ww.", "wwkw", "wkkw", ".ww."}};
  }
  return {{"kk"}};
}

Pattern mouthPattern(Mouth m) {
  switch (m) {
    // One empty row has width 0, which face reads as no mouth.
    case Mouth::None: return {{""}};
    case Mouth::Cat: return {{"k.kk.k", ".k..k."}};
    case Mouth::Smile: return {{"k..k", ".kk."}};
    case Mouth::Wide: return {{"k....k", ".kkkk."}};
    case Mouth::Open: return {{"kkkk", "krrk", ".kk."}};
    case Mouth::Tongue: return {{"k..k", ".kk.", "..p."}};
    case Mouth::Small: return {{"kk"}};
    case Mouth::O: return {{"mm", "mm"}};
    case Mouth::Fang: return {{"kkkk", ".w.."}};
    case Mouth::Flat: return {{"kkkk"}};
    case Mouth::Wavy: return {{".k.k", "k.k."}};
  }
  return {{""}};
}

Rgba patternColour(char c) {
  switch (c) {
    case 'k': return kEye;
    case 'w': return kWhite;
    case 'p': return Rgba{255, 110, 150, 255};
    case 'y': return Rgba{255, 214, 60, 255};
    case 'r': return Rgba{230, 80, 100, 255};
    case 'm': return Rgba{140, 44, 70, 255};
    // stamp skips zero alpha, so '.' relies on a default Rgba being transparent.
    default: return {};
  }
}

int luma(Rgba c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// On dark fur the dark ink would vanish, so eyes turn amber and mouths a soft pink there.
void stamp(Sprite& s, const Pattern& p, int x0, int y0, bool eye) {
  for (int j = 0; j < p.h(); ++j)
    for (int i = 0; p.rows[static_cast<std::size_t>(j)][i]; ++i) {
      const char code = p.rows[static_cast<std::size_t>(j)][i];
      Rgba c = patternColour(code);
      if (!c.a) continue;
      const Rgba under = s.canvas.at(x0 + i, y0 + j);
      // Of the named colours, black has luma 52 and is swapped, while charcoal with 82 keeps the
      // dark ink. Pixels over nothing keep it too.
      if (code == 'k' && under.a && luma(under) < 80) c = eye ? Rgba{255, 220, 110, 255} : Rgba{230, 170, 190, 255};
      s.px(x0 + i, y0 + j, c);
    }
}

}  // namespace

void Sprite::face(const Look& look, Eyes eyes, Mouth mouth, bool cheeks, int mouthDy) {
  const Eyes e = look.eyes.value_or(eyes);
  const Pattern p = eyePattern(e);
  // A gap of zero is a face seen from the side: one eye, one cheek behind it.
  const bool side = head.eyeGap <= 0;
  // The gap runs between eye centres: cx 16, gap 8 and a pattern 2 wide give lx 11 and rx 19.
  const int lx = static_cast<int>(std::lround(head.cx - head.eyeGap / 2 - p.w() / 2.f));
  const int rx = static_cast<int>(std::lround(head.cx + head.eyeGap / 2 - p.w() / 2.f));
  stamp(*this, p, lx, head.eyeY, true);
  // A wink closes only the left eye. The open one is 2 wide but rx was worked out for 3, hence the
  // step right; the cheek at rx + 3 still touches it.
  if (!side)
    stamp(*this, e == Eyes::Wink ? eyePattern(Eyes::Shiny) : p, e == Eyes::Wink ? rx + 1 : rx, head.eyeY, true);

  if (look.cheeks.value_or(cheeks)) {
    // The row under the eyes, at least two below their top.
    const int cy = head.eyeY + std::max(p.h(), 2);
    for (int i = 0; i < 2; ++i) {
      if (!side) tint(lx - 2 + i, cy, kBlush, 0.55f);
      tint(rx + p.w() + i, cy, kBlush, 0.55f);
    }
  }
  const Pattern mp = mouthPattern(look.mouth.value_or(mouth));
  if (mp.w() == 0) return;
  const int mx = static_cast<int>(std::lround(head.cx - mp.w() / 2.f));
  // mouthDy counts from the top of the eyes, so taller eyes need a larger one.
  stamp(*this, mp, mx, head.eyeY + mouthDy, false);
}

}  // namespace chars
