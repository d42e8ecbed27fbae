/*
 * Draws the reusable pieces that larger pictures are composed from: digits, coins, capsules,
 * panels, buttons, sparkles, clouds, icons and a flying saucer. Most functions take a size, derive
 * float coordinates from it, paint shapes from back to front on a fresh canvas and ink the outline
 * last so it follows the finished silhouette. Results are returned by value and no state is kept
 * between calls, while digits and ufoArt paint onto the caller's canvas instead. iconArt picks
 * among the small icon painters, some of which reuse the coin and capsule drawings.
 */
#include "parts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

namespace {

// 3x5 digits, one row per string, '#' set.
const std::array<std::array<const char*, 5>, 10> kDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

// Swapping the light and dark tones makes a shaded shape look pressed in instead of raised; base
// and ink stay as they are.
Ramp inverted(const Ramp& r) { return {r.lo, r.base, r.hi, r.ink}; }

}  // namespace

// Glyphs are three pixels wide and advance by four, so "12" at x = 10 fills columns 10 to 12 and
// 14 to 16. A character that is not a digit draws nothing and moves on by two.
void digits(Canvas& c, int x, int y, const std::string& text, Rgba colour) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') {
      x += 2;
      continue;
    }
    const auto& g = kDigits[static_cast<std::size_t>(ch - '0')];
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 3; ++i)
        if (g[static_cast<std::size_t>(j)][i] == '#') c.set(x + i, y + j, colour);
    x += 4;
  }
}

// Counts four pixels per character and drops the gap after the last one, so "100" gives 11. This
// matches what digits draws when the text holds digits only; empty text must be caught first or it
// would give -1.
int digitsWidth(const std::string& text) { return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1; }

Canvas padded(const Canvas& c, int pad) {
  Canvas out(c.width() + 2 * pad, c.height() + 2 * pad);
  out.draw(c, pad, pad);
  return out;
}

// The canvas grows only downwards, by dy, and the art stays at (0, 0), so a caller can place the
// result where it would place the plain art. The silhouette goes down first so that only its lower
// edge shows below the art. dy is expected to be zero or more.
Canvas withShadow(const Canvas& c, int dy, Rgba colour) {
  Canvas out(c.width(), c.height() + dy);
  out.draw(silhouette(c, colour), 0, dy);
  out.draw(c, 0, 0);
  return out;
}

Canvas coinArt(int d, const Ramp& metal, const std::string& numeral) {
  Canvas c(d, d);
  // This radius gives the rounder pixel circle (4, 8, 10, 12 ... pixels per row) at coin sizes.
  const float m = static_cast<float>(d) / 2.f, r = m - 1.1f;
  // Three discs are stacked, each hiding the middle of the one before, so only rings of the first
  // two remain. At d = 20 the radii are 8.9, 6.9 and 5.9: a raised rim two pixels wide, a sunken
  // ring one pixel wide, then the flat field.
  fillShaded(c, circle(m, m, r), metal, 1);
  fillShaded(c, circle(m, m, r - 2.f), inverted(metal), 1);
  fill(c, circle(m, m, r - 3.f), metal.base);
  const Rgba emboss = mix(metal.hi, pal::white, 0.45f);
  if (numeral.empty()) {
    // A hand-set pixel star reads better than a drawn one at coin sizes.
    static const char* const kStar[] = {"...#...", "..###..", "#######", ".#####.", "..###..", ".##.##.", ".#...#."};
    Canvas e(d, d);
    // The star is seven pixels wide and its shadow adds one more to the right and below, so the
    // pair is centred as an eight-pixel block. At d = 12 the star starts at 2 and the pair covers
    // columns 2 to 9.
    const int ox = d / 2 - 4, oy = d / 2 - 4;
    for (int j = 0; j < 7; ++j)
      for (int i = 0; i < 7; ++i)
        if (kStar[j][i] == '#') e.set(ox + i, oy + j, emboss);
    c.draw(silhouette(e, metal.lo), 1, 1);
    c.draw(e, 0, 0);
  } else {
    const int w = digitsWidth(numeral);
    // The extra pixel in w + 1 makes room for the dark copy set one right and one down. At d = 20
    // with "100", w is 11 and x is 4, so both copies together span columns 4 to 15, centred on the
    // coin.
    const int x = d / 2 - (w + 1) / 2, y = d / 2 - 3;
    digits(c, x + 1, y + 1, numeral, metal.lo);
    digits(c, x, y, numeral, emboss);
  }
  // A glint on the rim where the light comes from.
  c.set(static_cast<int>(m - r * 0.55f), static_cast<int>(m - r * 0.6f), pal::white);
  c.set(static_cast<int>(m - r * 0.55f) + 1, static_cast<int>(m - r * 0.75f), pal::white);
  outline(c, metal.ink);
  return c;
}

