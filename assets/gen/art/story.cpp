// The four pictures of the first-launch opening (640 x 1136): a UFO crosses the night, gathers little
// creatures into capsules, sets a capsule machine down on a hill at dawn, and morning finds it full.

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

// Size in art pixels; enlarged four times, it gives the 640 x 1136 of the finished panels.
constexpr int kW = 160, kH = 284;
constexpr float kPi = std::numbers::pi_v<float>;

/// The mean colour of a row of the picture, opaque.
Rgba rowColour(const Canvas& c, int y) {
  unsigned r = 0, g = 0, b = 0;
  for (int x = 0; x < c.width(); ++x) {
    const Rgba p = c.at(x, y);
    r += p.r, g += p.g, b += p.b;
  }
  const auto n = static_cast<unsigned>(c.width());
  return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
}

/// Saves a story picture with its two edge colours ("_top", "_bottom"), which fill a screen taller than the
/// picture above and below it, so that the picture keeps its proportions.
void saveStory(Sheet& sheet, const std::string& name, const Canvas& c) {
  sheet.save(name, c);
  sheet.save(name + "_top", Canvas(1, 1, rowColour(c, 0)));
  sheet.save(name + "_bottom", Canvas(1, 1, rowColour(c, c.height() - 1)));
}

// Scatters stars from the top down to row `maxY`, which callers lower as the sky gets lighter or
// the hills rise. Each scene passes its own seed, so the skies differ.
void starField(Canvas& c, std::uint64_t seed, int count, int maxY) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const int x = rng.between(0, kW - 1), y = rng.between(0, maxY);
    c.blend(x, y, rgb(0xffffff, static_cast<std::uint8_t>(rng.between(110, 255))));
  }
  // One larger sparkle for every twelve stars, rounded down: 90 stars bring 7, and 30 bring 2.
  for (int i = 0; i < count / 12; ++i) c.draw(sparkleArt(5, rgb(0xfff6c8), pal::white), rng.between(2, kW - 7), rng.between(2, maxY));
}

// A band of rolling hills from `base` down to the bottom, lit along its ridge.
void hills(Canvas& c, float base, float amp, float freq, float phase, Rgba body, Rgba ridge) {
  for (int x = 0; x < kW; ++x) {
    const auto fx = static_cast<float>(x);
    // The second wave has 0.4 of the height and 2.7 times the frequency, which makes the crest
    // irregular. It stays within base ± 1.4 * amp: for 214 and 6 that is about 205.6 to 222.4.
    const float top = base + amp * std::sin(fx * freq + phase) + amp * 0.4f * std::sin(fx * freq * 2.7f + phase * 1.3f);
    // Each column is filled to the bottom edge, so overlapping hills must be drawn from far to
    // near. The lit ridge is two or three rows thick, depending on the fraction of `top`.
    for (int y = std::max(0, static_cast<int>(top)); y < kH; ++y) c.set(x, y, static_cast<float>(y) < top + 1.5f ? ridge : body);
  }
}

void moon(Canvas& c, float x, float y, float r) {
  Canvas m(kW, kH);
  // Halo rings go from the largest and faintest to the smallest and strongest, with alpha 18, 36
  // and 54, so the glow grows towards the disc.
  for (int k = 3; k >= 1; --k) fill(m, circle(x, y, r + static_cast<float>(k) * 3.f), rgb(0xfff6d0, static_cast<std::uint8_t>(18 * (4 - k))));
  fillShaded(m, circle(x, y, r), {rgb(0xffffff), rgb(0xfff4c4), rgb(0xf2dc9a), pal::ink}, 1);
  fill(m, circle(x - r * 0.3f, y + r * 0.2f, r * 0.18f), rgb(0xf2dc9a));
  fill(m, circle(x + r * 0.35f, y - r * 0.25f, r * 0.12f), rgb(0xf2dc9a));
  c.draw(m, 0, 0);
}

