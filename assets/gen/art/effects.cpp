// Particle textures: puff, stars by rarity, fireworks, smoke, bubble, spawn ring, sparkle, change swirl,
// heart and confetti. Most are white or pale so the particle systems can tint them.

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

// Paints small pixel-art particle pictures and hands each one to the Sheet under an "Effect/"
// name, enlarged by the default factor. drawEffects is the entry point; the helpers share nothing
// but the sheet, so their order does not matter. The only random shapes come from an Rng built
// inside puff from a constant seed.
constexpr float kPi = std::numbers::pi_v<float>;

Canvas puff(Rgba body, Rgba shade, std::uint64_t seed) {
  const int n = 16;
  Canvas c(n, n);
  Rng rng(seed);
  Shape s = circle(8, 8.5f, 4.5f);
  // Five lobes sit 72 degrees apart, each turned by up to 0.6 rad (about 34 degrees), so they stay
  // in order around the core circle.
  for (int k = 0; k < 5; ++k) {
    const float a = static_cast<float>(k) * 2.f * kPi / 5.f + rng.range(0, 0.6f);
    s = unite(s, circle(8 + 3.6f * std::cos(a), 8.5f + 3.2f * std::sin(a), rng.range(2.6f, 3.4f)));
  }
  fill(c, s, body);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (c.at(x, y).a && !s(static_cast<float>(x) + 1.5f, static_cast<float>(y) + 1.5f)) c.set(x, y, shade);
  return c;
}

void stars(Sheet& sheet) {
  // Index by rarity: 0 plain (gold), 1 R (red), 2 SR (purple), 3 UR (green), as the name colours.
  const Ramp* ramps[] = {&pal::yellow, &pal::red, &pal::purple, &pal::green};
  for (int i = 0; i < 4; ++i) {
    Canvas c(11, 11);
    fillShaded(c, star(5.5f, 6, 5.2f, 2.3f, 5), *ramps[i], 1);
    c.set(4, 4, pal::white);
    outline(c, withAlpha(ramps[i]->lo, 255));
    Canvas out(12, 12);
    out.draw(c, 0, 0);
    sheet.save("Effect/star" + std::to_string(i), out);
  }
}

void fireworks(Sheet& sheet) {
  const int n = 24;
  Canvas c(n, n);
  const Rgba cols[] = {pal::pink.hi, pal::lemon.hi, pal::mint.hi, pal::sky.hi};
  for (int k = 0; k < 12; ++k) {
    const float a = static_cast<float>(k) * 2.f * kPi / 12.f;
    for (int s = 0; s < 3; ++s) {
      // Radii are 4, 7.2 and 10.4. At k = 0 the last dot lands on x = 22 and its 2x2 block ends at
      // 23, the canvas's last column.
      const float r = 4.f + static_cast<float>(s) * 3.2f;
      const int x = static_cast<int>(std::lround(12 + r * std::cos(a))), y = static_cast<int>(std::lround(12 + r * std::sin(a)));
      c.set(x, y, cols[k % 4]);
      if (s == 2) {
        c.set(x + 1, y, pal::white);
        c.set(x, y + 1, pal::white);
        c.set(x + 1, y + 1, cols[k % 4]);
      }
    }
  }
  sheet.save("Effect/fireworks", c);
  Canvas spark(4, 4);
  fill(spark, circle(2, 2, 1.9f), rgb(0xfff6c8));
  spark.set(1, 1, pal::white);
  sheet.save("Effect/spark", spark);
}

void rings(Sheet& sheet) {
  Canvas bubble(9, 9);
  fill(bubble, cut(circle(4.5f, 4.5f, 4.4f), circle(4.5f, 4.5f, 3.3f)), rgb(0xd8f2ff, 230));
  fill(bubble, circle(4.5f, 4.5f, 3.3f), rgb(0xe9f8ff, 90));
  bubble.set(3, 2, pal::white);
  bubble.set(2, 3, pal::white);
  sheet.save("Effect/bubble", bubble);

  Canvas spawn(16, 16);
  fill(spawn, cut(circle(8, 8, 7.6f), circle(8, 8, 5.8f)), rgb(0xffffff, 230));
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * kPi / 4.f;
    spawn.set(static_cast<int>(8 + 4.f * std::cos(a)), static_cast<int>(8 + 4.f * std::sin(a)), rgb(0xfff3a0));
  }
  sheet.save("Effect/spawn", spawn);

  // The series change: a rainbow swirl.
  const int n = 24;
  Canvas change(n, n);
  const Rgba bands[] = {pal::red.base, pal::orange.base, pal::yellow.base, pal::green.base, pal::blue.base, pal::purple.base};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 12, dy = static_cast<float>(y) + 0.5f - 12;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 11.5f || d < 2.f) continue;
      // Adding 0.35 rad per pixel of radius bends the straight colour sectors into a spiral.
      const float a = std::atan2(dy, dx) + d * 0.35f;
      // A full turn spans six bands, and the added 6 keeps the value positive before the modulo.
      // With dx direction 0 and d = 10, a is 3.5, giving 12.34, so band 0.
      const int band = static_cast<int>(std::floor((a + kPi) / (2.f * kPi) * 6.f + 6.f)) % 6;
      // Paints 2.6 of every 4 units, leaving clear gaps between the arms; the 20 keeps fmod's
      // argument positive.
      if (std::fmod(d + a * 2.f + 20.f, 4.f) < 2.6f) change.set(x, y, mix(bands[band], pal::white, 0.25f));
    }
  sheet.save("Effect/change", change);
}

}  // namespace

void drawEffects(Sheet& sheet) {
  // The seed sets the lobes' jitter and sizes, so changing it changes the silhouette.
  sheet.save("Effect/puff", puff(pal::white, rgb(0xe8e2f2), 3));
  sheet.save("Effect/smoke", puff(rgb(0xeae4f2), rgb(0xc9bfd8), 9));
  stars(sheet);
  fireworks(sheet);
  rings(sheet);
  sheet.save("Effect/sparkle", sparkleArt(9, rgb(0xfff8d0), pal::white));
  Canvas h(9, 9);
  fillShaded(h, heart(4.5f, 4.8f, 8.4f), pal::pink, 1);
  sheet.save("Effect/heart", h);
  const Rgba cols[] = {pal::pink.base, pal::lemon.base, pal::mint.base, pal::sky.base};
  for (int i = 0; i < 4; ++i) {
    Canvas c(3, 2, cols[i]);
    c.set(2, 1, mix(cols[i], pal::ink, 0.25f));
    sheet.save("Effect/confetti" + std::to_string(i), c);
  }
}

}  // namespace art
