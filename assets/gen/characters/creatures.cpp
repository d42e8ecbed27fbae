// Birds, sea and water life, bugs and reptiles.

#include <cmath>

#include "kinds.h"

namespace chars {

namespace {

// Draws small pixel figures in layers, one function per kind, which addCreatureKinds enters in a
// table by name. Each drawing function asks the Look for its colours and variant, then lays Mask
// shapes on the Sprite from back to front. It sets s.head and calls done, which adds the face and
// accessories. Later shapes cover earlier ones, so the order of calls is part of the picture. Some
// functions draw a few last pixels after done, to lie over the face.
int ri(float v) { return static_cast<int>(std::lround(v)); }
// Start angle of the two fans in peacock. With y growing downwards, angles from pi to 2 pi run
// over the upper half, from left to right.
const float kPi = 3.14159265f;

void done(Sprite& s, const Look& l, Eyes e, Mouth m, bool cheeks = true, int mouthDy = 3) {
  s.face(l, e, m, cheeks, mouthDy);
  s.accessories(l);
}

/// A small beak between and below the eyes.
void beak(Sprite& s, int y, Rgba c) {
  // Colours both rows at once: four pixels on row y and two centred below. The columns are fixed
  // at 14 to 17, so this beak fits only a head centred on x = 16.
  s.fill(rect(14, y, 4, 1) | rect(15, y + 1, 2, 1), c);
  // Darkens the lower row again, so it has to follow the fill above. With y = 16, row 16 keeps the
  // plain colour and row 17 gets the shadow.
  s.fill(rect(15, y + 1, 2, 1), shadowOf(c));
  s.px(14, y, lightOf(c));
}

// A left wing plus its mirrored copy, with only the height open. For y = 18 it reaches from about
// 14.8 to 21.2.
Mask wings(float y) { return ellipse(7.5f, y, 2.2f, 3.2f).withMirror(); }

// Three toe pixels on row 27 with one ankle pixel on row 26, mirrored for the other foot. Callers
// draw the feet before the body, so that the body can come down over the ankles.
void feet(Sprite& s, Rgba c) { s.part(rect(12, 27, 3, 1).withMirror() | rect(13, 26, 1, 1).withMirror(), c, false); }

// ---- birds ----

void chick(Sprite& s, const Look& l) {
  // The wings and the two head feathers go in before the body, which hides their inner ends. A
  // wing spans x from 5.3 to 9.7 and the body starts at 7, so just the outer part shows.
  const Rgba down = l.col1("#ffe066");
  feet(s, rgb("#ff9a3a"));
  s.part(wings(18.f), down);
  s.part(path({{15.f, 8.f}, {14.5f, 5.f}}, 1.5f) | path({{17.f, 8.f}, {18.5f, 5.5f}}, 1.5f), down, false);
  s.part(ellipse(16, 17.f, 9.f, 9.f), down);
  // The anchor follows the body ellipse: its second value, 8, is the ellipse's top, 17 - 9. If the
  // body moves, these numbers must move with it, as nothing computes them from the shape.
  s.head = Anchor{16, 8.f, 8.5f, 22.f, 14, 8};
  beak(s, 16, rgb("#ff9a3a"));
  done(s, l, Eyes::Shiny, Mouth::None, true, 3);
}

// The tail is drawn before the body and the single wing after it, so one sits behind and the other
// lies on top. The comb colour comes back for the wattle.
void hen(Sprite& s, const Look& l) {
  const Rgba feather = l.col1("#fbf7f2"), comb = rgb("#ff4a5a");
  feet(s, rgb("#ffb03a"));
  s.part(polygon({{20.f, 20.f}, {27.f, 10.f}, {28.f, 16.f}, {25.5f, 23.f}}), feather);
  s.part(circle(13.f, 6.f, 1.8f) | circle(16, 5.f, 2.f) | circle(19.f, 6.f, 1.8f), comb);
  s.part(ellipse(16, 17.5f, 9.f, 9.f), feather);
  s.part(ellipse(9.5f, 19.5f, 3.f, 4.f), feather);
  s.patch(path({{8.5f, 18.f}, {10.5f, 21.f}}, 1.f), shadowOf(feather));
  s.head = Anchor{16, 8.5f, 8.5f, 22.f, 13, 8};
  beak(s, 15, rgb("#ffb03a"));
  // The wattle is centred at y = 19.5 and starts near 17.9, just under the beak's rows 15 and 16.
  s.part(ellipse(16, 19.5f, 1.3f, 1.6f), comb, false);
  done(s, l, Eyes::Shiny, Mouth::None, true, 3);
}

// The variants change the colours handed to the Look as well as the shapes: the chick gets a
// separate face and belly, the king a cape and yellow patches.
void penguin(Sprite& s, const Look& l) {
  const bool baby = l.is("chick"), king = l.is("king");
  const Rgba back = l.col1(baby ? "#aeb0c0" : "#3e4668"), front = l.col2(baby ? "#fbfbfd" : "#fbf7f2");
  // The cape precedes the feet and body, so only its sides and lower edge stay visible. The gold
  // hem on row 27 sits at the cape's bottom edge and must also come before the feet.
  if (king) {
    s.part(polygon({{10.f, 12.f}, {22.f, 12.f}, {27.f, 28.f}, {5.f, 28.f}}), rgb("#d8303f"));
    s.patch(rect(5, 27, 22, 1), rgb("#ffcf33"));
  }
  feet(s, rgb("#ffa03a"));
  s.part(ellipse(6.5f, 19.f, 2.f, 4.5f).withMirror(), back);
  s.part(ellipse(16, 17.5f, 9.f, 10.f), back);
  if (baby) {
    s.patch(ellipse(16, 15.f, 6.5f, 5.f), front);
    // Halfway between back and front colour, which keeps the belly softer than the face and lets
    // it follow both chosen colours.
    s.patch(ellipse(16, 23.f, 5.5f, 4.f), mix(back, front, 0.5f));
  } else {
    // Two circles and the belly ellipse are joined into one mask first, so the front is laid as a
    // single area without seams between its parts.
    s.patch(circle(12.8f, 14.5f, 4.4f).withMirror() | ellipse(16, 20.5f, 6.5f, 6.5f), front, true);
  }
  // Comes after the front patch, which would otherwise cover the chest part.
  if (king) s.patch(ellipse(9.5f, 15.5f, 1.5f, 2.f).withMirror() | ellipse(16, 18.f, 3.f, 2.f), rgb("#ffc040"));
  s.head = Anchor{16, 8.f, 8.f, 20.f, 13, 7};
  beak(s, 15, rgb("#ffa03a"));
  done(s, l, Eyes::Shiny, Mouth::None, true, 3);
}

// The adult has ear tufts behind the body and the baby has a small crest drawn after it. The feet
// are two pixels wide here, so the shared feet helper isn't used.
void owl(Sprite& s, const Look& l) {
  const bool baby = l.is("baby");
  const Rgba feather = l.col1(baby ? "#e8e4ee" : "#b07e50"), face = l.col2(baby ? "#fbfaff" : "#f2dcb8");
  s.part(rect(12, 27, 2, 1).withMirror(), rgb("#ffb03a"), false);
  if (!baby) s.part(polygon({{8.f, 10.f}, {8.5f, 4.f}, {13.f, 8.f}}).withMirror(), feather);
  s.part(ellipse(16, 17.f, 10.f, 10.5f), feather);
  if (baby) {
    s.part(path({{15.f, 7.f}, {16.f, 4.5f}, {17.5f, 6.f}}, 1.4f), feather, false);
  }
  s.part(ellipse(7.5f, 20.f, 2.f, 4.f).withMirror(), shadowOf(feather), false);
  s.patch(circle(12.5f, 14.f, 4.f).withMirror(), face, true);
  // Gathers the breast pattern in one mask and lays it with a single patch. Rows 0 and 2 hold
  // three chevrons at x = 11, 15 and 19; row 1 holds two at 13 and 17, shifted by half a step.
  Mask chevrons;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3 - (i % 2); ++j)
      chevrons |= bitmap(11 + 4 * j + 2 * (i % 2), 20 + 2 * i, {"#.#", ".#."});
  // The shade is taken from the feather colour for the baby and from the face colour for the
  // adult, so the pattern follows whichever colour the Look returns.
  s.patch(chevrons, shadowOf(baby ? feather : face));
  s.head = Anchor{16, 7.f, 9.f, 20.f, 12, 7};
  beak(s, 16, rgb("#ffb03a"));
  done(s, l, Eyes::Goggle, Mouth::None, false);
}

// Built from separate body and head shapes, the head last so that it overlaps the body. The bill
// is a wide ellipse instead of the shared beak.
void duck(Sprite& s, const Look& l) {
  const Rgba feather = l.col1("#fbf7f2"), bill = rgb("#ffa83a");
  feet(s, bill);
  s.part(polygon({{21.f, 20.f}, {27.f, 15.f}, {26.f, 22.f}}), feather);
  s.part(ellipse(16, 21.f, 9.f, 6.5f), feather);
  s.part(path({{15.5f, 6.f}, {17.5f, 4.5f}}, 1.4f), feather, false);
  s.part(circle(16, 12.f, 6.5f), feather);
  s.part(ellipse(20.f, 21.f, 3.5f, 2.5f), feather);
  // Second and third values match the head circle: its top is 12 - 6.5 = 5.5 and its radius 6.5.
  s.head = Anchor{16, 5.5f, 6.5f, 18.f, 10, 7};
  s.part(ellipse(16, 15.f, 3.5f, 1.6f), bill);
  // A dark line across the bill's middle row parts its upper and lower halves, so it has to follow
  // the bill.
  s.fill(rect(14, 15, 4, 1), shadowOf(bill));
  done(s, l, Eyes::Shiny, Mouth::None, true, 3);
}

// The main colour is not the body's base here. The whole body is laid in the pale cheek colour,
// then brown is patched on as a cap and two sides; what stays uncovered forms the cheeks and
// belly.
void sparrow(Sprite& s, const Look& l) {
  const Rgba brown = l.col1("#b07a4a"), cheek = rgb("#fbf7f2");
  feet(s, rgb("#c8906a"));
  s.part(polygon({{21.f, 22.f}, {27.5f, 20.f}, {26.5f, 25.f}}), shadowOf(brown));
  s.part(ellipse(16, 17.f, 9.5f, 9.5f), cheek);
  s.patch(ellipse(16, 10.f, 9.f, 4.5f), brown, true);
  s.patch(ellipse(6.f, 20.f, 3.f, 5.f).withMirror(), brown, true);
  s.patch(circle(9.f, 15.5f, 1.2f).withMirror() | ellipse(16, 20.f, 2.f, 1.5f), rgb("#4a3a3a"));
  // Wing bars on rows 19 and 22, placed after the brown sides because they lie on them.
  s.patch(rect(6, 19, 2, 1).withMirror() | rect(6, 22, 2, 1).withMirror(), rgb("#6a4a32"));
  s.head = Anchor{16, 7.5f, 9.f, 21.f, 13, 8};
  beak(s, 16, rgb("#5a4a4a"));
  done(s, l, Eyes::Shiny, Mouth::None, false);
}

// The tail is drawn first and reaches y = 29, while the body ends at 17.5 + 9.5 = 27, so only the
// tip shows below it.
void parrot(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#7ad65a"), face = l.col2("#ffe866");
  feet(s, rgb("#c8a0a0"));
  s.part(polygon({{14.f, 24.f}, {18.f, 24.f}, {17.f, 29.f}, {15.f, 29.f}}), rgb("#4a8ae8"));
  s.part(ellipse(16, 17.5f, 9.f, 9.5f), body);
  s.patch(ellipse(16, 12.f, 7.5f, 5.f), face, true);
  s.patch(circle(9.5f, 16.f, 1.2f).withMirror(), rgb("#5a7ae8"));
  // The speckles are the face colour moved 0.4 of the way to the eye colour, so they stay related
  // to the face whatever colour the Look gives.
  s.patch(rect(14, 8, 1, 1) | rect(17, 9, 1, 1) | rect(12, 10, 1, 1) | rect(19, 8, 1, 1), mix(face, kEye, 0.4f));
  s.patch(path({{8.f, 19.f}, {10.f, 24.f}}, 1.f).withMirror(), shadowOf(body));
  s.head = Anchor{16, 8.f, 8.5f, 22.f, 12, 8};
  // A pointed beak with its own ink colour replaces the shared one. It is narrower, from x = 14.5
  // to 17.5, and tapers downwards.
  s.partInk(polygon({{14.5f, 14.f}, {17.5f, 14.f}, {16.5f, 17.5f}}), rgb("#f2c0a0"), rgb("#8a5a4a"), false);
  done(s, l, Eyes::Shiny, Mouth::None, true);
}

// The sheen and the wing shading are mixed from the body colour, so they follow a changed colour.
// The beak has a fixed grey fill, lighter than the default body, with a darker ink.
void crow(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#3e3a52");
  feet(s, rgb("#5a5468"));
  s.part(polygon({{20.f, 22.f}, {27.5f, 19.f}, {27.f, 25.f}}), body);
  s.part(ellipse(16, 17.5f, 9.f, 9.5f), body);
  s.patch(ellipse(12.f, 12.f, 3.f, 1.5f), mix(body, rgb("#8a9ae8"), 0.35f));
  s.patch(ellipse(7.f, 20.f, 2.f, 4.f).withMirror(), mix(body, kEye, 0.4f));
  s.head = Anchor{16, 8.f, 8.5f, 22.f, 13, 8};
  s.partInk(polygon({{13.5f, 16.f}, {18.5f, 16.f}, {16.f, 20.f}}), rgb("#8a8498"), rgb("#2a2634"), false);
  done(s, l, Eyes::Shiny, Mouth::None, false);
}

// Tail and head feathers go in before the body, the belly and side wings after it. The wing shade
// is mixed from the body colour with a fixed blue.
void bluebird(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#5cb0f6"), belly = l.col2("#fff0e0");
  feet(s, rgb("#ffb0a0"));
  s.part(polygon({{21.f, 21.f}, {28.f, 17.f}, {27.f, 23.f}}), shadowOf(body));
  s.part(path({{15.f, 8.f}, {13.f, 5.f}}, 1.5f) | path({{17.f, 8.f}, {17.f, 4.5f}}, 1.5f), body, false);
  s.part(ellipse(16, 17.5f, 9.f, 9.f), body);
  s.patch(ellipse(16, 21.f, 6.f, 5.f), belly, true);
  s.part(ellipse(7.5f, 18.5f, 2.f, 3.5f).withMirror(), mix(body, rgb("#3a6ad0"), 0.3f), false);
  s.head = Anchor{16, 8.5f, 8.5f, 22.f, 13, 8};
  beak(s, 16, rgb("#ffb040"));
  done(s, l, Eyes::Shiny, Mouth::None, true);
  // A small heart, five pixels wide from x = 23 and four rows high from y = 9. Coming after done,
  // it lies over the face and accessories where they meet.
  s.part(bitmap(23, 9, {".#.#.", "#####", ".###.", "..#.."}), rgb("#ff7aa8"), false);
}

// Seen from the side, facing left. The legs come first so the body hides their tops: they start at
// row 20 and the body ellipse reaches down to 21.5.
void flamingo(Sprite& s, const Look& l) {
  const Rgba pink = l.col1("#ff9ec0"), leg = rgb("#ff7a9a");
  s.fill(rect(19, 20, 1, 8) | rect(17, 27, 3, 1), leg);
  s.fill(path({{21.f, 20.f}, {23.f, 23.f}, {20.5f, 24.f}}, 1.f), leg);
  s.part(path({{14.f, 18.f}, {10.f, 14.f}, {11.f, 9.f}}, 2.6f), pink);
  s.part(ellipse(19.f, 17.f, 7.5f, 4.5f) | polygon({{24.f, 14.f}, {28.f, 13.f}, {25.5f, 18.f}}), pink);
  s.patch(path({{16.f, 16.f}, {22.f, 17.f}}, 1.f), shadowOf(pink));
  s.part(circle(12.5f, 7.5f, 3.5f), pink);
  s.partInk(polygon({{8.f, 7.f}, {10.f, 6.5f}, {10.5f, 10.f}, {8.5f, 11.f}}), rgb("#fff0f0"), rgb("#6a4a5a"), false);
  // The dark tip covers the lower end of the beak and must follow it.
  s.fill(rect(8, 10, 2, 1), rgb("#3a3040"));
  s.head = Anchor{13.f, 4.f, 3.5f, 11.f, 6, 0};
  done(s, l, Eyes::Shiny, Mouth::None, true);
}

// The water comes first and the body, reaching y = 26, dips into the strip that starts at 25. The
// neck follows the body so that its root lies in front, and the head then closes the neck's upper
// end.
void swan(Sprite& s, const Look& l) {
  const Rgba white = l.col1("#fdfdff"), water = rgb("#8ad0f8");
  s.part(roundRect(3, 25, 26, 4, 2), water, false);
  s.patch(rect(5, 26, 3, 1) | rect(12, 27, 4, 1) | rect(21, 26, 3, 1), kWhite);
  s.part(ellipse(18.f, 20.5f, 9.f, 5.5f) | polygon({{23.f, 18.f}, {28.f, 12.f}, {27.f, 20.f}}), white);
  s.patch(path({{14.f, 19.f}, {19.f, 21.f}, {24.f, 19.f}}, 1.f), mix(white, rgb("#c8d0e8"), 0.6f));
  s.part(path({{12.f, 21.f}, {9.f, 16.f}, {10.f, 10.f}, {13.f, 8.f}}, 3.f), white);
  s.part(circle(13.5f, 8.5f, 3.2f), white);
  s.partInk(polygon({{16.f, 8.f}, {20.f, 9.5f}, {16.f, 10.5f}}), rgb("#ffa040"), rgb("#8a4a2a"), false);
  s.fill(rect(15, 8, 1, 2), rgb("#3a3040"));
  s.head = Anchor{13.5f, 5.f, 3.f, 11.f, 7, 0};
  done(s, l, Eyes::Bean, Mouth::None, true);
}

// Layered from the fan outwards to the viewer: fan, feather spots, feet, body, then head. The
// subtracted rectangle cuts the fan off from row 23 downwards and leaves a flat lower edge.
void peacock(Sprite& s, const Look& l) {
  const Rgba fan = l.col1("#3ab8a0"), body = l.col2("#3a7ad8");
  s.part(ellipse(16, 15.f, 13.f, 12.f) - rect(0, 23, kSize, kSize), fan);
  for (int i = 0; i < 7; ++i) {
    // The half step centres each spot in its share of the arc, keeping spots away from the two
    // ends. For i = 3 the angle is 1.5 pi, which puts the spot at x = 16, y = 6.
    const float a = kPi + kPi * (static_cast<float>(i) + 0.5f) / 7.f;
    const float x = 16 + 10.f * std::cos(a), y = 15.f + 9.f * std::sin(a);
    s.partInk(circle(x, y, 1.9f), rgb("#ffd84a"), rgb("#1a6a6a"), false);
    // The float centre is rounded to whole pixels for the 2 by 2 pupil: a spot at (16, 6) gets its
    // corner at (15, 5).
    s.fill(rect(ri(x) - 1, ri(y) - 1, 2, 2), rgb("#3a4ab8"));
  }
  for (int i = 0; i < 5; ++i) {
    const float a = kPi + kPi * (static_cast<float>(i) + 0.5f) / 5.f;
    s.fill(circle(16 + 5.5f * std::cos(a), 16.f + 5.f * std::sin(a), 1.f), rgb("#ffd84a"));
  }
  s.part(rect(13, 27, 2, 1).withMirror(), rgb("#8a8a9a"), false);
  s.part(ellipse(16, 21.f, 5.f, 6.f), body);
  s.part(path({{16, 9.f}, {16, 6.f}}, 1.f), body, false);
  s.part(circle(16, 5.5f, 1.2f), rgb("#ffd84a"), false);
  s.part(circle(16, 13.5f, 4.5f), body);
  s.patch(ellipse(16, 22.f, 3.f, 4.f), mix(body, rgb("#5ad8f8"), 0.4f));
  s.head = Anchor{16, 9.f, 4.5f, 18.f, 12, 5};
  beak(s, 15, rgb("#f0d0a0"));
  done(s, l, Eyes::Dot, Mouth::None, true);
}

// Most shapes here use hand-picked ink colours, while the main colour from the Look goes only to
// the body. Wings, tail and crest therefore keep their fixed orange and gold.
void phoenix(Sprite& s, const Look& l) {
  const Rgba red = l.col1("#ff5a3a"), orange = rgb("#ff9a3a"), gold = rgb("#ffd84a");
  // Describes the left wing alone; the mirrored copy is made when it is drawn. The gold strokes
  // below follow these points by hand, so changing the outline means moving them too.
  const Mask wing = polygon({{12.f, 17.f}, {3.f, 6.f}, {6.f, 7.f}, {5.f, 3.5f}, {9.f, 6.f}, {10.f, 3.f}, {13.f, 11.f}});
  s.partInk(wing.withMirror(), orange, rgb("#a8301a"));
  s.patch((stroke(5.f, 7.f, 11.f, 14.f, 1.f) | stroke(9.5f, 5.f, 12.f, 11.f, 1.f)).withMirror(), gold);
  s.partInk(polygon({{13.f, 22.f}, {19.f, 22.f}, {22.f, 29.f}, {16, 26.f}, {10.f, 29.f}}), orange, rgb("#a8301a"));
  s.patch(polygon({{15.f, 23.f}, {17.f, 23.f}, {16, 27.f}}), gold);
  s.partInk(path({{15.f, 9.f}, {13.5f, 5.f}}, 1.4f) | path({{17.f, 9.f}, {18.5f, 5.f}}, 1.4f) |
                path({{16, 9.f}, {16, 4.f}}, 1.4f),
            gold, rgb("#a8601a"), false);
  // Covers the inner wing ends: the body begins at x = 9.5, while the wing outline runs on to 13.
  s.partInk(ellipse(16, 16.f, 6.5f, 7.5f), red, rgb("#8a201a"));
  s.patch(ellipse(16, 19.f, 3.5f, 3.5f), gold, true);
  s.head = Anchor{16, 8.5f, 6.f, 20.f, 12, 6};
  beak(s, 15, rgb("#ffe070"));
  done(s, l, Eyes::Shiny, Mouth::None, true);
}

// ---- sea and water ----

void fish(Sprite& s, const Look& l) {
  // Goldfish is tested before clown in the colour choices. The goldfish also gets a larger, ragged
  // tail with rays in the body colour, and the clown gets bands in place of the light belly.
  const bool gold = l.is("goldfish"), clown = l.is("clown");
  const Rgba body = l.col1(gold ? "#ff6a4a" : clown ? "#ff8a2a" : "#6ab8f8");
  const Rgba fin = l.col2(gold ? "#ffb0a0" : clown ? "#ff8a2a" : "#a8dcff");
  if (gold) {
    s.part(polygon({{20.f, 16.f}, {28.f, 8.f}, {26.f, 14.f}, {28.f, 18.f}, {26.f, 21.f}, {28.f, 26.f}}), fin);
    s.patch(stroke(21.f, 16.f, 27.f, 10.f, 0.9f) | stroke(21.f, 17.f, 27.f, 24.f, 0.9f), body);
  } else {
    s.part(polygon({{20.f, 16.f}, {28.f, 10.f}, {27.f, 16.f}, {28.f, 22.f}}), fin);
  }
  s.part(polygon({{11.f, 10.f}, {17.f, 7.5f}, {19.f, 11.f}}) | ellipse(14.f, 22.5f, 2.5f, 2.f), fin);
  s.part(ellipse(14.f, 16.f, 9.f, 6.5f), body);
  if (clown) {
    // The bands run over rows 8 to 23, a little past the body's 9.5 to 22.5, so they count on
    // patch keeping to what is already drawn. Dark single columns then edge the first two bands.
    s.patch(rect(9, 8, 2, 16) | rect(15, 8, 2, 16) | rect(20, 8, 3, 16), kWhite);
    s.patch(rect(8, 8, 1, 16) | rect(11, 8, 1, 16) | rect(14, 8, 1, 16) | rect(17, 8, 1, 16), rgb("#3a3040"));
  } else {
    s.patch(ellipse(12.f, 19.5f, 5.f, 2.5f), lightOf(body));
  }
  s.head = Anchor{10.f, 9.5f, 5.f, 20.f, 13, 0};
  done(s, l, Eyes::Shiny, Mouth::None, true);
  // The mouth is a short ink line near the snout, added after the face because Mouth::None was
  // passed.
  s.fill(rect(6, 17, 2, 1), inkOf(body));
}

void puffer(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#f8e0a0");
  s.part(polygon({{25.f, 15.f}, {29.f, 12.f}, {29.f, 20.f}}), mix(skin, rgb("#e8b060"), 0.5f));
  // A sixteen-pointed burst whose radius swings between 11.5 and 9.5, giving short spikes around a
  // nearly round body. The belly and spots have to come after it.
  s.part(burst(16, 16.5f, 16, 11.5f, 9.5f), skin);
  s.patch(ellipse(16, 21.f, 7.f, 4.f), kWhite);
  s.patch(circle(11.f, 10.f, 1.f) | circle(15.f, 8.5f, 1.f) | circle(20.f, 9.5f, 1.f) | circle(22.5f, 13.f, 1.f) |
              circle(9.f, 13.5f, 1.f),
          rgb("#b08050"));
  s.part(ellipse(6.f, 18.f, 1.5f, 2.5f).withMirror(), mix(skin, rgb("#e8b060"), 0.5f), false);
  s.head = Anchor{16, 7.f, 9.f, 22.f, 13, 8};
  done(s, l, Eyes::Shiny, Mouth::O, true, 4);
}

void octopus(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff7a7a");
  // The arms stand at x = 8.5, 13.5, 18.5 and 23.5. The left pair bends out to the left and the
  // right pair to the right, so arm 0 goes 8.5, 7.5, 9.5 and arm 3 mirrors it with 23.5, 24.5,
  // 22.5.
  for (int i = 0; i < 4; ++i) {
    const float x = 8.5f + 5.f * static_cast<float>(i);
    s.part(path({{x, 20.f}, {x + (i < 2 ? -1.f : 1.f), 25.f}, {x + (i < 2 ? 1.f : -1.f), 27.5f}}, 3.f), skin);
  }
  // Drawn after the arms to hide their upper ends, which start at y = 20 inside the body's lower
  // edge at 22.
  s.part(ellipse(16, 13.f, 10.f, 9.f), skin);
  s.patch(ellipse(12.f, 8.f, 3.f, 2.f), lightOf(skin));
  s.fill(rect(8, 25, 1, 1) | rect(13, 26, 1, 1) | rect(18, 26, 1, 1) | rect(23, 25, 1, 1), lightOf(skin));
  s.head = Anchor{16, 4.f, 9.f, 20.f, 13, 8};
  done(s, l, Eyes::Shiny, Mouth::None, true);
  // The round mouth is filled with the skin colour, so only its ink outline stands out. It follows
  // done to stay on top of the face.
  s.partInk(ellipse(16, 18.f, 1.6f, 1.3f), skin, inkOf(skin), false);
}

void squid(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#fbeef4");
  // Five arms from x = 10 to 22 in steps of 3, bending left for even i and right for odd i, and
  // returning to their starting column at the end.
  for (int i = 0; i < 5; ++i) {
    const float x = 10.f + 3.f * static_cast<float>(i);
    s.part(path({{x, 21.f}, {x + (i % 2 ? 1.f : -1.f), 25.f}, {x, 28.f}}, 1.8f), skin);
  }
  // The fin triangle goes behind the body: its base is at y = 10 and the body starts at 8, so the
  // body covers the base's middle.
  s.part(polygon({{16, 3.f}, {25.f, 10.f}, {7.f, 10.f}}), mix(skin, rgb("#ffb0c8"), 0.4f));
  s.part(roundRect(9, 8, 14, 14, 5), skin);
  s.patch(circle(12.f, 17.f, 0.8f) | circle(21.f, 12.f, 0.8f) | circle(19.f, 19.f, 0.8f), rgb("#ffb0c8"));
  s.head = Anchor{16, 6.f, 7.f, 21.f, 13, 7};
  done(s, l, Eyes::Shiny, Mouth::Smile, true);
}

void jellyfish(Sprite& s, const Look& l) {
  const Rgba bell = l.col1("#e0c8ff"), frill = l.col2("#ffc8e8");
  for (int i = 0; i < 4; ++i) {
    const float x = 10.5f + 3.7f * static_cast<float>(i);
    s.part(path({{x, 17.f}, {x - 1.f, 21.f}, {x + 1.f, 24.f}, {x, 28.f}}, 1.4f), frill, false);
  }
  // Cutting the ellipse at row 17 leaves a dome with a flat edge, which the frill then covers.
  s.part(ellipse(16, 13.5f, 10.f, 9.f) - rect(0, 17, kSize, kSize), bell);
  Mask scallop;
  // Six circles from x = 8 to 24, spaced 3.2 apart. Their diameter of 3.6 is larger than the
  // spacing, so they merge into one wavy strip along the cut.
  for (int i = 0; i < 6; ++i) scallop |= circle(8.f + 3.2f * static_cast<float>(i), 17.f, 1.8f);
  s.part(scallop, frill);
  s.patch(ellipse(11.f, 9.f, 3.f, 2.f), kWhite);
  s.head = Anchor{16, 5.f, 9.f, 17.f, 11, 8};
  done(s, l, Eyes::Shiny, Mouth::Small, true);
}

// The night variant changes the body, belly and spout colours and adds stars. The spout colour
// depends on the variant alone, not on the Look's own colours.
void whale(Sprite& s, const Look& l) {
  const bool night = l.is("night");
  const Rgba body = l.col1(night ? "#3a4a98" : "#5a9ae8"), belly = l.col2(night ? "#8a9ae8" : "#d8ecff");
  const Rgba spout = night ? rgb("#ffe680") : rgb("#a8e0ff");
  s.part(polygon({{22.f, 15.f}, {28.f, 9.f}, {29.f, 14.f}, {26.f, 18.f}}), body);
  s.part(ellipse(15.f, 19.f, 12.f, 8.f), body);
  s.patch(ellipse(13.f, 24.f, 9.f, 3.5f), belly);
  // The throat grooves are a shade of the belly and lie on it, so they come after the belly patch.
  s.patch(rect(8, 24, 1, 2) | rect(11, 25, 1, 2) | rect(14, 25, 1, 2) | rect(17, 24, 1, 2), shadowOf(belly));
  if (night) {
    s.fill(rect(20, 14, 1, 1) | rect(23, 18, 1, 1) | rect(9, 13, 1, 1) | rect(17, 12, 1, 1) | rect(25, 15, 1, 1),
           rgb("#fff6c0"));
    s.fill(bitmap(19, 16, {".#.", "###", ".#."}), rgb("#ffe680"));
  }
  // A stem from y = 10 up to 7 that forks to both sides at the top, starting just above the body's
  // upper edge at 11.
  s.fill(path({{13.f, 10.f}, {13.f, 7.f}}, 1.2f) | path({{13.f, 7.f}, {10.f, 4.5f}}, 1.f) |
             path({{13.f, 7.f}, {16.f, 4.5f}}, 1.f),
         spout);
  s.head = Anchor{11.f, 11.f, 8.f, 26.f, 17, 8};
  done(s, l, Eyes::Shiny, Mouth::Smile, true);
}

void dolphin(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#8ab4e8"), belly = l.col2("#eef6ff");
  s.part(polygon({{22.f, 24.f}, {28.f, 21.f}, {27.f, 28.f}}), body);
  s.part(polygon({{14.f, 9.f}, {18.f, 4.f}, {19.f, 10.f}}), body);
  // The whole body is one thick curve, eight wide, through four points. The belly is a thinner
  // curve that follows it lower down, so the two point lists have to be changed together.
  s.part(path({{8.f, 17.f}, {13.f, 12.f}, {20.f, 14.f}, {24.f, 24.f}}, 8.f), body);
  s.patch(path({{8.f, 20.f}, {14.f, 17.f}, {19.f, 19.f}, {22.f, 24.f}}, 3.f), belly);
  s.part(ellipse(6.f, 18.5f, 2.2f, 1.4f), body);
  s.part(ellipse(14.f, 20.f, 2.f, 1.3f), shadowOf(body), false);
  s.head = Anchor{10.f, 10.f, 5.f, 20.f, 14, 0};
  done(s, l, Eyes::Shiny, Mouth::None, true);
  // The mouth line on the snout is drawn last, in the ink shade of the body, as no mouth is asked
  // of the face.
  s.fill(rect(5, 19, 3, 1), inkOf(body));
}

void crab(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#ff6a5a");
  // Three legs per side, starting at y = 20, 22.5 and 25. They precede the shell, which covers
  // their inner ends at x = 10.
  for (int i = 0; i < 3; ++i) {
    const float y = 20.f + 2.5f * static_cast<float>(i);
    s.part(path({{10.f, y}, {5.f, y + 1.f}, {4.f, y + 3.f}}, 1.4f).withMirror(), shell, false);
  }
  // A circle with a wedge cut from its centre upwards makes an open claw; mirroring the finished
  // mask gives both claws the same opening.
  const Mask claw = circle(6.f, 9.f, 3.2f) - polygon({{6.f, 9.f}, {4.f, 4.f}, {8.f, 4.5f}});
  s.part(stroke(8.f, 15.f, 6.f, 11.f, 2.f).withMirror(), shell, false);
  s.part(claw.withMirror(), shell);
  s.part(stroke(13.f, 13.f, 12.f, 9.f, 1.4f).withMirror(), shell, false);
  s.part(ellipse(16, 19.f, 9.f, 6.5f), shell);
  s.patch(circle(11.f, 22.f, 0.8f) | circle(21.f, 21.f, 0.8f), lightOf(shell));
  s.part(circle(12.f, 9.f, 2.f).withMirror(), kWhite, false);
  // The pupils on the stalks are placed by hand for both sides: column 19 is the mirror of column
  // 12 in a figure centred on x = 16. They must follow the white circles.
  s.fill(rect(12, 8, 1, 2) | rect(19, 8, 1, 2), kEye);
  s.head = Anchor{16, 12.5f, 8.f, 24.f, 17, 8};
  done(s, l, Eyes::Line, Mouth::Smile, true, 1);
  s.fill(rect(12, 17, 1, 2) | rect(19, 17, 1, 2), rgb("#ff6a5a"));
}

void shrimp(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#ff9a6a");
  s.part(polygon({{21.f, 25.f}, {27.f, 22.f}, {28.f, 28.f}, {22.f, 28.f}}), mix(shell, rgb("#ff5a3a"), 0.3f));
  // One thick curve forms head, back and tail end, and it covers the root of the tail fan drawn
  // before it. The shadow bars that mark the segments are set by hand along this curve.
  s.part(path({{10.f, 10.f}, {18.f, 8.f}, {24.f, 14.f}, {22.f, 22.f}, {20.f, 25.f}}, 7.f), shell);
  s.patch(rect(17, 8, 1, 5) | rect(21, 11, 4, 1) | rect(20, 17, 5, 1) | rect(19, 21, 4, 1), shadowOf(shell));
  s.fill(path({{7.f, 9.f}, {4.f, 4.f}}, 1.f) | path({{8.f, 9.f}, {9.f, 3.5f}}, 1.f), mix(shell, rgb("#ff5a3a"), 0.4f));
  // Three legs at x = 11, 14 and 17, on rows 14 to 16.
  for (int i = 0; i < 3; ++i) s.fill(rect(11 + 3 * i, 14, 1, 3), mix(shell, rgb("#ff5a3a"), 0.4f));
  s.head = Anchor{11.f, 6.f, 5.f, 14.f, 8, 5};
  done(s, l, Eyes::Shiny, Mouth::None, true);
}

void starfish(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffa86a");
  // A five-pointed burst with outer radius 13 and inner radius 5.5. The disc drawn next has the
  // same inner radius, so it smooths the middle without widening the arms.
  s.part(burst(16, 16.5f, 5, 13.f, 5.5f), skin);
  s.part(circle(16, 16.5f, 5.5f), skin, false);
  s.patch(circle(16, 7.f, 0.8f) | circle(8.f, 13.f, 0.8f) | circle(24.f, 13.f, 0.8f) | circle(10.5f, 23.f, 0.8f) |
              circle(21.5f, 23.f, 0.8f),
          lightOf(skin));
  s.head = Anchor{16, 11.f, 5.f, 22.f, 15, 6};
  done(s, l, Eyes::Shiny, Mouth::Smile, true);
}

// Tail and back fin go behind the body, while the side fin is drawn after the belly so that it
// lies across it.
void shark(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#7a9ac8"), belly = l.col2("#f4f8ff");
  s.part(polygon({{22.f, 16.f}, {28.f, 9.f}, {27.f, 16.f}, {28.f, 23.f}}), body);
  s.part(polygon({{12.f, 11.f}, {17.f, 4.f}, {19.f, 11.f}}), body);
  s.part(ellipse(14.f, 16.5f, 10.f, 6.5f), body);
  s.patch(ellipse(12.f, 20.5f, 8.f, 3.5f), belly);
  s.part(polygon({{14.f, 20.f}, {18.f, 21.f}, {13.f, 25.f}}), body);
  s.fill(rect(19, 14, 1, 3) | rect(21, 14, 1, 3), shadowOf(body));
  s.head = Anchor{9.f, 10.f, 6.f, 20.f, 14, 0};
  done(s, l, Eyes::Shiny, Mouth::None, true);
  // The mouth line on row 18 and the two teeth hanging below it on row 19 follow done, so the face
  // can't cover them.
  s.fill(rect(5, 18, 6, 1), inkOf(body));
  s.fill(rect(6, 19, 1, 1) | rect(8, 19, 1, 1), kWhite);
}

// Works up from the curled tail to the head, each part overlapping the one before. The snout is
// drawn before the head circle, which hides its root.
void seahorse(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#ffc85a");
  s.part(path({{17.f, 14.f}, {18.f, 22.f}, {15.f, 26.f}, {12.f, 24.f}, {13.5f, 21.5f}}, 3.f), body);
  s.part(polygon({{20.f, 13.f}, {24.f, 15.f}, {20.5f, 19.f}}), mix(body, rgb("#ff8a4a"), 0.4f));
  s.part(ellipse(17.f, 14.f, 4.5f, 6.f), body);
  s.part(path({{14.f, 8.f}, {8.f, 9.5f}}, 2.6f), body);
  s.part(circle(15.5f, 8.f, 4.f), body);
  s.part(path({{16.f, 5.f}, {17.5f, 4.f}}, 1.2f) | path({{18.5f, 6.f}, {20.f, 5.f}}, 1.2f), body, false);
  s.patch(rect(16, 12, 3, 1) | rect(16, 15, 3, 1) | rect(17, 18, 3, 1), shadowOf(body));
  // Taken from the head circle: top 8 - 4 = 4, radius 4 and bottom 8 + 4 = 12.
  s.head = Anchor{15.5f, 4.f, 4.f, 12.f, 7, 0};
  done(s, l, Eyes::Shiny, Mouth::None, true);
}

void ray(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#a8c0e0"), under = l.col2("#f8fbff");
  s.part(path({{16, 22.f}, {18.f, 26.f}, {22.f, 28.f}}, 1.3f), body, false);
  // A diamond joined with a central ellipse in one mask, which rounds the middle of the body
  // without an inner edge. The tail was drawn before, so its root is covered.
  s.part(polygon({{16, 6.f}, {29.f, 15.f}, {16, 23.f}, {3.f, 15.f}}) | ellipse(16, 15.f, 7.f, 7.f), body);
  s.patch(ellipse(16, 16.f, 5.5f, 5.5f), under, true);
  s.head = Anchor{16, 10.f, 5.f, 20.f, 13, 5};
  done(s, l, Eyes::Dot, Mouth::Wide, true, 4);
}

void angler(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#5a5a8a"), glow = rgb("#fff080");
  s.part(path({{16, 8.f}, {18.f, 4.f}, {23.f, 5.f}}, 1.2f), body, false);
  // The lure is centred near the end of the stalk and drawn after it. Stalk, circle and the white
  // highlight at (23, 6) are placed separately and need to move together.
  s.partInk(circle(24.f, 6.5f, 2.3f), glow, rgb("#c8a020"));
  s.px(23, 6, kWhite);
  s.part(polygon({{24.f, 16.f}, {29.f, 11.f}, {29.f, 22.f}}), body);
  s.part(ellipse(15.f, 17.f, 10.f, 8.f), body);
  s.part(ellipse(12.f, 21.f, 5.5f, 3.f), rgb("#3a2a4a"), false);
  // Five teeth on row 19 and two on row 23 fall inside the dark mouth, which spans y from 18 to
  // 24. Since they are white on dark, they have to follow it.
  s.fill(rect(8, 19, 1, 1) | rect(10, 19, 1, 1) | rect(12, 19, 1, 1) | rect(14, 19, 1, 1) | rect(16, 19, 1, 1) |
             rect(9, 23, 1, 1) | rect(13, 23, 1, 1),
         kWhite);
  s.head = Anchor{13.f, 9.f, 7.f, 24.f, 13, 7};
  done(s, l, Eyes::Shiny, Mouth::None, false);
}

void mendako(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff8a6a");
  s.part(ellipse(7.5f, 10.f, 2.f, 3.f).withMirror(), skin);
  Mask skirt = ellipse(16, 17.f, 12.f, 7.f);
  // The skirt is cut flat at row 24 so that the toes can form its lower edge.
  s.part(skirt - rect(0, 24, kSize, kSize), skin);
  Mask toes;
  // Six toes from x = 6 to 26, spaced 4 apart. With a diameter of 3.6 they stay just short of
  // touching, so each keeps its own round shape.
  for (int i = 0; i < 6; ++i) toes |= circle(6.f + 4.f * static_cast<float>(i), 23.5f, 1.8f);
  s.part(toes, skin);
  s.patch(ellipse(12.f, 13.f, 3.f, 1.5f), lightOf(skin));
  s.head = Anchor{16, 10.f, 11.f, 24.f, 16, 9};
  done(s, l, Eyes::Dot, Mouth::Small, true);
}

void turtle(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#6ab850"), skin = l.col2("#b8e88a");
  s.part(ellipse(9.f, 25.f, 2.5f, 2.f) | ellipse(23.f, 25.f, 2.5f, 2.f), skin);
  s.part(polygon({{26.f, 21.f}, {29.f, 22.f}, {26.f, 24.f}}), skin);
  // The head goes before the shell, so the shell overlaps the back of it: the head reaches x = 12
  // and the shell begins at 8.5.
  s.part(circle(7.5f, 16.f, 4.5f), skin);
  s.part(ellipse(18.f, 19.f, 9.5f, 7.5f) - rect(0, 24, kSize, kSize), shell);
  // The rim starts at row 23 and hides the straight cut made in the shell at row 24.
  s.part(roundRect(8, 23, 20, 3, 1.5f), mix(shell, rgb("#ffe080"), 0.5f), false);
  s.patch(bitmap(15, 13, {"..####..", ".#....#.", "#......#", ".#....#.", "..####.."}) | rect(12, 15, 3, 1) |
              rect(23, 15, 3, 1),
          shadowOf(shell));
  // Matches the head circle, whose top is 16 - 4.5 = 11.5, and not the larger shell.
  s.head = Anchor{7.5f, 11.5f, 4.5f, 20.f, 14, 5};
  done(s, l, Eyes::Shiny, Mouth::Smile, true);
}

// The tail is laid before the round body so its root is hidden. The two bubbles have fixed colours
// and don't follow the Look.
void tadpole(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#5a5a78");
  s.part(path({{18.f, 17.f}, {23.f, 19.f}, {26.f, 16.f}, {28.f, 19.f}}, 3.f), skin);
  s.part(circle(14.f, 16.f, 7.5f), skin);
  s.patch(ellipse(12.f, 20.f, 4.f, 2.f), lightOf(skin));
  s.partInk(circle(24.f, 8.f, 2.f), rgb("#d8f0ff"), rgb("#8ac0e0"), false);
  s.partInk(circle(20.f, 5.f, 1.2f), rgb("#d8f0ff"), rgb("#8ac0e0"), false);
  s.head = Anchor{14.f, 8.5f, 7.f, 22.f, 14, 6};
  done(s, l, Eyes::Shiny, Mouth::Smile, true);
}

void frog(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#7ad65a"), belly = l.col2("#e8f8c0");
  s.part(ellipse(9.f, 27.f, 3.f, 1.5f).withMirror(), skin);
  s.part(ellipse(16, 23.f, 7.f, 5.f), skin);
  s.patch(ellipse(16, 24.f, 4.5f, 3.f), belly);
  // The eye bumps come before the head, so only their upper parts stick out: they reach down to y
  // = 13 and the head starts at 8.5. The whites are drawn after the head and stay fully visible.
  s.part(circle(10.5f, 9.f, 4.f).withMirror(), skin);
  s.part(ellipse(16, 15.f, 11.f, 6.5f), skin);
  s.part(circle(10.5f, 9.f, 2.6f).withMirror(), kWhite, false);
  s.fill(rect(10, 8, 2, 2) | rect(20, 8, 2, 2), kEye);
  // Both highlights sit in the upper left pixel of their pupil, so they are set one by one and not
  // mirrored.
  s.px(10, 8, kWhite);
  s.px(20, 8, kWhite);
  s.head = Anchor{16, 5.f, 10.f, 21.f, 12, 12};
  done(s, l, Eyes::Dot, Mouth::Wide, true, 4);
  // Paints skin over the face at columns 9 to 11 and 20 to 22, leaving the raised eyes as the
  // visible ones. The blush row follows on top, so this has to come after done.
  s.fill(rect(9, 12, 3, 2) | rect(20, 12, 3, 2), skin);
  s.fill(rect(9, 13, 2, 1) | rect(21, 13, 2, 1), mix(skin, kBlush, 0.5f));
}

void axolotl(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffc0d8"), gill = l.col2("#ff7aa8");
  s.part(path({{20.f, 25.f}, {25.f, 24.f}, {28.f, 20.f}}, 3.f), skin);
  s.part(ellipse(16, 24.f, 6.5f, 4.f), skin);
  s.part(ellipse(11.5f, 27.f, 2.f, 1.2f).withMirror(), skin, false);
  // Three gills per side fan out from one root at (7, 13) to tips at y = 9, 12.5 and 16. The head
  // starts at x = 6 and is drawn later, so the shared root disappears behind it.
  for (int i = 0; i < 3; ++i) {
    const float y = 9.f + 3.5f * static_cast<float>(i);
    s.part(path({{7.f, 13.f}, {3.5f, y}}, 1.8f).withMirror(), gill, false);
  }
  s.part(ellipse(16, 14.f, 10.f, 7.5f), skin);
  s.head = Anchor{16, 6.5f, 9.f, 21.f, 13, 10};
  done(s, l, Eyes::Dot, Mouth::Wide, true, 3);
}

// ---- bugs ----

void caterpillar(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#8ad85a");
  // Counts down so that segments nearer the head overlap those behind. Their centres run from x =
  // 24.8 back to 14, at y = 19 for odd i and 21 for even i, which gives the wavy back.
  for (int i = 3; i >= 0; --i) {
    const float x = 14.f + 3.6f * static_cast<float>(i), y = 20.f + (i % 2 ? -1.f : 1.f);
    s.part(circle(x, y, 3.6f), skin);
    // The foot sits one column left of the rounded centre: 24.8 rounds to 25, so the foot is at
    // 24.
    s.part(rect(ri(x) - 1, 24, 1, 2), rgb("#4a8a3a"), false);
  }
  s.fill(path({{8.f, 9.f}, {6.f, 5.f}}, 1.f) | path({{12.f, 9.f}, {13.f, 5.f}}, 1.f), rgb("#4a8a3a"));
  s.part(circle(6.f, 5.f, 1.2f) | circle(13.f, 5.f, 1.2f), rgb("#ffd84a"), false);
  s.part(circle(10.f, 15.f, 6.f), skin);
  s.patch(circle(8.f, 12.f, 1.5f), lightOf(skin));
  s.head = Anchor{10.f, 9.f, 6.f, 20.f, 14, 6};
  done(s, l, Eyes::Shiny, Mouth::Smile, true);
}

void chrysalis(Sprite& s, const Look& l) {
  const Rgba pod = l.col1("#b8d878");
  s.part(stroke(4.f, 4.f, 28.f, 4.f, 2.f), rgb("#a8784a"), false);
  s.part(ellipse(24.f, 3.5f, 2.f, 1.f), rgb("#6cc04a"), false);
  // The thread fills rows 5 to 7, joining the branch at y = 4 to the top of the pod at 8. Moving
  // either end means changing its length.
  s.fill(rect(15, 5, 2, 3), rgb("#c8c0a8"));
  s.part(polygon({{16, 8.f}, {22.f, 13.f}, {21.f, 22.f}, {16, 28.f}, {11.f, 22.f}, {10.f, 13.f}}), pod);
  s.patch(path({{12.f, 20.f}, {16, 22.f}, {20.f, 20.f}}, 1.f) | path({{13.f, 24.f}, {16, 25.5f}, {19.f, 24.f}}, 1.f),
          shadowOf(pod));
  s.patch(circle(14.f, 11.5f, 0.8f) | circle(18.f, 11.5f, 0.8f), rgb("#ffd84a"));
  s.head = Anchor{16, 9.f, 5.f, 20.f, 14, 6};
  done(s, l, Eyes::Sleepy, Mouth::Small, true, 3);
}

// Uses three Look colours: upper wings, lower wings and spots. The lower wings overlap the upper
// ones, and the body and head come last to cover the join in the middle.
void butterfly(Sprite& s, const Look& l) {
  const Rgba top = l.col1("#ffb0d8"), bottom = l.col2("#a8dcff"), spot = l.col3("#fff0a0");
  s.part(ellipse(9.f, 11.f, 6.5f, 6.f).withMirror(), top);
  s.part(ellipse(10.f, 21.f, 5.f, 4.5f).withMirror(), bottom);
  s.patch(circle(8.f, 10.f, 2.2f).withMirror() | circle(10.f, 21.5f, 1.5f).withMirror(), spot);
  s.patch(circle(5.f, 13.f, 1.f).withMirror(), kWhite);
  s.fill(path({{15.f, 8.f}, {12.f, 3.5f}}, 1.f) | path({{17.f, 8.f}, {20.f, 3.5f}}, 1.f), rgb("#4a3a4a"));
  s.part(ellipse(16, 18.f, 2.2f, 8.f), rgb("#5a4a6a"));
  s.part(circle(16, 11.f, 3.8f), rgb("#f4e8d8"));
  s.head = Anchor{16, 7.f, 3.5f, 15.f, 10, 3};
  done(s, l, Eyes::Bean, Mouth::None, true);
}

void ladybug(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#ff4a4a"), black = rgb("#3a3040");
  // Legs begin 3 apart, at y = 17, 20 and 23, but end 3.5 apart, at 18, 21.5 and 25, so they
  // spread outwards.
  for (int i = 0; i < 3; ++i) s.part(path({{9.f, 17.f + 3.f * static_cast<float>(i)}, {5.f, 18.f + 3.5f * static_cast<float>(i)}}, 1.2f).withMirror(), black, false);
  s.part(ellipse(16, 19.f, 10.f, 8.5f), shell);
  // The wing line takes columns 15 and 16, one on each side of the centre. It is longer than the
  // shell, whose rows end near 27.5, and relies on patch to stay within it.
  s.patch(rect(16, 10, 1, 19) | rect(15, 10, 1, 19), black);
  s.patch(circle(11.f, 17.f, 1.8f) | circle(21.f, 17.f, 1.8f) | circle(10.f, 23.f, 1.5f) | circle(22.f, 23.f, 1.5f) |
              circle(13.5f, 26.f, 1.f) | circle(18.5f, 26.f, 1.f),
          black);
  s.patch(ellipse(11.f, 13.f, 2.5f, 1.3f), lightOf(shell));
  s.part(path({{13.f, 5.f}, {11.5f, 3.5f}}, 1.f).withMirror(), black, false);
  // The head overlaps the top of the shell and the ends of the feelers, so it comes after both.
  s.part(ellipse(16, 9.5f, 6.f, 4.5f), rgb("#4a4058"));
  s.head = Anchor{16, 5.f, 6.f, 14.f, 8, 6};
  done(s, l, Eyes::Shiny, Mouth::Smile, true, 3);
}

void bee(Sprite& s, const Look& l) {
  const Rgba fuzz = l.col1("#ffd84a"), stripe = rgb("#6a4a3a");
  s.part(ellipse(9.f, 9.f, 4.f, 3.f).withMirror(), rgb("#e8f6ff"));
  s.patch(ellipse(8.f, 8.f, 2.f, 1.f).withMirror(), kWhite);
  s.part(polygon({{25.f, 19.f}, {29.f, 20.f}, {25.f, 22.f}}), stripe, false);
  s.part(ellipse(16, 18.f, 9.5f, 8.5f), fuzz);
  // Two stripes given across the full width; patch is what limits them to the bee. They must come
  // after the body, since there is nothing under them to colour before.
  s.patch(rect(0, 20, kSize, 2) | rect(0, 24, kSize, 2), stripe);
  s.fill(path({{13.f, 10.f}, {11.f, 5.f}}, 1.f) | path({{19.f, 10.f}, {21.f, 5.f}}, 1.f), stripe);
  s.part(circle(11.f, 4.5f, 1.2f) | circle(21.f, 4.5f, 1.2f), stripe, false);
  s.head = Anchor{16, 9.5f, 9.f, 22.f, 14, 8};
  done(s, l, Eyes::Shiny, Mouth::Smile, true, 3);
}

// The shell sits on the body strip, and the spiral is one path from its centre outwards in a shade
// of the shell colour.
void snail(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#e8a070"), body = l.col2("#f4e8b8");
  s.part(roundRect(4, 22, 25, 6, 3), body);
  s.part(circle(19.f, 16.f, 8.f), shell);
  s.patch(path({{19.f, 16.f}, {21.f, 15.f}, {21.f, 18.f}, {17.f, 19.f}, {15.5f, 14.f}, {19.f, 10.5f}, {24.f, 13.f}},
               1.2f),
          shadowOf(shell));
  s.part(path({{7.f, 22.f}, {6.f, 17.f}}, 1.5f) | path({{9.f, 22.f}, {10.f, 17.f}}, 1.5f), body, false);
  s.part(circle(6.f, 16.5f, 1.5f) | circle(10.f, 16.5f, 1.5f), body, false);
  // The face belongs on the front of the body strip, below the two eye stalks: the anchor is
  // centred at x = 8, midway between the stalk tips at 6 and 10.
  s.head = Anchor{8.f, 20.f, 4.f, 26.f, 23, 4};
  done(s, l, Eyes::Bean, Mouth::Small, true, 3);
}

void beetle(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#7a4a32"), black = rgb("#3a2a2a");
  // Both ends of the legs fan out, starting 3.5 apart and ending 4 apart: from y = 17, 20.5 and 24
  // to 18, 22 and 26.
  for (int i = 0; i < 3; ++i) s.part(path({{9.f, 17.f + 3.5f * static_cast<float>(i)}, {4.f, 18.f + 4.f * static_cast<float>(i)}}, 1.2f).withMirror(), black, false);
  // The horn is a curved path with a second branch leaving it near y = 7. The head plate, drawn
  // later, covers its root, as the horn starts at y = 11 and the plate at 9.
  s.part(path({{16, 11.f}, {16, 6.f}, {13.5f, 4.3f}}, 2.4f) | path({{16, 7.f}, {18.5f, 4.3f}}, 2.f), shell);
  s.part(ellipse(16, 21.f, 9.f, 7.5f), shell);
  s.patch(rect(15, 14, 2, 15), shadowOf(shell));
  s.patch(ellipse(11.5f, 18.f, 2.f, 3.f).withMirror(), lightOf(shell));
  s.part(ellipse(16, 12.5f, 6.f, 3.5f), mix(shell, black, 0.4f));
  s.head = Anchor{16, 9.f, 6.f, 16.f, 11, 6};
  done(s, l, Eyes::Shiny, Mouth::Smile, true, 2);
}

// ---- reptiles and eggs ----

void dragon(Sprite& s, const Look& l) {
  // The gold variant changes only the three colours handed to the Look; the shapes are the same.
  const bool gold = l.is("gold");
  const Rgba scale = l.col1(gold ? "#ffcf40" : "#7ad68a"), belly = l.col2(gold ? "#fff0b0" : "#fff4c8");
  const Rgba wing = l.col3(gold ? "#ff7a5a" : "#5ab8d8");
  const Mask w = polygon({{11.f, 17.f}, {3.f, 9.f}, {5.f, 13.f}, {3.5f, 16.f}, {6.f, 17.f}, {5.f, 20.f}, {10.f, 21.f}});
  s.part(w.withMirror(), wing);
  s.part(path({{21.f, 25.f}, {26.f, 25.f}, {27.5f, 21.f}}, 2.5f), scale);
  s.part(polygon({{26.f, 21.f}, {29.f, 18.f}, {28.f, 22.5f}}), wing, false);
  s.part(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), scale);
  s.part(ellipse(16, 23.f, 6.5f, 5.f), scale);
  s.patch(ellipse(16, 24.f, 3.5f, 4.f), belly);
  s.patch(rect(13, 22, 6, 1) | rect(13, 25, 6, 1), shadowOf(belly));
  s.part(polygon({{11.f, 8.f}, {9.f, 3.5f}, {13.5f, 6.5f}}).withMirror(), belly);
  // The head comes after the horns and body, covering the horn roots and the upper chest. The
  // small crest and the face are then laid on top.
  s.part(ellipse(16, 13.f, 9.f, 7.f), scale);
  s.part(polygon({{15.f, 6.f}, {16, 4.f}, {17.f, 6.f}}), wing, false);
  s.head = Anchor{16, 6.f, 9.f, 20.f, 12, 8};
  done(s, l, Eyes::Shiny, Mouth::Fang, true);
  // The nostrils are two shaded pixels mirrored by hand, columns 13 and 18, and follow done to
  // stay above the face.
  s.fill(rect(13, 14, 1, 1) | rect(18, 14, 1, 1), shadowOf(scale));
}

