/*
 * Paints a laid-out page onto one canvas. drawPage puts down the paper, a title band if the page
 * has one, the panels and the page number. drawPanel builds each panel on its own canvas, where
 * the order of calls is the depth: background, rear marks, actors, front marks, sounds, balloons,
 * border. Layout boxes are in page coordinates, so the panel helpers subtract the panel's corner,
 * ox and oy. The layout only points to its page, panels, actors and lines, so the script must
 * outlive the drawing.
 */
#include "page.h"

#include <algorithm>
#include <cmath>

#include "backgrounds.h"
#include "parts.h"

namespace comic {

namespace {

using art::Canvas;
using art::Rgba;
using art::rgb;
namespace pal = art::pal;

constexpr Rgba kPaper = rgb(0xfffaf2);
constexpr Rgba kInk = pal::ink;
// FontMeasure::advance and drawBalloon share this face. If they differed, lines would be broken to
// widths that the drawn glyphs do not have.
constexpr art::Face kTextFace = art::Face::Bold;

float fl(int v) { return static_cast<float>(v); }

// The balloon's shape in panel coordinates, without its tail.
art::Shape balloonShape(const Balloon& b, int ox, int oy) {
  const float x = fl(b.box.x - ox), y = fl(b.box.y - oy), w = fl(b.box.w), h = fl(b.box.h);
  switch (b.kind) {
    case Kind::Caption: return art::roundRect(x, y, w, h, 0);
    case Kind::Think: {
      // The radius is half the body's shorter side, so the ends are fully round: an 80 by 40
      // balloon gets a 74 by 34 body with radius 17.
      art::Shape s = art::roundRect(x + 3, y + 3, w - 6, h - 6, std::min(h, w) / 2 - 3);
      for (float px = x + 8; px < x + w - 6; px += 10) {
        s = art::unite(s, art::circle(px, y + 5, 5));
        s = art::unite(s, art::circle(px + 4, y + h - 5, 5));
      }
      for (float py = y + 8; py < y + h - 6; py += 9) {
        s = art::unite(s, art::circle(x + 5, py, 5));
        s = art::unite(s, art::circle(x + w - 5, py, 5));
      }
      return s;
    }
    case Kind::Shout: {
      std::vector<art::P> pts;
      const float cx = x + w / 2, cy = y + h / 2;
      const int spikes = 18;
      // Points 10 degrees apart alternate between full radius and 0.78 of it. The side spikes pass
      // the box: at width 100 the first point lies 52 from the centre.
      for (int k = 0; k < spikes * 2; ++k) {
        const float a = fl(k) * 3.14159f / fl(spikes);
        const float r = k % 2 ? 0.78f : 1.0f;
        pts.push_back({cx + std::cos(a) * w / 2 * r * 1.04f, cy + std::sin(a) * h / 2 * r * 1.1f});
      }
      return art::unite(art::polygon(pts), art::roundRect(x + 6, y + 5, w - 12, h - 10, 6));
    }
    default: return art::roundRect(x, y, w, h, std::min(12.f, h / 2));
  }
}

void drawBalloon(Canvas& c, const Balloon& b, int ox, int oy, art::Fonts& fonts) {
  // Body and tail are filled on an empty layer and then outlined together, so that no ink line
  // runs between them.
  Canvas layer(c.width(), c.height());
  const Rgba face = b.kind == Kind::Caption ? rgb(0xfff1c6) : pal::white;
  art::fill(layer, balloonShape(b, ox, oy), face);
  if (b.tail) {
    const float tx = fl(b.tailX - ox), ty = fl(b.tailY - oy);
    const float bottom = fl(b.box.bottom() - oy);
    // The tail leaves the balloon at least 14 pixels in from either side, clear of the rounded
    // corners. The clamp needs a box at least 28 wide.
    const float base = std::clamp(tx, fl(b.box.x - ox) + 14, fl(b.box.right() - ox) - 14);
    if (b.kind == Kind::Think) {
      for (int k = 0; k < 3; ++k) {
        const float t = (fl(k) + 1) / 4;
        art::fill(layer, art::circle(base + (tx - base) * t, bottom + (ty - bottom) * t, 3.5f - fl(k)), face);
      }
    } else {
      // Off the panel (a voice from outside) the tail leaves from the side of the balloon.
      const bool sideways = ty < bottom + 5;
      if (sideways) {
        const float sy = fl(b.box.y - oy) + fl(b.box.h) / 2;
        // tx is below base only when the target lies left of the clamped range. Starting 4 pixels
        // inside the edge makes the tail overlap the body.
        const float sx = tx < base ? fl(b.box.x - ox) + 4 : fl(b.box.right() - ox) - 4;
        art::fill(layer, art::polygon({{sx, sy - 4}, {sx, sy + 4}, {tx < base ? sx - 12 : sx + 12, sy + 7}}), face);
      } else {
        // The tail ends at most 16 pixels below the balloon. It leans half the remaining offset,
        // up to 8: a target 10 left of base gives -5, one 30 left gives -8.
        const float tip = std::min(ty, bottom + 16);
        const float lean = std::clamp((tx - base) * 0.5f, -8.f, 8.f);
        art::fill(layer, art::polygon({{base - 5, bottom - 2}, {base + 5, bottom - 2}, {base + lean, tip}}), face);
      }
    }
  }
  art::outline(layer, kInk);
  if (b.kind == Kind::Caption) c.draw(art::silhouette(layer, rgb(0x4a3656, 60)), 2, 2);
  c.draw(layer, 0, 0);
  const int fontH = fonts.height(b.size, kTextFace);
  for (const TextLine& l : b.lines) {
    const Canvas glyphs = fonts.render(l.text, b.size, kInk, kTextFace, false);
    c.draw(glyphs, l.box.x - ox, l.box.y - oy + (l.box.h - fontH) / 2);
  }
}

void drawSfx(Canvas& c, const PlacedSfx& s, int ox, int oy, art::Fonts& fonts, std::uint64_t seed) {
  // Warm letters: they stand out on the blue skies and the night alike.
  static const Rgba tops[] = {pal::lemon.hi, pal::pink.hi, pal::orange.hi, pal::lemon.hi};
  static const Rgba bottoms[] = {pal::orange.base, pal::rose.base, pal::red.base, pal::rose.base};
  // One index picks both colours, so the pairs stay matched. drawPanel adds the sound's position
  // to the seed: the second sound in the panel with index 1 gets k = 2.
  const std::size_t k = seed % 4;
  const Canvas letters = art::lettering(fonts, s.line->text, s.size, tops[k], bottoms[k], kInk, 2, art::Face::Black, true);
  const Canvas room = art::padded(letters, 6);
  c.draw(art::rotated(room, s.turn), s.box.x - ox + 2, s.box.y - oy + 2);
}

void drawPanel(Canvas& page, const PanelLayout& pl, const Cast& cast, art::Fonts& fonts, int pageNo, int index) {
  const Box& b = pl.box;
  Canvas c(b.w, b.h);
  const auto seed = static_cast<std::uint64_t>(pageNo * 16 + index);
  // The scene is drawn at half size and enlarged by two. Rounding up keeps an odd panel covered: a
  // width of 151 needs 76 columns, since 75 would reach only 150.
  Canvas bg((b.w + 1) / 2, (b.h + 1) / 2);
  drawBackground(bg, pl.panel->background, (pl.ground - b.y) / 2, seed * 7919u + 13u);
  // "half" shares this list but is the mark that Panel::half looks for, not weather.
  for (const std::string& m : pl.panel->sceneMods)
    if (m != "half") drawWeather(bg, m, seed * 31u + 7u);
  art::stamp(c, bg, kSaveFactor, 0, 0);

  for (const PlacedActor& a : pl.actors) cast.marks(c, a, -b.x, -b.y, fonts, true);
  // The crowd stands at the back, whatever its place in the cast list.
  for (const bool crowdPass : {true, false})
    for (const PlacedActor& a : pl.actors) {
      if (a.actor->crowd != crowdPass) continue;
      const Canvas pic = cast.picture(*a.actor, seed);
      const int w = pic.width() * a.scale, h = pic.height() * a.scale;
      // Someone lying down lies on the ground, not at the height of the standing picture's middle.
      const int lying = a.actor->has("fall") ? 4 * a.scale : 0;
      // The picture's bottom edge lands two art pixels below footY, or six for a fallen actor: 4
      // or 12 page pixels at scale 2.
      art::stamp(c, pic, a.scale, a.cx - b.x - w / 2, a.footY - b.y - h + 2 * a.scale + lying);
    }
  for (const PlacedActor& a : pl.actors) cast.marks(c, a, -b.x, -b.y, fonts, false);
  int k = 0;
  for (const PlacedSfx& s : pl.sfx) drawSfx(c, s, b.x, b.y, fonts, seed + static_cast<std::uint64_t>(k++));
  for (const Balloon& bl : pl.balloons) drawBalloon(c, bl, b.x, b.y, fonts);

  // The border: a plum frame two pixels wide.
  c.fillRect(0, 0, b.w, 2, kInk);
  c.fillRect(0, b.h - 2, b.w, 2, kInk);
  c.fillRect(0, 0, 2, b.h, kInk);
  c.fillRect(b.w - 2, 0, 2, b.h, kInk);
  page.draw(c, b.x, b.y);
}

void drawTitle(Canvas& page, const PageLayout& L, art::Fonts& fonts) {
  const Box& t = L.title;
  Canvas band(t.w, t.h);
  art::fillShaded(band, art::roundRect(1, 3, fl(t.w - 2), fl(t.h - 6), 8), pal::pink, 2);
  art::fill(band, art::roundRect(5, 7, fl(t.w - 10), fl(t.h - 14), 5), rgb(0xfff6fa));
  art::outline(band, kInk);
  page.draw(band, t.x, t.y);
  const std::string no = "第" + std::to_string(L.page->chapter) + "話";
  const Canvas label = art::lettering(fonts, no, 11, pal::white, pal::pink.hi, pal::rose.lo, 1, art::Face::Black, false);
  const Canvas title = art::lettering(fonts, L.page->chapterTitle, 15, pal::lilac.lo, pal::plum.base, pal::white, 1,
                                      art::Face::Black, false);
  const Canvas chip = art::padded(art::buttonArt(label.width() + 10, label.height() + 6, pal::rose), 0);
  const int chipX = t.x + 12, mid = t.y + t.h / 2;
  page.draw(chip, chipX, mid - chip.height() / 2);
  page.draw(label, chipX + (chip.width() - label.width()) / 2, mid - chip.height() / 2 + 2);
  const int left = chipX + chip.width() + 8;
  // The title is centred in what is left between the chip and a 10 pixel margin on the right, not
  // in the whole band.
  page.draw(title, left + (t.right() - 10 - left - title.width()) / 2, mid - title.height() / 2);
  page.draw(art::sparkleArt(7, rgb(0xfff3a0), pal::white), t.right() - 16, t.y + 6);
}

}  // namespace

float FontMeasure::advance(char32_t c, int size) const { return fonts_.advance(c, size, kTextFace); }

Canvas drawPage(const PageLayout& L, const Cast& cast, art::Fonts& fonts) {
  Canvas page(L.width, L.height, kPaper);
  if (L.title.h > 0) drawTitle(page, L, fonts);
  for (std::size_t i = 0; i < L.panels.size(); ++i) drawPanel(page, L.panels[i], cast, fonts, L.page->no, static_cast<int>(i));
  const std::string num = "- " + std::to_string(L.page->no) + " -";
  const Canvas n = fonts.render(num, 10, pal::inkSoft, art::Face::Bold);
  page.draw(n, (L.width - n.width()) / 2, L.number.y + (L.number.h - n.height()) / 2);
  return page;
}

}  // namespace comic
