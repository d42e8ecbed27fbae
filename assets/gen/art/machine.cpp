// The capsule machine: glass dome (back and front layers), cap, body, coin slot, lever parts, lever coin,
// outlet, its floor shadow, and the coin tray below it.

#include "parts.h"

#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// True where (x, y) lies between the radii and within the angle span (degrees, 0 = right, clockwise on screen).
bool inArc(float x, float y, float cx, float cy, float r0, float r1, float a0, float a1) {
  const float dx = x - cx, dy = y - cy;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d < r0 || d > r1) return false;
  float a = std::atan2(dy, dx) * 180.f / kPi;
  if (a < 0) a += 360.f;
  return a >= a0 && a <= a1;
}

void drawDome(Sheet& sheet) {
  const int n = 110;
  const float m = 55.f, r = 52.f;
  Canvas back(n, n);
  fill(back, circle(m, m, r), rgb(0xe4f5ff, 120));
  // The far side of the glass, seen through it: a darker bowl at the bottom.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      if (inArc(px, py, m, m, r - 7, r, 20, 160)) back.set(x, y, rgb(0xb4dcf7, 150));
      if (inArc(px, py, m, m, r - 3, r, 30, 150)) back.set(x, y, rgb(0x9ccbee, 170));
    }
  sheet.save("Machine/dome_back", back);

  Canvas front(n, n);
  fill(front, cut(circle(m, m, r), circle(m, m, r - 2)), rgb(0xc4e8ff, 235));
  fill(front, cut(circle(m, m, r - 2), circle(m, m, r - 3)), rgb(0xffffff, 120));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      if (inArc(px, py, m, m, r - 10, r - 6, 195, 250)) front.set(x, y, rgb(0xffffff, 190));
      if (inArc(px, py, m, m, r - 10, r - 8, 255, 268)) front.set(x, y, rgb(0xffffff, 150));
      if (inArc(px, py, m, m, r - 7, r - 5, 25, 62)) front.set(x, y, rgb(0xffffff, 110));
    }
  fill(front, ellipse(31, 31, 5, 3.2f), rgb(0xffffff, 210));
  const Canvas twinkle = sparkleArt(9, rgb(0xffffff, 230), pal::white);
  front.draw(twinkle, 70, 14);
  // Only the glass's outer edge is inked; the gleams stay soft.
  fill(front, cut(circle(m, m, r + 1), circle(m, m, r)), pal::ink);
  sheet.save("Machine/dome", front);

  // The cap that crowns the dome, with a heart on top.
  Canvas cap(52, 28);
  fillShaded(cap, meet(ellipse(26, 26, 23, 17), [](float, float y) { return y < 24.f; }), pal::pink, 2);
  fillShaded(cap, roundRect(3, 19, 46, 6, 3), pal::rose, 1);
  for (int i = 0; i < 7; ++i) cap.set(8 + i * 6, 21, pal::lemon.hi);
  Canvas knob(52, 28);
  fillShaded(knob, heart(26, 7, 10), pal::red, 1);
  outline(knob, pal::ink);
  cap.draw(knob, 0, 0);
  fill(cap, ellipse(17, 14, 3, 2), rgb(0xffffff, 200));
  outline(cap, pal::ink);
  sheet.save("Machine/cap", cap);
}

