// Windows and panels: restock window, completion panel, message window, present ceremony (rays, box
// closed and open) and the surprise bonus panel.

#include "parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A title plate that sits on a panel's top edge.
Canvas titlePlate(int w, const Ramp& colour) {
  Canvas c = buttonArt(w, 18, colour, 6);
  return c;
}

void restockWindow(Sheet& sheet, Fonts& fonts) {
  // Narrow enough to stand between the icon ads at the screen's sides; the window rectangle (300 x 250,
  // 75 x 62 here) fills its middle, 33 to 95 from the top, and the sleepy machine, the time left and the
  // clock stand in a row below it.
  const int w = 110, h = 137;
  Canvas c(w, h);
  c.draw(panelArt(w, h - 6, pal::creamR, pal::lilac, 10, 4, true), 0, 6);
  c.draw(titlePlate(88, pal::purple), 11, 0);
  // A sleepy little machine waiting for its capsules, beside a clock.
  Canvas m = iconArt(Icon::Machine, 30);
  c.draw(withShadow(m, 1, rgb(0x4a3656, 50)), 6, 99);
  c.draw(iconArt(Icon::Clock, 22), 83, 104);
  // The slot where the game writes the time left.
  Canvas slot(w, h);
  fillShaded(slot, roundRect(39, 108, 43, 16, 6), {pal::creamShade, pal::white, pal::white, pal::ink}, 1);
  outline(slot, pal::lilac.lo);
  c.draw(slot, 0, 0);
  Canvas big = c.scaled(kPx);
  const Canvas title = lettering(fonts, "カプセルほじゅう中", 12, pal::white, pal::lilac.hi, pal::purple.lo, 1, Face::Black, false);
  stampCentred(big, title, kUiPx, w * kPx / 2, 8 * kPx + 2);
  const Canvas zz = lettering(fonts, "zZ", 10, pal::white, pal::sky.hi, pal::sky.lo, 1, Face::Black, false);
  stampCentred(big, zz, kUiPx, 36 * kPx, 100 * kPx);
  const Canvas note = lettering(fonts, "すこし まってね", 10, pal::inkSoft, pal::inkSoft, pal::white, 1, Face::Bold, false);
  stampCentred(big, note, kUiPx, w * kPx / 2, 25 * kPx);
  sheet.saveFinal("UI/restock_window", big);
}

void confetti(Canvas& c, std::uint64_t seed, int count, int y0, int y1) {
  Rng rng(seed);
  const Rgba cols[] = {pal::pink.base, pal::lemon.base, pal::mint.base, pal::sky.base, pal::lilac.base, pal::orange.base};
  for (int i = 0; i < count; ++i) {
    const int x = rng.between(4, c.width() - 6), y = rng.between(y0, y1);
    const Rgba col = cols[rng.between(0, 5)];
    c.set(x, y, col);
    c.set(x + 1, y, col);
    if (rng.between(0, 1)) c.set(x, y + 1, col);
  }
}

void completionPanel(Sheet& sheet, Fonts& fonts) {
  const int w = 140, h = 110;
  Canvas c(w, h);
  c.draw(panelArt(w, h - 10, pal::creamR, pal::yellow, 10, 4, true), 0, 10);
  confetti(c, 41, 60, 18, 100);
  Canvas crown = iconArt(Icon::Crown, 26);
  c.draw(withShadow(crown, 1, rgb(0x4a3656, 60)), (w - 26) / 2, 0);
  for (int k = 0; k < 3; ++k) {
    Canvas s(w, h);
    const float x = 44.f + static_cast<float>(k) * 26.f, y = k == 1 ? 78.f : 82.f;
    fillShaded(s, star(x, y, k == 1 ? 9.f : 7.f, k == 1 ? 4.f : 3.2f, 5), pal::yellow, 1);
    outline(s, pal::ink);
    c.draw(s, 0, 0);
  }
  Canvas big = c.scaled(kPx);
  const Canvas title = lettering(fonts, "コンプリート!", 22, pal::white, pal::lemon.hi, pal::orange.lo, 2, Face::Black, true);
  stampCentred(big, title, kUiPx, w * kPx / 2, 42 * kPx);
  const Canvas sub = lettering(fonts, "ぜんぶ あつめたね! おめでとう!", 11, pal::rose.base, pal::rose.base, pal::white, 1, Face::Black, false);
  stampCentred(big, sub, kUiPx, w * kPx / 2, 60 * kPx);
  sheet.saveFinal("UI/complete_panel", big);
}