void trex(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#8ad06a"), belly = l.col2("#f4f0b8");
  s.part(path({{20.f, 24.f}, {25.f, 23.f}, {26.5f, 18.5f}}, 3.6f), skin);
  s.part(rect(11, 25, 3, 3) | rect(18, 25, 3, 3), skin);
  s.part(ellipse(16, 21.f, 7.f, 6.f), skin);
  s.patch(ellipse(15.f, 22.f, 4.f, 4.f), belly);
  s.part(ellipse(10.5f, 18.5f, 1.5f, 1.f), skin, false);
  // The big head covers the top of the body. It spans x from 5 to 24 and y from 5 to 17, which
  // gives the anchor below its centre 14.5, top 5 and bottom 17.
  s.part(roundRect(5, 5, 19, 12, 5), skin);
  s.patch(rect(6, 13, 17, 3), belly);
  // Mouth line on row 12, above the pale jaw patch; the teeth hang from it on row 13. The teeth
  // would vanish if the patch came after them.
  s.fill(rect(7, 12, 15, 1), inkOf(skin));
  s.fill(rect(9, 13, 1, 1) | rect(13, 13, 1, 1) | rect(17, 13, 1, 1), kWhite);
  s.patch(circle(18.f, 6.f, 0.8f) | circle(21.f, 8.f, 0.8f), shadowOf(skin));
  s.head = Anchor{14.5f, 5.f, 9.f, 17.f, 8, 8};
  done(s, l, Eyes::Shiny, Mouth::None, true);
}

