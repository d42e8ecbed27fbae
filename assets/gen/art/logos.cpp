// The publisher logo "Quarnelo" and the title logo "ミルネアガチャ", both on transparent ground with a
// white and an ink outline so they read on the white front panel and on the black curtain alike.

#include "parts.h"

#include <string>
#include <vector>

namespace art {

namespace {

// One glyph of a logo: filled in two tones, then a white rim and an ink rim.
Canvas logoGlyph(Fonts& fonts, const std::string& ch, int size, const Ramp& colour) {
  Canvas g = lettering(fonts, ch, size, colour.hi, colour.base, colour.lo, 1, Face::Black, false);
  outline8(g, pal::white);
  outline(g, pal::ink);
  return g;
}

// Glyphs set side by side with `gap` pixels between them, each lifted by its entry of `lift`.
Canvas logoLine(const std::vector<Canvas>& glyphs, int gap, const std::vector<int>& lift) {
  int w = 0, h = 0, top = 0, bottom = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    w += glyphs[i].width() + (i ? gap : 0);
    h = std::max(h, glyphs[i].height());
    top = std::max(top, lift.empty() ? 0 : lift[i % lift.size()]);
    bottom = std::max(bottom, lift.empty() ? 0 : -lift[i % lift.size()]);
  }
  Canvas c(w, h + top + bottom + 1);
  int x = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const int l = lift.empty() ? 0 : lift[i % lift.size()];
    const int y = top - l + (h - glyphs[i].height());
    c.draw(silhouette(glyphs[i], rgb(0x4a3656, 90)), x, y + 1);
    c.draw(glyphs[i], x, y);
    x += glyphs[i].width() + gap;
  }
  return c;
}

void publisher(Sheet& sheet, Fonts& fonts) {
  const int w = 120, h = 40;
  Canvas c(w, h);
  std::vector<Canvas> glyphs;
  for (const char* ch : {"Q", "u", "a", "r", "n", "e", "l", "o"}) glyphs.push_back(logoGlyph(fonts, ch, 20, pal::purple));
  const Canvas line = logoLine(glyphs, -1, {});
  c.draw(line, (w - line.width()) / 2, (h - line.height()) / 2 + 2);
  // A small gem twinkling over the end of the word.
  Canvas gem(w, h);
  const float gx = static_cast<float>((w + line.width()) / 2 + 2);
  fillShaded(gem, polygon({{gx - 4, 8}, {gx, 4}, {gx + 4, 8}, {gx, 14}}), pal::sky, 1);
  outline(gem, pal::ink);
  c.draw(gem, 0, 0);
  c.draw(sparkleArt(7, rgb(0xfff3a0), pal::white), (w - line.width()) / 2 - 2, 2);
  sheet.save("Logo/quarnelo", c);
}

void title(Sheet& sheet, Fonts& fonts) {
  const int w = 140, h = 72;
  Canvas c(w, h);
  // Capsules tumbling behind the letters.
  const Ramp* caps[] = {&pal::red, &pal::yellow, &pal::blue, &pal::green, &pal::purple, &pal::orange};
  const int cx[] = {6, 118, 2, 124, 60, 96}, cy[] = {4, 2, 40, 44, 56, 56};
  for (int i = 0; i < 6; ++i) c.draw(capsuleArt(i < 4 ? 16 : 12, *caps[i]), cx[i], cy[i]);

  std::vector<Canvas> top;
  const Ramp* colours[] = {&pal::pink, &pal::orange, &pal::mint, &pal::sky};
  int k = 0;
  for (const char* ch : {"ミ", "ル", "ネ", "ア"}) top.push_back(logoGlyph(fonts, ch, 26, *colours[k++]));
  const Canvas line1 = logoLine(top, 0, {1, -1, 1, -1});
  c.draw(line1, (w - line1.width()) / 2, 4);

  std::vector<Canvas> bottom;
  for (const char* ch : {"ガ", "チ", "ャ"}) bottom.push_back(logoGlyph(fonts, ch, 18, pal::yellow));
  const Canvas line2 = logoLine(bottom, 1, {0, 1, 0});
  // A ribbon under the second line.
  Canvas ribbon(w, h);
  const float rw = static_cast<float>(line2.width() + 20), rx = (static_cast<float>(w) - rw) / 2.f;
  fillShaded(ribbon, polygon({{rx - 8, 46}, {rx + 4, 46}, {rx + 4, 64}, {rx - 8, 64}, {rx - 3, 55}}), pal::rose, 1);
  fillShaded(ribbon, polygon({{rx + rw + 8, 46}, {rx + rw - 4, 46}, {rx + rw - 4, 64}, {rx + rw + 8, 64}, {rx + rw + 3, 55}}), pal::rose, 1);
  fillShaded(ribbon, roundRect(rx, 43, rw, 19, 3), pal::pink, 1);
  outline(ribbon, pal::ink);
  c.draw(ribbon, 0, 0);
  c.draw(line2, (w - line2.width()) / 2, 41);
  c.draw(sparkleArt(9, rgb(0xfff3a0), pal::white), 24, 30);
  c.draw(sparkleArt(7, rgb(0xfff3a0), pal::white), 110, 26);
  sheet.save("Logo/title", c);
}

}  // namespace

void drawLogos(Sheet& sheet, Fonts& fonts) {
  publisher(sheet, fonts);
  title(sheet, fonts);
}

}  // namespace art