// The two halves are painted on separate canvases, joined, given a seam and then cut if only one
// half is wanted. The result is d by d for every value of half, so a top and a bottom drawn at the
// same position line up.
Canvas capsuleArt(int d, const Ramp& colour, Half half) {
  Canvas c(d, d);
  const float m = static_cast<float>(d) / 2.f, r = m - 1.f;
  const int seam = d / 2;
  // Bottom: the opaque coloured shell.
  Canvas bottom(d, d);
  fill(bottom, meet(circle(m, m, r), [&](float, float y) { return y > static_cast<float>(seam); }), colour.base);
  shadeBall(bottom, m, m, r, r, colour, false);
  // Top: clear plastic tinted by the colour, with a big gleam.
  Canvas top(d, d);
  // The glass ramp is the shell's light tone pulled towards white, so the top still shows which
  // colour the capsule is. Its ink is the shell's own.
  const Ramp glass{mix(colour.hi, pal::white, 0.75f), mix(colour.hi, pal::white, 0.35f), colour.hi, colour.ink};
  fill(top, meet(circle(m, m, r), [&](float, float y) { return y <= static_cast<float>(seam); }), glass.base);
  shadeBall(top, m, m, r, r, glass, false);
  for (int x = 0; x < d; ++x)
    for (int y = 0; y < seam; ++y) {
      const float dx = (static_cast<float>(x) + 0.5f - m) / r, dy = (static_cast<float>(y) + 0.5f - m) / r;
      // Coordinates are scaled by the radius, so the gleam grows with the capsule. It is a flat
      // ellipse centred 0.35 left of and 0.5 above the middle; at d = 16 (r = 7) that is near
      // (5.5, 4.5), about 1.7 pixels to each side and 1.1 up and down. The alpha test keeps it on
      // the plastic.
      const float g = (dx + 0.35f) * (dx + 0.35f) * 1.6f + (dy + 0.5f) * (dy + 0.5f) * 3.5f;
      if (top.at(x, y).a && g < 0.09f) top.set(x, y, pal::white);
    }
  // Fading the top on its own canvas, before the halves are joined, leaves the coloured shell at
  // full strength.
  fade(top, 0.93f);
  c.draw(top, 0, 0);
  c.draw(bottom, 0, 0);
  // The seam where the halves meet: a darker lip on the bottom shell.
  for (int x = 0; x < d; ++x) {
    if (c.at(x, seam).a) c.set(x, seam, colour.lo);
    // The row under the lip goes back to the plain tone only where both neighbours are filled, so
    // the pixels at the two ends keep the shading of the ball's edge.
    if (c.at(x, seam + 1).a && (x + 1 < d && c.at(x + 1, seam + 1).a) && (x > 0 && c.at(x - 1, seam + 1).a))
      c.set(x, seam + 1, colour.base);
  }
  // Both cuts keep the seam row, so each half carries the lip: at d = 16 the top keeps rows 0 to 8
  // and the bottom rows 8 to 15. Cutting comes before the outline so that the line follows the cut
  // edge too.
  if (half == Half::Top)
    for (int y = seam + 1; y < d; ++y)
      for (int x = 0; x < d; ++x) c.set(x, y, {});
  if (half == Half::Bottom)
    for (int y = 0; y < seam; ++y)
      for (int x = 0; x < d; ++x) c.set(x, y, {});
  outline(c, colour.ink);
  return c;
}