void beam(Canvas& c, float x, float top, float bottom, float w0, float w1) {
  for (int y = static_cast<int>(top); y < static_cast<int>(bottom) && y < kH; ++y) {
    // `t` runs from 0 at the top to 1 at the bottom and widens the cone. With 80 to 244 rows and
    // half widths 10 to 34, row 162 has t = 0.5 and a half width of 22.
    const float t = (static_cast<float>(y) - top) / (bottom - top);
    const float half = w0 + (w1 - w0) * t;
    for (int px = static_cast<int>(x - half); px <= static_cast<int>(x + half); ++px) {
      const float edge = std::abs(static_cast<float>(px) + 0.5f - x) / half;
      if (edge > 1.f) continue;
      // The level falls from 0.55 on the axis to 0.2 at the rim, so the light thins out sideways.
      // Blending keeps the scenery visible through it.
      if (dither(0.55f - 0.35f * edge, px, y)) c.blend(px, y, rgb(0xfff6b8, 120));
    }
  }
}

// Grass tufts and tiny flowers on the ground below `y0`, shaded with `dark`.
void meadow(Canvas& c, int y0, Rgba dark, std::uint64_t seed, bool flowers) {
  Rng rng(seed);
  for (int i = 0; i < 90; ++i) {
    // Stopping at kW - 3 leaves room for the tuft's third pixel, two columns to the right.
    const int x = rng.between(1, kW - 3), y = rng.between(y0, kH - 2);
    c.set(x, y, dark);
    c.set(x + 1, y - 1, dark);
    c.set(x + 2, y, dark);
  }
  if (!flowers) return;
  const Rgba petals[] = {pal::white, pal::pink.hi, pal::lemon.hi, pal::lilac.hi};
  for (int i = 0; i < 26; ++i) {
    // Flowers start four rows below the tufts, so none sits right on the edge of the meadow.
    const int x = rng.between(2, kW - 3), y = rng.between(y0 + 4, kH - 3);
    const Rgba p = petals[rng.between(0, 3)];
    c.set(x - 1, y, p);
    c.set(x + 1, y, p);
    c.set(x, y - 1, p);
    c.set(x, y + 1, p);
    c.set(x, y, pal::lemon.base);
  }
}

// A small round creature with a face; `kind` varies ears and colour.
Canvas creature(int kind) {
  const Ramp* ramps[] = {&pal::pink, &pal::mint, &pal::sky, &pal::lemon, &pal::lilac, &pal::orange};
  // Colour repeats after six kinds and the head shape after three: long ears, pointed ears, or a
  // single bobble. Kinds 0 to 5 are therefore all different; kind 4 is lilac with pointed ears.
  // `kind` must not be negative, as it picks the array entry.
  const Ramp& r = *ramps[kind % 6];
  Canvas c(14, 14);
  Shape body = ellipse(7, 8.5f, 5.5f, 4.5f);
  if (kind % 3 == 0) body = unite(body, unite(ellipse(3.5f, 3.5f, 1.5f, 3), ellipse(10.5f, 3.5f, 1.5f, 3)));
  if (kind % 3 == 1) body = unite(body, unite(polygon({{2, 7}, {3, 2}, {6, 5}}), polygon({{12, 7}, {11, 2}, {8, 5}})));
  if (kind % 3 == 2) body = unite(body, circle(7, 3, 1.5f));
  fillShaded(c, body, r, 1);
  c.set(5, 8, pal::ink);
  c.set(9, 8, pal::ink);
  c.set(7, 10, r.lo);
  c.set(4, 10, pal::pink.base);
  c.set(10, 10, pal::pink.base);
  outline(c, pal::ink);
  return c;
}

