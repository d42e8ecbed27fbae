// The item card (frame, picture stage, new mark) and the capsule opening's backdrop and outline glow.

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void card(Sheet& sheet) {
  const int w = 150, h = 130;
  Canvas c = panelArt(w, h, pal::creamR, pal::pink, 10, 4, true);
  // The name ribbon across the top, with notched tails behind it.
  Canvas ribbon(w, h);
  fillShaded(ribbon, polygon({{6, 9}, {20, 9}, {20, 23}, {6, 23}, {11, 16}}), pal::rose, 1);
  fillShaded(ribbon, polygon({{144, 9}, {130, 9}, {130, 23}, {144, 23}, {139, 16}}), pal::rose, 1);
  outline(ribbon, pal::ink);
  c.draw(ribbon, 0, 0);
  Canvas band(w, h);
  fillShaded(band, roundRect(16, 6, 118, 16, 3), pal::lemon, 1);
  fill(band, roundRect(19, 8, 112, 1, 0), pal::lemon.hi);
  outline(band, pal::ink);
  c.draw(band, 0, 0);
  // Lined paper for the description.
  Canvas paper(w, h);
  fill(paper, roundRect(12, 38, 126, 70, 5), pal::white);
  for (int y = 48; y < 106; y += 9)
    for (int x = 16; x < 134; ++x) paper.set(x, y, rgb(0xdcecff));
  for (int y = 40; y < 106; ++y) paper.set(24, y, rgb(0xffd3e2));
  outline(paper, pal::creamShade);
  c.draw(paper, 0, 0);
  // Little paws in the lower corners.
  for (float px : {16.f, 128.f}) {
    Canvas paw(w, h);
    fill(paw, ellipse(px + 3, 118, 3, 2.4f), pal::pink.base);
    for (int k = 0; k < 3; ++k) fill(paw, circle(px + static_cast<float>(k) * 2.5f + 0.5f, 114.5f, 1.1f), pal::pink.base);
    c.draw(paw, 0, 0);
  }
  sheet.save("UI/card", c);

  // The round stage the item picture stands on.
  Canvas st(60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 30, dy = static_cast<float>(y) + 0.5f - 30;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 29) continue;
      const float a = std::atan2(dy, dx);
      const bool ray = std::fmod(a + kPi + 0.2f, kPi / 6.f) < kPi / 12.f;
      Rgba col = ray ? rgb(0xfff4c9) : rgb(0xfffbe8);
      if (d > 26) col = rgb(0xffe7a8);
      st.set(x, y, col);
    }
  outline(st, pal::lemon.lo);
  sheet.save("UI/card_stage", st);
}

void newMark(Sheet& sheet, Fonts& fonts) {
  Canvas c(34, 20);
  fillShaded(c, meet(star(17, 10, 17, 13, 14), ellipse(17, 10, 16.5f, 9.5f)), pal::red, 1);
  outline(c, pal::ink);
  Canvas big = c.scaled(kPx);
  const Canvas t = lettering(fonts, "NEW!", 12, pal::white, pal::lemon.hi, pal::red.lo, 1, Face::Black, false);
  stampCentred(big, t, kUiPx, big.width() / 2, big.height() / 2);
  sheet.saveFinal("UI/new", big);
}

// The item-get sprite: a gold burst with "GET!" that pops out of an opened capsule, with two twinkles.
void getMark(Sheet& sheet, Fonts& fonts) {
  Canvas c(44, 26);
  fillShaded(c, meet(star(22, 13, 22, 16, 16), ellipse(22, 13, 21.5f, 12.5f)), pal::yellow, 1);
  outline(c, pal::ink);
  c.draw(sparkleArt(7, rgb(0xfff3a0), pal::white), 0, 0);
  c.draw(sparkleArt(5, rgb(0xfff3a0), pal::white), 38, 20);
  Canvas big = c.scaled(kPx);
  const Canvas t = lettering(fonts, "GET!", 15, pal::white, pal::orange.hi, pal::orange.lo, 1, Face::Black, false);
  stampCentred(big, t, kUiPx, big.width() / 2, big.height() / 2);
  sheet.saveFinal("UI/get", big);
}

void openingBackdrop(Sheet& sheet) {
  const int w = 160, h = 284;
  Canvas c(w, h);
  // Rays from where the opened capsule hangs (world y 1.3 on the machine view), darker towards the edges.
  const float cx = 80, cy = 117;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float a = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
      const bool ray = std::fmod(a + kPi, kPi / 8.f) < kPi / 16.f;
      Rgba col = ray ? rgb(0x3d2c55) : rgb(0x31234a);
      if (d > 110 && dither((d - 110) / 60.f, x, y)) col = rgb(0x261b3a);
      if (d < 40 && dither((40 - d) / 30.f, x, y)) col = ray ? rgb(0x4a3766) : rgb(0x3d2c55);
      c.set(x, y, col);
    }
  sheet.save("Opening/backdrop", c);
}

void openingOutline(Sheet& sheet) {
  // Four quarters of a ring of light; each picture is the whole square so all four share one centre.
  const int n = 80;
  const float m = 40.f;
  for (int q = 0; q < 4; ++q) {
    Canvas c(n, n);
    const float a0 = static_cast<float>(q) * 90.f;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - m, dy = static_cast<float>(y) + 0.5f - m;
        const float d = std::sqrt(dx * dx + dy * dy);
        float a = std::atan2(dy, dx) * 180.f / kPi;
        if (a < 0) a += 360.f;
        if (a < a0 || a >= a0 + 90.f) continue;
        if (d >= 33 && d < 35) c.set(x, y, rgb(0xfff6c2, 230));
        else if (d >= 31 && d < 37 && dither(0.5f, x, y)) c.set(x, y, rgb(0xffe680, 160));
      }
    for (int k = 0; k < 2; ++k) {
      const float a = (a0 + 25.f + 40.f * static_cast<float>(k)) * kPi / 180.f;
      const int size = k == 0 ? 9 : 7;
      c.draw(sparkleArt(size, rgb(0xfff3a0), pal::white), static_cast<int>(m + 34.f * std::cos(a)) - size / 2,
             static_cast<int>(m + 34.f * std::sin(a)) - size / 2);
    }
    sheet.save("Opening/outline" + std::to_string(q), c);
  }
}

}  // namespace

void drawCard(Sheet& sheet, Fonts& fonts) {
  card(sheet);
  newMark(sheet, fonts);
  getMark(sheet, fonts);
  openingBackdrop(sheet);
  openingOutline(sheet);
}

}  // namespace art