// The panel is a raised frame with a sunken face laid inside it. At 130 by 60 with border 4, the
// frame starts at 1, the dividing ring at 4 and the face at 5, leaving a face 120 by 50.
Canvas panelArt(int w, int h, const Ramp& face, const Ramp& frame, int radius, int border, bool stitches) {
  Canvas c(w, h);
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h), b = static_cast<float>(border);
  const auto rr = static_cast<float>(radius);
  fillShaded(c, roundRect(1, 1, fw - 2, fh - 2, rr), frame, 1);
  Canvas inner(w, h);
  // The inner corner shrinks by the border so that both curves stay roughly parallel. The floor of
  // 1 stops a border as thick as the radius from giving a zero or negative corner.
  fillShaded(inner, roundRect(1 + b, 1 + b, fw - 2 - 2 * b, fh - 2 - 2 * b, std::max(1.f, rr - b)), inverted(face), 1);
  c.draw(inner, 0, 0);
  // A thin ink line between frame and face keeps the two apart.
  Canvas ring(w, h);
  fill(ring, cut(roundRect(b, b, fw - 2 * b, fh - 2 * b, std::max(1.f, rr - b + 1)),
                 roundRect(1 + b, 1 + b, fw - 2 - 2 * b, fh - 2 - 2 * b, std::max(1.f, rr - b))),
       withAlpha(frame.lo, 255));
  c.draw(ring, 0, 0);
  if (stitches) {
    // Stitches are single pixels, three apart, running three pixels inside the border. With border
    // 4 they lie on row 7 and start at column 9, which leaves the corners free; a panel too small
    // for them gets none because the loops do not run.
    const int s = border + 3;
    for (int x = s + 2; x < w - s - 2; x += 3) {
      c.set(x, s, face.lo);
      c.set(x, h - 1 - s, face.lo);
    }
    for (int y = s + 2; y < h - s - 2; y += 3) {
      c.set(s, y, face.lo);
      c.set(w - 1 - s, y, face.lo);
    }
  }
  outline(c, frame.ink);
  return c;
}

Canvas buttonArt(int w, int h, const Ramp& colour, int radius) {
  Canvas c(w, h);
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  // A negative radius asks for ends rounded according to the height: h = 22 gives 9.5. Zero or
  // more is used as given.
  const float r = radius < 0 ? (fh - 3) / 2 : static_cast<float>(radius);
  // The dark slab ends three pixels lower than the face painted over it, and that strip is what
  // gives the button its thickness. At h = 22 the slab reaches y = 21 and the face y = 18.
  fill(c, roundRect(1, 3, fw - 2, fh - 4, r), colour.lo);
  fillShaded(c, roundRect(1, 1, fw - 2, fh - 5, r), colour, 1);
  // A short gleam stroke on the upper left of the face.
  for (int x = static_cast<int>(r) + 1; x < std::min(w - static_cast<int>(r), static_cast<int>(r) + 1 + w / 4); ++x)
    c.set(x, 3, pal::white);
  // One more dot carries the gleam round the corner, two pixels left of the stroke's start and one
  // below it. With radius 6 the stroke starts at column 7 and the dot is at (5, 4).
  c.set(static_cast<int>(r) - 1, 4, pal::white);
  outline(c, colour.ink);
  return c;
}

Canvas sparkleArt(int size, Rgba colour, Rgba core) {
  Canvas c(size, size);
  // Four long tips at distance l alternate with four waist points at t on the diagonals, which
  // gives the pinched star. Size 9 gives l = 4 and t = 1; at size 7 the floor of 0.8 takes over so
  // that the arms do not get too thin to show.
  const float m = static_cast<float>(size) / 2.f, l = m - 0.5f, t = std::max(0.8f, static_cast<float>(size) / 9.f);
  fill(c, polygon({{m, m - l}, {m + t, m - t}, {m + l, m}, {m + t, m + t}, {m, m + l}, {m - t, m + t}, {m - l, m}, {m - t, m - t}}),
       colour);
  fill(c, circle(m, m, t * 1.2f), core);
  return c;
}

