// Sweets, fruit, vegetables and dishes, each with a face.

#include <cmath>

#include "kinds.h"

namespace chars {

namespace {

int ri(float v) { return static_cast<int>(std::lround(v)); }

// Shared last step of a drawer. face and accessories get no position argument, so the anchor has
// to be in s.head before either is called. Accessories follow the face and so land on top of it.
// Call this once the body is painted, since a part added later could cover the features. Drawers
// with several faces set s.head and call face again themselves.
void done(Sprite& s, const Look& l, Anchor a, Eyes e, Mouth m, bool cheeks = true, int mouthDy = 3) {
  s.head = a;
  s.face(l, e, m, cheeks, mouthDy);
  s.accessories(l);
}

// Collects single pixels into a mask so that they can be joined with | or limited with & like any
// other shape. An empty list gives an empty mask.
Mask dots(std::initializer_list<std::pair<int, int>> points) {
  Mask m;
  for (const auto& [x, y] : points) m.set(x, y);
  return m;
}

// Pixels on a grid, every `step` columns and rows, every other row shifted by half a step.
Mask speckle(int step, int offset = 0) {
  Mask m;
  // The shift of a row comes from y / step, not from a row counter. With step 4 and offset 2 the
  // rows are 2, 6, 10 and 14, the quotients 0, 1, 2 and 3, so rows 6 and 14 start at column 2. The
  // offset moves rows but not columns. An offset below step keeps the first row unshifted, and
  // step must be above zero because it divides and advances both loops.
  for (int y = offset; y < kSize; y += step)
    for (int x = (y / step) % 2 ? step / 2 : 0; x < kSize; x += step) m.set(x, y);
  return m;
}

// Builds a four-cornered leaf with its tips at the two given points and its side corners w away
// from the midpoint, at right angles to the axis, so the full width is 2w. For (16, 9) to (16,
// 2.5) with w 1.5 the midpoint is (16, 5.75) and the side corners are (17.5, 5.75) and (14.5,
// 5.75).
Mask leafShape(float x0, float y0, float x1, float y1, float w) {
  const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  // The normal is divided by len below to bring it to length one, so the two tips must differ:
  // equal tips make len zero and the side corners NaN.
  const float nx = -(y1 - y0), ny = x1 - x0, len = std::sqrt(nx * nx + ny * ny);
  return polygon({{x0, y0}, {mx + nx / len * w, my + ny / len * w}, {x1, y1}, {mx - nx / len * w, my - ny / len * w}});
}

// Leaf and stem colours are constants rather than values asked of the Look, so the colours a Look
// supplies through col1 to col3 leave them alone.
const Rgba kLeaf = {108, 192, 74, 255};
const Rgba kStem = {138, 96, 64, 255};

// ---- sweets ----

void pudding(Sprite& s, const Look& l) {
  const Rgba custard = l.col1("#ffd870"), caramel = l.col2("#a8602a");
  // The plate goes down first so that the custard, which ends at row 26, covers the plate's upper
  // middle and appears to stand on it.
  s.part(ellipse(16, 26.5f, 12.f, 2.2f), rgb("#eef4ff"));
  s.part(polygon({{9.5f, 10.f}, {22.5f, 10.f}, {25.f, 26.f}, {7.f, 26.f}}) | ellipse(16, 10.5f, 6.5f, 2.f), custard);
  // The caramel is a band over rows 8 to 11 with circles and a small block hanging below it as
  // drips. The band is given at full canvas width, so the slanted sides of the pudding are
  // followed only because patch keeps to the painted shape. Other drawers in this group use
  // full-width bands in the same way.
  s.patch(rect(0, 8, kSize, 4) | circle(11.f, 12.5f, 1.3f) | circle(20.f, 13.f, 1.6f) | rect(15, 12, 2, 2), caramel, true);
  s.patch(rect(10, 14, 1, 8), lightOf(custard));
  done(s, l, {16, 8.f, 7.f, 24.f, 17, 7}, Eyes::Shiny, Mouth::Cat);
}

void donut(Sprite& s, const Look& l) {
  const Rgba dough = l.col1("#e8b070"), icing = l.col2("#ff9ec4");
  // The hole sits 3.5 above the centre of the disc. That leaves 4.5 pixels of dough above it and
  // 11.5 below, which makes room for the face at row 17.
  const Mask ring = circle(16, 16.f, 11.f) - circle(16, 12.5f, 3.f);
  s.part(ring, dough);
  Mask glaze = circle(16, 15.f, 9.5f);
  // Six drips run along the lower edge at x 8, 11.2, 14.4 and so on to 24, with every second one a
  // pixel lower so the edge looks poured. The glaze is then cut with a hole of radius 4 against 3
  // in the dough, which leaves a thin rim of dough round the hole.
  for (int i = 0; i < 6; ++i) glaze |= circle(8.f + 3.2f * static_cast<float>(i), 22.f + (i % 2 ? 1.f : 0.f), 1.8f);
  s.patch(glaze - circle(16, 12.5f, 4.f), icing, true);
  // fill also paints where nothing has been drawn, as the steam over the coffee cup shows, so the
  // sprinkles are limited to opaque pixels to keep them out of the hole and the background.
  s.fill(dots({{9, 11}, {12, 8}, {20, 8}, {23, 12}, {10, 16}, {22, 17}, {13, 22}, {19, 22}}) & s.opaque(),
         rgb("#fff4a0"));
  s.fill(dots({{11, 10}, {22, 9}, {24, 15}, {8, 14}, {16, 23}}) & s.opaque(), rgb("#7ad0ff"));
  done(s, l, {16, 5.f, 10.f, 27.f, 17, 7}, Eyes::Shiny, Mouth::Smile);
}

void softServe(Sprite& s, const Look& l) {
  const Rgba cream = l.col1("#fffaf0"), cone = l.col2("#e8b070");
  s.part(polygon({{9.5f, 18.f}, {22.5f, 18.f}, {16, 29.f}}), cone);
  s.patch((stroke(11.f, 20.f, 17.f, 28.f, 0.8f) | stroke(15.f, 19.f, 20.f, 24.f, 0.8f) |
           stroke(21.f, 20.f, 15.f, 28.f, 0.8f) | stroke(17.f, 19.f, 12.f, 24.f, 0.8f)),
          shadowOf(cone));
  // Three ellipses with half-widths 8, 6.5 and 4.5 stack up to a pointed tip, joined in one mask
  // so they are painted as a single part. They come after the cone to overlap its rim at row 18.
  // The shadow rows 16 and 12 below mark the lower edges of the middle and top tiers, which end
  // near 16.5 and 12.1.
  s.part(ellipse(16, 17.5f, 8.f, 3.f) | ellipse(16, 13.5f, 6.5f, 3.f) | ellipse(16, 9.5f, 4.5f, 2.6f) |
             polygon({{14.f, 8.f}, {18.f, 8.f}, {17.5f, 4.f}}),
         cream);
  s.patch(rect(0, 16, kSize, 1) | rect(0, 12, kSize, 1), shadowOf(cream));
  done(s, l, {16, 4.f, 6.f, 20.f, 13, 6}, Eyes::Shiny, Mouth::Small, true, 2);
}

void daifuku(Sprite& s, const Look& l) {
  const Rgba mochi = l.col1("#fdfbff"), berry = rgb("#ff5a6a");
  s.part(ellipse(16, 9.5f, 5.f, 4.f), berry);
  s.part(polygon({{13.f, 6.f}, {16, 4.f}, {19.f, 6.f}, {16, 7.5f}}), kLeaf, false);
  // The mochi is painted after the berry, so a notch slightly larger than the berry's upper part
  // is cut out of it; without the notch the mochi would cover much of the berry. The rect removes
  // everything from row 27 down for a flat base, as the ellipse would reach 28.
  s.part(ellipse(16, 19.f, 12.f, 9.f) - rect(0, 27, kSize, 5) - ellipse(16, 8.5f, 5.f, 4.5f), mochi);
  s.fill(dots({{9, 15}, {22, 14}, {12, 24}, {21, 23}}), rgb("#e8e4f0"));
  done(s, l, {16, 10.f, 11.f, 27.f, 17, 8}, Eyes::Content, Mouth::Small);
}

void cupcake(Sprite& s, const Look& l) {
  const Rgba paper = l.col1("#8ac8ff"), frosting = l.col2("#ffc0dc");
  s.part(polygon({{7.f, 17.f}, {25.f, 17.f}, {22.5f, 28.f}, {9.5f, 28.f}}), paper);
  s.patch(rect(10, 17, 1, 11) | rect(14, 17, 1, 11) | rect(18, 17, 1, 11) | rect(22, 17, 1, 11), lightOf(paper));
  // The cherry and its stem come before the frosting, whose central dome begins at 6.5. The cherry
  // spans 4 to 9, so its lower half disappears into the cream.
  s.part(circle(16, 6.5f, 2.5f), rgb("#ff4a5a"));
  s.part(path({{16, 4.5f}, {18.f, 2.8f}}, 1.f), kStem, false);
  s.part(ellipse(16, 15.f, 10.f, 4.f) | circle(16, 11.5f, 5.f) | circle(11.f, 13.f, 3.f) | circle(21.f, 13.f, 3.f),
         frosting);
  s.fill(dots({{12, 11}, {20, 12}, {16, 10}, {9, 15}, {23, 15}}), rgb("#fff4a0"));
  s.px(15, 6, kWhite);
  done(s, l, {16, 17.f, 8.f, 28.f, 20, 7}, Eyes::Shiny, Mouth::Cat, true, 3);
}

void macaron(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#a8e8c8"), filling = l.col2("#fff4e0");
  s.part(ellipse(16, 21.f, 11.f, 5.f), shell);
  // The filling lies between two shells painted from the bottom up. The upper shell reaches row 18
  // in the middle and hides the filling there, but at row 16 it is only about 8 wide on each side
  // against the filling's 10, so the filling shows at both ends.
  s.part(roundRect(6, 16, 20, 3, 1), filling, false);
  s.part(ellipse(16, 12.f, 11.f, 6.f), shell);
  s.patch(rect(6, 15, 20, 1) | rect(6, 24, 20, 1), shadowOf(shell));
  s.patch(ellipse(11.f, 9.f, 3.f, 1.3f), lightOf(shell));
  done(s, l, {16, 6.f, 10.f, 18.f, 11, 8}, Eyes::Shiny, Mouth::Cat);
}

void dango(Sprite& s, const Look& l) {
  s.part(rect(15, 3, 2, 26), rgb("#d8b07a"), false);
  const Rgba cols[3] = {l.col1("#ffb0c8"), l.col2("#fffaf0"), l.col3("#a8d870")};
  // Balls are centred at y 7.5, 14.5 and 21.5 with radius 4.3. The spacing of 7 is less than the
  // diameter of 8.6, so each ball overlaps the one before it by 1.6, and painting from the top
  // down keeps the lower ball in front.
  for (int i = 0; i < 3; ++i) {
    const float y = 7.5f + 7.f * static_cast<float>(i);
    s.part(circle(16, y, 4.3f), cols[i]);
    // Each ball gets its own anchor just before its face, with the eyes on rows 7, 14 and 21 after
    // rounding. done is not used here because it would also draw the accessories three times; they
    // are drawn once after the loop.
    s.head = Anchor{16, y - 4.f, 4.f, y + 4.f, ri(y) - 1, 4};
    s.face(l, Eyes::Bean, Mouth::None, true, 2);
  }
  s.accessories(l);
}

void taiyaki(Sprite& s, const Look& l) {
  const Rgba crust = l.col1("#e0a050");
  // Tail and fins are painted before the body so that the body ellipse covers the places where
  // they join it.
  s.part(polygon({{21.f, 16.f}, {28.f, 9.f}, {27.f, 16.f}, {28.f, 23.f}}), crust);
  s.part(polygon({{10.f, 10.f}, {16, 7.5f}, {20.f, 10.f}}) | polygon({{12.f, 22.f}, {18.f, 24.5f}, {20.f, 21.f}}), crust);
  s.part(ellipse(14.f, 16.f, 9.5f, 7.f), crust);
  Mask scales;
  // Nine small bitmaps form the scales, at columns 14, 17 and 20 and three rows apart. Each is
  // three pixels wide, so neighbours touch without overlapping, and i % 2 drops the middle column
  // by one pixel to break up the grid.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) scales |= bitmap(14 + 3 * i, 12 + 3 * j + (i % 2), {"#.#", ".#."});
  s.patch(scales, shadowOf(crust));
  s.patch(ellipse(11.f, 12.f, 3.f, 1.3f), lightOf(crust));
  done(s, l, {9.f, 10.f, 5.f, 20.f, 14, 0}, Eyes::Shiny, Mouth::None);
  // The mouth is two pixels drawn by hand at the front edge of the fish, because done was told
  // Mouth::None. It takes the ink colour derived from the crust, so it follows a change of body
  // colour.
  s.fill(rect(6, 18, 2, 1), inkOf(crust));
}

void shortcake(Sprite& s, const Look& l) {
  const Rgba sponge = l.col1("#ffe6a0"), cream = rgb("#fffaf4"), berry = rgb("#ff4a5a");
  s.part(rect(5, 14, 22, 14), sponge);
  s.patch(rect(5, 19, 22, 2), cream);
  s.patch(dots({{7, 19}, {11, 20}, {15, 19}, {19, 20}, {23, 19}}) | dots({{8, 20}, {12, 19}, {20, 19}, {24, 20}}), berry);
  Mask top = rect(5, 11, 22, 4);
  // The scalloped edge is six circles at x 6.5 to 25.5, spaced 3.8 apart. With a diameter of 3.6
  // they nearly touch, and the rect beneath them, joined into the same mask, closes the gaps.
  for (int i = 0; i < 6; ++i) top |= circle(6.5f + 3.8f * static_cast<float>(i), 11.f, 1.8f);
  s.part(top, cream);
  s.part(ellipse(16, 6.5f, 3.5f, 3.f) | polygon({{13.f, 7.f}, {19.f, 7.f}, {16, 10.5f}}), berry);
  s.part(polygon({{14.f, 4.f}, {16, 2.8f}, {18.f, 4.f}, {16, 5.f}}), kLeaf, false);
  s.fill(dots({{15, 6}, {17, 7}, {14, 8}}), rgb("#ffe080"));
  done(s, l, {16, 14.f, 10.f, 28.f, 22, 8}, Eyes::Shiny, Mouth::Cat, true, 3);
}

void lollipop(Sprite& s, const Look& l) {
  const Rgba a = l.col1("#ff7ab0"), b = l.col2("#fff4fa");
  s.part(rect(15, 20, 2, 9), rgb("#f4eee0"), false);
  s.part(circle(16, 12.5f, 9.5f), b);
  Mask swirl;
  // Traces a spiral whose radius grows by half a pixel per radian. It ends near t = 18 with radius
  // 9 after almost three turns, and neighbouring arms lie about 3.1 pixels apart. At the rim a
  // step of 0.05 moves about 0.45 pixel, so the traced line has no holes; a coarser step would
  // break it up there first.
  for (float t = 0; t < 18.f; t += 0.05f) {
    const float r = 0.5f * t;
    // Subtracting 0.5 turns a position on the canvas into the index of the pixel whose centre is
    // nearest, since pixel i covers i to i + 1.
    swirl.set(ri(16 + r * std::cos(t) - 0.5f), ri(12.5f + r * std::sin(t) - 0.5f));
  }
  // The traced line is thickened and then limited to radius 9, half a pixel inside the disc of
  // 9.5, so growing it does not carry the colour onto the rim.
  s.patch(swirl.grown(1) & circle(16, 12.5f, 9.f), a);
  s.part(polygon({{16, 22.f}, {12.5f, 20.f}, {12.5f, 24.f}}) | polygon({{16, 22.f}, {19.5f, 20.f}, {19.5f, 24.f}}), a, false);
  done(s, l, {16, 3.f, 9.f, 20.f, 11, 8}, Eyes::Shiny, Mouth::Smile);
}

void candy(Sprite& s, const Look& l) {
  const Rgba wrap = l.col1("#ffd84a"), stripe = l.col2("#ff7a9a");
  // Only the left twist of the wrapper is written out and withMirror supplies the right one. Both
  // go under the body, which spans x 8 to 24 and covers their inner tips at 9 and 23.
  s.part(polygon({{9.f, 16.f}, {3.f, 10.f}, {3.f, 22.f}}).withMirror(), wrap);
  s.patch(stroke(4.f, 12.f, 6.f, 20.f, 0.8f).withMirror(), shadowOf(wrap));
  s.part(ellipse(16, 16.f, 8.f, 7.f), wrap);
  s.patch(stroke(10.f, 10.f, 18.f, 23.f, 1.8f) | stroke(15.f, 9.f, 23.f, 21.f, 1.8f), stripe);
  done(s, l, {16, 9.f, 7.f, 23.f, 14, 7}, Eyes::Shiny, Mouth::Smile);
}

void chocolate(Sprite& s, const Look& l) {
  const Rgba choc = l.col1("#8a5236"), foil = l.col2("#d83a4a");
  s.part(roundRect(7, 4, 18, 20, 2), choc);
  s.patch(rect(7, 9, 18, 1) | rect(7, 14, 18, 1) | rect(15, 4, 1, 20), shadowOf(choc));
  s.patch(rect(8, 5, 1, 3) | rect(16, 5, 1, 3), lightOf(choc));
  // The foil starts at row 18 and hides the lower part of the bar, which was painted first down to
  // row 23. It is one pixel wider on each side, so it reads as wrapped round the bar, and the face
  // stays above it.
  s.part(rect(6, 18, 20, 10), foil);
  s.patch(rect(6, 21, 20, 1), rgb("#ffd84a"));
  done(s, l, {16, 4.f, 8.f, 18.f, 10, 8}, Eyes::Shiny, Mouth::Smile, true, 2);
}

void creamPuff(Sprite& s, const Look& l) {
  const Rgba puff = l.col1("#eab06a"), cream = l.col2("#fff4c8");
  s.part(ellipse(16, 21.f, 10.f, 6.f), puff);
  // Cream bulging out of the seam, wider than the shell.
  Mask creamy = ellipse(16, 15.5f, 12.f, 3.f);
  // Five lumps at x 7.5, 11.7, 15.9, 20.1 and 24.3 roughen the cream's outline, with every second
  // one half a pixel lower.
  for (int i = 0; i < 5; ++i) creamy |= circle(7.5f + 4.2f * static_cast<float>(i), 17.f + (i % 2 ? 0.5f : 0.f), 2.f);
  s.part(creamy, cream);
  Mask upper = ellipse(16, 11.f, 9.f, 5.5f);
  for (int i = 0; i < 4; ++i) upper |= circle(10.5f + 3.7f * static_cast<float>(i), 7.5f + (i % 2 ? -0.8f : 0.f), 2.4f);
  // The upper shell is cut flat at row 15. Its ellipse would reach 16.5 and, being painted after
  // the cream, would hide more of the cream band than the seam should.
  s.part(upper - rect(0, 15, kSize, kSize), puff);
  s.fill(dots({{10, 7}, {14, 5}, {19, 6}, {22, 9}, {16, 9}}), kWhite);
  done(s, l, {16, 17.f, 10.f, 27.f, 20, 8}, Eyes::Shiny, Mouth::Cat);
}

void jelly(Sprite& s, const Look& l) {
  const Rgba gel = l.col1("#ffb08a");
  s.part(ellipse(16, 26.f, 12.f, 2.4f), rgb("#eef4ff"));
  // The dome is centred at y 13, exactly where the rect begins, and both span x 7 to 25, so the
  // curved top runs into the straight sides without a step. Changing one width means changing the
  // other.
  s.part(ellipse(16, 13.f, 9.f, 5.f) | rect(7, 13, 18, 12), gel);
  s.patch(circle(20.f, 19.f, 3.f), rgb("#ffd84a"));
  s.patch(dots({{20, 17}, {18, 19}, {22, 19}, {20, 21}}), rgb("#fff4a0"));
  s.patch(circle(11.f, 21.f, 1.6f), rgb("#ff5a7a"));
  s.patch(rect(9, 11, 2, 6), kWhite);
  s.part(circle(16, 7.f, 2.5f), rgb("#ff4a5a"), false);
  done(s, l, {16, 8.f, 9.f, 24.f, 13, 7}, Eyes::Shiny, Mouth::Small);
}

void kagamimochi(Sprite& s, const Look& l) {
  const Rgba mochi = l.col1("#fdfbff"), mikan = rgb("#ffa030");
  s.part(rect(6, 25, 20, 4), rgb("#d8a060"));
  s.part(polygon({{4.f, 24.f}, {28.f, 24.f}, {22.f, 27.f}, {10.f, 27.f}}), rgb("#ffffff"), false);
  s.fill(rect(6, 24, 20, 1), rgb("#e8455a"));
  // The pile is built upwards, with the stand first, then the larger mochi, the smaller one and
  // the fruit, so each piece rests in front of the top of the one below it.
  s.part(ellipse(16, 20.f, 11.f, 4.5f), mochi);
  s.part(ellipse(16, 13.5f, 8.f, 3.8f), mochi);
  s.partInk(circle(16, 7.5f, 3.2f), mikan, rgb("#b86a10"));
  s.part(ellipse(18.5f, 3.8f, 2.f, 1.f), kLeaf, false);
  // The fruit gets two plain eye pixels, in columns 14 and 17, which lie evenly about x 16. The
  // full face set by done belongs to the bottom mochi.
  s.fill(rect(14, 7, 1, 1) | rect(17, 7, 1, 1), kEye);
  done(s, l, {16, 16.f, 10.f, 24.f, 19, 8}, Eyes::Content, Mouth::Small, true, 2);
}

void omochi(Sprite& s, const Look& l) {
  const Rgba mochi = l.col1("#fbf6ea");
  // The puffed bubble spans 4.5 to 12.5 and is painted before the block that starts at row 11, so
  // it seems to swell out of the top.
  s.part(circle(19.f, 8.5f, 4.f), mochi);
  s.part(roundRect(5, 11, 22, 15, 4), mochi);
  s.patch(rect(8, 22, 3, 1) | rect(14, 23, 4, 1) | rect(21, 22, 3, 1) | rect(10, 14, 2, 1), rgb("#c8904a"));
  s.patch(circle(18.f, 7.f, 1.2f), kWhite);
  done(s, l, {16, 11.f, 10.f, 26.f, 15, 8}, Eyes::Happy, Mouth::Open);
}

void kashiwamochi(Sprite& s, const Look& l) {
  const Rgba mochi = l.col1("#fdfbf4"), leaf = l.col2("#5aa84a");
  // The oak leaf folds round the back of the mochi and shows on the right.
  s.part(polygon({{4.f, 26.f}, {14.f, 5.f}, {24.f, 4.f}, {29.f, 14.f}, {26.f, 26.f}}), leaf);
  // A main vein and two side veins, half leaf colour and half pale green. They have to be drawn
  // before the mochi, which then covers their lower left ends along with the leaf.
  s.patch(path({{6.f, 25.f}, {17.f, 12.f}, {25.f, 6.f}}, 1.f) | path({{15.f, 15.f}, {11.f, 9.f}}, 0.8f) |
              path({{20.f, 10.f}, {27.f, 13.f}}, 0.8f),
          mix(leaf, rgb("#d8f0a0"), 0.5f));
  s.part(ellipse(14.f, 19.f, 10.f, 8.f) - rect(0, 27, kSize, kSize), mochi);
  s.patch(ellipse(10.f, 14.f, 2.5f, 1.3f), kWhite);
  done(s, l, {14.f, 11.f, 9.f, 26.f, 17, 8}, Eyes::Shiny, Mouth::Cat);
}

void dorayaki(Sprite& s, const Look& l) {
  const Rgba cake = l.col1("#c8783a"), anko = rgb("#6a2a32");
  s.part(ellipse(16, 22.5f, 12.f, 4.f), cake);
  // The filling overlaps both cakes, but the upper cake is painted later and reaches 18.5, so in
  // the middle a band from there to about 21 stays visible.
  s.part(ellipse(16, 18.5f, 11.f, 2.6f), anko, false);
  s.fill(dots({{8, 18}, {13, 19}, {20, 18}, {24, 19}}), mix(anko, kWhite, 0.3f));
  s.part(ellipse(16, 13.f, 12.f, 5.5f), cake);
  s.patch(ellipse(16, 11.5f, 10.f, 3.5f), mix(cake, rgb("#5a2a1a"), 0.35f));
  s.patch(ellipse(16, 11.5f, 6.f, 2.f), mix(cake, rgb("#5a2a1a"), 0.55f));
  s.patch(ellipse(11.f, 9.5f, 3.f, 1.f), lightOf(cake));
  done(s, l, {16, 7.f, 11.f, 20.f, 12, 8}, Eyes::Shiny, Mouth::Smile);
}

void cookie(Sprite& s, const Look& l) {
  const Rgba dough = l.col1("#e8b878");
  // The bite is a circle centred about 13.5 from the cookie's centre. With radius 4 it reaches in
  // to about 9.5, taking roughly 1.5 pixels from the edge of the radius 11 disc.
  s.part(circle(16, 16.f, 11.f) - circle(26.f, 7.f, 4.f), dough);
  s.patch(circle(10.f, 10.f, 1.3f) | circle(20.f, 12.f, 1.2f) | circle(9.f, 20.f, 1.3f) | circle(21.f, 22.f, 1.4f) |
              circle(15.f, 24.f, 1.f) | circle(14.f, 8.f, 1.f),
          rgb("#6a3a2a"));
  done(s, l, {16, 6.f, 10.f, 26.f, 15, 8}, Eyes::Happy, Mouth::Open);
}

void pancake(Sprite& s, const Look& l) {
  const Rgba cake = l.col1("#eaa860"), inside = rgb("#ffe8b0");
  s.part(ellipse(16, 26.f, 13.f, 2.4f), rgb("#eef4ff"));
  // Counts down so that the lowest pancake, at y 22, is painted first and those at 18 and 14
  // overlap it in turn. The pale stripe sits at y + 2, which gives row 24 for the lowest; the next
  // pancake ends at 23 and leaves that stripe uncovered.
  for (int i = 2; i >= 0; --i) {
    const float y = 14.f + 4.f * static_cast<float>(i);
    s.part(ellipse(16, y + 2.f, 11.f, 3.f) | rect(5, ri(y) - 1, 22, 3), cake);
    s.patch(rect(5, ri(y) + 2, 22, 1), inside);
  }
  s.part(ellipse(16, 13.f, 11.f, 3.f), cake);
  s.patch(ellipse(16, 13.f, 9.f, 2.f) | rect(9, 14, 3, 4) | rect(21, 14, 2, 6), rgb("#c86a20"));
  s.part(roundRect(13, 9, 6, 4, 1), rgb("#fff0a0"), false);
  done(s, l, {16, 13.f, 10.f, 26.f, 19, 8}, Eyes::Shiny, Mouth::Cat);
}

void parfait(Sprite& s, const Look& l) {
  const Rgba glass = l.col1("#eef6ff"), sauce = l.col2("#ff5a7a");
  s.part(rect(14, 24, 4, 3) | ellipse(16, 27.5f, 5.f, 1.4f), glass, false);
  s.part(polygon({{8.f, 11.f}, {24.f, 11.f}, {21.f, 24.f}, {11.f, 24.f}}), glass);
  // The layers fill rows 19 to 20, 21 to 23 and 15 to 18. They meet without overlapping, so their
  // order is free, but moving one opens a gap or covers its neighbour.
  s.patch(rect(0, 19, kSize, 2), sauce);
  s.patch(rect(0, 21, kSize, 3), rgb("#f0c070"));
  s.patch(rect(0, 15, kSize, 4), rgb("#fffaf4"));
  s.part(circle(16, 9.5f, 4.5f) | circle(11.f, 10.5f, 3.f) | circle(21.f, 10.5f, 3.f), rgb("#fffaf4"));
  s.part(ellipse(13.f, 6.f, 2.5f, 2.2f), rgb("#ff4a5a"));
  s.part(rect(19, 3, 2, 7), rgb("#e8b070"), false);
  s.part(ellipse(17.f, 5.f, 1.5f, 0.8f), kLeaf, false);
  done(s, l, {16, 11.f, 8.f, 24.f, 15, 7}, Eyes::Shiny, Mouth::Cat);
}

void cottonCandy(Sprite& s, const Look& l) {
  const Rgba fluff = l.col1("#ffc4e4");
  s.part(rect(15, 21, 2, 8), rgb("#f4eee0"), false);
  Mask cloud = circle(16, 13.f, 8.f);
  // Eight puffs stand 0.785 radians apart, an eighth of a turn, on an ellipse 8 wide and 7 high
  // about the cloud's centre. The first is at (24, 13) and the third at about (16, 20). They are
  // joined to the middle circle before painting, so the cloud is a single part.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785f;
    cloud |= circle(16 + 8.f * std::cos(a), 13.f + 7.f * std::sin(a), 3.f);
  }
  s.part(cloud, fluff);
  s.patch(circle(11.f, 8.f, 2.f) | circle(21.f, 17.f, 1.5f), rgb("#d8c8ff"));
  done(s, l, {16, 4.f, 9.f, 21.f, 12, 8}, Eyes::Content, Mouth::Small);
}

void ramune(Sprite& s, const Look& l) {
  const Rgba glass = l.col1("#9ad8f8");
  s.part(rect(13, 3, 6, 3), rgb("#4a8ae8"));
  s.part(roundRect(8, 13, 16, 15, 4) | rect(12, 5, 8, 9), glass);
  s.patch(rect(12, 9, 8, 2), shadowOf(glass));
  s.partInk(circle(16, 7.5f, 1.8f), rgb("#e8f8ff"), rgb("#4a8ab8"), false);
  s.patch(rect(9, 16, 14, 5), rgb("#ff7a9a"));
  s.patch(dots({{10, 24}, {21, 14}, {12, 14}}), kWhite);
  s.patch(rect(10, 13, 1, 2), kWhite);
  done(s, l, {16, 13.f, 7.f, 28.f, 22, 7}, Eyes::Shiny, Mouth::Cat, true, 3);
}

// ---- fruit ----

void strawberry(Sprite& s, const Look& l) {
  const Rgba berry = l.col1("#ff4a5a");
  s.part(ellipse(16, 15.5f, 10.f, 8.f) | polygon({{6.5f, 16.f}, {25.5f, 16.f}, {17.f, 28.5f}, {15.f, 28.5f}}), berry);
  // Seeds stand on rows 2, 6, 10 and so on, and the subtraction drops those above row 10, where
  // the leaf cap goes. The first row kept is 10, and row 14 is shifted by two columns.
  s.patch(speckle(4, 2) - rect(0, 0, kSize, 10), rgb("#ffe080"));
  s.part(polygon({{9.f, 9.f}, {16, 6.f}, {23.f, 9.f}, {19.f, 10.f}, {16, 11.5f}, {13.f, 10.f}}), kLeaf);
  s.part(rect(15, 3, 2, 4), kLeaf, false);
  done(s, l, {16, 9.f, 9.f, 24.f, 14, 8}, Eyes::Shiny, Mouth::Cat);
}

void apple(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff4a4a");
  s.part(path({{16, 8.f}, {16.5f, 4.f}}, 1.6f), kStem, false);
  s.part(leafShape(17.f, 6.f, 23.f, 4.f, 1.8f), kLeaf);
  // The two upper circles peak at y 8 over x 11.5 and 20.5 but meet at about 9.6 over x 16, which
  // makes the dip where the stem enters. The ellipse underneath joins them into one rounded body.
  s.part(circle(11.5f, 15.f, 7.f) | circle(20.5f, 15.f, 7.f) | ellipse(16, 19.f, 10.f, 8.f), skin);
  s.patch(ellipse(10.f, 12.5f, 2.f, 1.5f), kWhite);
  done(s, l, {16, 8.f, 10.f, 27.f, 15, 8}, Eyes::Shiny, Mouth::Cat);
}

void lemon(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffe24a");
  s.part(leafShape(17.f, 7.f, 23.f, 3.5f, 2.f), kLeaf);
  s.part(ellipse(16, 16.f, 11.f, 8.f) | circle(4.5f, 16.f, 1.6f) | circle(27.5f, 16.f, 1.6f), skin);
  // The spots are limited to an ellipse two pixels smaller than the fruit all round. fill would
  // otherwise paint the whole grid, including the background.
  s.fill(speckle(5, 1) & ellipse(16, 16.f, 9.f, 6.f), lightOf(skin));
  done(s, l, {16, 8.f, 11.f, 24.f, 14, 8}, Eyes::Shiny, Mouth::Small);
}

void peach(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffb4c4");
  s.part(leafShape(16, 8.f, 9.f, 5.f, 2.f) | leafShape(16, 8.f, 23.f, 5.f, 2.f), kLeaf);
  s.part(circle(16, 17.5f, 10.f) | polygon({{12.f, 10.f}, {16, 6.f}, {20.f, 10.f}}), skin);
  s.patch(ellipse(16, 24.f, 9.f, 4.f), mix(skin, rgb("#fff0c0"), 0.4f));
  s.patch(path({{16, 7.f}, {17.5f, 12.f}, {17.f, 16.f}}, 0.9f), shadowOf(skin));
  done(s, l, {16, 8.f, 10.f, 27.f, 16, 9}, Eyes::Shiny, Mouth::Smile);
}

void cherry(Sprite& s, const Look& l) {
  const Rgba red = l.col1("#ff3a5a");
  s.part(path({{11.f, 17.f}, {13.f, 10.f}, {17.f, 5.f}}, 1.f) | path({{21.f, 16.f}, {19.f, 10.f}, {17.f, 5.f}}, 1.f),
         rgb("#6aa84a"), false);
  s.part(leafShape(17.f, 5.f, 24.f, 5.f, 2.f), kLeaf);
  s.part(circle(10.5f, 21.5f, 5.f), red);
  s.part(circle(21.5f, 20.5f, 5.f), red);
  s.patch(circle(9.f, 19.5f, 1.f) | circle(20.f, 18.5f, 1.f), kWhite);
  // done gives the left cherry its face and the accessories. The anchor is then moved to the right
  // cherry and face is called directly, since a second done would draw the accessories again.
  done(s, l, {10.5f, 17.f, 5.f, 26.f, 21, 4}, Eyes::Bean, Mouth::None);
  s.head = Anchor{21.5f, 16.f, 5.f, 25.f, 20, 4};
  s.face(l, Eyes::Bean, Mouth::None, true, 2);
}

void grape(Sprite& s, const Look& l) {
  const Rgba berry = l.col1("#9a6ad8");
  s.part(leafShape(16, 6.f, 24.f, 5.f, 2.2f), kLeaf);
  s.part(rect(15, 4, 2, 3), kStem, false);
  const float pts[][2] = {{10, 10}, {16, 9}, {22, 10}, {8, 15.5f}, {24, 15.5f}, {11, 20}, {21, 20}, {16, 25}};
  // Eight outer berries are separate parts so that each keeps its own edge, and the larger middle
  // berry is painted over them to carry the face.
  for (const auto& p : pts) s.part(circle(p[0], p[1], 3.3f), berry);
  s.part(circle(16, 15.5f, 6.f), berry);
  // Highlights are added once all berries are down, two pixels left of and above each centre, so a
  // berry painted later cannot cover them. The one at (8, 15.5) gets its highlight at (6, 14).
  for (const auto& p : pts) s.px(ri(p[0]) - 2, ri(p[1]) - 2, lightOf(berry));
  done(s, l, {16, 10.f, 6.f, 22.f, 14, 6}, Eyes::Shiny, Mouth::Small);
}

void watermelon(Sprite& s, const Look& l) {
  const Rgba flesh = l.col1("#ff5a6a");
  // The ellipse is centred on row 6 and the rect keeps rows 6 to 26, which leaves its lower half
  // with a flat top. Rind, white and flesh share that centre and shrink by one in both radii, so
  // each shows as a thin band along the curve and none along the cut.
  const Mask slice = ellipse(16, 6.f, 13.f, 20.f) & rect(3, 6, 26, 21);
  s.part(slice, rgb("#4aa84a"));
  s.patch(ellipse(16, 6.f, 12.f, 19.f), rgb("#f4fff0"));
  s.patch(ellipse(16, 6.f, 11.f, 18.f), flesh);
  s.patch(dots({{8, 10}, {12, 15}, {20, 15}, {24, 10}, {16, 20}, {11, 21}, {21, 21}}), rgb("#3a3040"));
  done(s, l, {16, 5.f, 11.f, 20.f, 9, 8}, Eyes::Shiny, Mouth::Open);
}

void banana(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffe05a");
  // Subtracting an ellipse that sits 4 higher and is 1 shorter leaves a crescent. It is 5 thick at
  // the bottom, from 21 to 26, and thins out to nothing near row 8, where the dark tip is placed.
  const Mask moon = ellipse(16, 10.f, 13.f, 16.f) - ellipse(16, 6.f, 13.f, 15.f);
  s.part(moon & rect(3, 0, 26, kSize), skin);
  s.part(rect(27, 8, 2, 3), rgb("#6a4a32"), false);
  s.patch(rect(3, 0, 3, kSize), rgb("#c8b040"));
  s.patch(path({{6.f, 20.f}, {16, 24.5f}, {26.f, 20.f}}, 0.9f), shadowOf(skin));
  done(s, l, {16, 20.f, 8.f, 25.f, 21, 8}, Eyes::Shiny, Mouth::Smile, true, 2);
}

void pear(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#c8e070");
  s.part(path({{16, 7.f}, {17.f, 3.5f}}, 1.5f), kStem, false);
  s.part(circle(16, 11.f, 5.5f) | circle(16, 20.f, 8.5f), skin);
  s.fill(speckle(4, 1) & circle(16, 19.f, 7.f), mix(skin, rgb("#a08030"), 0.4f));
  done(s, l, {16, 11.f, 8.f, 27.f, 17, 7}, Eyes::Shiny, Mouth::Cat);
}

void pineapple(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#f4b83a");
  s.part(polygon({{16, 2.5f}, {18.f, 9.f}, {14.f, 9.f}}) | polygon({{10.f, 4.f}, {15.f, 9.f}, {12.f, 10.f}}) |
             polygon({{22.f, 4.f}, {17.f, 9.f}, {20.f, 10.f}}),
         kLeaf);
  s.part(ellipse(16, 19.f, 9.f, 9.5f), skin);
  Mask hatch;
  // Each stroke moves 16 columns to the right on its way down 32 rows. Starting at -20 is needed
  // because strokes that begin at x 0 or later would leave the lower left corner bare. The second
  // loop runs from bottom to top to cross them.
  for (int i = -20; i < 40; i += 4) hatch |= stroke(static_cast<float>(i), 0, static_cast<float>(i) + 16, 32, 0.8f);
  for (int i = -20; i < 40; i += 4) hatch |= stroke(static_cast<float>(i), 32, static_cast<float>(i) + 16, 0, 0.8f);
  s.patch(hatch & ellipse(16, 19.f, 8.f, 8.5f), shadowOf(skin));
  // Repaints a small block in the skin colour after the hatching so that the lines do not run
  // through the face drawn at row 16. It must stay between the hatch and done.
  s.fill(rect(13, 16, 6, 4), skin);
  done(s, l, {16, 10.f, 9.f, 28.f, 16, 7}, Eyes::Shiny, Mouth::Small, true, 3);
}

void melon(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#a8e08a");
  s.part(rect(15, 3, 2, 4) | rect(12, 3, 8, 1), rgb("#8aa85a"), false);
  s.part(circle(16, 17.f, 11.f), skin);
  Mask net;
  // The net is left slightly askew: upright strokes lean 2 columns over their length and the level
  // ones drop 1.5 rows. It is limited to radius 10, one less than the fruit, and a block behind
  // the face is painted over afterwards.
  for (int i = 4; i < 30; i += 4) net |= stroke(static_cast<float>(i), 5, static_cast<float>(i) + 2, 29, 0.7f);
  for (int j = 8; j < 30; j += 4) net |= stroke(4, static_cast<float>(j), 28, static_cast<float>(j) + 1.5f, 0.7f);
  s.patch(net & circle(16, 17.f, 10.f), rgb("#eaf8d8"));
  s.fill(rect(11, 14, 10, 7), skin);
  done(s, l, {16, 6.f, 10.f, 28.f, 15, 8}, Eyes::Shiny, Mouth::Cat);
}

void mikan(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffa030");
  s.part(ellipse(16, 17.f, 11.f, 9.f), skin);
  s.part(leafShape(16, 8.f, 22.f, 5.5f, 1.8f), kLeaf);
  s.part(rect(15, 7, 2, 2), rgb("#5a8a3a"), false);
  s.fill(speckle(4, 2) & ellipse(16, 17.f, 9.f, 7.f), lightOf(skin));
  done(s, l, {16, 8.f, 11.f, 26.f, 15, 9}, Eyes::Shiny, Mouth::Cat);
}

void kiwi(Sprite& s, const Look& l) {
  const Rgba flesh = l.col1("#9ad84a");
  s.part(circle(16, 16.f, 11.f), rgb("#a8784a"));
  s.patch(circle(16, 16.f, 9.5f), flesh);
  s.patch(circle(16, 16.f, 3.f), rgb("#f4f8c8"));
  // Ten seeds at steps of 0.628 radians, a tenth of a turn, on a circle of radius 5. The 0.5 taken
  // off before rounding converts a position to a pixel index, as in the lollipop's spiral.
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 0.628f;
    s.px(ri(16 + 5.f * std::cos(a) - 0.5f), ri(16 + 5.f * std::sin(a) - 0.5f), rgb("#3a3040"));
  }
  done(s, l, {16, 6.f, 10.f, 27.f, 8, 10}, Eyes::Shiny, Mouth::None);
  s.head.eyeY = 20;
  s.face(l, Eyes::Shiny, Mouth::Smile, false, -1);
}