void storyNight(Sheet& sheet) {
  Canvas c(kW, kH);
  verticalGradient(c, {{0.f, rgb(0x1f1a45)}, {0.4f, rgb(0x2c2560)}, {0.75f, rgb(0x45377a)}, {1.f, rgb(0x5c4a8c)}}, 0, kH);
  starField(c, 101, 90, 200);
  moon(c, 118, 48, 14);
  hills(c, 214, 6, 0.05f, 1.f, rgb(0x3b3370), rgb(0x5b50a0));
  hills(c, 236, 5, 0.07f, 3.f, rgb(0x2c2758), rgb(0x4a4290));
  // A sleeping village with warm windows.
  Rng rng(7);
  for (int i = 0; i < 6; ++i) {
    const int x = 8 + i * 26 + rng.between(-3, 3), y = 238 + rng.between(-3, 3);
    Canvas h(kW, kH);
    fill(h, roundRect(static_cast<float>(x), static_cast<float>(y), 14, 11, 1), rgb(0x2a2450));
    fill(h, polygon({{static_cast<float>(x) - 2, static_cast<float>(y) + 1}, {static_cast<float>(x) + 7, static_cast<float>(y) - 7},
                     {static_cast<float>(x) + 16, static_cast<float>(y) + 1}}),
         rgb(0x3a3268));
    fill(h, roundRect(static_cast<float>(x) + 3, static_cast<float>(y) + 3, 3, 3, 0), rgb(0xffe08a));
    if (i % 2) fill(h, roundRect(static_cast<float>(x) + 8, static_cast<float>(y) + 3, 3, 3, 0), rgb(0xffe08a));
    c.draw(h, 0, 0);
  }
  // The saucer streaks across with a trail of sparkles.
  for (int k = 0; k < 9; ++k) c.draw(sparkleArt(k % 2 ? 5 : 3, rgb(0xfff3a0), pal::white), 8 + k * 7, 132 - k * 4 + (k % 2) * 3);
  ufoArt(c, 86, 100, 1.1f);
  saveStory(sheet, "Story/story1", c);
}

void storyBeam(Sheet& sheet) {
  Canvas c(kW, kH);
  verticalGradient(c, {{0.f, rgb(0x231d4e)}, {0.5f, rgb(0x3a3072)}, {1.f, rgb(0x57488a)}}, 0, kH);
  starField(c, 202, 70, 170);
  hills(c, 200, 5, 0.04f, 2.f, rgb(0x4c7a8a), rgb(0x6f9fae));
  hills(c, 226, 4, 0.06f, 0.5f, rgb(0x3f6a74), rgb(0x5f8f98));
  beam(c, 80, 80, 244, 10, 34);
  // Little creatures rising in the light, each wrapped in a capsule bubble.
  const Ramp* caps[] = {&pal::red, &pal::yellow, &pal::blue, &pal::green, &pal::purple, &pal::orange};
  const int xs[] = {62, 88, 74, 96, 66, 84}, ys[] = {210, 190, 168, 146, 124, 104};
  for (int i = 0; i < 6; ++i) {
    Canvas bubble(20, 20);
    fill(bubble, cut(circle(10, 10, 9.5f), circle(10, 10, 8.5f)), withAlpha(caps[i]->hi, 230));
    fill(bubble, circle(10, 10, 8.5f), withAlpha(caps[i]->hi, 70));
    bubble.draw(creature(i), 3, 3);
    bubble.set(5, 5, pal::white);
    bubble.set(6, 4, pal::white);
    c.draw(bubble, xs[i] - 10, ys[i] - 10);
  }
  meadow(c, 232, rgb(0x35606a), 21, false);
  for (int i = 0; i < 4; ++i) c.draw(creature(i + 2), 20 + i * 34 + (i % 2) * 6, 236 + (i % 2) * 6);
  ufoArt(c, 80, 68, 1.3f);
  saveStory(sheet, "Story/story2", c);
}