// The cloud is a low rounded slab with circles united along its top. The shape depends only on the
// size and the seed, and each bump draws its radius first and its height second, so adding or
// reordering random draws changes every cloud that uses this.
Canvas cloudArt(int w, int h, std::uint64_t seed, Rgba body, Rgba shade) {
  Canvas c(w, h);
  Rng rng(seed);
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  Shape s = roundRect(2, fh * 0.5f, fw - 4, fh * 0.5f - 2, fh * 0.22f);
  // Wider clouds get more bumps, and never fewer than two: 60 by 20 gives six. The inner floor
  // avoids dividing by zero when h is below 2.
  const int bumps = std::max(2, w / std::max(1, h / 2));
  for (int i = 0; i < bumps; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bumps);
    // Bumps shrink towards the ends, down to about three quarters of the middle size, so the cloud
    // peaks near its centre.
    const float r = fh * rng.range(0.24f, 0.36f) * (1.f - 0.5f * std::abs(t - 0.5f));
    // The centre runs from 2 + r to fw - 2 - r, so a bump of any radius stays two pixels clear of
    // both sides.
    s = unite(s, circle(2 + r + t * (fw - 4 - 2 * r), fh - 2 - r * 1.25f - rng.range(0.f, fh * 0.12f), r));
  }
  fill(c, s, body);
  // Shade the underside; a tidy bottom edge keeps clouds calm.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (c.at(x, y).a && !s(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 2.5f)) c.set(x, y, shade);
  return c;
}

namespace {

// The pages are a pale block set slightly right of and below the cover, so only their right and
// bottom edges show. At s = 50 the cover ends at x = 40 and the pages at 44.
Canvas bookIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fill(c, roundRect(f * 0.2f, f * 0.12f, f * 0.68f, f * 0.8f, 2), pal::creamShade);
  fillShaded(c, roundRect(f * 0.14f, f * 0.08f, f * 0.66f, f * 0.78f, 2), pal::pink, 1);
  fill(c, roundRect(f * 0.14f, f * 0.08f, f * 0.12f, f * 0.78f, 1), pal::rose.base);
  fill(c, heart(f * 0.53f, f * 0.44f, f * 0.32f), pal::white);
  outline(c, pal::ink);
  return c;
}

Canvas trayIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  // Coins take two fifths of the icon but at least six pixels: s = 22 gives 8, while s = 10 would
  // give 4 and is raised to 6. The box is drawn after them and hides their lower parts.
  const int cd = std::max(6, s * 2 / 5);
  const Canvas coin = coinArt(cd, pal::lemon, "");
  c.draw(coin, static_cast<int>(f * 0.12f), static_cast<int>(f * 0.2f));
  c.draw(coin, static_cast<int>(f * 0.48f), static_cast<int>(f * 0.08f));
  c.draw(coin, static_cast<int>(f * 0.3f), static_cast<int>(f * 0.3f));
  Canvas box(s, s);
  fillShaded(box, polygon({{f * 0.06f, f * 0.55f}, {f * 0.94f, f * 0.55f}, {f * 0.84f, f * 0.92f}, {f * 0.16f, f * 0.92f}}), pal::wood, 1);
  fill(box, roundRect(f * 0.04f, f * 0.5f, f * 0.92f, f * 0.12f, 1), pal::wood.hi);
  c.draw(box, 0, 0);
  outline(c, pal::ink);
  return c;
}