void persimmon(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff8a2a");
  s.part(ellipse(16, 17.5f, 11.f, 8.5f), skin);
  s.part(polygon({{10.f, 10.f}, {16, 7.5f}, {22.f, 10.f}, {16, 12.f}}) | polygon({{13.f, 8.f}, {16, 12.f}, {19.f, 8.f}}),
         rgb("#4a8a3a"));
  s.part(rect(15, 5, 2, 3), kStem, false);
  s.patch(ellipse(10.f, 14.f, 2.f, 1.3f), lightOf(skin));
  done(s, l, {16, 9.f, 11.f, 26.f, 16, 9}, Eyes::Shiny, Mouth::Small);
}

void chestnut(Sprite& s, const Look& l) {
  const Rgba nut = l.col1("#a8603a"), burr = rgb("#9ac85a");
  // Cutting away everything from row 29 down flattens the lowest spikes so the burr rests on the
  // ground. The nut is painted over it later and hides its middle.
  s.part(burst(16, 19.f, 16, 12.f, 9.f, 0.f) - rect(0, 29, kSize, 3), burr);
  s.patch(speckle(3, 0) & circle(16, 19.f, 9.f), shadowOf(burr));
  s.part(polygon({{16, 6.f}, {24.f, 14.f}, {24.f, 20.f}, {8.f, 20.f}, {8.f, 14.f}}) | ellipse(16, 19.f, 8.f, 5.f), nut);
  s.patch(rect(0, 21, kSize, 3), rgb("#e8c890"));
  s.patch(ellipse(12.f, 11.f, 1.5f, 1.f), lightOf(nut));
  done(s, l, {16, 7.f, 8.f, 22.f, 14, 7}, Eyes::Shiny, Mouth::Cat);
}