void messageWindow(Sheet& sheet) {
  sheet.save("UI/mes_window", panelArt(130, 60, pal::creamR, pal::sky, 8, 4, true));
  sheet.save("UI/notice_window", panelArt(130, 96, pal::creamR, pal::pink, 8, 4, true));
}

Canvas presentBox(bool open) {
  const int n = 50;
  Canvas c(n, n);
  const Ramp box = pal::pink, lid = pal::rose, band = pal::yellow;
  fillShaded(c, roundRect(9, 22, 32, 26, 2), box, 1);
  fill(c, roundRect(22, 22, 6, 26, 0), band.base);
  fill(c, roundRect(22, 22, 2, 26, 0), band.hi);
  for (int y = 26; y < 46; y += 5)
    for (int x = 12; x < 38; x += 6)
      if (x < 20 || x > 29) c.set(x + (y / 5) % 2 * 3, y, pal::pink.hi);
  Canvas top(n, n);
  const float lift = open ? -10.f : 0.f, tilt = open ? 4.f : 0.f;
  fillShaded(top, polygon({{6, 14 + lift + tilt}, {44, 14 + lift - tilt}, {44, 22 + lift - tilt}, {6, 22 + lift + tilt}}), lid, 1);
  fill(top, polygon({{22, 14 + lift + 1}, {28, 14 + lift - 1}, {28, 22 + lift - 1}, {22, 22 + lift + 1}}), band.base);
  Canvas bow(n, n);
  fillShaded(bow, unite(ellipse(19, 10 + lift, 6, 4), ellipse(31, 10 + lift, 6, 4)), band, 1);
  fillShaded(bow, circle(25, 12 + lift, 2.5f), band, 1);
  outline(bow, pal::ink);
  top.draw(bow, 0, 0);
  outline(top, pal::ink);
  if (open) {
    // Light spilling out of the open box.
    Canvas glow(n, n);
    fill(glow, polygon({{10, 22}, {40, 22}, {48, 2}, {2, 2}}), rgb(0xfff6b0, 150));
    fill(glow, polygon({{16, 22}, {34, 22}, {38, 4}, {12, 4}}), rgb(0xffffff, 140));
    outline(c, pal::ink);
    Canvas under = glow;
    under.draw(c, 0, 0);
    c = under;
  } else {
    outline(c, pal::ink);
  }
  c.draw(top, 0, 0);
  return c;
}

void presentCeremony(Sheet& sheet) {
  sheet.save("UI/present_box", presentBox(false));
  sheet.save("UI/present_box_open", presentBox(true));
  const int n = 120;
  Canvas rays(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 60, dy = static_cast<float>(y) + 0.5f - 60;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 59) continue;
      const bool ray = std::fmod(std::atan2(dy, dx) + kPi, kPi / 7.f) < kPi / 14.f;
      if (!ray) continue;
      const float t = 1.f - d / 59.f;
      if (dither(t * 1.4f, x, y)) rays.set(x, y, rgb(0xfff3b0, 200));
    }
  sheet.save("UI/bonus_rays", rays);
}

void surprisePanel(Sheet& sheet, Fonts& fonts) {
  const int w = 140, h = 50;
  Canvas c = panelArt(w, h, pal::creamR, pal::orange, 8, 4, false);
  confetti(c, 77, 30, 7, 42);
  Canvas gift = iconArt(Icon::Gift, 30);
  c.draw(withShadow(gift, 1, rgb(0x4a3656, 60)), 8, 9);
  Canvas big = c.scaled(kPx);
  const Canvas t = lettering(fonts, "ボーナス!", 18, pal::white, pal::lemon.hi, pal::orange.lo, 2, Face::Black, true);
  stampCentred(big, t, kUiPx, 84 * kPx, 18 * kPx);
  const Canvas s = lettering(fonts, "タッチで コインを もらおう", 10, pal::rose.base, pal::rose.base, pal::white, 1, Face::Black, false);
  stampCentred(big, s, kUiPx, 84 * kPx, 36 * kPx);
  sheet.saveFinal("UI/bonus_panel2", big);
}

}  // namespace