Canvas machineIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  // From 28 pixels up, the icon shows real little capsules, a front panel, a collar and a cap.
  // Below that they would blur, so the first five positions become plain dots.
  const bool detailed = s >= 28;
  fillShaded(c, roundRect(f * 0.2f, f * 0.56f, f * 0.6f, f * 0.38f, std::max(2.f, f * 0.06f)), pal::pink, 1);
  if (detailed) fill(c, roundRect(f * 0.25f, f * 0.64f, f * 0.5f, f * 0.24f, 2), pal::cream);
  Canvas dome(s, s);
  fill(dome, circle(f * 0.5f, f * 0.36f, f * 0.28f), rgb(0xdff3ff));
  const Ramp* cols[] = {&pal::red, &pal::yellow, &pal::green, &pal::blue, &pal::purple, &pal::orange};
  const float px[] = {0.36f, 0.56f, 0.46f, 0.66f, 0.32f, 0.5f}, py[] = {0.5f, 0.52f, 0.4f, 0.44f, 0.38f, 0.3f};
  if (detailed) {
    const int d = std::max(6, static_cast<int>(f * 0.2f));
    // Drawing runs from the last entry to the first, so the capsules listed first, which lie
    // lowest in the dome, end up in front.
    for (int i = 5; i >= 0; --i) dome.draw(capsuleArt(d, *cols[i]), static_cast<int>(f * px[i]) - d / 2, static_cast<int>(f * py[i]) - d / 2);
    // Capsules near the rim can stick out of the dome, so only pixels inside the dome's circle are
    // copied back. The circle here has to match the one filled above, or the glass would be
    // cropped or the capsules left hanging out.
    Canvas clip(s, s);
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x)
        if (circle(f * 0.5f, f * 0.36f, f * 0.28f)(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) clip.set(x, y, dome.at(x, y));
    dome = clip;
  } else {
    for (int i = 0; i < 5; ++i) fill(dome, circle(f * px[i], f * py[i], std::max(1.2f, f * 0.08f)), cols[i]->base);
  }
  fill(dome, circle(f * 0.38f, f * 0.2f, std::max(0.8f, f * 0.05f)), pal::white);
  c.draw(dome, 0, 0);
  if (detailed) {
    fillShaded(c, roundRect(f * 0.26f, f * 0.54f, f * 0.48f, f * 0.06f, 1), pal::rose, 1);
    fillShaded(c, meet(ellipse(f * 0.5f, f * 0.1f, f * 0.14f, f * 0.08f), [&](float, float y) { return y < f * 0.11f; }), pal::pink, 1);
  }
  fill(c, roundRect(f * 0.3f, f * 0.7f, f * 0.16f, f * 0.14f, 1), pal::ink);
  // The knob is yellow against the cream panel, but cream on small icons, where the body behind it
  // is plain pink.
  fill(c, circle(f * 0.64f, f * 0.76f, std::max(1.f, f * 0.07f)), detailed ? pal::lemon.base : pal::cream);
  outline(c, pal::ink);
  return c;
}

Canvas ufoIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  // The translucent beam goes down first so that the saucer covers its upper end. The dome
  // likewise comes before the saucer, which hides its lower part.
  fill(c, polygon({{f * 0.36f, f * 0.6f}, {f * 0.64f, f * 0.6f}, {f * 0.82f, f * 0.98f}, {f * 0.18f, f * 0.98f}}), rgb(0xfff5b0, 150));
  fillShaded(c, ellipse(f * 0.5f, f * 0.36f, f * 0.2f, f * 0.2f), pal::mint, 1);
  fill(c, circle(f * 0.44f, f * 0.3f, std::max(0.8f, f * 0.05f)), pal::white);
  fillShaded(c, ellipse(f * 0.5f, f * 0.52f, f * 0.46f, f * 0.14f), pal::silver, 1);
  for (int i = 0; i < 3; ++i) fill(c, circle(f * (0.3f + 0.2f * static_cast<float>(i)), f * 0.54f, std::max(0.9f, f * 0.045f)), pal::yellow.base);
  outline(c, pal::ink);
  return c;
}