void umeboshi(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#e84a6a");
  s.part(circle(16, 17.f, 10.f), skin);
  s.patch(path({{9.f, 12.f}, {12.f, 11.f}}, 0.8f) | path({{20.f, 22.f}, {23.f, 20.f}}, 0.8f) |
              path({{10.f, 21.f}, {12.f, 23.f}}, 0.8f) | path({{21.f, 11.f}, {23.f, 13.f}}, 0.8f),
          shadowOf(skin));
  s.patch(ellipse(12.f, 11.f, 2.f, 1.f), lightOf(skin));
  s.part(leafShape(17.f, 7.f, 25.f, 4.f, 2.f), rgb("#6a2a8a"), false);
  done(s, l, {16, 7.f, 10.f, 27.f, 15, 8}, Eyes::Cross, Mouth::O, true, 4);
}

// ---- vegetables ----

void tomato(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff4a3a");
  s.part(ellipse(16, 17.f, 11.f, 9.5f), skin);
  s.part(burst(16, 9.f, 5, 5.5f, 1.8f), kLeaf);
  s.part(rect(15, 4, 2, 3), kLeaf, false);
  s.patch(ellipse(10.f, 13.f, 2.f, 1.3f), kWhite);
  done(s, l, {16, 8.f, 11.f, 27.f, 15, 9}, Eyes::Shiny, Mouth::Smile);
}