void drawBody(Sheet& sheet, Fonts& fonts) {
  Canvas c(120, 72);
  // The foot band and two little feet.
  fillShaded(c, roundRect(14, 64, 16, 7, 2), pal::plum, 1);
  fillShaded(c, roundRect(90, 64, 16, 7, 2), pal::plum, 1);
  fillShaded(c, roundRect(6, 58, 108, 9, 4), pal::rose, 1);
  // Main shell.
  fillShaded(c, roundRect(3, 7, 114, 55, 10), pal::pink, 2);
  // Recessed cream front panel.
  fillShaded(c, roundRect(9, 14, 102, 43, 7), {pal::creamShade, pal::cream, pal::white, pal::ink}, 1);
  Canvas edge(120, 72);
  fill(edge, cut(roundRect(8, 13, 104, 45, 8), roundRect(9, 14, 102, 43, 7)), pal::rose.lo);
  c.draw(edge, 0, 0);
  // The collar that holds the dome, with a row of little lights.
  fillShaded(c, roundRect(5, 0, 110, 11, 5), pal::rose, 1);
  const Ramp* lights[] = {&pal::yellow, &pal::mint, &pal::sky, &pal::lilac};
  for (int i = 0; i < 13; ++i) {
    const int x = 11 + i * 8;
    fill(c, circle(static_cast<float>(x) + 0.5f, 5.5f, 1.6f), lights[i % 4]->base);
    c.set(x, 5, lights[i % 4]->hi);
  }
  // A mint sign on the panel for the price, and hearts along the panel foot.
  fillShaded(c, roundRect(13, 17, 56, 12, 4), pal::mint, 1);
  Canvas sign(120, 72);
  fill(sign, cut(roundRect(12, 16, 58, 14, 5), roundRect(13, 17, 56, 12, 4)), pal::mint.lo);
  c.draw(sign, 0, 0);
  // Two little capsules stuck on the panel beside the outlet.
  c.draw(capsuleArt(9, pal::red), 15, 43);
  c.draw(capsuleArt(9, pal::blue), 23, 46);
  for (int i = 0; i < 3; ++i) {
    Canvas h(120, 72);
    fill(h, heart(16.f + static_cast<float>(i) * 6.f, 36.f, 4.6f), pal::pink.base);
    c.draw(h, 0, 0);
  }
  outline(c, pal::ink);

  Canvas big = c.scaled(kPx);
  const Canvas price = lettering(fonts, "1回 2コイン", 10, pal::white, rgb(0xe6fff5), pal::mint.lo, 1, Face::Black, false);
  stampCentred(big, price, kUiPx, 41 * kPx, 23 * kPx);
  sheet.saveFinal("Machine/body", big);

  Canvas shadow(130, 16);
  fill(shadow, ellipse(65, 8, 62, 6), rgb(0x4a3656, 60));
  fill(shadow, ellipse(65, 8, 50, 4), rgb(0x4a3656, 50));
  sheet.save("Machine/shadow", shadow);
}

void drawControls(Sheet& sheet) {
  // Coin slot plate: the lever coin slides down behind it and vanishes into the slot.
  Canvas slot(20, 22);
  fillShaded(slot, roundRect(1, 1, 18, 20, 6), pal::silver, 1);
  fill(slot, roundRect(8, 4, 4, 11, 2), pal::ink);
  fill(slot, roundRect(9, 5, 1, 9, 0), pal::inkSoft);
  fill(slot, polygon({{7, 16}, {13, 16}, {10, 19.5f}}), pal::yellow.lo);
  outline(slot, pal::ink);
  sheet.save("Machine/coinslot", slot);

  // Lever base, lever and shadow share one square so they turn about the same centre.
  const int n = 32;
  const float m = 16.f;
  Canvas base(n, n);
  fillShaded(base, circle(m, m, 14.5f), pal::rose, 1);
  fillShaded(base, circle(m, m, 11.5f), {pal::creamShade, pal::cream, pal::white, pal::ink}, 1);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.f;
    fill(base, circle(m + 13.f * std::cos(a), m + 13.f * std::sin(a), 0.9f), i % 2 ? pal::pink.hi : pal::lemon.hi);
  }
  outline(base, pal::ink);
  sheet.save("Machine/lever_base", base);

  Canvas lever(n, n);
  fillShaded(lever, stroke(6, m, 26, m, 4.2f), pal::yellow, 1);
  fillShaded(lever, circle(m, m, 4.5f), pal::red, 1);
  fill(lever, heart(m, m + 0.3f, 5.f), pal::white);
  lever.set(7, 14, pal::white);
  lever.set(8, 13, pal::white);
  outline(lever, pal::ink);
  sheet.save("Machine/lever", lever);

  Canvas shade(n, n);
  fill(shade, stroke(6, m, 26, m, 6.f), rgb(0x4a3656, 60));
  fill(shade, circle(m, m, 7.f), rgb(0x4a3656, 40));
  sheet.save("Machine/lever_shadow", shade);

  sheet.save("Machine/lever_coin", coinArt(12, pal::lemon, ""));
}