void stego(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#6ac0b0"), plate = l.col2("#ffa860");
  // Four plates at x = 12, 16, 20 and 24. The middle two are raised by 2, so their tips are at y =
  // 9 and the outer ones at 11. They come before the body, which stands in front.
  for (int i = 0; i < 4; ++i) {
    const float x = 12.f + 4.f * static_cast<float>(i), y = 12.f - (i == 1 || i == 2 ? 2.f : 0.f);
    s.part(polygon({{x - 2.f, y + 4.f}, {x, y - 1.f}, {x + 2.f, y + 4.f}}), plate);
  }
  s.part(path({{24.f, 20.f}, {28.f, 17.f}}, 2.5f), skin);
  s.fill(rect(27, 14, 1, 2) | rect(29, 15, 1, 1), plate);
  s.part(rect(11, 23, 3, 4) | rect(20, 23, 3, 4), skin);
  s.part(ellipse(17.f, 19.f, 8.f, 5.5f), skin);
  s.patch(ellipse(16, 22.f, 6.f, 2.f), lightOf(skin));
  s.part(circle(7.f, 19.f, 4.f), skin);
  // Taken from the small head circle in front: top 19 - 4 = 15, radius 4, bottom 19 + 4 = 23.
  s.head = Anchor{7.f, 15.f, 4.f, 23.f, 18, 4};
  done(s, l, Eyes::Dot, Mouth::Smile, true, 3);
}