void carrot(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff8a2a");
  // The three leaves share one base at (16, 9). The root is painted next and its rounded top also
  // reaches up to 9, so the leaves seem to grow out of it.
  s.part(leafShape(16, 9.f, 12.f, 3.f, 1.8f) | leafShape(16, 9.f, 20.f, 3.f, 1.8f) | leafShape(16, 9.f, 16, 2.5f, 1.5f),
         kLeaf);
  s.part(polygon({{7.5f, 12.f}, {24.5f, 12.f}, {17.f, 29.f}, {15.f, 29.f}}) | ellipse(16, 12.f, 8.5f, 3.f), skin);
  s.patch(rect(9, 20, 3, 1) | rect(20, 17, 3, 1) | rect(13, 25, 2, 1), shadowOf(skin));
  done(s, l, {16, 9.f, 8.f, 20.f, 13, 7}, Eyes::Shiny, Mouth::Cat);
}

void mushroom(Sprite& s, const Look& l) {
  // One drawer serves two looks. The test picks the colour string handed to col1, the colour under
  // the cap and the pattern: two crossed strokes for shiitake, three white spots otherwise.
  const bool shiitake = l.is("shiitake");
  const Rgba cap = l.col1(shiitake ? "#9a5a3a" : "#ff4a4a"), stem = l.col2("#fff4e0");
  s.part(roundRect(10, 14, 12, 14, 4), stem);
  // The cap is the top of an ellipse cut flat at row 15. The thin ellipse painted next, from about
  // 12.4 to 15.6, covers that straight edge and rounds the underside.
  s.part(ellipse(16, 13.f, 13.f, 8.5f) - rect(0, 15, kSize, kSize), cap);
  s.part(ellipse(16, 14.f, 12.f, 1.6f), shiitake ? rgb("#f0e0c8") : mix(cap, kEye, 0.2f), false);
  if (shiitake) {
    s.patch(stroke(12.f, 6.f, 20.f, 11.f, 1.f) | stroke(20.f, 6.f, 12.f, 11.f, 1.f), rgb("#f0dcc0"));
  } else {
    s.patch(circle(9.f, 10.f, 2.f) | circle(16, 7.5f, 2.2f) | circle(23.f, 10.f, 1.8f), kWhite);
  }
  done(s, l, {16, 5.f, 12.f, 28.f, 18, 6}, Eyes::Shiny, Mouth::Cat, true, 3);
}