Canvas giftIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fillShaded(c, roundRect(f * 0.14f, f * 0.44f, f * 0.72f, f * 0.5f, 1), pal::pink, 1);
  fillShaded(c, roundRect(f * 0.08f, f * 0.3f, f * 0.84f, f * 0.18f, 1), pal::rose, 1);
  fill(c, roundRect(f * 0.43f, f * 0.3f, f * 0.14f, f * 0.64f, 0), pal::yellow.base);
  fill(c, roundRect(f * 0.43f, f * 0.3f, f * 0.05f, f * 0.64f, 0), pal::yellow.hi);
  fill(c, ellipse(f * 0.34f, f * 0.2f, f * 0.15f, f * 0.1f), pal::yellow.base);
  fill(c, ellipse(f * 0.66f, f * 0.2f, f * 0.15f, f * 0.1f), pal::yellow.base);
  fill(c, circle(f * 0.5f, f * 0.26f, f * 0.07f), pal::yellow.lo);
  outline(c, pal::ink);
  return c;
}

Canvas shareIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  const float r = std::max(1.5f, f * 0.13f);
  const P a{f * 0.72f, f * 0.22f}, b{f * 0.28f, f * 0.5f}, d{f * 0.72f, f * 0.78f};
  // The connecting lines come before the dots, which cover their ends. Both have a minimum size so
  // that they survive at small scales: at s = 10 the lines use 0.7 instead of 0.5.
  fill(c, stroke(a.x, a.y, b.x, b.y, std::max(0.7f, f * 0.05f)), pal::white);
  fill(c, stroke(d.x, d.y, b.x, b.y, std::max(0.7f, f * 0.05f)), pal::white);
  for (const P& p : {a, b, d}) fill(c, circle(p.x, p.y, r), pal::white);
  outline(c, pal::ink);
  return c;
}

Canvas keyIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  const Shape bow = cut(circle(f * 0.32f, f * 0.34f, f * 0.22f), circle(f * 0.32f, f * 0.34f, f * 0.08f));
  const Shape shaft = stroke(f * 0.44f, f * 0.46f, f * 0.84f, f * 0.86f, std::max(1.f, f * 0.07f));
  const Shape teeth = unite(stroke(f * 0.7f, f * 0.72f, f * 0.78f, f * 0.64f, std::max(0.8f, f * 0.06f)),
                            stroke(f * 0.8f, f * 0.82f, f * 0.88f, f * 0.74f, std::max(0.8f, f * 0.06f)));
  // Joining the parts into one shape before shading lights the key as a single piece, with no
  // edges where shaft and teeth meet the ring.
  fillShaded(c, unite(unite(bow, shaft), teeth), pal::yellow, 1);
  outline(c, pal::ink);
  return c;
}

Canvas clockIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fillShaded(c, circle(f * 0.5f, f * 0.52f, f * 0.42f), pal::sky, 1);
  // The white face leaves a coloured rim a tenth of the icon wide, which is 4 pixels at s = 40.
  fill(c, circle(f * 0.5f, f * 0.52f, f * 0.32f), pal::white);
  fill(c, stroke(f * 0.5f, f * 0.52f, f * 0.5f, f * 0.3f, std::max(0.6f, f * 0.04f)), pal::ink);
  fill(c, stroke(f * 0.5f, f * 0.52f, f * 0.66f, f * 0.6f, std::max(0.6f, f * 0.04f)), pal::ink);
  fill(c, circle(f * 0.5f, f * 0.08f, f * 0.08f), pal::sky.lo);
  outline(c, pal::ink);
  return c;
}

Canvas crownIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fillShaded(c, polygon({{f * 0.1f, f * 0.3f}, {f * 0.32f, f * 0.5f}, {f * 0.5f, f * 0.18f}, {f * 0.68f, f * 0.5f}, {f * 0.9f, f * 0.3f},
                         {f * 0.82f, f * 0.82f}, {f * 0.18f, f * 0.82f}}),
             pal::yellow, 1);
  fill(c, circle(f * 0.5f, f * 0.64f, f * 0.08f), pal::red.base);
  fill(c, circle(f * 0.28f, f * 0.68f, f * 0.06f), pal::blue.base);
  fill(c, circle(f * 0.72f, f * 0.68f, f * 0.06f), pal::green.base);
  outline(c, pal::ink);
  return c;
}