// Stacked from the ground up: wide coil, narrower coil, neck, then head, each covering the join
// below. The markings on the coils are laid before the neck, so it may pass over them.
void snake(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#8ac85a"), belly = l.col2("#f4f0a0");
  s.part(ellipse(16, 24.f, 11.f, 4.f), skin);
  s.part(ellipse(16, 19.5f, 8.f, 3.5f), skin);
  s.patch(path({{8.f, 25.f}, {16, 26.5f}, {24.f, 25.f}}, 1.f), belly);
  s.patch(circle(10.f, 23.f, 0.8f) | circle(21.f, 22.5f, 0.8f) | circle(15.f, 19.f, 0.8f), shadowOf(skin));
  s.part(path({{20.f, 18.f}, {19.f, 14.f}}, 4.f), skin);
  s.part(ellipse(17.f, 10.f, 6.5f, 5.f), skin);
  // The tongue starts inside the head's left edge and ends in two pixels, on rows 11 and 13, that
  // form the fork. It is drawn after the head so that its root stays visible.
  s.fill(path({{11.f, 12.f}, {8.5f, 12.5f}}, 1.f) | rect(7, 11, 1, 1) | rect(7, 13, 1, 1), rgb("#ff5a6a"));
  s.head = Anchor{17.f, 5.f, 6.f, 15.f, 8, 6};
  done(s, l, Eyes::Shiny, Mouth::Smile, true, 3);
}