void eggplant(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#8a4ab8");
  s.part(ellipse(16, 19.f, 9.f, 9.f) | ellipse(16, 12.f, 6.5f, 6.f), skin);
  s.part(polygon({{9.f, 9.f}, {16, 5.f}, {23.f, 9.f}, {21.f, 12.f}, {16, 10.f}, {11.f, 12.f}}), rgb("#4a8a3a"));
  s.part(rect(15, 3, 2, 3), rgb("#4a8a3a"), false);
  s.patch(ellipse(11.f, 17.f, 1.5f, 3.f), lightOf(skin));
  done(s, l, {16, 10.f, 9.f, 28.f, 17, 8}, Eyes::Shiny, Mouth::Smile);
}

void pumpkin(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff9a3a");
  s.part(rect(15, 4, 3, 5), rgb("#6a8a3a"), false);
  s.part(ellipse(9.f, 17.5f, 6.f, 8.f) | ellipse(23.f, 17.5f, 6.f, 8.f), skin);
  s.part(ellipse(16, 17.5f, 7.f, 9.f), skin);
  // The outline of the middle lobe is drawn again in shadow colour to separate it from the side
  // lobes as ribs. The opaque test keeps the line on pixels already painted.
  s.patch(ellipse(16, 17.5f, 7.f, 9.f).ring() & s.opaque(), shadowOf(skin));
  done(s, l, {16, 8.f, 12.f, 27.f, 15, 7}, Eyes::Shiny, Mouth::Cat);
}

