// The five tutorial hints: a speech bubble with a short line and a pointing hand (or arrow) that shows
// where to act, plus the hand and the turning arrow on their own for animated hints.

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Ramp kSkin{rgb(0xfff3ea), rgb(0xffe2cc), rgb(0xf2bf9f), pal::ink};

/// A hand pointing straight down, 14 x 19; its fingertip is the bottom middle pixel (7, 18).
Canvas handArt() {
  Canvas c(14, 19);
  fillShaded(c, roundRect(5.5f, 7, 3.5f, 11.5f, 1.7f), kSkin, 1);
  fillShaded(c, roundRect(1.5f, 3, 10.5f, 8.5f, 3.5f), kSkin, 1);
  fill(c, circle(3.5f, 10.2f, 1.6f), kSkin.base);
  fill(c, circle(10.5f, 10.2f, 1.6f), kSkin.base);
  c.set(3, 11, kSkin.lo);
  c.set(10, 11, kSkin.lo);
  fillShaded(c, roundRect(1, 0, 12, 3.5f, 1), pal::sky, 1);
  outline(c, pal::ink);
  Canvas out(16, 20);
  out.draw(c, 1, 0);
  return out;
}

/// A round clockwise arrow, `n` across.
Canvas turnArrow(int n) {
  Canvas c(n, n);
  const float m = static_cast<float>(n) / 2.f, r = m - 4.f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - m, dy = static_cast<float>(y) + 0.5f - m;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx) * 180.f / kPi;
      if (a < 0) a += 360.f;
      if (d > r - 1.6f && d < r + 1.6f && (a < 200 || a > 250)) c.set(x, y, pal::lemon.base);
    }
  // The head at the end of the sweep, pointing on clockwise.
  const float a = 196.f * kPi / 180.f;
  const float hx = m + r * std::cos(a), hy = m + r * std::sin(a);
  fill(c, polygon({{hx - 4.f, hy + 1.f}, {hx + 4.f, hy + 1.f}, {hx, hy - 5.f}}), pal::lemon.base);
  Canvas shaded = c;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (c.at(x, y).a && !c.at(x + 1, y + 1).a) shaded.set(x, y, pal::lemon.lo);
  outline(shaded, pal::ink);
  return shaded;
}

Canvas downArrow() {
  Canvas c(18, 20);
  fillShaded(c, polygon({{5, 1}, {13, 1}, {13, 9}, {17, 9}, {9, 19}, {1, 9}, {5, 9}}), pal::pink, 1);
  outline(c, pal::ink);
  return c;
}

enum class Pointer { HandLeft, HandCentre, HandRight, TurnArrow, DownArrowLeft, DownArrowRight, Swipe };

// Bubble on top, pointer below; the picture is 90 x 56 art pixels (360 x 224). `drop` art pixels more
// lower the pointer under a longer tail, so the bubble stands clear of what lies beside the target.
void hint(Sheet& sheet, Fonts& fonts, const std::string& name, const std::string& line, Pointer pointer, int drop = 0) {
  const int w = 90, h = 56 + drop;
  Canvas c(w, h);
  float tailX = 45;
  int px = 37;
  switch (pointer) {
    case Pointer::HandLeft:
    case Pointer::DownArrowLeft: px = 10; break;
    case Pointer::HandRight:
    case Pointer::DownArrowRight: px = 64; break;
    case Pointer::Swipe: px = 52; break;
    default: break;
  }
  tailX = static_cast<float>(px) + 8.f;
  Canvas bubble(w, h);
  const float tailEnd = 33.f + static_cast<float>(drop);
  fill(bubble, unite(roundRect(2, 2, 86, 26, 9), polygon({{tailX - 5, 26}, {tailX + 5, 26}, {tailX, tailEnd}})), pal::white);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (bubble.at(x, y).a && !bubble.at(x, y + 2).a) bubble.set(x, y, rgb(0xe6ddf2));
  outline(bubble, pal::ink);
  c.draw(withShadow(bubble, 1, rgb(0x4a3656, 60)), 0, 0);

  switch (pointer) {
    case Pointer::HandLeft:
    case Pointer::HandCentre:
    case Pointer::HandRight: c.draw(handArt(), px, 36 + drop); break;
    case Pointer::TurnArrow: {
      const Canvas arr = turnArrow(22);
      c.draw(arr, 34, 33 + drop);
      break;
    }
    case Pointer::DownArrowLeft:
    case Pointer::DownArrowRight: c.draw(downArrow(), px - 1, 36); break;
    case Pointer::Swipe: {
      // The finger's trail over the coins.
      for (int i = 0; i < 8; ++i) {
        const int x = 18 + i * 5, y = 50 - static_cast<int>(4 * std::sin(static_cast<float>(i) * 0.6f));
        c.set(x, y, pal::lemon.base);
        c.set(x + 1, y, pal::lemon.base);
        c.set(x, y + 1, pal::lemon.lo);
        c.set(x + 1, y + 1, pal::lemon.lo);
      }
      for (int k = 0; k < 3; ++k) c.draw(coinArt(8, pal::lemon, ""), 12 + k * 12, 44 - k);
      c.draw(handArt(), px, 36);
      break;
    }
  }
  Canvas big = c.scaled(kPx);
  const Canvas t = lettering(fonts, line, 12, pal::ink, pal::ink, pal::white, 1, Face::Black, false);
  stampCentred(big, t, kUiPx, w * kPx / 2, 15 * kPx);
  sheet.saveFinal(name, big);
}

}  // namespace

void drawHints(Sheet& sheet, Fonts& fonts) {
  hint(sheet, fonts, "Hint/insert_coin", "コインを入れてね", Pointer::HandRight);
  // Its bubble stands above the machine's price plate, beside the lever.
  hint(sheet, fonts, "Hint/turn_lever", "レバーを回してね", Pointer::TurnArrow, 16);
  hint(sheet, fonts, "Hint/tap_capsule", "カプセルをタッチ!", Pointer::HandLeft);
  hint(sheet, fonts, "Hint/go_tray", "コインおきばへ いこう!", Pointer::DownArrowRight);
  hint(sheet, fonts, "Hint/get_coin", "なぞって コインを集めよう", Pointer::Swipe);
  hint(sheet, fonts, "Hint/open_book", "ずかんを ひらいてみよう", Pointer::DownArrowLeft);
  sheet.save("Hint/hand", handArt());
  sheet.save("Hint/turn_arrow", turnArrow(32));
  sheet.save("Hint/arrow_down", downArrow());
}

}  // namespace art
