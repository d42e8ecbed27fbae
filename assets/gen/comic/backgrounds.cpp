/*
 * Paints the backdrop of a comic panel onto a Canvas from a scene name, a ground row g, a seed and
 * a Light. drawBackground looks the name up in the painters table, seeds one Rng and hands both to
 * the painter found. Outdoor painters mostly go through outdoor, which lays down a sky, a land
 * layer tinted for the time of day, and an untinted layer of lights. Indoor painters draw straight
 * on the canvas, tint it near the end and add afterwards what must stay bright. The painters share
 * the Rng, so one more or one fewer random draw changes what is drawn after it. Falling snow is a
 * separate pass, drawWeather, with a seed of its own.
 */
#include "backgrounds.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "drawing.h"
#include "script.h"

namespace comic {

namespace {

// The stops run over the full canvas height, not just down to the ground row, so land drawn later
// covers the lowest part of the blend.
void gradient(Canvas& c, std::initializer_list<std::pair<float, Rgba>> stops) {
  art::verticalGradient(c, std::vector<std::pair<float, Rgba>>(stops), 0, c.height());
}

// Fills from row y to the bottom edge. The edge line goes on second because it shares row y with
// the body and would be painted over the other way round.
void ground(Canvas& c, int y, Rgba body, Rgba edge) {
  c.fillRect(0, y, c.width(), c.height() - y, body);
  c.fillRect(0, y, c.width(), 1, edge);
}

// Scatters count single pixels of varying opacity, plus one sparkle for each full 14 of them: a
// count of 80 gives 5 sparkles, a count of 13 gives none. The max calls keep the row range valid
// when maxY is very small.
void stars(Canvas& c, art::Rng& rng, int count, int maxY) {
  for (int i = 0; i < count; ++i)
    c.set(rng.between(0, c.width() - 1), rng.between(0, std::max(1, maxY)), rgb(0xffffff, static_cast<std::uint8_t>(rng.between(120, 255))));
  for (int i = 0; i < count / 14; ++i)
    c.draw(art::sparkleArt(5, rgb(0xfff6c8), pal::white), rng.between(0, c.width() - 5), rng.between(0, std::max(1, maxY - 4)));
}

// Builds the moon on a layer of its own and lays it over the sky in one go. x and y are the
// centre; MoonPhase::None leaves the canvas untouched.
void moon(Canvas& c, float x, float y, float r, MoonPhase phase = MoonPhase::Full) {
  if (phase == MoonPhase::None) return;
  Canvas m(c.width(), c.height());
  const float glow = phase == MoonPhase::Full ? 3.f : 2.f;
  // The wider, fainter ring goes first and the stronger one over it. For a full moon with r = 8
  // that is radius 14 at alpha 26, then radius 11 at alpha 52; other phases use radii 12 and 10.
  for (int k = 2; k >= 1; --k) art::fill(m, art::circle(x, y, r + fl(k) * glow), rgb(0xfff6d0, static_cast<std::uint8_t>(26 * (3 - k))));
  art::Shape lit = art::circle(x, y, r);
  // The dark side cut away: half a disc, or the thin bow of a crescent.
  if (phase == MoonPhase::Half) lit = art::cut(lit, art::roundRect(x - r - 1, y - r - 1, r + 1, 2 * r + 2, 0));
  // The cutting circle is slightly smaller and shifted left and up, so the bow that remains is on
  // the lower right. With r = 8 it has radius 7.36 and sits 4.4 left and 2 up.
  if (phase == MoonPhase::Crescent) lit = art::cut(lit, art::circle(x - r * 0.55f, y - r * 0.25f, r * 0.92f));
  art::fillShaded(m, lit, {rgb(0xffffff), rgb(0xfff4c4), rgb(0xf2dc9a), pal::ink}, 1);
  // The spots are kept to the full moon: in the half and crescent phases the left one would land
  // on the part cut away.
  if (phase == MoonPhase::Full) {
    art::fill(m, art::circle(x - r * 0.3f, y + r * 0.2f, r * 0.2f), rgb(0xf2dc9a));
    art::fill(m, art::circle(x + r * 0.35f, y - r * 0.3f, r * 0.14f), rgb(0xf2dc9a));
  }
  c.draw(m, 0, 0);
}

// Pixels of the land lit for the time of day: deep blue at night, warm at evening, a touch of gold at morning.
void grade(Canvas& c, TimeOfDay t, float strength = 0) {
  // Day leaves the pixels alone even when a strength is passed in. plainOf relies on this to
  // switch the tint off.
  if (t == TimeOfDay::Day) return;
  const Rgba to = t == TimeOfDay::Night ? rgb(0x1e1a40) : t == TimeOfDay::Evening ? rgb(0x8a4a7a) : rgb(0xffe8d0);
  // A strength of 0 means "use the usual amount for this time", so a caller cannot ask for no tint
  // by passing 0.
  const float k = strength > 0 ? strength : t == TimeOfDay::Night ? 0.62f : t == TimeOfDay::Evening ? 0.28f : 0.1f;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Rgba p = c.at(x, y);
      // Empty pixels are skipped so that a mostly transparent layer stays see-through and does not
      // lay a film of tint over the sky beneath it.
      if (p.a == 0) continue;
      Rgba q = art::mix(p, to, k);
      // The old alpha is put back after mixing, so half-transparent pixels on a layer keep their
      // coverage.
      q.a = p.a;
      c.set(x, y, q);
    }
}

void clouds(Canvas& c, art::Rng& rng, int count, int maxY, Rgba body = pal::white, Rgba shade = rgb(0xdcecff)) {
  for (int i = 0; i < count; ++i) {
    // The height follows the width at two fifths, so clouds run from 22 by 8 to 40 by 16. They may
    // hang up to 10 pixels over either side.
    const int w = rng.between(22, 40);
    c.draw(art::cloudArt(w, w * 2 / 5, rng.next(), body, shade), rng.between(-10, c.width() - w + 10), rng.between(2, std::max(3, maxY)));
  }
}

// Switches for one row of houses. Night lights the windows, snow whitens the roofs and rain greys
// the walls and roofs; they can be combined.
struct HouseLook {
  bool night = false, snow = false, rain = false;
};

// A row of little houses standing on `base`, different in width, colour and roof. At night their lit windows
// go on `lights`, which is laid over the land after it is dimmed.
void houses(Canvas& c, int base, art::Rng& rng, HouseLook look, Canvas* lights = nullptr) {
  const Rgba walls[] = {rgb(0xfff0dc), rgb(0xffe0e6), rgb(0xe4f2ff), rgb(0xfff6c4), rgb(0xe8f8e4), rgb(0xf0e6ff)};
  const Rgba roofs[] = {pal::rose.base, pal::blue.base, pal::orange.base, pal::green.lo, pal::purple.base, pal::red.base};
  // Starting left of the canvas lets the edge cut through the first house, so the row seems to run
  // on beyond the picture.
  int x = rng.between(-14, -2);
  while (x < c.width()) {
    const int w = rng.between(20, 30), h = rng.between(16, 26);
    // Each house gets its own layer so that the outline is drawn around that house alone, not
    // around the whole row.
    Canvas h1(c.width(), c.height());
    Rgba wall = walls[rng.between(0, 5)], roof = roofs[rng.between(0, 5)];
    // Without a lights layer no later tint is expected, so the night colours are mixed in here.
    // With one, the caller tints the land itself, and doing it here too would darken the houses
    // twice.
    if (look.night && !lights) {
      wall = art::mix(wall, rgb(0x2a2456), 0.72f);
      roof = art::mix(roof, rgb(0x2a2456), 0.7f);
    }
    if (look.rain) {
      wall = art::mix(wall, rgb(0x8a90a8), 0.35f);
      roof = art::mix(roof, rgb(0x8a90a8), 0.4f);
    }
    const float fx = fl(x), top = fl(base - h);
    art::fill(h1, art::roundRect(fx, top, fl(w), fl(h), 0), wall);
    // The eaves stick out 2 pixels on both sides and the ridge rises by the width over 2.4: a
    // house 24 wide gets a roof about 10 high.
    art::fill(h1, art::polygon({{fx - 2, top + 1}, {fx + fl(w) / 2, top - fl(w) / 2.4f}, {fx + fl(w) + 2, top + 1}}), look.snow ? pal::white : roof);
    const Rgba glass = look.night ? rgb(0xffe08a) : rgb(0xbfe6ff);
    // Houses wider than 24 get a second window 11 pixels along. At night about one window in three
    // stays dark and is not drawn at all. By day the test stops before the random draw, so day and
    // night rows from the same seed drift apart.
    for (int k = 0; k < (w > 24 ? 2 : 1); ++k)
      if (!look.night || rng.between(0, 2) > 0)
        art::fill(look.night && lights ? *lights : h1, art::roundRect(fx + 4 + fl(k) * 11, top + 4, 5, 5, 0), glass);
    art::fill(h1, art::roundRect(fx + fl(w) - 9, fl(base) - 9, 5, 9, 1), look.night && !lights ? rgb(0x3a2e50) : pal::wood.lo);
    art::outline(h1, look.night && !lights ? rgb(0x1c1838) : pal::inkSoft);
    c.draw(h1, 0, 0);
    // The step covers the house just drawn plus a gap of 3 to 9 pixels, so houses in a row do not
    // overlap at the walls and the loop ends.
    x += w + rng.between(3, 9);
  }
}

// All sizes follow from the crown radius r, with base as the row the trunk stands on. The crown
// reaches 3.1 r above base and 1.4 r to either side, so r = 14 needs about 43 rows of height.
void tree(Canvas& c, float x, float base, float r, Rgba leaves, Rgba shade, bool fruit = false) {
  Canvas t(c.width(), c.height());
  art::fill(t, art::roundRect(x - 2, base - r * 1.6f, 4, r * 1.6f, 1), pal::wood.lo);
  art::fill(t, art::unite(art::circle(x, base - r * 2.1f, r), art::unite(art::circle(x - r * 0.7f, base - r * 1.6f, r * 0.7f),
                                                                        art::circle(x + r * 0.7f, base - r * 1.6f, r * 0.7f))),
            leaves);
  art::fill(t, art::circle(x + r * 0.4f, base - r * 1.5f, r * 0.5f), shade);
  // Five fruits spread from 0.6 r left of the trunk to 0.6 r right of it, at heights that cycle
  // through 1.5, 1.7 and 1.9 r, which keeps them off a straight line.
  if (fruit)
    for (int k = 0; k < 5; ++k)
      art::fill(t, art::circle(x - r * 0.6f + fl(k) * r * 0.3f, base - r * (1.5f + 0.2f * fl(k % 3)), 1.5f), pal::orange.base);
  art::outline(t, pal::inkSoft);
  c.draw(t, 0, 0);
}

// Each leaf or petal is three pixels in an L, the lower one darker. The colour list must not be
// empty, since the index is drawn from 0 to its size minus 1.
void falling(Canvas& c, art::Rng& rng, int count, std::initializer_list<Rgba> colours) {
  const std::vector<Rgba> cs(colours);
  for (int i = 0; i < count; ++i) {
    // The ranges stop two short of the size so that the extra pixels at x + 1 and y + 1 still fit
    // on the canvas.
    const int x = rng.between(0, c.width() - 2), y = rng.between(0, c.height() - 2);
    const Rgba col = cs[static_cast<std::size_t>(rng.between(0, static_cast<int>(cs.size()) - 1))];
    c.set(x, y, col);
    c.set(x + 1, y, col);
    c.set(x, y + 1, art::mix(col, pal::ink, 0.2f));
  }
}

// The sky of an outdoor scene at its time of day: the place's own blue by day, dawn colours in the morning,
// a low sun in the evening, and at night a dark sky of stars with the moon in its phase.
using Stops = std::vector<std::pair<float, Rgba>>;

// g places the sun, stars and clouds; the gradients ignore it. The day stops are used by day only,
// and the other times bring fixed colours. Night draws no clouds and evening draws half of
// cloudCount, rounded down, so 5 becomes 2.
void paintSky(Canvas& c, int g, art::Rng& rng, const Light& L, const Stops& day, int cloudCount) {
  switch (L.time) {
    case TimeOfDay::Night:
      gradient(c, {{0.f, rgb(0x17133a)}, {0.6f, rgb(0x262057)}, {1.f, rgb(0x3a3070)}});
      stars(c, rng, c.width() / 2, std::max(4, g - 10));
      moon(c, fl(c.width()) * 0.8f, 14, 8, L.moon);
      return;
    case TimeOfDay::Evening: {
      gradient(c, {{0.f, rgb(0x6a5aa8)}, {0.45f, rgb(0xe890b0)}, {0.8f, rgb(0xffc490)}, {1.f, rgb(0xffe0b0)}});
      Canvas sun(c.width(), c.height());
      // The centre is 12 rows above g and the radius is 9, so the disc clears the ground row by 3.
      // Houses on the land layer may still cover it.
      art::fill(sun, art::circle(fl(c.width()) * 0.3f, fl(g) - 12, 9), rgb(0xfff0b0, 230));
      c.draw(sun, 0, 0);
      clouds(c, rng, cloudCount / 2, g / 3, rgb(0xffd0c0), rgb(0xe8a0b0));
      return;
    }
    case TimeOfDay::Morning:
      gradient(c, {{0.f, rgb(0xb8dcff)}, {0.55f, rgb(0xffe6e0)}, {1.f, rgb(0xfff2d8)}});
      clouds(c, rng, cloudCount, g / 2, rgb(0xfff8f4), rgb(0xffd8d0));
      return;
    case TimeOfDay::Day:
      art::verticalGradient(c, day, 0, c.height());
      clouds(c, rng, cloudCount, g / 2);
      return;
  }
}

// An outdoor scene: its sky, then its land drawn on a layer of its own and lit for the time of day, then what
// glows (lit windows, lanterns) over it.
using LandPainter = std::function<void(Canvas& land, Canvas& lights, int g, art::Rng&, const Light&)>;

// The sky comes first and draws from the same Rng as the land, so a change in cloudCount also
// moves the houses and trees. The land painter is called before this returns, which is why the
// scenes can pass lambdas that capture their locals by reference.
void outdoor(Canvas& c, int g, art::Rng& rng, const Light& L, const Stops& day, int cloudCount,
             const LandPainter& land) {
  paintSky(c, g, rng, L, day, cloudCount);
  Canvas l(c.width(), c.height()), lights(c.width(), c.height());
  land(l, lights, g, rng, L);
  // Only the land layer is tinted, and before it is laid down. Tinting the finished picture would
  // colour the sky a second time and dull the lights.
  grade(l, L.time);
  c.draw(l, 0, 0);
  c.draw(lights, 0, 0);
}

bool isNight(const Light& L) { return L.time == TimeOfDay::Night; }

void room(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // Inside the machine: a warm dome of glass over a floor of capsules.
  gradient(c, {{0.f, rgb(0xffe4ee)}, {0.6f, rgb(0xfff2e6)}, {1.f, rgb(0xffe9d2)}});
  const float w = fl(c.width());
  for (int k = 0; k < 3; ++k) {
    // Three circles of 0.9, 1.15 and 1.4 times the width, each centred a quarter of its radius
    // below the floor line. On a canvas 100 wide the first has radius 90 and peaks 67.5 rows above
    // g.
    const float r = w * (0.9f + 0.25f * fl(k));
    for (int y = 0; y < g; ++y)
      for (int x = 0; x < c.width(); ++x) {
        // Distance from the pixel centre to the circle's centre. Pixels within 0.7 of the radius
        // are lit, which gives an arc about 1.4 pixels thick.
        const float dx = fl(x) + 0.5f - w / 2, dy = fl(y) - fl(g) - r * 0.25f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (std::abs(d - r) < 0.7f) c.blend(x, y, rgb(0xffffff, 150));
      }
  }
  // Two dotted glints on even rows, moving inward by one pixel every ten rows. The right one
  // mirrors the left and is fainter.
  for (int y = 4; y < g - 6; ++y) {
    if (y % 2) continue;
    c.blend(5 + y / 10, y, rgb(0xffffff, 200));
    c.blend(c.width() - 6 - y / 10, y, rgb(0xffffff, 120));
  }
  ground(c, g, rgb(0xf6cfe0), rgb(0xe9a8c4));
  const art::Ramp* caps[] = {&pal::red, &pal::yellow, &pal::blue, &pal::green, &pal::purple, &pal::orange};
  // The second row lies 10 rows higher, half a step across, and overlaps the first. About a third
  // of its capsules are left out to make the heap uneven; skipping one still advances x through
  // the loop header.
  for (int row = 0; row < 2; ++row)
    for (int x = -6 + row * 7 + rng.between(0, 4); x < c.width(); x += 14 + rng.between(0, 3)) {
      if (row == 1 && rng.between(0, 2) == 0) continue;
      const Canvas cap = art::capsuleArt(12, *caps[rng.between(0, 5)]);
      c.draw(cap, x, row == 0 ? g + 2 : g - 8);
    }
  if (isNight(L)) {
    // Lights out in the machine: the dome dim, the stars outside showing through its glass.
    grade(c, TimeOfDay::Night, 0.68f);
    // The stars have to follow the tint, which would otherwise pull them 68 percent of the way to
    // dark blue.
    stars(c, rng, c.width() / 4, g / 2);
  } else {
    grade(c, L.time);
  }
}

// Works from far to near: the town, a film of blue over all of it, the streaks on the glass, then
// the collar. Each step relies on the earlier ones being finished, since the film must not colour
// the streaks or the collar.
void glassView(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // The town seen from inside the dome, blue through the glass, the machine's lit collar below.
  outdoor(c, g, rng, L, {{0.f, rgb(0xb8e2ff)}, {0.7f, rgb(0xdff2ff)}, {1.f, rgb(0xf0f8ff)}}, 2,
          [&](Canvas& land, Canvas& lights, int gg, art::Rng& r, const Light& l) {
            houses(land, gg - 4, r, {isNight(l), false, false}, &lights);
            land.fillRect(0, gg - 4, land.width(), land.height(), rgb(0xd8d0e0));
          });
  Canvas tintLayer(c.width(), c.height(), isNight(L) ? rgb(0x6a7ad8, 40) : rgb(0x9fd4ff, 60));
  c.draw(tintLayer, 0, 0);
  for (int y = 0; y < g; ++y) {
    // The streak bends inward with the square of the row. With g = 60 it starts at column 10 and
    // reaches column 29 at row 59.
    const int x0 = 10 + (y * y) / std::max(1, g * 3);
    // Two rows on, two rows off: a dashed double line on the left, while the right streak below is
    // unbroken.
    if ((y / 2) % 2 == 0) {
      c.blend(x0, y, rgb(0xffffff, isNight(L) ? 120 : 210));
      c.blend(x0 + 1, y, rgb(0xffffff, isNight(L) ? 90 : 160));
    }
    c.blend(c.width() - x0 - 6, y, rgb(0xffffff, isNight(L) ? 70 : 110));
  }
  // The collar has its own layer because the town on the canvas is already tinted; grading the
  // canvas here would do it twice.
  Canvas collar(c.width(), c.height());
  collar.fillRect(0, g, c.width(), c.height() - g, pal::pink.base);
  collar.fillRect(0, g, c.width(), 1, pal::pink.lo);
  grade(collar, L.time);
  c.draw(collar, 0, 0);
  // The bulbs go on after the tint and so keep their full colour at night. The step of 9 is odd,
  // so x switches between even and odd and the two colours alternate.
  for (int x = 4; x < c.width(); x += 9) art::fill(c, art::circle(fl(x), fl(g) + 4, 1.5f), x % 2 ? pal::lemon.hi : pal::white);
}

// Flags and cord follow the same sine curve, between rows 4 and 12. Both formulas must change
// together or the flags come off the cord.
void bunting(Canvas& c, art::Rng& rng, int g) {
  const Rgba flags[] = {pal::red.base, pal::yellow.base, pal::blue.base, pal::green.base, pal::purple.base};
  for (int x = 0; x < c.width(); x += 8) {
    const float y = 8 + 4 * std::sin(fl(x) * 0.05f);
    art::fill(c, art::polygon({{fl(x), y}, {fl(x) + 6, y}, {fl(x) + 3, y + 6}}), flags[(x / 8) % 5]);
  }
  // Drawn after the flags so that the cord lies across their top edges.
  for (int x = 0; x < c.width(); ++x) c.set(x, static_cast<int>(8 + 4 * std::sin(fl(x) * 0.05f)), pal::inkSoft);
  for (int k = 0; k < 4; ++k) {
    // The max keeps the lower bound of 18 below the upper one on canvases where g / 2 is less than
    // 20.
    const float bx = fl(rng.between(6, c.width() - 6)), by = fl(rng.between(18, std::max(20, g / 2)));
    Canvas b(c.width(), c.height());
    art::fill(b, art::stroke(bx, by + 4, bx + 1, by + 14, 0.4f), pal::inkSoft);
    // The array holds pointers to the palette ramps and k picks one, so each of the four balloons
    // has a different colour.
    art::fillShaded(b, art::ellipse(bx, by, 3.5f, 4.5f), *std::array{&pal::pink, &pal::lemon, &pal::sky, &pal::mint}[static_cast<std::size_t>(k)], 1);
    c.draw(b, 0, 0);
  }
}

// The pole goes on the land layer and is dimmed with it; the lamp and its beam go on lights and
// stay bright. The land must be at least 30 pixels wide for the range of lx to hold.
void streetLamp(Canvas& land, Canvas& lights, int g, art::Rng& rng) {
  // A street lamp and its pool of light.
  const float lx = fl(rng.between(10, land.width() / 3));
  art::fill(land, art::roundRect(lx, fl(g - 34), 2, 32, 0), rgb(0xb0a6d8));
  art::fill(lights, art::circle(lx + 1, fl(g - 35), 3), rgb(0xffe9a0));
  // The beam widens by 0.6 pixels to each side per row: about 1 at the top and 20 at row g, where
  // the column limits of the loop take over. The dither leaves gaps in it so that it looks soft.
  for (int y = g - 32; y < lights.height(); ++y)
    for (int x = static_cast<int>(lx) - 20; x < static_cast<int>(lx) + 22; ++x)
      if (std::abs(fl(x) - lx) < fl(y - g + 34) * 0.6f && art::dither(0.3f, x, y)) lights.blend(x, y, rgb(0xfff0b0, 60));
}

// The lamp appears only when asked for and at night. Bunting is drawn on the finished picture, so
// the time of day does not tint it.
void town(Canvas& c, int g, art::Rng& rng, const Light& L, bool party, bool lamp) {
  outdoor(c, g, rng, L, {{0.f, rgb(0x8fcdfb)}, {0.6f, rgb(0xc6e8ff)}, {1.f, rgb(0xeef8ff)}}, 3,
          [&](Canvas& land, Canvas& lights, int gg, art::Rng& r, const Light& l) {
            houses(land, gg - 2, r, {isNight(l), false, false}, &lights);
            ground(land, gg - 2, rgb(0xe6dccc), rgb(0xcbbba6));
            for (int x = r.between(0, 10); x < land.width(); x += 16) land.fillRect(x, gg + 4, 8, 1, rgb(0xd4c6b2));
            if (lamp && isNight(l)) streetLamp(land, lights, gg, r);
          });
  if (party) bunting(c, rng, g);
}

// Reuses the town without its moon, then strings lanterns over the result. They come after the
// tint, so they keep their glow at any time of day.
void festival(Canvas& c, int g, art::Rng& rng, const Light& L) {
  town(c, g, rng, {L.time, MoonPhase::None}, false, false);
  for (int x = 0; x < c.width(); ++x) c.set(x, static_cast<int>(10 + 5 * std::sin(fl(x) * 0.04f)), rgb(0x1a1430));
  for (int x = 4; x < c.width(); x += 12) {
    // The same curve as the cord, two rows lower. The lantern is centred 4 rows below this, so its
    // top hangs 2 rows under the cord.
    const float y = 12 + 5 * std::sin(fl(x) * 0.04f);
    Canvas l(c.width(), c.height());
    art::fill(l, art::circle(fl(x), y + 4, 6), rgb(0xffd08a, 50));
    art::fillShaded(l, art::ellipse(fl(x), y + 4, 3.f, 4.f), (x / 12) % 2 ? pal::red : pal::orange, 1);
    c.draw(l, 0, 0);
  }
}

void street(Canvas& c, int g, art::Rng& rng, const Light& L) {
  outdoor(c, g, rng, L, {{0.f, rgb(0xa9dcff)}, {1.f, rgb(0xe2f4ff)}}, 0, [&](Canvas& land, Canvas& lights, int gg, art::Rng& r, const Light& l) {
    // Shop fronts with striped awnings.
    int x = r.between(-8, 0);
    const art::Ramp* colours[] = {&pal::red, &pal::mint, &pal::lemon, &pal::sky, &pal::lilac};
    while (x < land.width()) {
      // Fronts are 34 to 46 wide and start 6 to 14 rows from the top. A gap of 2 pixels between
      // them lets a sliver of sky through.
      const int w = r.between(34, 46), top = r.between(6, 14);
      Canvas s(land.width(), land.height());
      art::fill(s, art::roundRect(fl(x), fl(top), fl(w), fl(gg - top), 0), rgb(0xfff6ea));
      const art::Ramp& rr = *colours[r.between(0, 4)];
      for (int k = 0; k < w; k += 6) art::fill(s, art::roundRect(fl(x + k), fl(top + 10), 3, 6, 0), rr.base);
      art::fill(s, art::roundRect(fl(x), fl(top + 10), fl(w), 6, 0), rr.hi);
      // The shop window moves to the lights layer at night, so it shines while the front around it
      // is dimmed.
      art::fill(isNight(l) ? lights : s, art::roundRect(fl(x + 4), fl(top + 20), fl(w - 8), fl(gg - top - 20), 0),
                isNight(l) ? rgb(0xffe6a0, 200) : rgb(0xcfe9ff));
      art::fill(s, art::roundRect(fl(x + 6), fl(top + 2), fl(w - 12), 6, 1), pal::wood.base);
      art::outline(s, pal::inkSoft);
      land.draw(s, 0, 0);
      x += w + 2;
    }
    ground(land, gg, rgb(0xe6dccc), rgb(0xcbbba6));
  });
}

void sky(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // Passes the canvas height as the ground row, since there is no land: the evening sun sinks to
  // the bottom edge and the clouds spread over the upper half.
  paintSky(c, c.height(), rng, L, {{0.f, rgb(0x6fbaf6)}, {0.7f, rgb(0xb6e0ff)}, {1.f, rgb(0xe6f6ff)}}, 5);
  // Two more clouds by day only, allowed nearly down to the bottom, where the first batch does not
  // reach.
  if (L.time == TimeOfDay::Day) clouds(c, rng, 2, c.height() - 10);
  (void)g;
}

// Takes no Light, so the scene looks the same at all times of day.
void space(Canvas& c, art::Rng& rng) {
  gradient(c, {{0.f, rgb(0x120e2c)}, {1.f, rgb(0x2a1f5a)}});
  stars(c, rng, c.width(), c.height());
  Canvas p(c.width(), c.height());
  const float px = fl(rng.between(c.width() / 5, c.width() * 4 / 5)), py = fl(c.height()) * 0.4f;
  art::fillShaded(p, art::circle(px, py, 9), pal::sky, 2);
  art::fill(p, art::ellipse(px - 2, py + 2, 4, 2), pal::green.base);
  // The hole sits one row higher than the outer ellipse, so the ring vanishes at the top and is 2
  // pixels thick at the bottom. That makes it seem to pass in front of the planet.
  art::fill(p, art::cut(art::ellipse(px, py + 1, 15, 3.5f), art::ellipse(px, py, 13, 2.5f)), rgb(0xffe4a0, 200));
  art::outline(p, rgb(0x0c0820));
  c.draw(p, 0, 0);
}

// Does not use outdoor, because its grey sky replaces the one paintSky would choose and needs
// tinting as well.
void rain(Canvas& c, int g, art::Rng& rng, const Light& L) {
  gradient(c, {{0.f, rgb(0x8a92ac)}, {1.f, rgb(0xc2c8d8)}});
  clouds(c, rng, 3, 6, rgb(0xaab0c4), rgb(0x8e94aa));
  Canvas land(c.width(), c.height()), lights(c.width(), c.height());
  houses(land, g - 2, rng, {isNight(L), false, true}, &lights);
  ground(land, g - 2, rgb(0x9aa2b8), rgb(0x7c84a0));
  for (int i = 0; i < 5; ++i)
    art::fill(land, art::ellipse(fl(rng.between(0, c.width())), fl(g + rng.between(4, std::max(5, c.height() - g - 3))), 7, 1.5f), rgb(0xc8d8f0));
  if (L.time != TimeOfDay::Day) {
    // At this point the canvas holds only sky and clouds. The land is tinted apart and laid down
    // afterwards, so nothing is darkened twice.
    grade(c, L.time);
    grade(land, L.time);
  }
  c.draw(land, 0, 0);
  c.draw(lights, 0, 0);
  // One streak per 40 pixels of area, so a 160 by 90 canvas gets 360 of them. They fall in front
  // of the lit windows too.
  for (int i = 0; i < c.width() * c.height() / 40; ++i) {
    const int x = rng.between(0, c.width()), y = rng.between(-4, c.height());
    // Four pixels downward with column offsets 0, 0, -1, -1, so the rain leans left. A start can
    // lie above the top or one column past the right edge, so blend has to ignore pixels off the
    // canvas.
    for (int k = 0; k < 4; ++k) c.blend(x - k / 2, y + k, rgb(0xeef4ff, isNight(L) ? 90 : 170));
  }
}

void snow(Canvas& c, int g, art::Rng& rng, const Light& L) {
  outdoor(c, g, rng, L, {{0.f, rgb(0xc8d8f4)}, {1.f, rgb(0xeef4ff)}}, 0, [&](Canvas& land, Canvas& lights, int gg, art::Rng& r, const Light& l) {
    houses(land, gg - 2, r, {isNight(l), true, false}, &lights);
    ground(land, gg - 2, rgb(0xfbfdff), rgb(0xd6e2f6));
  });
  // The flakes go over the finished scene, one per 60 pixels of area. The tint is already done by
  // then, so the night colour is chosen here by hand.
  for (int i = 0; i < c.width() * c.height() / 60; ++i) {
    const int x = rng.between(0, c.width()), y = rng.between(0, c.height());
    const Rgba flake = isNight(L) ? rgb(0xc8d0f0) : pal::white;
    c.set(x, y, flake);
    // A third of the flakes grow to three pixels in an L, which gives a mix of near and far ones.
    if (i % 3 == 0) {
      c.set(x + 1, y, flake);
      c.set(x, y + 1, flake);
    }
  }
}

void sea(Canvas& c, int g, art::Rng& rng, const Light& L) {
  outdoor(c, g, rng, L, {{0.f, rgb(0x7cc8ff)}, {1.f, rgb(0xd8f0ff)}}, 2, [&](Canvas& land, Canvas&, int gg, art::Rng& r, const Light& l) {
    // The water is 24 rows deep, but the horizon never rises above row 6, so some sky is left on
    // low panels.
    const int horizon = std::max(6, gg - 24);
    // A sun is needed only by day: paintSky already draws one in the evening and the moon at
    // night.
    if (l.time == TimeOfDay::Day) {
      Canvas sun(land.width(), land.height());
      art::fillShaded(sun, art::circle(fl(land.width()) * 0.82f, 10, 6), pal::lemon, 1);
      land.draw(sun, 0, 0);
    }
    land.fillRect(0, horizon, land.width(), gg - horizon, rgb(0x4fb0e8));
    // The ripples are shifted row by row through arithmetic, not the Rng: row 20 starts at column
    // 8, row 24 at column 3.
    for (int y = horizon + 2; y < gg; y += 4)
      for (int x = (y * 7) % 11; x < land.width(); x += 14) land.fillRect(x, y, 5, 1, rgb(0xbfe8ff));
    // The sand starts two rows above gg and covers the last rows of water, with the white edge as
    // surf.
    ground(land, gg - 2, rgb(0xffe8b8), rgb(0xffffff));
    for (int i = 0; i < 20; ++i) land.set(r.between(0, land.width()), r.between(gg, land.height()), rgb(0xe8c890));
  });
}

void park(Canvas& c, int g, art::Rng& rng, const Light& L, int season) {
  // season: 0 summer green, 1 autumn, 2 spring blossom, 3 persimmon tree.
  const Stops day = season == 1 ? Stops{{0.f, rgb(0xffc490)}, {1.f, rgb(0xfff0d8)}}
                   : season == 2 ? Stops{{0.f, rgb(0xbfe2ff)}, {1.f, rgb(0xfff0f6)}}
                                 : Stops{{0.f, rgb(0x9fd6ff)}, {1.f, rgb(0xe8f8ff)}};
  outdoor(c, g, rng, L, day, 2, [&](Canvas& land, Canvas&, int gg, art::Rng& r, const Light&) {
    // Season 3 falls through to the summer colours here and in the sky and ground. Its one tree
    // brings its own greens, so these two values go unused then.
    const Rgba leaves = season == 1 ? rgb(0xf29a4a) : season == 2 ? rgb(0xffc0d8) : rgb(0x8ed06c);
    const Rgba shade = season == 1 ? rgb(0xd8743a) : season == 2 ? rgb(0xf29ab8) : rgb(0x62ac52);
    ground(land, gg - 2, season == 1 ? rgb(0xd8c070) : rgb(0xa8e08a), season == 1 ? rgb(0xc0a050) : rgb(0x80c46c));
    if (season == 3) {
      tree(land, fl(land.width()) * 0.7f, fl(gg - 2), 14, rgb(0x6cb85a), rgb(0x4e9a48), true);
    } else {
      // One tree in each third of the width, kept clear of its borders. On 90 pixels the ranges
      // are 10 to 24, 40 to 54 and 70 to 84. The width must be at least 48 for them to hold.
      for (int k = 0; k < 3; ++k)
        tree(land, fl(r.between(10 + k * land.width() / 3, (k + 1) * land.width() / 3 - 6)), fl(gg - 2), fl(r.between(7, 10)), leaves, shade);
    }
    // Leaves and petals fall on the land layer, after the trees, so they show in front of them and
    // are tinted along with them.
    if (season == 1) falling(land, r, 26, {rgb(0xf29a4a), rgb(0xe85a3a), rgb(0xffd060)});
    if (season == 2) falling(land, r, 34, {rgb(0xffc0d8), rgb(0xffffff)});
  });
}

void field(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // The pumpkin field: rows of pumpkins behind a low fence, autumn trees beyond.
  outdoor(c, g, rng, L, {{0.f, rgb(0xffc490)}, {1.f, rgb(0xfff0d8)}}, 2, [&](Canvas& land, Canvas&, int gg, art::Rng& r, const Light&) {
    tree(land, fl(land.width()) * 0.15f, fl(gg - 14), 8, rgb(0xf29a4a), rgb(0xd8743a));
    tree(land, fl(land.width()) * 0.85f, fl(gg - 14), 9, rgb(0xe85a3a), rgb(0xc04a30));
    // Painted after the trees, so the earth runs in front of them from the row they stand on.
    land.fillRect(0, gg - 14, land.width(), land.height(), rgb(0xb08a50));
    // The rows are centred 10 and 4 above gg, and the second is shifted by 8, half the spacing, so
    // its pumpkins fill the gaps of the first.
    for (int row = 0; row < 2; ++row)
      for (int x = r.between(0, 6) + row * 8; x < land.width(); x += 16) {
        Canvas p(land.width(), land.height());
        const float py = fl(gg - 10 + row * 6);
        art::fillShaded(p, art::ellipse(fl(x), py, 4.5f, 3.2f), pal::orange, 1);
        art::fill(p, art::roundRect(fl(x) - 0.5f, py - 4.5f, 1.5f, 2, 0), pal::green.lo);
        art::outline(p, pal::ink);
        land.draw(p, 0, 0);
      }
    for (int x = 2; x < land.width(); x += 12) land.fillRect(x, gg - 22, 2, 9, pal::wood.base);
    land.fillRect(0, gg - 19, land.width(), 2, pal::wood.lo);
    // Drawn last so that the strip in front covers the feet of the nearer pumpkins.
    ground(land, gg - 2, rgb(0xd8c070), rgb(0xc0a050));
  });
}

void shrine(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // The shrine: a red torii over a stone path, lanterns on either side, pines behind.
  outdoor(c, g, rng, L, {{0.f, rgb(0xa8d8ff)}, {1.f, rgb(0xeef8ff)}}, 2, [&](Canvas& land, Canvas& lights, int gg, art::Rng&, const Light& l) {
    const float w = fl(land.width()), cx = w / 2;
    for (float x : {w * 0.08f, w * 0.92f}) tree(land, x, fl(gg - 2), 11, rgb(0x4e9a60), rgb(0x3a7a4a));
    // The beams and pillars are gathered on one layer and outlined together, which keeps lines
    // from cutting through where they meet.
    Canvas t(land.width(), land.height());
    art::fillShaded(t, art::roundRect(cx - 26, fl(gg) - 44, 52, 4, 1), pal::red, 1);
    art::fillShaded(t, art::roundRect(cx - 22, fl(gg) - 36, 44, 3, 0), pal::red, 1);
    for (float x : {cx - 18, cx + 15}) art::fillShaded(t, art::roundRect(x, fl(gg) - 41, 3.5f, 40, 0), pal::red, 1);
    art::fill(t, art::roundRect(cx - 28, fl(gg) - 46, 56, 2, 1), rgb(0x4a3656));
    art::outline(t, pal::ink);
    land.draw(t, 0, 0);
    // The ground follows the gate because the pillars reach one row below its top edge and need to
    // look planted in it.
    ground(land, gg - 2, rgb(0xe6dccc), rgb(0xcbbba6));
    // The path widens from 20 pixels at the ground line to 44 at the bottom edge, which gives
    // depth.
    art::fill(land, art::polygon({{cx - 10, fl(gg - 2)}, {cx + 10, fl(gg - 2)}, {cx + 22, fl(land.height())}, {cx - 22, fl(land.height())}}), rgb(0xcfc6d8));
    for (float x : {w * 0.22f, w * 0.78f}) {
      Canvas lt(land.width(), land.height());
      art::fillShaded(lt, art::roundRect(x - 3, fl(gg) - 16, 6, 14, 1), pal::silver, 1);
      art::fillShaded(lt, art::polygon({{x - 5, fl(gg) - 16}, {x + 5, fl(gg) - 16}, {x, fl(gg) - 20}}), pal::silver, 0);
      art::outline(lt, pal::inkSoft);
      land.draw(lt, 0, 0);
      // Lit at night on the lights layer, otherwise a dull pane on the land, dimmed with the
      // stone.
      art::fill(isNight(l) ? lights : land, art::roundRect(x - 1.5f, fl(gg) - 13, 3, 3, 0), isNight(l) ? rgb(0xffe08a) : rgb(0x9a90b0));
    }
  });
}

void hill(Canvas& c, int g, art::Rng& rng, const Light& L, bool winter) {
  // A hill under a wide sky, grassy or under snow: room to fly a kite or watch the stars.
  const art::Ramp snowRamp{pal::white, rgb(0xf4f8ff), rgb(0xd6e2f6), pal::ink};
  outdoor(c, g, rng, L, {{0.f, rgb(0x7cc0f8)}, {1.f, rgb(0xe0f4ff)}}, 4, [&](Canvas& land, Canvas&, int gg, art::Rng&, const Light&) {
    const float w = fl(land.width());
    // Only the tops of the two large ellipses show: this one rises 10 rows above gg, the next 6.
    // The fill below them covers the rest.
    art::fillShaded(land, art::ellipse(w * 0.3f, fl(gg) + 30, w * 0.6f, 40), winter ? snowRamp : pal::grass, 1);
    art::fill(land, art::ellipse(w * 0.85f, fl(gg) + 24, w * 0.4f, 30), winter ? rgb(0xe4ecfa) : rgb(0x8ecf70));
    land.fillRect(0, gg, land.width(), land.height() - gg, winter ? rgb(0xfbfdff) : rgb(0x9edc7c));
    // Flowers every 11 columns, dipping through four rows by x % 4. No random draw is made, so
    // they stand in the same places for any seed.
    if (!winter)
      for (int x = 3; x < land.width(); x += 11) art::fill(land, art::circle(fl(x), fl(gg + 5 + x % 4), 0.8f), x % 2 ? pal::white : pal::lemon.base);
  });
}

void bakery(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // Inside the bakery: shelves of bread along a warm wall, the counter in front.
  gradient(c, {{0.f, rgb(0xfff0dc)}, {1.f, rgb(0xffe2c4)}});
  for (int x = 0; x < c.width(); x += 12) c.fillRect(x, 0, 1, g, rgb(0xf6dcc0));
  for (int shelf = 0; shelf < 2; ++shelf) {
    const int y = 14 + shelf * 16;
    // The shelves are at rows 14 and 30, and one too close to the counter is dropped. With g = 40
    // only the first fits; both need g of at least 48.
    if (y > g - 18) break;
    c.fillRect(0, y, c.width(), 2, pal::wood.lo);
    for (int x = rng.between(2, 8); x < c.width() - 8; x += 11) {
      Canvas b(c.width(), c.height());
      // The x step of 11 raises x / 11 by one each time, so the three kinds of bread take turns.
      // Adding shelf makes the second shelf start one kind further on.
      if ((x / 11 + shelf) % 3 == 0) art::fillShaded(b, art::ellipse(fl(x) + 4, fl(y) - 3, 4.5f, 3.f), pal::lemon, 1);
      else if ((x / 11 + shelf) % 3 == 1) art::fillShaded(b, art::roundRect(fl(x), fl(y) - 6, 9, 6, 2.5f), pal::wood, 1);
      else art::fillShaded(b, art::ellipse(fl(x) + 4, fl(y) - 3, 4.f, 3.f), pal::orange, 1);
      art::outline(b, pal::inkSoft);
      c.draw(b, 0, 0);
    }
  }
  Canvas counter(c.width(), c.height());
  art::fillShaded(counter, art::roundRect(0, fl(g) - 12, fl(c.width()), 12, 0), pal::wood, 1);
  art::fill(counter, art::roundRect(0, fl(g) - 13, fl(c.width()), 2, 0), pal::wood.hi);
  c.draw(counter, 0, 0);
  ground(c, g, rgb(0xe8c8a0), rgb(0xd0a880));
  // Tints the whole room by the usual amount for the time, so unlike the scenes that use
  // dimIndoors it shows no stars at night.
  grade(c, L.time);
}

// The machine's inside dims at night like the room does.
void dimIndoors(Canvas& c, const Light& L, art::Rng& rng, int g) {
  // Acts on all that is on the canvas so far. Callers must draw what should dim before this and
  // what should glow after it. The stars follow the tint to stay bright.
  if (isNight(L)) {
    grade(c, TimeOfDay::Night, 0.68f);
    stars(c, rng, c.width() / 6, g / 3);
  } else {
    grade(c, L.time);
  }
}

void workshop(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // The little robot's corner of the machine: a pegboard of tools, a plan pinned up, a workbench of parts.
  gradient(c, {{0.f, rgb(0xe4eefc)}, {1.f, rgb(0xf4f0ff)}});
  // Holes on a grid of 6, with alternate rows moved by half a step: row 4 starts at column 3, row
  // 10 at column 6, row 16 at column 3 again.
  for (int y = 4; y < g - 14; y += 6)
    for (int x = 3 + (y / 6) % 2 * 3; x < c.width(); x += 6) c.set(x, y, rgb(0xc8d2ea));
  Canvas plan(c.width(), c.height());
  const float px = fl(c.width()) * 0.62f;
  art::fill(plan, art::roundRect(px, 6, 30, 20, 0), rgb(0x6a9ae8));
  art::fill(plan, art::cut(art::ellipse(px + 15, 17, 10, 3), art::ellipse(px + 15, 17, 8.5f, 2)), pal::white);
  art::fill(plan, art::cut(art::circle(px + 15, 14, 4), art::circle(px + 15, 14, 3)), pal::white);
  art::fill(plan, art::circle(px + 2, 8, 1), pal::red.base);
  art::outline(plan, pal::inkSoft);
  c.draw(plan, 0, 0);
  Canvas tools(c.width(), c.height());
  for (int k = 0; k < 4; ++k) {
    const float x = 10 + fl(k) * 12;
    // Odd tools are a silver shaft with a crossbar, even ones an orange shaft with a round head.
    // Joining the parts into one shape first shades each tool as a whole.
    if (k % 2) art::fillShaded(tools, art::unite(art::roundRect(x, 8, 2, 12, 1), art::roundRect(x - 2, 6, 6, 3, 1)), pal::silver, 0);
    else art::fillShaded(tools, art::unite(art::roundRect(x, 10, 2, 10, 1), art::circle(x + 1, 8, 3)), pal::orange, 0);
  }
  art::outline(tools, pal::inkSoft);
  c.draw(tools, 0, 0);
  Canvas bench(c.width(), c.height());
  art::fillShaded(bench, art::roundRect(0, fl(g) - 14, fl(c.width()), 4, 0), pal::wood, 1);
  for (int x = 6; x < c.width(); x += 40) art::fill(bench, art::roundRect(fl(x), fl(g) - 10, 3, 10, 0), pal::wood.lo);
  // Five loose parts in random columns. Rings and blocks are both placed so that their lowest row
  // meets the bench top at g - 14.
  for (int k = 0; k < 5; ++k) {
    const float x = fl(rng.between(8, c.width() - 8));
    if (k % 2) art::fillShaded(bench, art::cut(art::circle(x, fl(g) - 17, 3), art::circle(x, fl(g) - 17, 1.2f)), pal::silver, 0);
    else art::fillShaded(bench, art::roundRect(x, fl(g) - 19, 5, 5, 1), pal::lemon, 0);
  }
  art::outline(bench, pal::inkSoft);
  c.draw(bench, 0, 0);
  ground(c, g, rgb(0xd8d8ec), rgb(0xb8b8d8));
  dimIndoors(c, L, rng, g);
}

void bed(Canvas& c, int g, art::Rng& rng, const Light& L) {
  // ミル's sleeping corner in the machine: a half capsule for a bed, a quilt, a round lamp, the dome's curve.
  gradient(c, {{0.f, rgb(0xf6e6ff)}, {1.f, rgb(0xffeef4)}});
  for (int y = 0; y < g; ++y)
    if (y % 3 == 0) c.blend(8 + y / 6, y, rgb(0xffffff, 170));
  Canvas b(c.width(), c.height());
  const float bx = fl(c.width()) * 0.5f;
  // An ellipse with everything below g - 4 cut off, leaving a dome 80 wide and 14 high.
  art::fillShaded(b, art::cut(art::ellipse(bx, fl(g) - 4, 40, 14), art::roundRect(0, fl(g) - 4, fl(c.width()), 40, 0)), pal::sky, 1);
  // The quilt spans the straight edge left by that cut and hides it.
  art::fillShaded(b, art::roundRect(bx - 36, fl(g) - 9, 72, 6, 3), pal::pink, 1);
  for (int x = static_cast<int>(bx) - 32; x < static_cast<int>(bx) + 32; x += 8) art::fill(b, art::circle(fl(x), fl(g) - 6, 1), pal::white);
  art::fillShaded(b, art::roundRect(bx + 30, fl(g) - 11, 10, 4, 2), pal::creamR, 1);
  art::outline(b, pal::inkSoft);
  c.draw(b, 0, 0);
  // Prepared on its own layer and held back until the room has been dimmed. Its halo is three
  // times as strong at night.
  Canvas lamp(c.width(), c.height());
  const float lx = fl(c.width()) * 0.12f;
  art::fill(lamp, art::circle(lx, fl(g) - 20, 9), rgb(0xfff0b0, isNight(L) ? 120 : 40));
  art::fillShaded(lamp, art::circle(lx, fl(g) - 20, 4), pal::lemon, 1);
  art::fill(lamp, art::roundRect(lx - 1, fl(g) - 16, 2, 16, 0), pal::wood.lo);
  ground(c, g, rgb(0xf0d8e8), rgb(0xe0b8d0));
  dimIndoors(c, L, rng, g);
  c.draw(lamp, 0, 0);  // the night lamp stays lit
}

void dusk(Canvas& c, int g, art::Rng& rng) {
  gradient(c, {{0.f, rgb(0x6a5aa8)}, {0.45f, rgb(0xe890b0)}, {0.8f, rgb(0xffc490)}, {1.f, rgb(0xffe0b0)}});
  Canvas sun(c.width(), c.height());
  art::fill(sun, art::circle(fl(c.width()) * 0.3f, fl(g) - 10, 10), rgb(0xfff0b0, 230));
  c.draw(sun, 0, 0);
  // Lit windows, but no lights layer and no tint afterwards, so houses darkens its own walls and
  // roofs. This scene is fixed at evening and takes no Light.
  houses(c, g - 2, rng, {true, false, false});
  ground(c, g - 2, rgb(0x5a4a7a), rgb(0x7a6a9a));
}

void home(Canvas& c, int g, art::Rng& rng) {
  // The alien's home star: lilac sky, two moons, round houses.
  gradient(c, {{0.f, rgb(0x3a2a7a)}, {0.6f, rgb(0x8a6ad0)}, {1.f, rgb(0xd0b8ff)}});
  stars(c, rng, c.width() / 3, g / 2);
  moon(c, fl(c.width()) * 0.2f, 12, 6);
  moon(c, fl(c.width()) * 0.3f, 22, 3);
  ground(c, g - 2, rgb(0x9ae8c0), rgb(0xc8ffe0));
  for (int x = 10; x < c.width(); x += 34) {
    Canvas d(c.width(), c.height());
    // The lower half of a circle centred on the ground line is cut away, leaving a dome 11 high
    // that stands on it.
    art::fillShaded(d, art::cut(art::circle(fl(x), fl(g - 2), 11), art::roundRect(0, fl(g - 2), fl(c.width()), 40, 0)), pal::mint, 1);
    art::fill(d, art::circle(fl(x) + 3, fl(g) - 8, 2), rgb(0xffe08a));
    art::outline(d, rgb(0x3a2a6a));
    c.draw(d, 0, 0);
  }
}

void plain(Canvas& c, Rgba ground1, Rgba dots) {
  c.fillRect(0, 0, c.width(), c.height(), ground1);
  // Dots every 4 pixels, with alternate rows shifted by 2: row 1 starts at column 0, row 5 at
  // column 2.
  for (int y = 1; y < c.height(); y += 4)
    for (int x = (y / 4) % 2 * 2; x < c.width(); x += 4) c.set(x, y, dots);
}

void burst(Canvas& c, int, art::Rng& rng, const Light& L) {
  // Speed lines from the middle: dark lines on paper by day, pale ones on the dark at night.
  const bool dark = isNight(L);
  c.fillRect(0, 0, c.width(), c.height(), dark ? rgb(0x221c46) : rgb(0xfffbe8));
  const float cx = fl(c.width()) / 2, cy = fl(c.height()) * 0.55f;
  for (int k = 0; k < 48; ++k) {
    // 48 steps of 0.1309 radians make 6.283, one full turn. The jitter of 0.03 is under half a
    // step, so neighbouring lines keep their order.
    const float a = fl(k) * 0.1309f + rng.range(-0.03f, 0.03f);
    // Starting 0.35 to 0.55 of the height away from the centre leaves the middle free, with a
    // ragged rim.
    const float r0 = rng.range(0.35f, 0.55f) * fl(c.height());
    art::fill(c, art::stroke(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * 200, cy + std::sin(a) * 200, 0.6f),
              dark ? rgb(0xfff0c0, 150) : rgb(0x4a3656, 170));
  }
}

using Painter = std::function<void(Canvas&, int, art::Rng&, const Light&)>;

// The colours are captured by value because the painter lives on in the table long after this call
// has returned.
Painter plainOf(Rgba a, Rgba b) {
  return [a, b](Canvas& c, int, art::Rng&, const Light& L) {
    plain(c, a, b);
    // Morning and evening are passed on as Day, which grade ignores, so the 0.7 takes effect at
    // night only.
    grade(c, L.time == TimeOfDay::Night ? TimeOfDay::Night : TimeOfDay::Day, 0.7f);
  };
}

// The table is built on the first call and kept for the rest of the run. A new scene needs just an
// entry here, since both the name check and the drawing look it up. Lambdas adapt functions whose
// arguments differ from Painter.
const std::map<std::string, Painter>& painters() {
  static const std::map<std::string, Painter> m = {
      {"room", room},
      {"glass", glassView},
      {"town", [](Canvas& c, int g, art::Rng& r, const Light& l) { town(c, g, r, l, false, false); }},
      {"party", [](Canvas& c, int g, art::Rng& r, const Light& l) { town(c, g, r, l, true, false); }},
      {"street", street},
      {"night", [](Canvas& c, int g, art::Rng& r, const Light& l) { town(c, g, r, l, false, true); }},
      {"festival", festival},
      {"sky", sky},
      {"space", [](Canvas& c, int, art::Rng& r, const Light&) { space(c, r); }},
      {"rain", rain},
      {"snow", snow},
      {"sea", sea},
      {"park", [](Canvas& c, int g, art::Rng& r, const Light& l) { park(c, g, r, l, 0); }},
      {"autumn", [](Canvas& c, int g, art::Rng& r, const Light& l) { park(c, g, r, l, 1); }},
      {"spring", [](Canvas& c, int g, art::Rng& r, const Light& l) { park(c, g, r, l, 2); }},
      {"kaki", [](Canvas& c, int g, art::Rng& r, const Light& l) { park(c, g, r, l, 3); }},
      {"field", field},
      {"shrine", shrine},
      {"hill", [](Canvas& c, int g, art::Rng& r, const Light& l) { hill(c, g, r, l, false); }},
      {"snowhill", [](Canvas& c, int g, art::Rng& r, const Light& l) { hill(c, g, r, l, true); }},
      {"bakery", bakery},
      {"workshop", workshop},
      {"bed", bed},
      {"dusk", [](Canvas& c, int g, art::Rng& r, const Light&) { dusk(c, g, r); }},
      {"home", [](Canvas& c, int g, art::Rng& r, const Light& l) {
         home(c, g, r);
         // This scene keeps its own colours in the morning and evening; only night darkens it,
         // moons and stars included.
         if (isNight(l)) grade(c, TimeOfDay::Night);
       }},
      {"white", plainOf(rgb(0xfff8ee), rgb(0xf6e4d6))},
      {"pink", plainOf(rgb(0xffe8f0), rgb(0xffd0e0))},
      {"blue", plainOf(rgb(0xd8ecff), rgb(0xb8d8f8))},
      {"dark", [](Canvas& c, int, art::Rng&, const Light&) { plain(c, rgb(0x2a2248), rgb(0x3a3060)); }},
      {"eyes", [](Canvas& c, int, art::Rng&, const Light&) {
         plain(c, rgb(0x2a2248), rgb(0x3a3060));
         // k takes the values -1 and 1, which puts one eye 9 pixels to each side of the middle.
         for (int k = -1; k <= 1; k += 2) {
           const float x = fl(c.width()) / 2 + fl(k) * 9, y = fl(c.height()) * 0.55f;
           art::fill(c, art::circle(x, y, 5), rgb(0xfff0a0, 70));
           art::fill(c, art::ellipse(x, y, 3, 2.5f), rgb(0xfff0a0));
           art::fill(c, art::circle(x, y, 1), rgb(0x2a2248));
         }
       }},
      {"burst", burst},
  };
  return m;
}

}  // namespace