void daikon(Sprite& s, const Look& l) {
  const Rgba root = l.col1("#fbfbf4");
  s.part(leafShape(16, 10.f, 10.f, 3.5f, 2.2f) | leafShape(16, 10.f, 22.f, 3.5f, 2.2f) |
             leafShape(16, 10.f, 16, 3.f, 1.8f),
         kLeaf);
  s.part(roundRect(10, 9, 12, 17, 5) | polygon({{12.f, 24.f}, {20.f, 24.f}, {16, 29.f}}), root);
  s.patch(rect(10, 9, 12, 4), rgb("#d8f0b0"));
  s.patch(rect(12, 20, 2, 1) | rect(18, 23, 2, 1), shadowOf(root));
  done(s, l, {16, 9.f, 6.f, 26.f, 14, 6}, Eyes::Shiny, Mouth::Cat);
}

void corn(Sprite& s, const Look& l) {
  const Rgba kernel = l.col1("#ffd84a"), husk = l.col2("#8ad060");
  s.part(ellipse(16, 15.f, 6.5f, 12.f), kernel);
  Mask grid;
  // Lines on every second row and every third column leave kernels two pixels wide and one high.
  // The husks are painted after the grid so they cover it, and the block filled in below clears
  // the lines from behind the face.
  for (int y = 4; y < 28; y += 2) grid |= rect(0, y, kSize, 1);
  for (int x = 11; x < 22; x += 3) grid |= rect(x, 0, 1, kSize);
  s.patch(grid, shadowOf(kernel));
  s.part(polygon({{8.f, 12.f}, {16, 29.f}, {11.f, 28.f}, {6.f, 20.f}}), husk);
  s.part(polygon({{24.f, 12.f}, {16, 29.f}, {21.f, 28.f}, {26.f, 20.f}}), husk);
  s.fill(rect(13, 11, 6, 6), kernel);
  done(s, l, {16, 3.f, 6.f, 20.f, 11, 6}, Eyes::Shiny, Mouth::Small);
}

void onion(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#e8b060");
  s.part(path({{16, 7.f}, {17.f, 3.5f}}, 1.8f), rgb("#a8c060"), false);
  s.part(circle(16, 18.f, 9.5f) | polygon({{11.f, 11.f}, {16, 5.5f}, {21.f, 11.f}}), skin);
  s.patch(path({{12.f, 10.f}, {9.f, 17.f}, {11.f, 25.f}}, 0.8f) | path({{20.f, 10.f}, {23.f, 17.f}, {21.f, 25.f}}, 0.8f),
          shadowOf(skin));
  // The roots are three single pixels on row 28, just under a bulb that ends at 27.5. They use
  // fill because they lie outside the painted body.
  s.fill(rect(14, 28, 1, 1) | rect(16, 28, 1, 1) | rect(18, 28, 1, 1), rgb("#c8a880"));
  done(s, l, {16, 9.f, 9.f, 27.f, 16, 8}, Eyes::Shiny, Mouth::Small);
}

void broccoli(Sprite& s, const Look& l) {
  const Rgba floret = l.col1("#5ab84a"), stem = l.col2("#c8e8a0");
  s.part(roundRect(12, 15, 8, 13, 3), stem);
  Mask crown;
  const float pts[][2] = {{10, 11}, {16, 8}, {22, 11}, {7, 15}, {25, 15}, {13, 14}, {19, 14}};
  // The circles are merged into one crown before painting, so the florets share one outline,
  // unlike the grape's separate berries. The face goes on the stem, which is why its anchor starts
  // at row 15.
  for (const auto& p : pts) crown |= circle(p[0], p[1], 4.f);
  s.part(crown, floret);
  s.fill(dots({{9, 9}, {15, 6}, {21, 9}, {6, 14}, {24, 13}}), lightOf(floret));
  done(s, l, {16, 15.f, 4.f, 28.f, 19, 5}, Eyes::Bean, Mouth::Small, true, 3);
}

void potato(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#d8a868");
  s.part(ellipse(16, 17.f, 11.f, 8.5f) | circle(10.f, 13.f, 5.f) | circle(22.f, 20.f, 5.f), skin);
  s.patch(dots({{8, 20}, {23, 12}, {13, 24}, {25, 18}}), shadowOf(skin));
  s.patch(ellipse(10.f, 11.f, 2.f, 1.2f), lightOf(skin));
  done(s, l, {16, 8.f, 10.f, 26.f, 15, 8}, Eyes::Shiny, Mouth::Smile);
}

void pepper(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#5ac04a");
  s.part(rect(15, 3, 3, 5), rgb("#4a8a3a"), false);
  s.part(ellipse(11.f, 17.f, 5.5f, 9.f) | ellipse(21.f, 17.f, 5.5f, 9.f) | ellipse(16, 18.f, 6.f, 10.f), skin);
  s.patch(path({{16, 10.f}, {16, 26.f}}, 0.8f), shadowOf(skin));
  s.patch(ellipse(9.5f, 14.f, 1.3f, 3.f), lightOf(skin));
  done(s, l, {16, 8.f, 10.f, 27.f, 15, 9}, Eyes::Shiny, Mouth::Wavy);
}

void peapod(Sprite& s, const Look& l) {
  const Rgba pod = l.col1("#7ac85a"), pea = l.col2("#a8e070");
  s.part(path({{7.f, 12.f}, {16, 19.f}, {25.f, 12.f}}, 8.f), pod);
  s.patch(path({{7.5f, 12.f}, {16, 17.5f}, {24.5f, 12.f}}, 4.5f), mix(pod, kEye, 0.25f));
  const float pts[][2] = {{10.f, 13.5f}, {16, 15.5f}, {22.f, 13.5f}};
  // Three peas of radius 3 stand 6 apart, so they just touch. Each gets its own anchor and face
  // straight after it is painted, with the eyes on rows 13, 15 and 13. As with the dango,
  // accessories wait until after the loop.
  for (const auto& p : pts) {
    s.part(circle(p[0], p[1], 3.f), pea);
    s.head = Anchor{p[0], p[1] - 3.f, 3.f, p[1] + 3.f, ri(p[1]) - 1, 3};
    s.face(l, Eyes::Bean, Mouth::None, false, 2);
  }
  s.part(path({{25.5f, 10.f}, {27.f, 7.f}}, 1.2f), kStem, false);
  s.accessories(l);
}