void lizard(Sprite& s, const Look& l) {
  // The chameleon differs in several places below: a branch under the feet, a curled tail, a
  // coloured band, a crest and goggle eyes. The shared body, legs and head must fit both variants.
  const bool cham = l.is("chameleon");
  const Rgba skin = l.col1(cham ? "#8ae07a" : "#a8d860"), belly = l.col2(cham ? "#ffc0d8" : "#f8f0c0");
  if (cham) {
    s.part(stroke(4.5f, 27.f, 27.5f, 27.f, 2.f), rgb("#a8784a"), false);
    s.part(path({{22.f, 21.f}, {26.f, 20.f}, {27.f, 16.f}, {24.f, 15.f}, {23.5f, 18.f}}, 2.5f), skin);
  } else {
    s.part(path({{21.f, 23.f}, {26.f, 24.f}, {28.f, 20.f}, {27.f, 16.f}}, 2.2f), skin);
  }
  s.part(ellipse(11.f, 25.5f, 2.f, 1.5f) | ellipse(21.f, 25.5f, 2.f, 1.5f), skin);
  s.part(ellipse(16, 21.f, 7.f, 4.5f), skin);
  s.patch(ellipse(16, 23.f, 5.f, 2.f), belly);
  // The band spans the full width on rows 16 to 18. It is laid after the tail and body, so it
  // colours both, and before the head, whose lower edge at 18.5 would otherwise be crossed.
  if (cham) s.patch(rect(0, 16, kSize, 3), belly);
  s.part(ellipse(11.f, 13.f, 7.f, 5.5f), skin);
  if (cham) s.part(polygon({{8.f, 8.f}, {12.f, 5.f}, {16.f, 9.f}}), skin);
  s.patch(circle(14.f, 10.f, 0.8f) | circle(20.f, 19.f, 0.8f) | circle(15.f, 18.f, 0.7f), shadowOf(skin));
  s.head = Anchor{11.f, 7.5f, 6.f, 18.f, 11, 6};
  done(s, l, cham ? Eyes::Goggle : Eyes::Shiny, Mouth::Smile, true, 4);
}

