/*
 * Paints one laid-out page from back to front: paper, chapter title, reminder, panels and page
 * number. Boxes arrive in page pixels. Each panel is painted on a canvas of its own, so the panel
 * helpers take its corner as ox, oy and subtract it. The scene alone is made at half that
 * resolution and then enlarged beneath the cast, and its brightness later decides the colours of
 * the sound effects. Nothing is measured afresh here, so text fits just as far as the layout used
 * FontMeasure with these same fonts.
 */
#include "page.h"

#include <algorithm>
#include <cmath>

#include "backgrounds.h"
#include "drawing.h"
#include "props.h"

namespace comic {

namespace {

constexpr Rgba kPaper = rgb(0xfffaf2);
constexpr Rgba kInk = pal::ink;
// Shared by FontMeasure::advance and the balloon and reminder text. If one of them used another
// face, lines would come out wider or narrower than the layout reckoned.
constexpr art::Face kTextFace = art::Face::Bold;

// The balloon's shape in panel coordinates, without its tail.
art::Shape balloonShape(const Balloon& b, int ox, int oy) {
  const float x = fl(b.box.x - ox), y = fl(b.box.y - oy), w = fl(b.box.w), h = fl(b.box.h);
  switch (b.kind) {
    case Kind::Caption: return art::roundRect(x, y, w, h, 0);
    case Kind::Think: {
      // The radius is half the shorter side of the inset body, which gives a pill: a 60 by 30 box
      // has a 54 by 24 body with radius 12.
      art::Shape s = art::roundRect(x + 3, y + 3, w - 6, h - 6, std::min(h, w) / 2 - 3);
      // Circles of radius 5 centred 5 pixels inside the top and bottom edges touch those edges
      // without passing them. The bottom row is shifted by 4 so the bumps do not mirror each
      // other.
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
      // 36 points, 10 degrees apart, alternate between full reach and 0.78 of it. The tips pass
      // the box a little: at 100 pixels wide the outermost stands 52 from the centre, not 50.
      for (int k = 0; k < spikes * 2; ++k) {
        const float a = fl(k) * 3.14159f / fl(spikes);
        const float r = k % 2 ? 0.78f : 1.0f;
        pts.push_back({cx + std::cos(a) * w / 2 * r * 1.04f, cy + std::sin(a) * h / 2 * r * 1.1f});
      }
      // The rounded box fills the notches between the spikes, which would otherwise cut into the
      // corners of the text.
      return art::unite(art::polygon(pts), art::roundRect(x + 6, y + 5, w - 12, h - 10, 6));
    }
    // The radius stops at half the height, so a box 20 pixels high gets 10 and fully round ends.
    default: return art::roundRect(x, y, w, h, std::min(12.f, h / 2));
  }
}

void drawBalloon(Canvas& c, const Balloon& b, int ox, int oy, art::Fonts& fonts) {
  // Balloon and tail are filled on one layer and outlined together afterwards, so no ink line runs
  // between them.
  Canvas layer(c.width(), c.height());
  const Rgba face = b.kind == Kind::Caption ? rgb(0xfff1c6) : pal::white;
  art::fill(layer, balloonShape(b, ox, oy), face);
  if (b.tail) {
    const float tx = fl(b.tailX - ox), ty = fl(b.tailY - oy);
    const float bottom = fl(b.box.bottom() - oy);
    // The tail's root follows the speaker but stays 14 pixels from either end of the box, clear of
    // the rounded corners. The box must be at least 28 wide, or the clamp's bounds would cross.
    const float base = std::clamp(tx, fl(b.box.x - ox) + 14, fl(b.box.right() - ox) - 14);
    if (b.kind == Kind::Think) {
      for (int k = 0; k < 3; ++k) {
        // Three bubbles at a quarter, half and three quarters of the way to the thinker, with
        // radii 3.5, 2.5 and 1.5.
        const float t = (fl(k) + 1) / 4;
        art::fill(layer, art::circle(base + (tx - base) * t, bottom + (ty - bottom) * t, 3.5f - fl(k)), face);
      }
    } else {
      // Off the panel (a voice from outside) the tail leaves from the side of the balloon.
      const bool sideways = ty < bottom + 5;
      if (sideways) {
        const float sy = fl(b.box.y - oy) + fl(b.box.h) / 2;
        // The root lies 4 pixels inside the edge so that the tail joins the balloon; its point, 12
        // further on, ends 8 pixels outside.
        const float sx = tx < base ? fl(b.box.x - ox) + 4 : fl(b.box.right() - ox) - 4;
        art::fill(layer, art::polygon({{sx, sy - 4}, {sx, sy + 4}, {tx < base ? sx - 12 : sx + 12, sy + 7}}), face);
      } else {
        // As long and as slanted as the room the layout kept clear for it.
        const float tip = std::min(ty, bottom + 12);
        // The lean is 0 while the speaker is within the root's range. A speaker 10 pixels beyond
        // it gives 5, one 40 beyond it gives 20, cut to 12.
        const float lean = std::clamp((tx - base) * 0.5f, -12.f, 12.f);
        art::fill(layer, art::polygon({{base - 5, bottom - 2}, {base + 5, bottom - 2}, {base + lean, tip}}), face);
      }
    }
  }
  art::outline(layer, kInk);
  // The shadow goes down before the layer, so just the strip shifted out by 2 pixels shows.
  if (b.kind == Kind::Caption) c.draw(art::silhouette(layer, rgb(0x4a3656, 60)), 2, 2);
  c.draw(layer, 0, 0);
  const int fontH = fonts.height(b.size, kTextFace);
  for (const TextLine& l : b.lines) {
    const Canvas glyphs = fonts.render(l.text, b.size, kInk, kTextFace, false);
    c.draw(glyphs, l.box.x - ox, l.box.y - oy + (l.box.h - fontH) / 2);
  }
}

// How bright the scene is under a box of the panel (page pixels; the scene is at half that resolution).
float brightnessUnder(const Canvas& bg, const Box& b, int ox, int oy) {
  double sum = 0;
  int n = 0;
  for (int y = (b.y - oy) / 2; y < (b.bottom() - oy) / 2; ++y)
    for (int x = (b.x - ox) / 2; x < (b.right() - ox) / 2; ++x) {
      if (!bg.contains(x, y)) continue;
      const Rgba p = bg.at(x, y);
      sum += (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) / 255.0;
      ++n;
    }
  // A box wholly outside the scene has no pixels to average. The middle value is below the limit
  // of 0.72 in drawSfx, so it gets the light letters.
  return n ? static_cast<float>(sum / n) : 0.5f;
}

void drawSfx(Canvas& c, const PlacedSfx& s, int ox, int oy, art::Fonts& fonts, std::uint64_t seed, float under) {
  // Colours chosen against what lies behind: warm light letters with a plum edge on the night and the
  // blue skies, deep ones with a white edge on paper, snow and the pale grounds.
  static const Rgba lightTops[] = {pal::lemon.hi, pal::pink.hi, pal::orange.hi, pal::lemon.hi};
  static const Rgba lightBottoms[] = {pal::orange.base, pal::rose.base, pal::red.base, pal::rose.base};
  static const Rgba deepTops[] = {pal::red.base, pal::rose.base, pal::blue.lo, pal::purple.lo};
  static const Rgba deepBottoms[] = {pal::red.lo, rgb(0xb03a6a), rgb(0x3a5ab8), rgb(0x6a3ab0)};
  // The caller adds the effect's index to the panel's seed, so effects in one panel step through
  // the colours: from seed 50 they take 2, 3, 0.
  const std::size_t k = seed % 4;
  const bool pale = under > 0.72f;
  const Canvas letters = pale ? art::lettering(fonts, s.line->text, s.size, deepTops[k], deepBottoms[k], pal::white, 2, art::Face::Black, true)
                              : art::lettering(fonts, s.line->text, s.size, lightTops[k], lightBottoms[k], kInk, 2, art::Face::Black, true);
  // The clear margin gives the letters' corners room when they are turned.
  const Canvas room = art::padded(letters, 6);
  c.draw(art::rotated(room, s.turn), s.box.x - ox + 2, s.box.y - oy + 2);
}

void drawProps(Canvas& c, const PanelLayout& pl, bool front) {
  for (const PlacedProp& pp : pl.props)
    if (pp.front == front) art::stamp(c, propPicture(pp.use->what), pp.scale, pp.box.x - pl.box.x, pp.box.y - pl.box.y);
}

void drawPanel(Canvas& page, const PanelLayout& pl, const Cast& cast, art::Fonts& fonts, int pageNo, int index) {
  const Box& b = pl.box;
  Canvas c(b.w, b.h);
  // Differs for every panel as long as a page has at most 16: page 1 ends at 31 and page 2 starts
  // at 32. It depends on nothing but position, which keeps the pictures repeatable.
  const auto seed = static_cast<std::uint64_t>(pageNo * 16 + index);
  // Rounded up so that an odd size is still covered: 101 wide gives 51, which doubles to 102,
  // where 50 would leave a bare column.
  Canvas bg((b.w + 1) / 2, (b.h + 1) / 2);
  const Panel& p = *pl.panel;
  drawBackground(bg, p.background, (pl.ground - b.y) / 2, seed * 7919u + 13u,
                 {p.time, cast.moonInPanel(p) || !p.sceneMods.empty() ? MoonPhase::None : p.moon});  // snow clouds hide the moon
  for (const std::string& m : p.sceneMods) drawWeather(bg, m, seed * 31u + 7u);
  art::stamp(c, bg, kSaveFactor, 0, 0);

  drawProps(c, pl, false);
  for (const PlacedActor& a : pl.actors) cast.marks(c, a, -b.x, -b.y, fonts, true);
  // The crowd stands at the back, whatever its place in the cast list.
  for (const bool crowdPass : {true, false})
    for (const PlacedActor& a : pl.actors) {
      if (a.actor->crowd != crowdPass) continue;
      const Canvas pic = cast.picture(*a.actor, seed);
      const int w = pic.width() * a.scale, h = pic.height() * a.scale;
      // Someone lying down lies on the ground, not at the height of the standing picture's middle.
      const int lying = a.actor->has("fall") ? 4 * a.scale : 0;
      // The picture's last two rows hang below the foot line. At scale 2 that is 4 pixels, and 8
      // more for someone lying down.
      art::stamp(c, pic, a.scale, a.cx - b.x - w / 2, a.footY - b.y - h + 2 * a.scale + lying);
    }
  drawProps(c, pl, true);
  for (const PlacedActor& a : pl.actors) cast.marks(c, a, -b.x, -b.y, fonts, false);
  int k = 0;
  for (const PlacedSfx& s : pl.sfx) drawSfx(c, s, b.x, b.y, fonts, seed + static_cast<std::uint64_t>(k++), brightnessUnder(bg, s.box, b.x, b.y));
  // Balloons come after cast, props and sound effects so that none of these can cover the words.
  for (const Balloon& bl : pl.balloons) drawBalloon(c, bl, b.x, b.y, fonts);

  // The border: a plum frame two pixels wide.
  c.fillRect(0, 0, b.w, 2, kInk);
  c.fillRect(0, b.h - 2, b.w, 2, kInk);
  c.fillRect(0, 0, 2, b.h, kInk);
  c.fillRect(b.w - 2, 0, 2, b.h, kInk);
  // The canvas is exactly the panel's size, so anything reaching past the edge is cut off and
  // cannot spill onto a neighbour.
  page.draw(c, b.x, b.y);
}

void drawTitle(Canvas& page, const PageLayout& L, art::Fonts& fonts) {
  const Box& t = L.title;
  Canvas band(t.w, t.h);
  art::fillShaded(band, art::roundRect(1, 3, fl(t.w - 2), fl(t.h - 6), 8), pal::pink, 2);
  art::fill(band, art::roundRect(5, 7, fl(t.w - 10), fl(t.h - 14), 5), rgb(0xfff6fa));
  art::outline(band, kInk);
  page.draw(band, t.x, t.y);
  // The chapter's number on a plain plum tab: white letters, large enough to read at a glance.
  const std::string no = "第" + std::to_string(L.page->chapter) + "話";
  const Canvas label = fonts.render(no, 14, pal::white, art::Face::Black);
  const int tabW = label.width() + 16, tabH = t.h - 6;
  Canvas tab(tabW, tabH);
  art::fill(tab, art::roundRect(0, 0, fl(tabW), fl(tabH), 7), pal::plum.lo);
  const int mid = t.y + t.h / 2;
  page.draw(tab, t.x + 1, t.y + 3);
  page.draw(label, t.x + 1 + (tabW - label.width()) / 2, mid - label.height() / 2);
  const Canvas title = art::lettering(fonts, L.page->chapterTitle, 15, pal::lilac.lo, pal::plum.base, pal::white, 1,
                                      art::Face::Black, false);
  const int left = t.x + tabW + 8;
  // Centred in what the tab leaves free, not in the whole band, so the title shifts right as the
  // chapter number grows wider.
  page.draw(title, left + (t.right() - 10 - left - title.width()) / 2, mid - title.height() / 2);
  page.draw(art::sparkleArt(7, rgb(0xfff3a0), pal::white), t.right() - 16, t.y + 6);
}

void drawRecap(Canvas& page, const PageLayout& L, art::Fonts& fonts) {
  const Box& r = L.recap;
  page.fillRect(r.x, r.y, r.w, r.h, kInk);
  // Filling one pixel inside the ink rectangle leaves a frame one pixel wide.
  page.fillRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, rgb(0xfff1c6));
  page.fillRect(r.x + 1, r.y + 1, 3, r.h - 2, pal::rose.base);
  // The letter size is recovered from the line's box, which must therefore be 4 pixels taller than
  // the size: a box of 16 means size 12.
  const int size = L.recapLine.box.h - 4;
  const Canvas text = fonts.render(L.recapLine.text, size, kInk, kTextFace, false);
  page.draw(text, L.recapLine.box.x, L.recapLine.box.y + (L.recapLine.box.h - fonts.height(size, kTextFace)) / 2);
}

}  // namespace

float FontMeasure::advance(char32_t c, int size) const { return fonts_.advance(c, size, kTextFace); }

Canvas drawPage(const PageLayout& L, const Cast& cast, art::Fonts& fonts) {
  Canvas page(L.width, L.height, kPaper);
  // A box of height 0 means the page has no title or reminder.
  if (L.title.h > 0) drawTitle(page, L, fonts);
  if (L.recap.h > 0) drawRecap(page, L, fonts);
  for (std::size_t i = 0; i < L.panels.size(); ++i) drawPanel(page, L.panels[i], cast, fonts, L.page->no, static_cast<int>(i));
  const std::string num = "- " + std::to_string(L.page->no) + " -";
  const Canvas n = fonts.render(num, 10, pal::inkSoft, art::Face::Bold);
  page.draw(n, (L.width - n.width()) / 2, L.number.y + (L.number.h - n.height()) / 2);
  return page;
}

}  // namespace comic