void takenoko(Sprite& s, const Look& l) {
  const Rgba husk = l.col1("#b07a4a"), tip = rgb("#d8e8a0");
  s.part(polygon({{16, 3.f}, {26.f, 26.f}, {6.f, 26.f}}) | ellipse(16, 25.f, 10.f, 3.5f), husk);
  s.patch(polygon({{16, 3.f}, {19.f, 10.f}, {13.f, 10.f}}), tip);
  s.patch(path({{9.f, 18.f}, {16, 14.f}, {23.f, 18.f}}, 0.9f) | path({{7.f, 24.f}, {16, 20.f}, {25.f, 24.f}}, 0.9f),
          shadowOf(husk));
  s.patch(ellipse(16, 25.f, 9.f, 2.f), rgb("#fff0d0"));
  done(s, l, {16, 12.f, 6.f, 26.f, 16, 6}, Eyes::Shiny, Mouth::Small, true, 3);
}

// ---- dishes and drinks ----

void onigiri(Sprite& s, const Look& l) {
  const Rgba rice = l.col1("#fdfdfb"), nori = rgb("#2e4a3e");
  // The triangle is grown by a pixel and then limited by an ellipse that shaves off its three
  // corners. The ellipse starts at y 4, above which the tip is lost, and the lower corners at
  // (28.5, 26) and (3.5, 26) fall outside it as well.
  const Mask tri = polygon({{16, 3.f}, {28.5f, 26.f}, {3.5f, 26.f}}).grown(1) & ellipse(16, 17.f, 14.f, 13.f);
  s.part(tri, rice);
  s.patch(rect(10, 20, 12, 10), nori);
  s.patch(rect(11, 21, 2, 1), mix(nori, kWhite, 0.3f));
  done(s, l, {16, 5.f, 9.f, 20.f, 13, 7}, Eyes::Shiny, Mouth::Cat);
}

void sushi(Sprite& s, const Look& l) {
  // The tamago look changes the colour string for the topping, adds a nori strip in place of the
  // pale stripes and splits the face in two.
  const bool tamago = l.is("tamago");
  const Rgba top = l.col1(tamago ? "#ffd850" : "#ff8a5a");
  s.part(roundRect(6, 17, 20, 10, 4), rgb("#fdfdfb"));
  s.fill(dots({{9, 22}, {13, 24}, {18, 21}, {22, 24}}), rgb("#e8e8e0"));
  s.part(roundRect(4, 9, 24, 10, 4), top);
  if (tamago) {
    s.part(rect(13, 8, 6, 20), rgb("#2e4a3e"), false);
    s.patch(rect(5, 12, 7, 1) | rect(20, 12, 7, 1), shadowOf(top));
  } else {
    s.patch(stroke(8.f, 18.f, 12.f, 9.f, 1.f) | stroke(14.f, 18.f, 18.f, 9.f, 1.f) | stroke(20.f, 18.f, 24.f, 9.f, 1.f),
            rgb("#ffd8c8"));
  }
  // The nori strip takes columns 13 to 18, where a centred face would sit. For tamago the first
  // anchor is therefore at x 8.5 and a second one at 23.5, each 7.5 from the middle. The mouth and
  // the accessories come with the first.
  done(s, l, {tamago ? 8.5f : 16, 8.f, 8.f, 20.f, 12, tamago ? 0.f : 8.f}, Eyes::Shiny, Mouth::Cat, true, 3);
  if (tamago) {
    s.head = Anchor{23.5f, 8.f, 4.f, 20.f, 12, 0};
    s.face(l, Eyes::Shiny, Mouth::None, false);
  }
}

void bread(Sprite& s, const Look& l) {
  const Rgba crust = l.col1("#d8904a"), crumb = l.col2("#fff0d0");
  s.part(roundRect(5, 11, 22, 17, 2) | circle(10.5f, 11.f, 5.5f) | circle(21.5f, 11.f, 5.5f), crust);
  // The crumb repeats the crust's outline on a smaller scale, two pixels in at the sides and with
  // circles of radius 4 instead of 5.5, so a border of crust remains all round.
  s.patch(roundRect(7, 12, 18, 14, 1) | circle(10.5f, 11.5f, 4.f) | circle(21.5f, 11.5f, 4.f), crumb);
  done(s, l, {16, 6.f, 10.f, 27.f, 15, 8}, Eyes::Shiny, Mouth::Cat);
}

void croissant(Sprite& s, const Look& l) {
  const Rgba crust = l.col1("#e8a050");
  Mask body;
  for (int i = 0; i < 5; ++i) {
    // Five lumps lie along an arch at 0.1, 0.3, 0.5, 0.7 and 0.9 of half a turn. Adding pi further
    // down flips the arch upwards, because y grows downwards: the middle lump lands at (16, 13.5)
    // and the first at about (7, 19.4). Radii of 3.5, 5, 6.5, 5 and 3.5 taper it evenly towards
    // both tips.
    const float a = 3.14159f * (0.1f + 0.2f * static_cast<float>(i));
    const float r = i == 2 ? 6.5f : i == 1 || i == 3 ? 5.f : 3.5f;
    body |= circle(16 + 9.5f * std::cos(a + 3.14159f), 22.f + 8.5f * std::sin(a + 3.14159f), r);
  }
  s.part(body, crust);
  s.patch(stroke(12.f, 12.f, 14.f, 22.f, 0.9f) | stroke(20.f, 12.f, 18.f, 22.f, 0.9f) |
              stroke(8.f, 17.f, 10.f, 24.f, 0.9f) | stroke(24.f, 17.f, 22.f, 24.f, 0.9f),
          shadowOf(crust));
  s.patch(ellipse(13.f, 10.f, 2.f, 1.f), lightOf(crust));
  done(s, l, {16, 8.f, 7.f, 22.f, 13, 6}, Eyes::Shiny, Mouth::Cat);
}

void friedEgg(Sprite& s, const Look& l) {
  const Rgba yolk = l.col1("#ffb82a");
  s.part(circle(16, 16.f, 9.f) | circle(9.f, 12.f, 5.f) | circle(23.f, 20.f, 5.f) | circle(10.f, 21.f, 4.f) |
             circle(22.f, 11.f, 4.f),
         rgb("#fdfdfb"));
  s.part(circle(16, 16.f, 6.f), yolk);
  s.patch(ellipse(13.5f, 13.f, 1.5f, 1.f), kWhite);
  done(s, l, {16, 10.f, 6.f, 22.f, 14, 6}, Eyes::Shiny, Mouth::Cat, true, 3);
}

void gyoza(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#fbf2e0"), crisp = rgb("#d8904a");
  s.part(ellipse(16, 20.f, 12.f, 7.f) - rect(0, 0, kSize, 12), skin);
  s.part(ellipse(16, 18.f, 11.f, 7.f) & rect(0, 8, kSize, 8), skin);
  s.patch(rect(0, 24, kSize, 4), crisp);
  s.patch(dots({{8, 14}, {11, 12}, {14, 11}, {17, 11}, {20, 12}, {23, 14}}) |
              dots({{9, 13}, {12, 13}, {15, 12}, {18, 12}, {21, 13}}),
          shadowOf(skin));
  done(s, l, {16, 11.f, 10.f, 25.f, 17, 8}, Eyes::Content, Mouth::Cat);
}

void hamburger(Sprite& s, const Look& l) {
  const Rgba bun = l.col1("#e8a050");
  s.part(roundRect(5, 23, 22, 5, 2), bun);
  s.part(roundRect(4, 19, 24, 4, 2), rgb("#8a4a2a"));
  s.part(polygon({{5.f, 18.f}, {27.f, 18.f}, {22.f, 22.f}, {18.f, 19.5f}, {12.f, 22.f}}), rgb("#ffd040"), false);
  Mask lettuce = rect(4, 16, 24, 2);
  // Seven circles spaced 3.6 apart from x 5 to 26.6 give the lettuce a frilled lower edge, which
  // hangs over the cheese and patty painted before it.
  for (int i = 0; i < 7; ++i) lettuce |= circle(5.f + 3.6f * static_cast<float>(i), 18.f, 1.5f);
  s.part(lettuce, rgb("#7ad05a"), false);
  // The top bun is cut off at row 16, where the lettuce begins. The whole ellipse would reach 24
  // and, painted last, would cover every layer below. The face's anchor also ends at 16 to keep it
  // on the bun.
  s.part(ellipse(16, 15.f, 12.f, 9.f) - rect(0, 16, kSize, kSize), bun);
  s.fill(dots({{10, 9}, {15, 8}, {20, 9}, {13, 11}, {22, 12}}), rgb("#fff4d8"));
  done(s, l, {16, 6.f, 10.f, 16.f, 11, 8}, Eyes::Shiny, Mouth::Cat, true, 2);
}

void pizza(Sprite& s, const Look& l) {
  const Rgba cheese = l.col1("#ffd45a");
  s.part(polygon({{4.f, 7.f}, {28.f, 7.f}, {16, 29.f}}), cheese);
  s.part(roundRect(3, 4, 26, 5, 2.5f), rgb("#d88a40"));
  s.patch(circle(10.f, 12.f, 2.2f) | circle(21.f, 13.f, 2.2f) | circle(16, 22.f, 1.8f), rgb("#e8404a"));
  s.patch(dots({{14, 10}, {19, 19}, {12, 17}}), rgb("#5ab04a"));
  done(s, l, {16, 9.f, 7.f, 20.f, 14, 7}, Eyes::Shiny, Mouth::Cat);
}

