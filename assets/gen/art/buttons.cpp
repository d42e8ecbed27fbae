// Buttons and label backings: the four navigation buttons, present, fever (with its cat), duplicate skip,
// share, chapter arrows, close, get, film, the tilt setting's two faces, and the counters' backings.

#include "parts.h"

#include <string>

namespace art {

namespace {

// A round button: a disc with a lip below, an icon in its upper part and room for a caption.
Canvas roundButton(int d, const Ramp& colour, Icon icon, int iconSize, int iconY) {
  Canvas c = buttonArt(d, d, colour, d / 2 - 1);
  Canvas ring(d, d);
  const float m = static_cast<float>(d) / 2.f;
  fill(ring, cut(circle(m, m - 1.5f, m - 3.f), circle(m, m - 1.5f, m - 4.f)), withAlpha(colour.hi, 255));
  c.draw(ring, 0, 0);
  const Canvas i = iconArt(icon, iconSize);
  c.draw(withShadow(i, 1, withAlpha(colour.lo, 255)), (d - i.width()) / 2, iconY);
  return c;
}

// `textPx` screen pixels per font pixel: kUiPx for pixel lettering, 1 for small captions that must stay legible.
Canvas captioned(const Canvas& artPic, Fonts& fonts, const std::string& caption, int size, float cyArt, const Ramp& colour,
                 Face face = Face::Black, int textPx = kUiPx) {
  Canvas big = artPic.scaled(kPx);
  if (!caption.empty()) {
    const Canvas t = lettering(fonts, caption, size, pal::white, pal::white, colour.lo, textPx == 1 ? 2 : 1, face, false);
    stampCentred(big, t, textPx, big.width() / 2, static_cast<int>(cyArt * kPx));
  }
  return big;
}

// A pill button with a line of lettering, optionally an icon on its left.
Canvas pillButton(Fonts& fonts, int w, int h, const Ramp& colour, const std::string& text, int size, Icon icon, bool withIcon) {
  Canvas a = buttonArt(w, h, colour);
  int textCx = w * kPx / 2;
  if (withIcon) {
    const Canvas i = iconArt(icon, h - 8);
    a.draw(i, 4, 2);
    textCx += (h - 6) * kPx / 2;
  }
  Canvas big = a.scaled(kPx);
  const Canvas t = lettering(fonts, text, size, pal::white, pal::white, colour.lo, 1, Face::Black, false);
  stampCentred(big, t, kUiPx, textCx, (h - 4) * kPx / 2 + 2);
  return big;
}

void navigation(Sheet& sheet, Fonts& fonts) {
  struct Nav {
    const char* name;
    const Ramp* colour;
    Icon icon;
    const char* caption;
  };
  const Nav navs[] = {{"UI/btn_book", &pal::pink, Icon::Book, "ずかん"},
                      {"UI/btn_coin", &pal::lemon, Icon::Tray, "コイン"},
                      {"UI/btn_machine", &pal::mint, Icon::Machine, "ガチャ"},
                      {"UI/btn_ufo", &pal::lilac, Icon::Ufo, "もらう"}};
  for (const Nav& n : navs)
    // Drawn at full resolution: at pixel-art size the voicing marks melt into their kana (ずかん read すかん).
    sheet.saveFinal(n.name, captioned(roundButton(28, *n.colour, n.icon, 15, 1), fonts, n.caption, 24, 20.5f, *n.colour, Face::Bold, 1));

  // The present button: a gift on a sunny badge.
  Canvas present = roundButton(32, pal::pink, Icon::Gift, 16, 2);
  sheet.saveFinal("UI/btn_present", captioned(present, fonts, "プレゼント", 8, 23.5f, pal::pink));
}

Canvas feverCat() {
  // A lucky cat raising its paw: the fever offer's mascot.
  const int n = 24;
  Canvas c(n, n);
  const Ramp fur{pal::white, rgb(0xfff8f0), rgb(0xf0ddd0), pal::ink};
  fillShaded(c, ellipse(12, 18, 8, 6), fur, 1);                                    // body
  fillShaded(c, roundRect(17, 4, 5, 10, 2.5f), fur, 1);                            // raised paw
  fill(c, ellipse(19.5f, 5.5f, 1.5f, 1), pal::pink.base);
  Canvas head(n, n);
  fillShaded(head, unite(ellipse(11, 10, 8, 6.5f), unite(polygon({{4, 8}, {5, 1.5f}, {9.5f, 5}}), polygon({{18, 8}, {17, 1.5f}, {12.5f, 5}}))),
             fur, 1);
  fill(head, polygon({{5.5f, 6}, {6, 3}, {8.5f, 5}}), pal::pink.base);
  fill(head, polygon({{16.5f, 6}, {16, 3}, {13.5f, 5}}), pal::pink.base);
  fill(head, ellipse(14, 5, 3, 2), pal::orange.base);  // a calico patch
  head.set(8, 10, pal::ink);
  head.set(8, 11, pal::ink);
  head.set(14, 10, pal::ink);
  head.set(14, 11, pal::ink);
  head.set(10, 13, pal::ink);
  head.set(11, 12, pal::ink);
  head.set(12, 13, pal::ink);
  head.set(6, 12, pal::pink.base);
  head.set(16, 12, pal::pink.base);
  c.draw(head, 0, 0);
  fill(c, roundRect(6, 16, 12, 2, 1), pal::red.base);  // collar
  fillShaded(c, circle(12, 19, 2), pal::yellow, 1);     // bell
  Canvas coin = coinArt(8, pal::lemon, "");
  c.draw(coin, 3, 15);
  outline(c, pal::ink);
  return c;
}

void fever(Sheet& sheet, Fonts& fonts) {
  Canvas a = buttonArt(60, 24, pal::red);
  // Rainbow stripes along the face make the offer stand out.
  const Rgba bands[] = {pal::red.base, pal::orange.base, pal::yellow.base, pal::green.base, pal::blue.base, pal::purple.base};
  for (int y = 4; y < 18; ++y)
    for (int x = 3; x < 57; ++x)
      if (a.at(x, y) == pal::red.base) a.set(x, y, mix(bands[static_cast<std::size_t>(((x + y) / 5) % 6)], pal::white, 0.35f));
  Canvas big = a.scaled(kPx);
  const Canvas t = lettering(fonts, "フィーバー!", 13, pal::white, pal::lemon.hi, pal::red.lo, 2, Face::Black, true);
  stampCentred(big, t, kUiPx, big.width() / 2, 10 * kPx + 2);
  sheet.saveFinal("UI/btn_fever", big);
  sheet.save("UI/fever_nyanko", feverCat());
}

void smallButtons(Sheet& sheet, Fonts& fonts) {
  // The only way on from a duplicate: large, so it is seen at once.
  sheet.saveFinal("UI/btn_skip", pillButton(fonts, 64, 24, pal::sky, "つぎへ ▶", 14, Icon::Arrow, false));
  sheet.saveFinal("UI/btn_get", pillButton(fonts, 50, 20, pal::pink, "うけとる", 11, Icon::Gift, false));
  sheet.saveFinal("UI/btn_film", pillButton(fonts, 66, 20, pal::lilac, "動画でほじゅう", 10, Icon::Film, true));
  sheet.saveFinal("UI/btn_ok", pillButton(fonts, 40, 20, pal::mint, "OK", 12, Icon::Arrow, false));
  // The notification question's answers.
  sheet.saveFinal("UI/btn_yes", pillButton(fonts, 44, 20, pal::mint, "はい", 12, Icon::Arrow, false));
  sheet.saveFinal("UI/btn_no", pillButton(fonts, 44, 20, pal::lilac, "いいえ", 12, Icon::Close, false));
  // The pictures a notification shows beside its text: the restock's capsule and the present's gift.
  sheet.save("Notification/notification_icon_color", roundButton(24, pal::sky, Icon::Capsule, 14, 4));
  sheet.save("Notification/notification_icon_color2", roundButton(24, pal::pink, Icon::Gift, 14, 4));

  sheet.save("UI/btn_share", roundButton(24, pal::sky, Icon::Share, 14, 4));
  Canvas next = roundButton(18, pal::pink, Icon::Arrow, 11, 2);
  sheet.save("UI/chapter_next", next);
  Canvas prev = buttonArt(18, 18, pal::pink, 8);
  const Canvas arrow = mirrored(iconArt(Icon::Arrow, 11));
  prev.draw(withShadow(arrow, 1, withAlpha(pal::pink.lo, 255)), (18 - 11) / 2, 2);
  sheet.save("UI/chapter_prev", prev);
  sheet.save("UI/btn_close", roundButton(18, pal::rose, Icon::Close, 11, 2));

  // The tilt-and-vibration setting: lit when on, greyed when off.
  Canvas on = roundButton(24, pal::mint, Icon::Capsule, 12, 3);
  Canvas wave(24, 24);
  for (int k = 0; k < 2; ++k) {
    wave.set(3 - k, 8, pal::white);
    wave.set(3 - k, 9, pal::white);
    wave.set(20 + k, 8, pal::white);
    wave.set(20 + k, 9, pal::white);
  }
  on.draw(wave, 0, 0);
  sheet.saveFinal("UI/btn_g", captioned(on, fonts, "ON", 8, 18.5f, pal::mint));
  const Canvas off = roundButton(24, pal::silver, Icon::Capsule, 12, 3);
  sheet.saveFinal("UI/btn_g2", captioned(off, fonts, "OFF", 8, 18.5f, pal::silver));
}

// A label backing: a cream pill with an icon in a coloured round on its left; the game writes the number.
Canvas labelBacking(int w, Icon icon, const Ramp& badge) {
  const int h = 16;
  Canvas c(w, h);
  fill(c, roundRect(7, 3, static_cast<float>(w - 8), 12, 6), rgb(0x4a3656, 60));
  fillShaded(c, roundRect(7, 2, static_cast<float>(w - 9), 11, 5.5f), {pal::white, rgb(0xfffaf2), pal::creamShade, pal::ink}, 1);
  Canvas b(w, h);
  fillShaded(b, circle(8, 8, 7), badge, 1);
  const Canvas i = iconArt(icon, 10);
  b.draw(i, 3, 3);
  outline(b, pal::ink);
  outline(c, pal::ink);
  c.draw(b, 0, 0);
  return c;
}

void labels(Sheet& sheet) {
  sheet.save("UI/label_coin", labelBacking(44, Icon::Coin, pal::lemon));
  sheet.save("UI/label_capsule", labelBacking(44, Icon::Capsule, pal::pink));
  sheet.save("UI/label_rate", labelBacking(44, Icon::Book, pal::mint));
  Canvas plain(44, 16);
  fillShaded(plain, roundRect(1, 2, 42, 11, 5.5f), {pal::white, rgb(0xfffaf2), pal::creamShade, pal::ink}, 1);
  outline(plain, pal::ink);
  sheet.save("UI/label_plain", plain);
  // The same pill, wide enough for the longer captions of the transfer window.
  Canvas wide(72, 16);
  fillShaded(wide, roundRect(1, 2, 70, 11, 5.5f), {pal::white, rgb(0xfffaf2), pal::creamShade, pal::ink}, 1);
  outline(wide, pal::ink);
  sheet.save("UI/label_wide", wide);
  // A sunken white box that holds a moving code, shown or typed.
  Canvas box(124, 112);
  fill(box, roundRect(1, 1, 122, 110, 5), pal::ink);
  fill(box, roundRect(2, 2, 120, 108, 4), rgb(0xf1e6da));
  fill(box, roundRect(2, 3, 120, 107, 4), pal::white);
  sheet.save("UI/code_box", box);
  sheet.save("UI/icon_coin", iconArt(Icon::Coin, 12));
  sheet.save("UI/icon_capsule", iconArt(Icon::Capsule, 12));
  sheet.save("UI/icon_key", iconArt(Icon::Key, 14));
  sheet.save("UI/icon_crown", iconArt(Icon::Crown, 14));
  Canvas s(10, 10);
  fillShaded(s, star(5, 5.4f, 4.6f, 2.1f, 5), pal::yellow, 1);
  outline(s, pal::ink);
  sheet.save("UI/rare_star", s);
}

}  // namespace

// The settings screen's controls: minus and plus of a volume, its level pips, and an on/off switch.
void settingsControls(Sheet& sheet, Fonts& fonts) {
  // The signs are drawn as bars: fonts make a minus too thin to read on a button.
  auto sign = [&](const char* name, bool plus, const Ramp& colour) {
    Canvas c = buttonArt(18, 18, colour, 8);
    Canvas bars(18, 18);
    fill(bars, roundRect(4, 7, 10, 3, 1), pal::white);
    if (plus) fill(bars, roundRect(7.5f, 3.5f, 3, 10, 1), pal::white);
    c.draw(withShadow(bars, 1, withAlpha(colour.lo, 255)), 0, 0);
    sheet.save(name, c);
  };
  sign("UI/btn_minus", false, pal::sky);
  sign("UI/btn_plus", true, pal::pink);
  auto pip = [&](const char* name, const Ramp& colour) {
    Canvas c(4, 9);
    fillShaded(c, roundRect(0, 0, 4, 9, 1.5f), colour, 1);
    outline(c, pal::ink);
    sheet.save(name, c);
  };
  pip("UI/vol_on", pal::lemon);
  pip("UI/vol_off", pal::silver);
  auto toggle = [&](const char* name, const char* text, const Ramp& colour, bool on) {
    Canvas a = buttonArt(40, 18, colour);
    Canvas knob(40, 18);
    fillShaded(knob, circle(on ? 31.f : 9.f, 8.f, 6.f), pal::creamR, 1);
    outline(knob, pal::ink);
    a.draw(knob, 0, 0);
    Canvas big = a.scaled(kPx);
    const Canvas t = lettering(fonts, text, 11, pal::white, pal::white, colour.lo, 1, Face::Black, false);
    stampCentred(big, t, kUiPx, (on ? 15 : 25) * kPx, 8 * kPx + 2);
    sheet.saveFinal(name, big);
  };
  toggle("UI/toggle_on", "オン", pal::mint, true);
  toggle("UI/toggle_off", "オフ", pal::silver, false);
}

// The window's icon: the machine on the mint badge of the navigation buttons, without a caption. The
// desktop's menus get it in every usual size ("Icon/app_icon_N", N pixels square): the small ones drawn
// at their own size so the machine still reads, the large ones the 32-pixel art enlarged whole.
void appIcon(Sheet& sheet) {
  const Canvas badge = roundButton(32, pal::mint, Icon::Machine, 24, 3);
  sheet.save("UI/app_icon", badge);
  sheet.save("Icon/app_icon_16", roundButton(16, pal::mint, Icon::Machine, 12, 1), 1);
  const Canvas small = roundButton(24, pal::mint, Icon::Machine, 18, 2);
  sheet.save("Icon/app_icon_24", small, 1);
  sheet.save("Icon/app_icon_48", small, 2);
  for (const int factor : {1, 2, 4, 8, 16}) sheet.save("Icon/app_icon_" + std::to_string(32 * factor), badge, factor);
}

void drawButtons(Sheet& sheet, Fonts& fonts) {
  appIcon(sheet);
  settingsControls(sheet, fonts);
  navigation(sheet, fonts);
  fever(sheet, fonts);
  smallButtons(sheet, fonts);
  labels(sheet);
}

}  // namespace art
