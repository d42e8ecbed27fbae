// Capsules in the six colours (whole, upper and lower shells), the shining look of a bonus capsule, and
// the coins of the five kinds.

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

struct CapsuleColour {
  const char* name;
  const Ramp* ramp;
};

// In the order of the capsule kinds 0..5: NORMAL, RARE, SUPER_RARE, ULTRA_RARE, MACHINE_RARE, COIN_RARE.
const CapsuleColour kCapsules[] = {{"orange", &pal::orange}, {"red", &pal::red},   {"purple", &pal::purple},
                                   {"green", &pal::green},   {"blue", &pal::blue}, {"yellow", &pal::yellow}};

constexpr int kCapsuleArt = 18;

void drawBonusShine(Sheet& sheet) {
  // A warm halo behind the capsule...
  const int n = 26;
  const float m = 13.f;
  Canvas glow(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - m, dy = static_cast<float>(y) + 0.5f - m;
      const float d = std::sqrt(dx * dx + dy * dy) / m;
      if (d > 1.f) continue;
      // A solid warm ring just outside the capsule, fading out in a dithered rim.
      if (d < 0.86f) glow.set(x, y, rgb(0xfff3a0, 200));
      else if (dither(0.5f, x, y)) glow.set(x, y, rgb(0xffd36b, 160));
    }
  sheet.save("Capsule/bonus_glow", glow);

  // ...and four frames of twinkles circling it, looped by the bonus animation.
  const float pi = std::numbers::pi_v<float>;
  for (int f = 0; f < 4; ++f) {
    Canvas c(n, n);
    for (int k = 0; k < 3; ++k) {
      const float a = (static_cast<float>(f) / 4.f + static_cast<float>(k) / 3.f) * 2.f * pi;
      const int size = k == 0 ? 7 : 5;
      const Canvas s = sparkleArt(size, rgb(0xfff6b0), pal::white);
      const int x = static_cast<int>(std::lround(m + 10.f * std::cos(a))) - size / 2;
      const int y = static_cast<int>(std::lround(m + 10.f * std::sin(a))) - size / 2;
      c.draw(s, x, y);
    }
    outline(c, rgb(0xe0a040, 200));
    sheet.save("Capsule/bonus_sparkle" + std::to_string(f), c);
  }
}

void drawCoins(Sheet& sheet) {
  struct CoinKind {
    const char* name;
    Ramp metal;
    const char* value;
  };
  const CoinKind kinds[] = {
      {"yellow", pal::lemon, "1"},
      {"blue", pal::blue, "2"},
      {"orange", pal::orange, "3"},
      {"purple", pal::purple, "5"},
      {"black", {rgb(0x8d7b9c), rgb(0x5e4e6c), rgb(0x3f3250), rgb(0x2a1f36)}, "10"},
  };
  for (const CoinKind& k : kinds) {
    Canvas c = coinArt(16, k.metal, k.value);
    // The everyday coin carries a star instead of a plain 1.
    if (std::string(k.name) == "yellow") c = coinArt(16, k.metal, "");
    sheet.save(std::string("Coin/") + k.name, c);
  }
}

}  // namespace

void drawCapsulesAndCoins(Sheet& sheet) {
  for (const CapsuleColour& k : kCapsules) {
    const std::string name = k.name;
    sheet.save("Capsule/" + name, capsuleArt(kCapsuleArt, *k.ramp, Half::Whole));
    sheet.save("Capsule/up_" + name, capsuleArt(kCapsuleArt, *k.ramp, Half::Top));
    sheet.save("Capsule/down_" + name, capsuleArt(kCapsuleArt, *k.ramp, Half::Bottom));
  }
  drawBonusShine(sheet);
  drawCoins(sheet);
}

}  // namespace art
