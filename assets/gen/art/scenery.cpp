// Scenery behind the machine and the tray: sky, hills, meadow, clouds, and the decorations of the
// background set 01 (each picture named after the decoration that moves it).

#include "parts.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

namespace art {

namespace {

// The front hill and the whole meadow share this green, so the two pictures join without a change
// of colour.
const Rgba kGrass = rgb(0xa6e08c);
const Rgba kGrassDark = rgb(0x8fd07a);

void drawSky(Sheet& sheet) {
  Canvas c(160, 300);
  // The stops are fractions of the 300 rows: 0.7 falls on row 210, below which the blue turns to
  // pale lilac and pink near the horizon.
  verticalGradient(c, {{0.f, rgb(0x8fcdfb)}, {0.35f, rgb(0xaedcff)}, {0.7f, rgb(0xd3ecff)}, {0.9f, rgb(0xf2ecff)}, {1.f, rgb(0xffeef6)}}, 0, 300);
  Rng rng(11);
  for (int i = 0; i < 26; ++i) {
    // Row 150 is the middle of the picture, so the faint stars keep to the blue upper half. Their
    // random alpha makes some weaker than others.
    const int x = rng.between(2, 157), y = rng.between(2, 150);
    c.set(x, y, rgb(0xffffff, static_cast<std::uint8_t>(rng.between(120, 220))));
  }
  for (int i = 0; i < 5; ++i) {
    const Canvas s = sparkleArt(5, rgb(0xffffff, 200), pal::white);
    c.draw(s, rng.between(4, 150), rng.between(4, 120));
  }
  sheet.save("Back/sky", c);
}

void drawHills(Sheet& sheet) {
  const int w = 160, h = 80;
  Canvas c(w, h);
  // Height of a hill line at column x: a long wave plus a shorter, lower one whose phase is
  // shifted by 1.7, so the crests do not repeat evenly. The result stays within base ± (a1 + a2);
  // the middle line, 42 ± 8.5, runs between rows 33.5 and 50.5.
  auto ridge = [](float x, float base, float a1, float f1, float a2, float f2, float ph) {
    return base + a1 * std::sin(x * f1 + ph) + a2 * std::sin(x * f2 + ph * 1.7f);
  };
  for (int x = 0; x < w; ++x) {
    const auto fx = static_cast<float>(x);
    const float far = ridge(fx, 26, 7, 0.045f, 3, 0.13f, 0.6f);
    const float mid = ridge(fx, 42, 6, 0.06f, 2.5f, 0.17f, 2.1f);
    const float near = ridge(fx, 58, 3, 0.08f, 1.5f, 0.21f, 4.0f);
    for (int y = 0; y < h; ++y) {
      // The nearest hill is tested first, so it wins wherever two lines cross. Above the farthest
      // line nothing is set, which leaves that part of the canvas for the sky picture behind. The
      // first row of each hill gets a lighter colour as a lit edge.
      const auto fy = static_cast<float>(y);
      if (fy >= near) c.set(x, y, fy < near + 1 ? rgb(0xc4f0a8) : kGrass);
      else if (fy >= mid) c.set(x, y, fy < mid + 1 ? rgb(0xd8f7d2) : (dither((fy - mid) / 16.f, x, y) ? rgb(0xa5e3b6) : rgb(0xbdeec8)));
      else if (fy >= far) c.set(x, y, fy < far + 1 ? rgb(0xeee8ff) : rgb(0xcfd6ff));
    }
  }
  // Round little trees on the middle hills.
  Rng rng(21);
  for (int i = 0; i < 9; ++i) {
    // Steps of 18 with a shift of up to 4 either way keep the nine trunks between columns 4 and
    // 156, uneven but never bunched together.
    const float x = 8.f + static_cast<float>(i) * 18.f + rng.range(-4, 4);
    // These numbers must match those of the middle hill above, or the trees float or sink.
    // Starting three rows over the crest, the five-row trunk has its foot in the ground.
    const float y = ridge(x, 42, 6, 0.06f, 2.5f, 0.17f, 2.1f) - 3;
    Canvas t(w, h);
    fill(t, roundRect(x - 0.5f, y, 1.5f, 5, 0), pal::wood.lo);
    fillShaded(t, circle(x, y - 1, rng.range(3.f, 4.5f)), {rgb(0xc6f2b4), rgb(0x93d99a), rgb(0x6fbf86), pal::ink}, 1);
    c.draw(t, 0, 0);
  }
  for (int i = 0; i < 40; ++i) {
    // Row 62 is about as low as the front crest can reach, so the dots land on the front hill and
    // not on those behind.
    const int x = rng.between(0, w - 1), y = rng.between(62, h - 1);
    c.set(x, y, kGrassDark);
  }
  sheet.save("Back/hills", c);
}

void drawGround(Sheet& sheet) {
  const int w = 160, h = 260;
  // Filled from the start, unlike the hills: the meadow is the bottom layer here and has no gaps.
  Canvas c(w, h, kGrass);
  Rng rng(31);
  // Tufts of grass, thicker lower down, and scattered flowers.
  for (int i = 0; i < 420; ++i) {
    const int x = rng.between(0, w - 2), y = rng.between(2, h - 2);
    c.set(x, y, kGrassDark);
    c.set(x + 1, y - 1, kGrassDark);
    // Every third tuft gets a second foot, turning the slanted blade into a small arch; that makes
    // 140 of the 420.
    if (i % 3 == 0) c.set(x + 2, y, kGrassDark);
  }
  const Rgba petals[] = {pal::white, pal::pink.hi, pal::lemon.hi, pal::lilac.hi};
  for (int i = 0; i < 70; ++i) {
    // The margins leave room for the petals, which reach one pixel from the centre on each side.
    const int x = rng.between(2, w - 3), y = rng.between(4, h - 3);
    const Rgba p = petals[rng.between(0, 3)];
    c.set(x - 1, y, p);
    c.set(x + 1, y, p);
    c.set(x, y - 1, p);
    c.set(x, y + 1, p);
    c.set(x, y, pal::lemon.base);
  }
  // Stepping stones leading down from the tray, flower patches and mushrooms along the sides.
  for (int i = 0; i < 6; ++i) {
    // Each stone lies 13 rows below the last, from row 172 to 237, while the sine swings the path
    // up to 10 columns around the middle. Stone 2, for example, sits near x = 89.7 and stone 5
    // near 70.2.
    const float y = 172.f + static_cast<float>(i) * 13.f, x = 80.f + 10.f * std::sin(static_cast<float>(i) * 0.9f);
    // outline() works on a whole canvas, so each stone is drawn on a layer of its own and copied
    // over; on the filled meadow itself there would be no shape edge to follow.
    Canvas st(w, h);
    // Odd stones are one unit narrower in radius, 5.5 against 6.5, so the path looks less regular.
    fillShaded(st, ellipse(x, y, 6.5f - static_cast<float>(i % 2), 3.2f), {rgb(0xf4f0fa), rgb(0xdcd6e8), rgb(0xbdb4cf), pal::ink}, 1);
    outline(st, rgb(0x7fae6a));
    c.draw(st, 0, 0);
  }
  // Patch centres, all near the left or right edge to keep clear of the stepping stones. The four
  // offsets below place one flower each around a centre.
  const P patches[] = {{18, 118}, {142, 96}, {24, 204}, {136, 222}, {146, 160}, {12, 168}};
  const P spots[] = {{-4, 0}, {0, -3}, {4, 1}, {0, 3}};
  for (std::size_t k = 0; k < std::size(patches); ++k) {
    Canvas fl(w, h);
    for (std::size_t j = 0; j < std::size(spots); ++j) {
      const int x = static_cast<int>(patches[k].x + spots[j].x), y = static_cast<int>(patches[k].y + spots[j].y);
      // Adding k and j starts each patch on another colour, and four flowers in a row go through
      // the whole palette once. White is swapped for the stronger pink: for k = 1 and j = 3 the
      // index is 4 % 4 = 0, which is white, so that flower becomes pink.
      const Rgba p = petals[(k + j) % 4] == pal::white ? pal::pink.base : petals[(k + j) % 4];
      // Leaves go in before the petals, so a flower's own petals and centre stay on top.
      fl.set(x + 1, y + 2, pal::green.base);
      fl.set(x + 2, y + 2, pal::green.base);
      for (const P& d : {P{-1, 0}, P{1, 0}, P{0, -1}, P{0, 1}}) fl.set(x + static_cast<int>(d.x), y + static_cast<int>(d.y), p);
      fl.set(x, y, pal::lemon.hi);
    }
    // Outlined once per patch after all four flowers, so flowers that touch share one contour.
    outline(fl, rgb(0x7fb86a));
    c.draw(fl, 0, 0);
  }
  for (const P& m : {P{140, 182}, P{146, 186}, P{20, 230}}) {
    Canvas mu(w, h);
    fill(mu, roundRect(m.x - 1, m.y, 2, 3, 0.5f), pal::cream);
    // Only the part of the ellipse above m.y + 0.5 is kept, which gives a dome with a flat
    // underside. It is drawn after the stem and covers its top.
    fillShaded(mu, meet(ellipse(m.x, m.y + 0.5f, 3.2f, 2.6f), [&](float, float y) { return y < m.y + 0.5f; }), pal::red, 1);
    mu.set(static_cast<int>(m.x) - 1, static_cast<int>(m.y) - 1, pal::white);
    outline(mu, pal::ink);
    c.draw(mu, 0, 0);
  }
  // A soft shade band where the meadow meets the hills, so the seam is never sharp.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < w; ++x)
      if (dither(1.f - static_cast<float>(y) / 6.f, x, y)) c.set(x, y, rgb(0xb3e79a));
  sheet.save("Back/ground", c);
}

void drawClouds(Sheet& sheet) {
  // The three clouds differ in size and in the last argument, so they do not look like copies. The
  // shadow is a half-transparent sky blue, which keeps the underside light.
  sheet.save("Back/cloud_a", withShadow(cloudArt(40, 16, 5), 1, rgb(0xb7d7f2, 120)));
  sheet.save("Back/cloud_b", withShadow(cloudArt(32, 12, 8), 1, rgb(0xb7d7f2, 120)));
  sheet.save("Back/cloud_c", withShadow(cloudArt(24, 10, 13), 1, rgb(0xb7d7f2, 120)));
}


// Decorations of background set 01 and the shared ones; each faces right where it has a face.
void drawDecorations(Sheet& sheet) {
  {  // back01_a: a bluebird flying across the sky.
    // The blocks below share one pattern: a small canvas of its own, large shapes first, then
    // details that cover them, and the outline last so that it follows the finished silhouette. An
    // outline drawn earlier would be broken by later fills.
    Canvas c(18, 12);
    fillShaded(c, ellipse(8, 7, 6, 4), pal::sky, 1);
    fill(c, polygon({{2, 6}, {0, 3}, {4, 5}}), pal::sky.lo);
    fillShaded(c, polygon({{6, 6}, {10, 6}, {7, 1}}), pal::blue, 1);
    fill(c, polygon({{13.5f, 6}, {17, 7}, {13.5f, 8}}), pal::orange.base);
    fill(c, ellipse(9, 9, 3, 1.5f), pal::white);
    c.set(12, 6, pal::ink);
    c.set(11, 8, pal::pink.base);
    outline(c, pal::ink);
    sheet.save("Back/back01_a", c);
  }
  {  // back01_c: a balloon drifting up.
    Canvas c(10, 18);
    // The string comes first, so the balloon and its knot cover the upper end.
    fill(c, stroke(5, 11, 4, 17, 0.4f), pal::inkSoft);
    fillShaded(c, ellipse(5, 6, 4, 5), pal::pink, 1);
    fill(c, polygon({{4, 11}, {6, 11}, {5, 12.5f}}), pal::pink.lo);
    c.set(3, 3, pal::white);
    c.set(3, 4, pal::white);
    outline(c, pal::ink);
    sheet.save("Back/back01_c", c);
  }
  {  // back01_i: a bunny that hops about.
    Canvas c(16, 16);
    const Ramp fur{pal::white, rgb(0xfffaf5), rgb(0xeadff0), pal::ink};
    // The ears are drawn before the head. They reach down to row 8 while the head begins at about
    // row 5, so their lower ends and the pink insides disappear behind it.
    fillShaded(c, ellipse(4.5f, 4, 1.6f, 4), fur, 1);
    fillShaded(c, ellipse(8, 3.5f, 1.6f, 3.8f), fur, 1);
    fill(c, ellipse(4.5f, 4, 0.6f, 2.5f), pal::pink.base);
    fill(c, ellipse(8, 3.5f, 0.6f, 2.5f), pal::pink.base);
    fillShaded(c, ellipse(7, 11.5f, 6, 4), fur, 1);
    fillShaded(c, ellipse(8, 8.5f, 4, 3.2f), fur, 1);
    fill(c, circle(1.5f, 12, 1.5f), pal::white);
    c.set(9, 8, pal::ink);
    c.set(11, 9, pal::pink.base);
    c.set(10, 10, pal::pink.hi);
    outline(c, pal::ink);
    sheet.save("Back/back01_i", c);
  }
  {  // back02_g: a round bush with berries that squishes.
    Canvas c(24, 14);
    // Three circles and a low flat bar are united before shading, so the bush is lit as one body
    // and stands on a level base instead of showing a seam at each lobe.
    fillShaded(c, unite(unite(circle(7, 8, 5.5f), circle(13, 6, 6)), unite(circle(18, 8.5f, 4.5f), roundRect(2, 8, 20, 5, 2))), pal::grass, 1);
    for (const P& p : {P{8, 7}, P{14, 5}, P{17, 9}, P{11, 10}}) {
      // A berry is two pixels, the right one darker, which is enough to look round at this size.
      c.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::red.base);
      c.set(static_cast<int>(p.x) + 1, static_cast<int>(p.y), pal::red.lo);
    }
    outline(c, pal::ink);
    sheet.save("Back/back02_g", c);
  }
  {  // back02_k: a sheep that strolls back and forth.
    Canvas c(20, 15);
    // Legs first: they start at row 10, and the wool hanging lower hides where they join.
    fill(c, roundRect(5, 10, 2, 4, 0.5f), pal::plum.base);
    fill(c, roundRect(12, 10, 2, 4, 0.5f), pal::plum.base);
    Shape wool = circle(10, 7, 4.5f);
    // Six smaller circles around the central one give the fleece its bumpy edge. Collecting them
    // in one shape before filling keeps inner borders out of the shading.
    for (const P& p : {P{5, 7}, P{7.5f, 4}, P{12.5f, 4}, P{14.5f, 7.5f}, P{8, 9.5f}, P{12, 9.5f}}) wool = unite(wool, circle(p.x, p.y, 2.8f));
    fillShaded(c, wool, {pal::white, rgb(0xfffdf8), rgb(0xe8e0ee), pal::ink}, 1);
    fillShaded(c, ellipse(16, 6.5f, 2.6f, 3), pal::plum, 1);
    c.set(17, 6, pal::white);
    fill(c, ellipse(14, 4.5f, 1.4f, 0.8f), pal::plum.lo);
    outline(c, pal::ink);
    sheet.save("Back/back02_k", c);
  }
  {  // back03_b: a round tree that breathes.
    Canvas c(28, 38);
    // The trunk starts at row 22 and the crown reaches down to row 24, so the overlap leaves no
    // gap between them.
    fillShaded(c, roundRect(12, 22, 4, 15, 1), pal::wood, 1);
    fillShaded(c, unite(circle(14, 13, 11), unite(circle(7, 18, 6), circle(21, 18, 6))), {rgb(0xd2f5b8), rgb(0x9ddf86), rgb(0x6fbf6a), pal::ink}, 1);
    for (const P& p : {P{9, 10}, P{17, 8}, P{20, 16}, P{12, 18}, P{6, 17}}) fillShaded(c, circle(p.x, p.y, 1.5f), pal::red, 1);
    outline(c, pal::ink);
    sheet.save("Back/back03_b", c);
  }
  {  // back03_c: a cat sitting on the grass, who sometimes runs off.
    Canvas c(14, 14);
    const Ramp fur = pal::orange;
    // The tail is drawn before the body, which covers its root.
    fill(c, stroke(2, 12, 1, 7, 0.9f), fur.base);
    fillShaded(c, ellipse(6, 10, 4.5f, 3.5f), fur, 1);
    // Both ears are part of the head shape, so head and ears are shaded together with no line
    // between them.
    fillShaded(c, unite(ellipse(9, 6, 4, 3.4f), unite(polygon({{5.5f, 5}, {6, 1}, {8.5f, 3.5f}}), polygon({{12.5f, 5}, {12, 1}, {9.5f, 3.5f}}))), fur, 1);
    c.set(8, 6, pal::ink);
    c.set(11, 6, pal::ink);
    c.set(9, 7, pal::rose.lo);
    fill(c, ellipse(6, 10.5f, 2, 1.5f), pal::orange.hi);
    outline(c, pal::ink);
    sheet.save("Back/back03_c", c);
  }
  {  // back03_d: a chick pecking along.
    Canvas c(10, 10);
    fillShaded(c, unite(ellipse(4.5f, 6.5f, 3.5f, 2.8f), circle(6, 4, 2.5f)), pal::yellow, 1);
    fill(c, polygon({{8, 4}, {10, 4.5f}, {8, 5.5f}}), pal::orange.base);
    c.set(6, 3, pal::ink);
    c.set(3, 6, pal::yellow.lo);
    fill(c, roundRect(3, 9, 1, 1, 0), pal::orange.lo);
    fill(c, roundRect(5, 9, 1, 1, 0), pal::orange.lo);
    outline(c, pal::ink);
    sheet.save("Back/back03_d", c);
  }
  {  // back03_h: a little bird that pops up to look around.
    Canvas c(12, 10);
    fillShaded(c, unite(ellipse(5.5f, 6, 4, 3), circle(7.5f, 3.5f, 2.5f)), pal::red, 1);
    fill(c, polygon({{9.5f, 3}, {12, 3.5f}, {9.5f, 4.5f}}), pal::yellow.base);
    fill(c, polygon({{1.5f, 5}, {0, 2}, {3, 4}}), pal::red.lo);
    c.set(8, 3, pal::ink);
    fill(c, ellipse(6, 7, 2, 1.2f), pal::white);
    outline(c, pal::ink);
    sheet.save("Back/back03_h", c);
  }
  {  // back04_h: a white star lantern, tinted through a colour gradient by its decoration.
    Canvas c(12, 12);
    fill(c, star(6, 6.4f, 5.6f, 2.7f, 5), pal::white);
    fill(c, star(6, 6.4f, 3.2f, 1.5f, 5), rgb(0xf4f0f8));
    // A pale outline takes the place of ink here, so that the whole lantern stays light enough to
    // take on a tint.
    outline(c, rgb(0xd8d0e0));
    sheet.save("Back/back04_h", c);
  }
  {  // back04_n: a tulip that shivers in the wind.
    Canvas c(10, 18);
    fill(c, stroke(5, 7, 5, 17, 0.6f), pal::green.lo);
    fillShaded(c, ellipse(3, 13, 2.5f, 1.2f), pal::green, 1);
    fillShaded(c, ellipse(7.5f, 12, 2.5f, 1.2f), pal::green, 1);
    // The polygon adds two pointed petals, with tips at row 0.5 and a dip to row 3 between them,
    // on top of the round cup.
    fillShaded(c, unite(ellipse(5, 5, 3.5f, 3.5f), polygon({{1.5f, 5}, {2.5f, 0.5f}, {5, 3}, {7.5f, 0.5f}, {8.5f, 5}})), pal::pink, 1);
    outline(c, pal::ink);
    sheet.save("Back/back04_n", c);
  }
  {  // back07_e: a persimmon that swings on its branch and sometimes drops.
    Canvas c(10, 11);
    fillShaded(c, ellipse(5, 6.5f, 4.2f, 3.8f), pal::orange, 1);
    fill(c, polygon({{2.5f, 3}, {5, 1.5f}, {7.5f, 3}, {5, 4}}), pal::green.base);
    fill(c, roundRect(4.5f, 0, 1, 2, 0), pal::wood.lo);
    c.set(3, 5, pal::orange.hi);
    outline(c, pal::ink);
    sheet.save("Back/back07_e", c);
    // The branch is a separate picture, so the fruit can move or fall without taking it along.
    Canvas b(40, 14);
    fillShaded(b, unite(stroke(0, 3, 38, 6, 1.3f), stroke(20, 4.5f, 26, 10, 0.7f)), pal::wood, 1);
    for (const P& p : {P{8, 7}, P{16, 2}, P{30, 9}}) fillShaded(b, ellipse(p.x, p.y, 3, 1.6f), pal::green, 1);
    outline(b, pal::ink);
    sheet.save("Back/back07_e_branch", b);
  }
}

}  // namespace

// The order of these calls is free, since each one saves under its own names and reads nothing
// from the others. They must run before code that fetches the pictures from the sheet, such as the
// previews.
void drawScenery(Sheet& sheet) {
  drawSky(sheet);
  drawHills(sheet);
  drawGround(sheet);
  drawClouds(sheet);
  drawDecorations(sheet);
}

}  // namespace art