void milk(Sprite& s, const Look& l) {
  const Rgba carton = l.col1("#fdfdff"), label = l.col2("#5cb0f6");
  s.part(polygon({{9.f, 9.f}, {23.f, 9.f}, {19.5f, 5.f}, {12.5f, 5.f}}), carton);
  s.part(rect(12, 3, 8, 2), carton, false);
  s.part(rect(8, 9, 16, 19), carton);
  s.patch(rect(8, 20, 16, 8), label);
  s.patch(bitmap(14, 21, {".##.", "####", ".##."}), kWhite);
  done(s, l, {16, 9.f, 8.f, 28.f, 13, 8}, Eyes::Shiny, Mouth::Cat);
}

void ramen(Sprite& s, const Look& l) {
  const Rgba bowl = l.col1("#e8455a");
  s.part(path({{20.f, 4.f}, {14.f, 14.f}}, 1.5f) | path({{24.f, 4.5f}, {17.f, 14.f}}, 1.5f), rgb("#e8c080"), false);
  // The soup goes over the lower ends of the chopsticks, which stop at y 14, so they seem to stand
  // in the broth.
  s.part(ellipse(16, 14.f, 12.f, 3.f), rgb("#f4c870"));
  s.patch(path({{7.f, 14.f}, {10.f, 13.f}, {13.f, 15.f}, {16, 13.f}, {19.f, 15.f}, {22.f, 13.f}, {25.f, 14.f}}, 0.9f),
          rgb("#ffe8a0"));
  s.part(circle(10.f, 13.f, 2.f), kWhite, false);
  s.px(10, 13, rgb("#ff7aa0"));
  s.part(rect(21, 9, 4, 5), rgb("#2e4a3e"), false);
  // The bowl comes after the soup and toppings and loses everything above row 16. That flat rim
  // hides the front of the soup while the part above it, with the noodles and toppings, stays in
  // view.
  s.part(ellipse(16, 17.f, 12.f, 10.f) - rect(0, 0, kSize, 16), bowl);
  s.patch(rect(0, 19, kSize, 1), kWhite);
  s.part(rect(12, 26, 8, 2), bowl, false);
  done(s, l, {16, 16.f, 10.f, 26.f, 20, 8}, Eyes::Shiny, Mouth::Cat, true, 3);
}

void coffee(Sprite& s, const Look& l) {
  const Rgba cup = l.col1("#fdfbf8");
  s.part(ellipse(16, 26.5f, 12.f, 2.f), cup);
  // The handle is a ring made by taking a smaller circle from a larger one. The cup is painted
  // next and reaches x 23, so it covers the inner half of the ring and leaves an open loop at the
  // side.
  s.part(circle(23.5f, 17.f, 3.5f) - circle(23.5f, 17.f, 1.8f), cup);
  s.part(roundRect(7, 11, 16, 15, 4), cup);
  s.part(ellipse(15.f, 11.5f, 7.f, 1.5f), rgb("#8a5236"), false);
  // The steam rises above the cup, over pixels where nothing has been painted, so it uses fill and
  // not patch.
  s.fill(path({{12.f, 8.f}, {13.f, 6.f}, {12.f, 4.f}}, 1.f) | path({{17.f, 8.f}, {18.f, 6.f}, {17.f, 4.f}}, 1.f),
         rgb("#e0e8f4"));
  done(s, l, {15.f, 11.f, 7.f, 26.f, 16, 7}, Eyes::Content, Mouth::Cat);
}

void mug(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#ff9ab8");
  s.part(circle(23.5f, 17.f, 4.f) - circle(23.5f, 17.f, 2.f), body);
  s.part(rect(7, 11, 16, 17), body);
  s.part(ellipse(15.f, 11.f, 7.f, 1.5f), rgb("#9a5a3a"), false);
  // The two blocks come after the drink's surface, so their lower rows cover it and they look
  // afloat.
  s.part(roundRect(12, 7, 4, 4, 1) | roundRect(16, 8, 4, 3, 1), rgb("#fffaf8"), false);
  s.patch(rect(7, 24, 16, 1), kWhite);
  done(s, l, {15.f, 11.f, 7.f, 26.f, 16, 7}, Eyes::Shiny, Mouth::Cat);
}

void yunomi(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#6aa878");
  s.part(polygon({{8.f, 9.f}, {24.f, 9.f}, {22.f, 27.f}, {10.f, 27.f}}), body);
  s.part(ellipse(16, 9.5f, 8.f, 1.5f), rgb("#b8d878"), false);
  s.fill(rect(15, 8, 1, 2), rgb("#8a6a3a"));
  s.patch(rect(0, 22, kSize, 1) | rect(0, 24, kSize, 1), lightOf(body));
  s.fill(path({{13.f, 6.f}, {14.f, 4.f}}, 1.f) | path({{18.f, 6.f}, {19.f, 3.5f}}, 1.f), rgb("#e0e8f4"));
  done(s, l, {16, 9.f, 8.f, 27.f, 14, 7}, Eyes::Content, Mouth::Small);
}

void inari(Sprite& s, const Look& l) {
  const Rgba age = l.col1("#d89a4a");
  s.part(roundRect(5, 10, 22, 16, 6), age);
  s.part(ellipse(16, 10.5f, 9.f, 2.5f), rgb("#fdfdfb"), false);
  // Spots fall on rows 13, 16, 19 and 22 inside the pouch. Row 13 uses columns that are multiples
  // of 3 and row 16 is shifted by one, because half of step 3 rounds down to 1. The inset shape
  // keeps them away from the edge and the rice opening.
  s.patch(speckle(3, 1) & roundRect(6, 13, 20, 12, 5), lightOf(age));
  done(s, l, {16, 10.f, 10.f, 26.f, 16, 8}, Eyes::Shiny, Mouth::Cat);
}

void yakiimo(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#d0708e"), inside = rgb("#ffd860");
  s.part(path({{8.f, 22.f}, {16, 16.f}, {24.f, 11.f}}, 9.f), skin);
  // The potato is one thick bent line, and this ellipse sits on its upper right end to show the
  // yellow inside. It has to follow the skin or it would be covered.
  s.part(ellipse(24.f, 11.f, 3.f, 3.5f), inside, false);
  s.patch(path({{9.f, 22.f}, {12.f, 21.f}}, 0.8f) | path({{19.f, 17.f}, {21.f, 15.f}}, 0.8f), shadowOf(skin));
  s.fill(path({{23.f, 5.f}, {24.f, 3.5f}}, 1.f) | path({{27.f, 6.f}, {28.f, 4.f}}, 1.f), rgb("#e0e8f4"));
  done(s, l, {15.f, 12.f, 7.f, 22.f, 15, 7}, Eyes::Happy, Mouth::Cat);
}

}  // namespace

// Registers each drawer under the name used to look it up. The drawers have internal linkage, so a
// new one stays out of reach of other source files until it gets a line here. Keys are lower case
// without separators even where the function is not, as with softserve and softServe. The shiitake
// and tamago looks have no entry of their own here; mushroom and sushi choose them from the Look.
void addFoodKinds(KindTable& t) {
  t["pudding"] = pudding;
  t["donut"] = donut;
  t["softserve"] = softServe;
  t["daifuku"] = daifuku;
  t["cupcake"] = cupcake;
  t["macaron"] = macaron;
  t["dango"] = dango;
  t["taiyaki"] = taiyaki;
  t["shortcake"] = shortcake;
  t["lollipop"] = lollipop;
  t["candy"] = candy;
  t["chocolate"] = chocolate;
  t["creampuff"] = creamPuff;
  t["jelly"] = jelly;
  t["kagamimochi"] = kagamimochi;
  t["omochi"] = omochi;
  t["kashiwamochi"] = kashiwamochi;
  t["dorayaki"] = dorayaki;
  t["cookie"] = cookie;
  t["pancake"] = pancake;
  t["parfait"] = parfait;
  t["cottoncandy"] = cottonCandy;
  t["ramune"] = ramune;
  t["strawberry"] = strawberry;
  t["apple"] = apple;
  t["lemon"] = lemon;
  t["peach"] = peach;
  t["cherry"] = cherry;
  t["grape"] = grape;
  t["watermelon"] = watermelon;
  t["banana"] = banana;
  t["pear"] = pear;
  t["pineapple"] = pineapple;
  t["melon"] = melon;
  t["mikan"] = mikan;
  t["kiwi"] = kiwi;
  t["persimmon"] = persimmon;
  t["chestnut"] = chestnut;
  t["umeboshi"] = umeboshi;
  t["tomato"] = tomato;
  t["carrot"] = carrot;
  t["mushroom"] = mushroom;
  t["eggplant"] = eggplant;
  t["pumpkin"] = pumpkin;
  t["daikon"] = daikon;
  t["corn"] = corn;
  t["onion"] = onion;
  t["broccoli"] = broccoli;
  t["potato"] = potato;
  t["pepper"] = pepper;
  t["peapod"] = peapod;
  t["takenoko"] = takenoko;
  t["onigiri"] = onigiri;
  t["sushi"] = sushi;
  t["bread"] = bread;
  t["croissant"] = croissant;
  t["friedegg"] = friedEgg;
  t["gyoza"] = gyoza;
  t["hamburger"] = hamburger;
  t["pizza"] = pizza;
  t["milk"] = milk;
  t["ramen"] = ramen;
  t["coffee"] = coffee;
  t["mug"] = mug;
  t["yunomi"] = yunomi;
  t["inari"] = inari;
  t["yakiimo"] = yakiimo;
}

}  // namespace chars