void egg(Sprite& s, const Look& l) {
  // The gold variant gets its own ink, a ribbon with gems and sparkling eyes. Both variants share
  // one outline, so the anchor below serves either.
  const bool gold = l.is("gold");
  const Rgba shell = l.col1(gold ? "#ffd040" : "#fffaf0");
  if (gold) {
    s.partInk(ellipse(16, 16.5f, 8.5f, 11.f), shell, rgb("#b07a10"));
    // The ribbon is a full-width band on rows 18 and 19 and depends on patch to follow the egg's
    // sides. The gems, every fourth column from 9 to 21, go on its upper row afterwards.
    s.patch(rect(0, 18, kSize, 2), rgb("#ff8ab8"));
    s.patch(rect(9, 18, 1, 1) | rect(13, 18, 1, 1) | rect(17, 18, 1, 1) | rect(21, 18, 1, 1), rgb("#8ae8ff"));
    s.patch(ellipse(12.f, 10.f, 2.f, 3.f), rgb("#fff8d0"));
  } else {
    s.part(ellipse(16, 16.5f, 8.5f, 11.f), shell);
    s.patch(ellipse(12.5f, 10.f, 2.f, 3.f), kWhite);
  }
  s.head = Anchor{16, 6.f, 8.f, 24.f, 14, 8};
  done(s, l, gold ? Eyes::Sparkle : Eyes::Content, Mouth::Small, true, 4);
}

}  // namespace

