/*
 * Builds each prop's picture from simple filled shapes on a small canvas and finds the right one
 * by name. Order matters inside every drawing: later shapes cover earlier ones, and what is added
 * after the outline gets no edge of its own. Parts that need an ink line between them are outlined
 * on separate canvases before they are put together. The functions share no state but the palette,
 * and each call paints a new picture. A new prop needs a function here, a branch in propPicture
 * and a name that the script reader accepts.
 */
#include "props.h"

#include <cmath>

#include "drawing.h"
#include "script.h"

namespace comic {

namespace {

Canvas melonpan() {
  Canvas c(16, 11);
  // The ellipse would reach down to 14, past the canvas; cutting it at 9 gives the bun a flat
  // base.
  art::fillShaded(c, art::cut(art::ellipse(8, 8, 7, 6), art::roundRect(0, 9, 16, 4, 0)), pal::lemon, 1);
  // The crust's criss-cross.
  for (int k = -2; k <= 2; ++k) {
    // The strokes stand 3 pixels apart, one set leaning each way. Meeting them with an ellipse one
    // pixel smaller than the bun keeps them off its rim.
    art::fill(c, art::meet(art::stroke(8 + fl(k) * 3 - 4, 3, 8 + fl(k) * 3 + 2, 9, 0.35f), art::ellipse(8, 8, 6, 5)), pal::yellow.lo);
    art::fill(c, art::meet(art::stroke(8 + fl(k) * 3 + 4, 3, 8 + fl(k) * 3 - 2, 9, 0.35f), art::ellipse(8, 8, 6, 5)), pal::yellow.lo);
  }
  art::fill(c, art::roundRect(2, 8, 12, 1.5f, 0), pal::orange.lo);
  art::outline(c, pal::ink);
  return c;
}

Canvas sock() {
  Canvas c(14, 16);
  const art::Shape s = art::unite(art::roundRect(3, 1, 6, 11, 1), art::roundRect(3, 8, 10, 5, 2.5f));
  art::fillShaded(c, s, pal::creamR, 1);
  // Gives two stripes, at 3 and 6. Meeting them with the sock's shape trims them to the leg, since
  // each is as wide as the canvas.
  for (int y = 3; y < 9; y += 3) art::fill(c, art::meet(s, art::roundRect(0, fl(y), 14, 1.2f, 0)), pal::red.base);
  art::fill(c, art::meet(s, art::roundRect(0, 1, 14, 1.5f, 0)), pal::blue.base);
  art::fill(c, art::circle(7, 11, 1), pal::ink);  // a hole in the heel: a treasure, the dog says
  art::outline(c, pal::ink);
  return c;
}

Canvas bone() {
  Canvas c(18, 9);
  art::Shape s = art::roundRect(4, 3, 10, 3, 1);
  // Two knobs at each end of the shaft. Their centres are 3 apart with radius 2.2, so they overlap
  // and leave a dent between them.
  for (float x : {4.f, 14.f})
    for (float y : {3.f, 6.f}) s = art::unite(s, art::circle(x, y, 2.2f));
  art::fillShaded(c, s, pal::creamR, 1);
  art::outline(c, pal::ink);
  return c;
}

Canvas fireworks() {
  // Three bursts of different colours, the big one in the middle, over a night sky.
  Canvas c(72, 44);
  const struct { float x, y, r; const art::Ramp* col; } bursts[] = {
      {36, 18, 16, &pal::pink}, {13, 14, 10, &pal::lemon}, {60, 24, 11, &pal::sky}};
  for (const auto& b : bursts) {
    for (int k = 0; k < 24; ++k) {
      // 0.2618 radians is 15 degrees, so 24 rays close the circle.
      const float a = fl(k) * 0.2618f;
      // Rays begin at a quarter of the radius, which leaves a dark ring around the white core.
      const float r0 = b.r * 0.25f, r1 = b.r;
      art::fill(c, art::stroke(b.x + std::cos(a) * r0, b.y + std::sin(a) * r0, b.x + std::cos(a) * r1, b.y + std::sin(a) * r1, 0.45f),
                k % 2 ? b.col->base : b.col->hi);
      art::fill(c, art::circle(b.x + std::cos(a) * (r1 + 1.5f), b.y + std::sin(a) * (r1 + 1.5f), 0.8f), pal::white);
    }
    art::fill(c, art::circle(b.x, b.y, 1.5f), pal::white);
  }
  // Returned without an outline, which would put ink along every thin ray.
  return c;
}

Canvas sandcastle() {
  // The sand ミルネア: the capsule machine's glass dome on its body, patted out of sand, with the coin slot,
  // the capsule door and shells for its lights, a flag on top.
  Canvas c(30, 32);
  const art::Ramp sand{rgb(0xfff0c8), rgb(0xf2d28e), rgb(0xd8b06a), pal::ink};
  // Dome and body are outlined separately and the body is laid over the dome, so the ink line
  // where they meet survives.
  Canvas dome(30, 32);
  art::fillShaded(dome, art::cut(art::circle(15, 15, 8), art::roundRect(0, 15, 30, 20, 0)), sand, 1);
  art::outline(dome, pal::ink);
  Canvas body(30, 32);
  art::fillShaded(body, art::roundRect(5, 15, 20, 15, 1), sand, 1);
  art::fill(body, art::roundRect(4, 14, 22, 2, 1), sand.lo);
  art::fill(body, art::roundRect(8, 20, 7, 6, 1), sand.lo);
  art::fill(body, art::roundRect(18, 19, 3, 1, 0), sand.lo);
  art::outline(body, pal::ink);
  c.draw(dome, 0, 0);
  c.draw(body, 0, 0);
  // The shells sit at 8, 15 and 22, the middle one 2 pixels higher to follow the dome's curve.
  // They come after the outlines and so lie on top of them.
  for (int k = 0; k < 3; ++k) art::fill(c, art::circle(fl(8 + k * 7), 10.5f + (k == 1 ? -2.f : 0.f), 1.2f), k == 1 ? pal::pink.base : pal::white);
  art::fill(c, art::circle(20, 24, 1.4f), pal::pink.base);
  art::fill(c, art::roundRect(14.5f, 1, 1, 6, 0), pal::wood.lo);
  art::fill(c, art::polygon({{15.5f, 1}, {21, 2.5f}, {15.5f, 4.5f}}), pal::red.base);
  for (int k = 0; k < 6; ++k) c.set(7 + k * 3, 28 - (k % 2), sand.lo);
  return c;
}

Canvas wave() {
  // A big breaker curling over from the right, white foam on its crest.
  Canvas c(64, 40);
  // The circle at the crest forms the lip, and the smaller one cut away to its left hollows out
  // the curl beneath it.
  const art::Shape body = art::cut(art::unite(art::polygon({{0, 40}, {0, 30}, {18, 22}, {36, 10}, {52, 4}, {62, 8}, {64, 40}}),
                                              art::circle(50, 14, 11)),
                                   art::circle(41, 19, 6));
  art::fillShaded(c, body, pal::blue, 2);
  // Meeting the foam with the body keeps it from filling the hollow or the air above; the loose
  // drops below are not trimmed.
  art::fill(c, art::meet(body, art::unite(art::circle(50, 7, 5), art::circle(42, 8, 3.5f))), pal::white);
  for (int k = 0; k < 5; ++k) art::fill(c, art::circle(fl(30 + k * 6), fl(12 - (k % 2) * 3), 1.5f), pal::white);
  // The remainder staggers the streaks: rows 26, 31 and 36 start at 9, 7 and 5.
  for (int y = 26; y < 40; y += 5) art::fill(c, art::meet(body, art::roundRect(fl(4 + y % 7), fl(y), 14, 1, 0)), pal::sky.hi);
  art::outline(c, pal::blue.lo);
  return c;
}

Canvas snowball() {
  Canvas c(10, 10);
  art::fillShaded(c, art::circle(5, 5, 4), {pal::white, rgb(0xf6faff), rgb(0xc8d8f0), pal::ink}, 1);
  // A pale blue edge in place of ink keeps the ball light.
  art::outline(c, rgb(0x8a9ac8));
  return c;
}

Canvas kite() {
  // A diamond kite with a bow tail and its string trailing down.
  Canvas c(22, 32);
  art::fillShaded(c, art::polygon({{11, 1}, {20, 9}, {11, 21}, {2, 9}}), pal::red, 1);
  art::fill(c, art::stroke(11, 2, 11, 20, 0.35f), pal::wood.lo);
  art::fill(c, art::stroke(3, 9, 19, 9, 0.35f), pal::wood.lo);
  art::fill(c, art::circle(11, 9, 2.5f), pal::lemon.base);
  // Each bow sits 3 pixels lower and 1 further right than the last, along the slant of the string.
  for (int k = 0; k < 3; ++k) art::fill(c, art::polygon({{fl(9 + k), fl(23 + k * 3)}, {fl(13 + k), fl(24 + k * 3)}, {fl(11 + k), fl(26 + k * 3)}}), pal::blue.base);
  art::outline(c, pal::ink);
  // Drawn after the outline, because ink on both sides would swallow so thin a string.
  art::fill(c, art::stroke(11, 21, 14, 31, 0.3f), pal::inkSoft);
  return c;
}

Canvas starship() {
  // The parents' ship: far larger than the little UFO, a wide hull under three glass domes, a ring of lit
  // windows, a gold star on its nose and a soft beam below.
  Canvas c(96, 46);
  // The domes go first so that the hull covers their lower halves.
  for (int k = 0; k < 3; ++k)
    art::fillShaded(c, art::circle(fl(32 + k * 16), 17, k == 1 ? 11.f : 8.f), {rgb(0xf0fbff), rgb(0xbfe8ff), rgb(0x86c4ec), pal::ink}, 1);
  art::fillShaded(c, art::ellipse(48, 25, 46, 8), pal::lilac, 2);
  art::fillShaded(c, art::ellipse(48, 30, 32, 4.5f), pal::purple, 1);
  for (int k = 0; k < 12; ++k) art::fill(c, art::circle(fl(10 + k * 7), 25, 1.6f), k % 2 ? pal::lemon.hi : pal::pink.hi);
  // Comes after the windows and covers part of the two middle ones, at 45 and 52.
  art::fillShaded(c, art::star(48, 24.5f, 5.5f, 2.5f, 5), pal::lemon, 1);
  for (float x : {22.f, 74.f}) art::fill(c, art::circle(x, 33, 2), pal::lemon.base);
  art::outline(c, pal::ink);
  // The beam has its own canvas because it must get no ink edge and must lie behind the ship. The
  // outlined ship is drawn onto it, so the beam's canvas is the one returned.
  Canvas beam(96, 46);
  art::fill(beam, art::polygon({{34, 34}, {62, 34}, {78, 46}, {18, 46}}), rgb(0xfffbe8, 110));
  beam.draw(c, 0, 0);
  return beam;
}

Canvas cottoncandy() {
  Canvas c(12, 20);
  art::fill(c, art::roundRect(5.5f, 9, 1.2f, 11, 0), pal::wood.base);
  // The floss is painted over the top of the stick, which starts at 9 while the floss reaches down
  // to 11.
  art::fillShaded(c, art::unite(art::circle(6, 6, 5), art::unite(art::circle(3, 8, 3), art::circle(9, 8, 3))), pal::pink, 1);
  art::outline(c, pal::ink);
  return c;
}

Canvas dango() {
  // Moon-viewing dumplings piled on a little stand.
  Canvas c(20, 18);
  art::fillShaded(c, art::roundRect(2, 13, 16, 3, 0), pal::wood, 1);
  art::fill(c, art::roundRect(5, 16, 2, 2, 0), pal::wood.lo);
  art::fill(c, art::roundRect(13, 16, 2, 2, 0), pal::wood.lo);
  const art::Ramp white{pal::white, rgb(0xfff8ee), rgb(0xe8dccc), pal::ink};
  // Three at the bottom, then two, then one. The order matters, as each row overlaps the one below
  // it.
  const float at[][2] = {{5, 10}, {10, 10}, {15, 10}, {7.5f, 6}, {12.5f, 6}, {10, 2.5f}};
  for (const auto& p : at) {
    // Outlined one by one on a separate canvas, so that the line between touching dumplings stays
    // visible.
    Canvas b(20, 18);
    art::fillShaded(b, art::circle(p[0], p[1], 2.6f), white, 1);
    art::outline(b, pal::inkSoft);
    c.draw(b, 0, 0);
  }
  art::outline(c, pal::ink);
  return c;
}

Canvas bamboo() {
  // A Tanabata bamboo branch hung with wish strips.
  Canvas c(30, 48);
  art::fill(c, art::roundRect(14, 4, 2.5f, 44, 1), pal::green.lo);
  for (int y = 10; y < 48; y += 9) art::fill(c, art::roundRect(13.5f, fl(y), 3.5f, 1, 0), pal::green.base);
  for (int k = 0; k < 7; ++k) {
    // Even leaves point left and odd ones right, 5 pixels further down each time.
    const float y = fl(6 + k * 5), side = k % 2 ? 1.f : -1.f;
    art::fill(c, art::polygon({{15, y + 3}, {15 + side * 13, y}, {15 + side * 11, y + 3}}), pal::green.base);
  }
  // The loop below takes one strip for each entry, so its count must match this list.
  const art::Ramp* strips[] = {&pal::pink, &pal::lemon, &pal::sky, &pal::mint, &pal::lilac, &pal::orange};
  for (int k = 0; k < 6; ++k) {
    // Odd strips hang on the right at 19, 21 and 23, even ones on the left at 8, 7 and 6. The last
    // one ends at 46, just inside the canvas.
    const float x = k % 2 ? fl(18 + k) : fl(8 - k / 2), y = fl(9 + k * 6);
    art::fillShaded(c, art::roundRect(x, y, 3, 7, 0), *strips[k], 0);
  }
  art::outline(c, pal::ink);
  return c;
}

Canvas lamp() {
  // The little robot's homing lamp: a silver capsule with a red light that points the way to the machine.
  Canvas c(12, 14);
  // The half-clear glow goes down first so that the capsule and the light cover its middle.
  art::fill(c, art::circle(6, 4, 4), rgb(0xff6a8a, 80));
  art::fillShaded(c, art::roundRect(3, 5, 6, 8, 2), pal::silver, 1);
  art::fillShaded(c, art::circle(6, 4, 2.2f), pal::red, 1);
  art::outline(c, pal::ink);
  // Set last, so neither shading nor outline can cover the glint.
  c.set(5, 3, pal::white);
  return c;
}

}  // namespace

Canvas propPicture(const std::string& name) {
  if (name == "melonpan") return melonpan();
  if (name == "sock") return sock();
  if (name == "bone") return bone();
  if (name == "fireworks") return fireworks();
  if (name == "sandcastle") return sandcastle();
  if (name == "wave") return wave();
  if (name == "snowball") return snowball();
  if (name == "kite") return kite();
  if (name == "starship") return starship();
  if (name == "cottoncandy") return cottoncandy();
  if (name == "dango") return dango();
  if (name == "bamboo") return bamboo();
  if (name == "lamp") return lamp();
  // A name that the reader accepts but that has no branch above ends here, and the exception stops
  // the page from being drawn.
  throw ScriptError("no prop called " + name);
}

}  // namespace comic