void storyDawn(Sheet& sheet) {
  Canvas c(kW, kH);
  verticalGradient(c, {{0.f, rgb(0x4b3f8a)}, {0.35f, rgb(0x8a6fb8)}, {0.65f, rgb(0xe59ac0)}, {1.f, rgb(0xffc9a8)}}, 0, kH);
  starField(c, 303, 30, 90);
  hills(c, 196, 4, 0.05f, 1.4f, rgb(0xa08cc8), rgb(0xc1b0e0));
  hills(c, 222, 8, 0.03f, 0.2f, rgb(0x86c99a), rgb(0xb4e6b8));
  meadow(c, 230, rgb(0x72b487), 31, true);
  for (int i = 0; i < 3; ++i) c.draw(creature(i * 2 + 1), 14 + i * 56 + (i == 1 ? 18 : 0), 250 + (i % 2) * 8);
  beam(c, 80, 70, 226, 10, 30);
  Canvas machine = iconArt(Icon::Machine, 56);
  c.draw(machine, 52, 150);
  Rng rng(5);
  const Ramp* caps[] = {&pal::red, &pal::yellow, &pal::blue, &pal::green, &pal::purple, &pal::orange};
  for (int i = 0; i < 10; ++i)
    c.draw(capsuleArt(10, *caps[i % 6]), rng.between(10, 140), rng.between(90, 200));
  for (int i = 0; i < 8; ++i) c.draw(sparkleArt(5, rgb(0xfff3a0), pal::white), rng.between(10, 145), rng.between(80, 210));
  ufoArt(c, 80, 56, 1.2f);
  saveStory(sheet, "Story/story3", c);
}

void storyMorning(Sheet& sheet) {
  Canvas c(kW, kH);
  verticalGradient(c, {{0.f, rgb(0x8fcdfb)}, {0.5f, rgb(0xbfe6ff)}, {0.8f, rgb(0xe8f4ff)}, {1.f, rgb(0xfff0f4)}}, 0, kH);
  // The sun with soft rings, and a rainbow over the hill.
  Canvas sun(kW, kH);
  for (int k = 3; k >= 1; --k) fill(sun, circle(124, 44, 12.f + static_cast<float>(k) * 4.f), rgb(0xfff3b0, static_cast<std::uint8_t>(30 * (4 - k))));
  fillShaded(sun, circle(124, 44, 12), pal::lemon, 1);
  c.draw(sun, 0, 0);
  const Rgba bands[] = {pal::red.hi, pal::orange.hi, pal::yellow.hi, pal::green.hi, pal::blue.hi, pal::purple.hi};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 80, dy = static_cast<float>(y) + 0.5f - 210;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Blended over the sky: the story panel is a curtain and must stay opaque everywhere.
      if (d >= 92 && d < 110 && dy < 0) c.blend(x, y, withAlpha(bands[static_cast<std::size_t>((d - 92) / 3)], 200));
    }
  c.draw(cloudArt(40, 16, 5), 10, 70);
  c.draw(cloudArt(30, 12, 8), 100, 100);
  hills(c, 200, 4, 0.05f, 0.7f, rgb(0xbde9c3), rgb(0xd8f7d2));
  hills(c, 222, 5, 0.03f, 2.2f, rgb(0xa6e08c), rgb(0xc4f0a8));
  meadow(c, 228, rgb(0x8fd07a), 41, true);
  Canvas machine = iconArt(Icon::Machine, 64);
  c.draw(withShadow(machine, 2, rgb(0x4a3656, 60)), 48, 160);
  // Creatures come out to see it.
  const int xs[] = {18, 40, 112, 132, 28, 122}, ys[] = {232, 222, 222, 234, 250, 252};
  for (int i = 0; i < 6; ++i) c.draw(creature(i), xs[i], ys[i]);
  for (int i = 0; i < 5; ++i) c.draw(sparkleArt(5, rgb(0xfff3a0), pal::white), 44 + i * 16, 150 + (i % 2) * 8);
  // And the saucer waves goodbye, far away.
  ufoArt(c, 36, 40, 0.5f);
  saveStory(sheet, "Story/story4", c);
}

}  // namespace

// Each scene paints its own canvas and saves it, so the four calls do not depend on each other.
void drawStory(Sheet& sheet) {
  storyNight(sheet);
  storyBeam(sheet);
  storyDawn(sheet);
  storyMorning(sheet);
}

}  // namespace art