void drawOutlet(Sheet& sheet) {
  const int w = 44, h = 32;
  Canvas back(w, h);
  fillShaded(back, roundRect(1, 1, 42, 30, 9), pal::rose, 1);
  Canvas hole(w, h);
  fill(hole, roundRect(5, 5, 34, 24, 7), rgb(0x4b3660));
  for (int y = 5; y < 29; ++y)
    for (int x = 5; x < 39; ++x)
      if (hole.at(x, y).a && dither(static_cast<float>(y - 5) / 24.f, x, y)) hole.set(x, y, rgb(0x5c4774));
  // The clear flap, swung up inside the opening.
  fill(hole, roundRect(8, 6, 28, 4, 2), rgb(0xd8f0ff, 120));
  fill(hole, roundRect(9, 6, 10, 1, 0), rgb(0xffffff, 160));
  back.draw(hole, 0, 0);
  outline(back, pal::ink);
  sheet.save("Machine/outlet", back);

  // The sill in front of the capsule.
  Canvas front(w, h);
  fillShaded(front, roundRect(3, 25, 38, 6, 3), pal::rose, 1);
  fill(front, roundRect(6, 25, 32, 1, 0), pal::pink.hi);
  outline(front, pal::ink);
  sheet.save("Machine/outlet_front", front);
}

void drawTray(Sheet& sheet, Fonts& fonts) {
  const int w = 120, h = 110;
  Canvas back(w, h);
  // Side walls and the rim seen from the front, the inner back wall, the floor.
  fillShaded(back, roundRect(0, 6, 120, 98, 8), pal::wood, 2);
  fill(back, roundRect(7, 12, 106, 86, 4), rgb(0xfbe3c4));
  for (int y = 12; y < 98; ++y)
    for (int x = 7; x < 113; ++x) {
      if (!back.at(x, y).a) continue;
      const bool stripe = ((x + y / 2) / 6) % 2 == 0;
      if (stripe) back.set(x, y, rgb(0xf6d8b4));
      if (y < 16) back.set(x, y, rgb(0xdfb58a));
      if (y > 88) back.set(x, y, dither(static_cast<float>(y - 88) / 10.f, x, y) ? rgb(0xd9a676) : rgb(0xe8c096));
    }
  fillShaded(back, roundRect(0, 0, 120, 10, 4), pal::wood, 1);
  for (int x = 6; x < 114; x += 12) back.set(x, 3, pal::wood.hi);
  outline(back, pal::ink);
  Canvas bigBack = back.scaled(kPx);
  const Canvas sign = lettering(fonts, "コインおきば", 12, pal::white, pal::lemon.hi, pal::wood.lo, 1, Face::Black, true);
  // Halfway down the back wall: seen whole from the tray, and below the machine view's edge rather than cut by it.
  stampCentred(bigBack, sign, kUiPx, w * kPx / 2, 50 * kPx);
  sheet.saveFinal("Tray/tray_back", bigBack);

  Canvas front(w, h);
  fillShaded(front, roundRect(1, 96, 118, 13, 4), pal::wood, 2);
  for (int x = 5; x < 115; x += 10) front.set(x, 99, pal::wood.hi);
  // A coin carved into the middle of the panel, in the panel's own wood: painted gold it would read as a
  // real coin lying in front of the tray.
  const Canvas mark = coinArt(10, pal::wood, "");
  front.draw(silhouette(mark, pal::wood.lo), 56, 99);
  front.draw(mark, 55, 98);
  outline(front, pal::ink);
  sheet.save("Tray/tray_front", front);
}

}  // namespace

void drawMachine(Sheet& sheet, Fonts& fonts) {
  drawDome(sheet);
  drawBody(sheet, fonts);
  drawControls(sheet);
  drawOutlet(sheet);
  drawTray(sheet, fonts);
}

}  // namespace art