// The story comics' panel: a night sky behind the page, the frame a missing page shows, the small
// numbered page buttons of the book's reading mode, and a solid sheet for the black curtain.
void comicPanel(Sheet& sheet) {
  Canvas back(160, 284);
  verticalGradient(back, {{0.f, rgb(0x1f1a45)}, {0.5f, rgb(0x2c2560)}, {1.f, rgb(0x45377a)}}, 0, 284);
  Rng rng(1402);
  for (int i = 0; i < 70; ++i) {
    const int x = rng.between(1, 158), y = rng.between(1, 282);
    back.set(x, y, i % 5 ? rgb(0x8d86c8) : rgb(0xfff3c0));
  }
  sheet.save("UI/comic_back", back);

  sheet.save("UI/comic_placeholder", panelArt(140, 200, pal::creamR, pal::lilac, 8, 3, true));

  Canvas page(22, 22);
  page.draw(buttonArt(22, 22, pal::creamR, 6), 0, 0);
  sheet.save("UI/comic_page_button", page);

  Canvas solid(4, 4);
  fill(solid, roundRect(0, 0, 4, 4, 0), pal::white);
  sheet.save("UI/solid", solid);

  // The soft edge at the bottom of a page that goes on below the view: clear above, the night below.
  Canvas fade(4, 48);
  verticalGradient(fade, {{0.f, rgb(0x1c1735, 0)}, {0.6f, rgb(0x1c1735, 150)}, {1.f, rgb(0x1c1735, 235)}}, 0, 48);
  sheet.save("UI/comic_fade", fade, 1);
}

// A tall window with its title on a plate across the top edge: the settings and the odds screens.
void titledWindow(Sheet& sheet, Fonts& fonts, const std::string& name, const std::string& title, int w, int h, const Ramp& frame) {
  Canvas c(w, h);
  c.draw(panelArt(w, h - 6, pal::creamR, frame, 10, 4, true), 0, 6);
  c.draw(titlePlate(96, frame), (w - 96) / 2, 0);
  Canvas big = c.scaled(kPx);
  // Outlined in the house ink: white on a pastel plate would not read.
  const Canvas t = lettering(fonts, title, 12, pal::white, frame.hi, pal::ink, 1, Face::Black, false);
  stampCentred(big, t, kUiPx, w * kPx / 2, 8 * kPx + 2);
  sheet.saveFinal(name, big);
}

// A dim veil for the screens that come up over the game; it is stretched to the screen.
void veil(Sheet& sheet) {
  Canvas c(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) c.set(x, y, rgb(0x2a1f36, 150));
  sheet.save("UI/veil", c, 1);
}

// A dark rounded bar for short messages over the game (the notice, the tilt setting's state).
void noticeBack(Sheet& sheet) {
  const int w = 130, h = 24;
  Canvas c(w, h);
  fill(c, roundRect(1, 1, w - 2, h - 2, 8), rgb(0x2a1f36, 210));
  fill(c, cut(roundRect(1, 1, w - 2, h - 2, 8), roundRect(2, 2, w - 4, h - 4, 7)), rgb(0xffffff, 110));
  sheet.save("UI/notice_back", c);
}

void drawPanels(Sheet& sheet, Fonts& fonts) {
  noticeBack(sheet);
  titledWindow(sheet, fonts, "UI/settings_panel", "せってい", 140, 200, pal::mint);
  titledWindow(sheet, fonts, "UI/odds_panel", "かくりつ", 140, 210, pal::sky);
  titledWindow(sheet, fonts, "UI/transfer_panel", "ひきつぎ", 140, 210, pal::lilac);
  veil(sheet);
  comicPanel(sheet);
  restockWindow(sheet, fonts);
  completionPanel(sheet, fonts);
  messageWindow(sheet);
  presentCeremony(sheet);
  surprisePanel(sheet, fonts);
}

}  // namespace art