Canvas filmIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fillShaded(c, roundRect(f * 0.1f, f * 0.34f, f * 0.56f, f * 0.46f, 2), pal::lilac, 1);
  // The wedge starts at 0.66, exactly where the body ends (0.1 + 0.56), so the two must move
  // together.
  fillShaded(c, polygon({{f * 0.66f, f * 0.5f}, {f * 0.92f, f * 0.36f}, {f * 0.92f, f * 0.78f}, {f * 0.66f, f * 0.64f}}), pal::lilac, 1);
  fillShaded(c, circle(f * 0.24f, f * 0.2f, f * 0.14f), pal::lilac, 1);
  fillShaded(c, circle(f * 0.52f, f * 0.2f, f * 0.14f), pal::lilac, 1);
  fill(c, circle(f * 0.24f, f * 0.2f, std::max(0.6f, f * 0.04f)), pal::ink);
  fill(c, circle(f * 0.52f, f * 0.2f, std::max(0.6f, f * 0.04f)), pal::ink);
  fill(c, polygon({{f * 0.3f, f * 0.46f}, {f * 0.3f, f * 0.68f}, {f * 0.48f, f * 0.57f}}), pal::white);
  outline(c, pal::ink);
  return c;
}

Canvas catIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  // Head and ears form one shape so the shading runs over them without a seam. Left and right
  // features mirror about 0.5, for example 0.14 and 0.86, so a change on one side needs its
  // partner changed.
  const Shape head = unite(ellipse(f * 0.5f, f * 0.58f, f * 0.4f, f * 0.32f),
                           unite(polygon({{f * 0.14f, f * 0.5f}, {f * 0.2f, f * 0.12f}, {f * 0.44f, f * 0.32f}}),
                                 polygon({{f * 0.86f, f * 0.5f}, {f * 0.8f, f * 0.12f}, {f * 0.56f, f * 0.32f}})));
  fillShaded(c, head, pal::orange, 1);
  fill(c, polygon({{f * 0.22f, f * 0.34f}, {f * 0.24f, f * 0.2f}, {f * 0.36f, f * 0.32f}}), pal::pink.base);
  fill(c, polygon({{f * 0.78f, f * 0.34f}, {f * 0.76f, f * 0.2f}, {f * 0.64f, f * 0.32f}}), pal::pink.base);
  fill(c, ellipse(f * 0.36f, f * 0.56f, std::max(0.7f, f * 0.05f), std::max(1.f, f * 0.08f)), pal::ink);
  fill(c, ellipse(f * 0.64f, f * 0.56f, std::max(0.7f, f * 0.05f), std::max(1.f, f * 0.08f)), pal::ink);
  fill(c, circle(f * 0.5f, f * 0.68f, std::max(0.6f, f * 0.04f)), pal::rose.lo);
  fill(c, ellipse(f * 0.26f, f * 0.7f, f * 0.07f, f * 0.04f), pal::pink.base);
  fill(c, ellipse(f * 0.74f, f * 0.7f, f * 0.07f, f * 0.04f), pal::pink.base);
  outline(c, pal::ink);
  return c;
}

Canvas comicIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fillShaded(c, unite(ellipse(f * 0.5f, f * 0.44f, f * 0.42f, f * 0.32f),
                      polygon({{f * 0.28f, f * 0.64f}, {f * 0.2f, f * 0.92f}, {f * 0.48f, f * 0.7f}})),
             pal::creamR, 1);
  for (int i = 0; i < 3; ++i) fill(c, circle(f * (0.32f + 0.18f * static_cast<float>(i)), f * 0.44f, std::max(0.8f, f * 0.06f)), pal::inkSoft);
  outline(c, pal::ink);
  return c;
}

