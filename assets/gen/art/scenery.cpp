// Scenery behind the machine and the tray: sky, hills, meadow, clouds, and the decorations of the
// background set 01 (each picture named after the decoration that moves it).

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

const Rgba kGrass = rgb(0xa6e08c);
const Rgba kGrassDark = rgb(0x8fd07a);

void drawSky(Sheet& sheet) {
  Canvas c(160, 300);
  verticalGradient(c, {{0.f, rgb(0x8fcdfb)}, {0.35f, rgb(0xaedcff)}, {0.7f, rgb(0xd3ecff)}, {0.9f, rgb(0xf2ecff)}, {1.f, rgb(0xffeef6)}}, 0, 300);
  Rng rng(11);
  for (int i = 0; i < 26; ++i) {
    const int x = rng.between(2, 157), y = rng.between(2, 150);
    c.set(x, y, rgb(0xffffff, static_cast<std::uint8_t>(rng.between(120, 220))));
  }
  for (int i = 0; i < 5; ++i) {
    const Canvas s = sparkleArt(5, rgb(0xffffff, 200), pal::white);
    c.draw(s, rng.between(4, 150), rng.between(4, 120));
  }
  sheet.save("Back/sky", c);
}

void drawHills(Sheet& sheet) {
  const int w = 160, h = 80;
  Canvas c(w, h);
  auto ridge = [](float x, float base, float a1, float f1, float a2, float f2, float ph) {
    return base + a1 * std::sin(x * f1 + ph) + a2 * std::sin(x * f2 + ph * 1.7f);
  };
  for (int x = 0; x < w; ++x) {
    const auto fx = static_cast<float>(x);
    const float far = ridge(fx, 26, 7, 0.045f, 3, 0.13f, 0.6f);
    const float mid = ridge(fx, 42, 6, 0.06f, 2.5f, 0.17f, 2.1f);
    const float near = ridge(fx, 58, 3, 0.08f, 1.5f, 0.21f, 4.0f);
    for (int y = 0; y < h; ++y) {
      const auto fy = static_cast<float>(y);
      if (fy >= near) c.set(x, y, fy < near + 1 ? rgb(0xc4f0a8) : kGrass);
      else if (fy >= mid) c.set(x, y, fy < mid + 1 ? rgb(0xd8f7d2) : (dither((fy - mid) / 16.f, x, y) ? rgb(0xa5e3b6) : rgb(0xbdeec8)));
      else if (fy >= far) c.set(x, y, fy < far + 1 ? rgb(0xeee8ff) : rgb(0xcfd6ff));
    }
  }
  // Round little trees on the middle hills.
  Rng rng(21);
  for (int i = 0; i < 9; ++i) {
    const float x = 8.f + static_cast<float>(i) * 18.f + rng.range(-4, 4);
    const float y = ridge(x, 42, 6, 0.06f, 2.5f, 0.17f, 2.1f) - 3;
    Canvas t(w, h);
    fill(t, roundRect(x - 0.5f, y, 1.5f, 5, 0), pal::wood.lo);
    fillShaded(t, circle(x, y - 1, rng.range(3.f, 4.5f)), {rgb(0xc6f2b4), rgb(0x93d99a), rgb(0x6fbf86), pal::ink}, 1);
    c.draw(t, 0, 0);
  }
  for (int i = 0; i < 40; ++i) {
    const int x = rng.between(0, w - 1), y = rng.between(62, h - 1);
    c.set(x, y, kGrassDark);
  }
  sheet.save("Back/hills", c);
}

void drawGround(Sheet& sheet) {
  const int w = 160, h = 260;
  Canvas c(w, h, kGrass);
  Rng rng(31);
  // Tufts of grass, thicker lower down, and scattered flowers.
  for (int i = 0; i < 420; ++i) {
    const int x = rng.between(0, w - 2), y = rng.between(2, h - 2);
    c.set(x, y, kGrassDark);
    c.set(x + 1, y - 1, kGrassDark);
    if (i % 3 == 0) c.set(x + 2, y, kGrassDark);
  }
  const Rgba petals[] = {pal::white, pal::pink.hi, pal::lemon.hi, pal::lilac.hi};
  for (int i = 0; i < 70; ++i) {
    const int x = rng.between(2, w - 3), y = rng.between(4, h - 3);
    const Rgba p = petals[rng.between(0, 3)];
    c.set(x - 1, y, p);
    c.set(x + 1, y, p);
    c.set(x, y - 1, p);
    c.set(x, y + 1, p);
    c.set(x, y, pal::lemon.base);
  }
  // A soft shade band where the meadow meets the hills, so the seam is never sharp.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < w; ++x)
      if (dither(1.f - static_cast<float>(y) / 6.f, x, y)) c.set(x, y, rgb(0xb3e79a));
  sheet.save("Back/ground", c);
}

void drawClouds(Sheet& sheet) {
  sheet.save("Back/cloud_a", withShadow(cloudArt(40, 16, 5), 1, rgb(0xb7d7f2, 120)));
  sheet.save("Back/cloud_b", withShadow(cloudArt(32, 12, 8), 1, rgb(0xb7d7f2, 120)));
  sheet.save("Back/cloud_c", withShadow(cloudArt(24, 10, 13), 1, rgb(0xb7d7f2, 120)));
}

}  // namespace

void drawScenery(Sheet& sheet) {
  drawSky(sheet);
  drawHills(sheet);
  drawGround(sheet);
  drawClouds(sheet);
}

}  // namespace art