// The drawing functions are local to this source, so a new one can't be reached until it gets an
// entry here. Variants such as goldfish, king or chameleon are not keys: they are picked inside
// their function through the Look. The key chick is the bird, separate from the penguin's option
// of that name.
void addCreatureKinds(KindTable& t) {
  t["chick"] = chick;
  t["hen"] = hen;
  t["penguin"] = penguin;
  t["owl"] = owl;
  t["duck"] = duck;
  t["sparrow"] = sparrow;
  t["parrot"] = parrot;
  t["crow"] = crow;
  t["bluebird"] = bluebird;
  t["flamingo"] = flamingo;
  t["swan"] = swan;
  t["peacock"] = peacock;
  t["phoenix"] = phoenix;
  t["fish"] = fish;
  t["puffer"] = puffer;
  t["octopus"] = octopus;
  t["squid"] = squid;
  t["jellyfish"] = jellyfish;
  t["whale"] = whale;
  t["dolphin"] = dolphin;
  t["crab"] = crab;
  t["shrimp"] = shrimp;
  t["starfish"] = starfish;
  t["shark"] = shark;
  t["seahorse"] = seahorse;
  t["ray"] = ray;
  t["angler"] = angler;
  t["mendako"] = mendako;
  t["turtle"] = turtle;
  t["tadpole"] = tadpole;
  t["frog"] = frog;
  t["axolotl"] = axolotl;
  t["caterpillar"] = caterpillar;
  t["chrysalis"] = chrysalis;
  t["butterfly"] = butterfly;
  t["ladybug"] = ladybug;
  t["bee"] = bee;
  t["snail"] = snail;
  t["beetle"] = beetle;
  t["dragon"] = dragon;
  t["trex"] = trex;
  t["stego"] = stego;
  t["snake"] = snake;
  t["lizard"] = lizard;
  t["egg"] = egg;
}

}  // namespace chars