Canvas closeIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  const float w = std::max(1.f, f * 0.1f);
  fill(c, unite(stroke(f * 0.25f, f * 0.25f, f * 0.75f, f * 0.75f, w), stroke(f * 0.75f, f * 0.25f, f * 0.25f, f * 0.75f, w)), pal::white);
  outline(c, pal::ink);
  return c;
}

Canvas arrowIcon(int s) {
  Canvas c(s, s);
  const auto f = static_cast<float>(s);
  fillShaded(c, polygon({{f * 0.26f, f * 0.14f}, {f * 0.86f, f * 0.5f}, {f * 0.26f, f * 0.86f}}), pal::creamR, 1);
  outline(c, pal::ink);
  return c;
}

}  // namespace

// Capsule and coin come straight from the full-size painters, and the other cases have their own.
// A value with no case falls through to a blank canvas of the requested size.
Canvas iconArt(Icon icon, int size) {
  switch (icon) {
    case Icon::Book: return bookIcon(size);
    case Icon::Tray: return trayIcon(size);
    case Icon::Machine: return machineIcon(size);
    case Icon::Ufo: return ufoIcon(size);
    case Icon::Gift: return giftIcon(size);
    case Icon::Share: return shareIcon(size);
    case Icon::Key: return keyIcon(size);
    case Icon::Capsule: return capsuleArt(size, pal::red);
    case Icon::Coin: return coinArt(size, pal::lemon, "");
    case Icon::Clock: return clockIcon(size);
    case Icon::Crown: return crownIcon(size);
    case Icon::Film: return filmIcon(size);
    case Icon::Cat: return catIcon(size);
    case Icon::Comic: return comicIcon(size);
    case Icon::Close: return closeIcon(size);
    case Icon::Arrow: return arrowIcon(size);
  }
  return Canvas(size, size);
}

// Paints a saucer around (x, y), scaled by s; at s = 1 it reaches 22 pixels to each side and the
// glass rises to 14 above y. The whole ship is built on a separate canvas first, so the outline
// traces the ship alone and not what is already on c.
void ufoArt(Canvas& c, float x, float y, float s, bool lightsOn, bool pilot) {
  Canvas u(c.width(), c.height());
  fillShaded(u, ellipse(x, y - 5 * s, 10 * s, 9 * s), {rgb(0xe8fff6, 230), rgb(0xbff2dc, 220), rgb(0x8fd9bd, 220), pal::ink}, 1);
  // The pilot, a little green head with one antenna.
  if (pilot) {
    // The pilot is painted over the glass and before the saucer, whose upper edge then hides the
    // bottom of the head.
    fill(u, ellipse(x, y - 4 * s, 4.5f * s, 4 * s), pal::green.base);
    fill(u, stroke(x, y - 8 * s, x + 1.5f * s, y - 11 * s, 0.6f * s), pal::green.lo);
    fill(u, circle(x + 1.5f * s, y - 11.5f * s, 1.1f * s), pal::pink.base);
    fill(u, circle(x - 1.6f * s, y - 4.5f * s, 0.9f * s), pal::ink);
    fill(u, circle(x + 1.6f * s, y - 4.5f * s, 0.9f * s), pal::ink);
  }
  fill(u, ellipse(x - 4 * s, y - 9 * s, 2 * s, 1.2f * s), rgb(0xffffff, 200));
  fillShaded(u, ellipse(x, y + 1 * s, 22 * s, 6 * s), pal::silver, 1);
  fill(u, ellipse(x, y + 4 * s, 12 * s, 2.5f * s), pal::silver.lo);
  // Five lamps sit 7.5 * s apart. When lit, the odd ones are pink and the others yellow; k = -1
  // also counts as odd here because -1 % 2 is -1, which is not zero.
  for (int k = -2; k <= 2; ++k)
    fill(u, circle(x + static_cast<float>(k) * 7.5f * s, y + 1.5f * s, 1.6f * s), lightsOn ? (k % 2 ? pal::pink.hi : pal::lemon.hi) : pal::silver.lo);
  outline(u, pal::ink);
  c.draw(u, 0, 0);
}

}  // namespace art