// True for exactly those names that drawBackground accepts without throwing, as both read the same
// table.
bool knownBackground(const std::string& name) { return painters().count(name) != 0; }

// Mean luma with the usual red, green and blue weights, from 0 for black to 1 for white. Alpha is
// not considered, so a transparent pixel counts with whatever colour it holds. An empty canvas
// gives 0 and avoids a division by zero.
float brightness(const Canvas& c) {
  double sum = 0;
  for (const Rgba& p : c.pixels()) sum += (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) / 255.0;
  return c.pixels().empty() ? 0.f : static_cast<float>(sum / static_cast<double>(c.pixels().size()));
}


// drawWeather treats anything accepted here other than "blizzard" as light snow, so a new name
// needs a branch there too.
bool knownWeather(const std::string& name) { return name == "snowing" || name == "blizzard"; }

// Draws over whatever the canvas already holds. An unknown name throws before a pixel is changed.
void drawWeather(Canvas& c, const std::string& name, std::uint64_t seed) {
  if (!knownWeather(name)) throw ScriptError("no weather called " + name);
  art::Rng rng(seed);
  const bool storm = name == "blizzard";
  // Density follows the area: on 160 by 90 pixels a blizzard has 1028 streaks and plain snow 320
  // flakes.
  for (int i = 0; i < c.width() * c.height() / (storm ? 14 : 45); ++i) {
    const int x = rng.between(0, c.width()), y = rng.between(0, c.height());
    if (storm) {
      // Five pixels to the right while dropping 0, 0, 1, 1, 2 rows: a flat slant, as if driven by
      // wind.
      for (int k = 0; k < 5; ++k) c.blend(x + k, y + k / 2, rgb(0xffffff, 200));
    } else {
      c.blend(x, y, rgb(0xffffff, 230));
      if (i % 3 == 0) c.blend(x + 1, y, rgb(0xffffff, 200));
    }
  }
}

// g is the row where the ground begins. A fresh Rng is made for each call, so no random state
// carries over from one panel to the next.
void drawBackground(Canvas& c, const std::string& name, int g, std::uint64_t seed, Light light) {
  const auto it = painters().find(name);
  // Checked before any drawing, so an unknown name leaves the canvas as it was.
  if (it == painters().end()) throw ScriptError("no scene called " + name);
  art::Rng rng(seed);
  it->second(c, g, rng, light);
}

}  // namespace comic
