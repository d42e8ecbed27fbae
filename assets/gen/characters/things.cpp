// Spirits and monsters, robots and aliens, the sky, plants and household things with faces; and the alien
// of the story card.

#include <cmath>

#include "kinds.h"

namespace chars {

namespace {

// Draws characters that are not animals or food: monsters, machines, sky bodies, plants and
// household objects, plus the alien of the story card. Each drawing function takes its colours
// from the look or a built-in fallback and paints onto the sprite from back to front, so statement
// order decides what hides what. Functions that use the shared face end with `done`; those with a
// hand-made face set the head anchor and call `accessories` themselves. `addThingKinds` publishes
// the functions under string keys, while the story alien is driven by its own settings struct
// instead of a look.
int ri(float v) { return static_cast<int>(std::lround(v)); }
const float kPi = 3.14159265f;
const Rgba kLeaf = {108, 192, 74, 255};
const Rgba kWood = {176, 122, 74, 255};
const Rgba kGold = {255, 207, 51, 255};
const Rgba kGoldInk = {168, 100, 28, 255};

// Last step of a drawing function. The anchor must be stored first because `face` and
// `accessories` take their positions from `s.head`, and accessories come last so that hats and
// glasses lie over the face. Parts painted after this call cover both.
void done(Sprite& s, const Look& l, Anchor a, Eyes e, Mouth m, bool cheeks = true, int mouthDy = 3) {
  s.head = a;
  s.face(l, e, m, cheeks, mouthDy);
  s.accessories(l);
}

// Collects loose pixels into one mask for eyes, sparks and specks. `Mask::set` ignores coordinates
// outside the picture, so a stray point is dropped without harm.
Mask dots(std::initializer_list<std::pair<int, int>> points) {
  Mask m;
  for (const auto& [x, y] : points) m.set(x, y);
  return m;
}

// A four-cornered leaf with tips at the two given points. The side corners sit at the midpoint,
// pushed out by `w` along the unit normal, so `w` is half the leaf's width. The tips must differ,
// because `len` is a divisor. From (16, 9) to (5, 5.5) with w = 3.2 the midpoint is (10.5, 7.25)
// and the corners land near (11.5, 4.2) and (9.5, 10.3).
Mask leafShape(float x0, float y0, float x1, float y1, float w) {
  const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  const float nx = -(y1 - y0), ny = x1 - x0, len = std::sqrt(nx * nx + ny * ny);
  return polygon({{x0, y0}, {mx + nx / len * w, my + ny / len * w}, {x1, y1}, {mx - nx / len * w, my - ny / len * w}});
}

// A flat-bottomed puff of three circles on an ellipse of half-width `w`. The circles scale with
// `w`, but the ellipse keeps its half-height of 3.5, so small clouds stay thick at the base. The
// top lies 0.85 w above `cy`: with w = 4 that is 3.4 pixels.
Mask cloudShape(float cx, float cy, float w) {
  return ellipse(cx, cy + 1.5f, w, 3.5f) | circle(cx - w * 0.45f, cy, w * 0.45f) | circle(cx + w * 0.35f, cy - 0.5f, w * 0.5f) |
         circle(cx - 0.1f * w, cy - w * 0.35f, w * 0.5f);
}

// Only the left wing, with its root near x = 11. Callers add `withMirror()` for the pair and draw
// it before the body, which then hides the roots.
Mask wingShape() {
  return polygon({{11.f, 16.f}, {3.f, 9.f}, {4.f, 13.f}, {3.f, 15.f}, {5.f, 17.5f}, {4.5f, 20.f}, {10.f, 21.f}});
}

// ---- spirits and monsters ----

void ghost(Sprite& s, const Look& l) {
  // The variant changes the fallback sheet colour and adds the broom; a colour given in the look
  // still wins over either fallback.
  const bool witch = l.is("witch");
  const Rgba sheet = l.col1(witch ? "#efe8ff" : "#fafaff");
  Mask body = ellipse(16, 13.f, 9.f, 9.f) | rect(7, 13, 18, 11);
  for (int i = 0; i < 3; ++i) body = body - circle(10.f + 6.f * static_cast<float>(i), 26.5f, 2.2f);
  // Four lobes hang below the sheet, whose last row is 23, and make a wavy hem. On row 24 they
  // cover columns 5–8, 11–14, 17–20 and 23–26, leaving two-pixel gaps between them.
  body |= circle(7.f, 24.f, 1.6f) | circle(13.f, 24.5f, 1.6f) | circle(19.f, 24.5f, 1.6f) | circle(25.f, 24.f, 1.6f);
  s.part(body, sheet);
  // The arms are a separate part so that their outline shows against the sheet. The right one is
  // centred 1.5 pixels higher than the left.
  s.part(ellipse(5.5f, 17.f, 2.f, 1.5f) | ellipse(26.5f, 15.5f, 2.f, 1.5f), sheet);
  if (witch) {
    // A broom she cannot fly yet.
    s.part(stroke(4.f, 28.f, 27.f, 21.f, 1.4f), kWood, false);
    s.part(polygon({{24.f, 19.f}, {29.f, 18.f}, {28.5f, 24.f}, {25.f, 23.f}}), rgb("#e8c060"));
  }
  // The anchor's values are, in order, centre line, head top, half width, neck, eye row and eye
  // gap. Being positional, they have to stay in the order in which `Anchor` declares them.
  done(s, l, {16, 4.f, 8.f, 20.f, 12, 7}, Eyes::Shiny, Mouth::Tongue);
}

// Handle and foot come first so that the canopy covers the top of the stick. The tongue comes last
// and hangs over the canopy's lower edge.
void karakasa(Sprite& s, const Look& l) {
  const Rgba paper = l.col1("#9a6ad8");
  s.part(rect(15, 22, 2, 5), kWood, false);
  s.part(roundRect(12, 27, 8, 2, 1), rgb("#8a5a3a"), false);
  Mask canopy = polygon({{16, 2.5f}, {27.f, 21.f}, {5.f, 21.f}});
  for (int i = 0; i < 4; ++i) canopy = canopy - circle(8.f + 5.3f * static_cast<float>(i), 22.5f, 1.8f);
  s.part(canopy, paper);
  // The ribs fan out from the canopy's tip. `patch` colours only what is already drawn, so the
  // canopy has to exist before this call.
  s.patch(stroke(16, 3.f, 9.f, 20.f, 0.8f) | stroke(16, 3.f, 23.f, 20.f, 0.8f) | stroke(16, 3.f, 16, 20.f, 0.8f),
          shadowOf(paper));
  s.fill(rect(13, 9, 6, 5) & s.opaque(), paper);
  s.partInk(circle(16, 11.5f, 3.6f), kWhite, inkOf(paper), false);
  s.fill(rect(15, 10, 3, 3), kEye);
  s.px(15, 10, kWhite);
  s.fill(rect(14, 16, 4, 1), inkOf(paper));
  s.part(path({{16, 17.f}, {16.5f, 21.f}, {19.f, 23.f}}, 2.f), rgb("#ff6a8a"), false);
  // `face` is not called, since the single eye and the mouth are painted by hand; the look's eyes,
  // mouth and cheeks therefore change nothing here. The anchor is still needed by `accessories`,
  // and its eye gap of 0 describes the one central eye.
  s.head = Anchor{16, 4.f, 6.f, 20.f, 10, 0};
  s.accessories(l);
}

// The kimono is drawn before the head, so the head's outline closes the collar. As the eye and
// mouth are hand-made, the look can change colours and accessories but not the expression.
void hitotsume(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ffe0c8"), kimono = l.col2("#5a8ae0");
  s.part(rect(11, 27, 3, 1).withMirror(), rgb("#8a5a3a"), false);
  s.part(polygon({{10.f, 18.f}, {22.f, 18.f}, {24.f, 27.f}, {8.f, 27.f}}), kimono);
  s.patch(polygon({{14.f, 18.f}, {18.f, 18.f}, {16, 22.f}}), skin);
  s.patch(rect(8, 23, 16, 1), rgb("#ffd84a"));
  s.part(circle(16, 11.5f, 8.f), skin);
  s.partInk(ellipse(16, 11.f, 4.f, 3.5f), kWhite, inkOf(skin), false);
  s.fill(rect(15, 10, 3, 3), kEye);
  s.px(15, 10, kWhite);
  s.fill(rect(14, 16, 4, 1), inkOf(skin));
  s.fill(rect(15, 17, 2, 1), rgb("#ff6a8a"));
  // Cheeks are tinted by hand because `face` is skipped. Pixel x mirrors to 31 - x, so 9 and 10
  // pair with 22 and 21. The head has to be painted already, as `tint` blends with existing
  // pixels.
  for (int x : {9, 10, 21, 22}) s.tint(x, 14, kBlush, 0.55f);
  s.head = Anchor{16, 3.5f, 8.f, 18.f, 11, 0};
  s.accessories(l);
}

// Back to front: shell, feet, belly, head, hair, dish, beak. The beak serves as the mouth, which
// is why the default mouth is `None`.
void kappa(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#7ad08a"), shell = rgb("#a8784a");
  s.part(ellipse(16, 21.f, 9.f, 6.5f), shell);
  s.part(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), skin);
  s.part(ellipse(16, 22.f, 6.f, 5.5f), skin);
  s.patch(ellipse(16, 23.f, 4.f, 3.5f), rgb("#f0f0a0"));
  s.part(ellipse(16, 12.5f, 9.f, 7.f), skin);
  Mask hair;
  // Seven overlapping circles form the fringe, from x = 8 to x = 24.2. The first and last are
  // centred at y = 8 and the five between them at y = 7, so the fringe droops at both ends.
  for (int i = 0; i < 7; ++i) hair |= circle(8.f + 2.7f * static_cast<float>(i), 8.f - (i > 0 && i < 6 ? 1.f : 0.f), 1.6f);
  s.part(hair, rgb("#3a8a5a"), false);
  s.part(ellipse(16, 6.f, 5.f, 2.f), rgb("#e8f4ff"));
  s.part(polygon({{13.f, 15.f}, {19.f, 15.f}, {16, 18.f}}), rgb("#ffd040"), false);
  done(s, l, {16, 5.f, 9.f, 19.f, 11, 8}, Eyes::Shiny, Mouth::None);
}

// Wings and tail lie behind the body, and the horns are drawn before the head so that its fill and
// outline cover their bases.
void imp(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#c89af0"), wing = l.col2("#6a4a8a");
  s.part(wingShape().withMirror(), wing);
  s.part(path({{21.f, 25.f}, {25.f, 24.f}, {26.f, 20.f}}, 1.2f), wing, false);
  // The heart's tip is column 26, row 19, right where the tail stroke ends at (26, 20). Moving the
  // tail means moving this bitmap too.
  s.part(bitmap(24, 16, {".#.#.", "#####", ".###.", "..#.."}), rgb("#ff5a8a"), false);
  s.part(ellipse(12.5f, 27.5f, 2.f, 1.3f).withMirror(), skin);
  s.part(ellipse(16, 23.f, 5.5f, 4.5f), wing);
  s.part(polygon({{10.f, 8.f}, {9.f, 3.f}, {13.f, 6.f}}).withMirror(), rgb("#ff8ab0"));
  s.part(circle(16, 13.f, 7.5f), skin);
  done(s, l, {16, 5.5f, 7.5f, 20.f, 12, 7}, Eyes::Wink, Mouth::Fang);
}

// The hair goes on twice: a full ellipse behind the face, then a fringe and side locks patched
// over the skin. Without the second pass the face would have a bare forehead.
void angel(Sprite& s, const Look& l) {
  const Rgba robe = l.col1("#fdfdff"), hair = l.col2("#ffe07a"), skin = rgb("#ffe8d8");
  s.part(wingShape().withMirror(), kWhite);
  s.patch((stroke(4.f, 13.f, 9.f, 17.f, 0.8f) | stroke(5.f, 17.5f, 9.f, 19.5f, 0.8f)).withMirror(), rgb("#d8e0f4"));
  s.part(polygon({{11.f, 18.f}, {21.f, 18.f}, {23.f, 28.f}, {9.f, 28.f}}), robe);
  s.patch(rect(9, 27, 14, 1), kGold);
  s.part(ellipse(16, 12.5f, 7.5f, 7.f), hair);
  s.part(ellipse(16, 14.f, 6.f, 5.5f), skin);
  s.patch(ellipse(16, 9.5f, 6.5f, 2.5f) | circle(11.f, 12.f, 1.5f) | circle(21.f, 12.f, 1.5f), hair);
  // Set ahead of `done` because the halo below already needs to know where the head is. `done`
  // receives a copy of this anchor and stores the same values again.
  s.head = Anchor{16, 6.f, 7.f, 19.f, 13, 6};
  // The halo belongs to the kind itself, so it is drawn through a temporary look that holds
  // nothing else. The character's own accessories follow inside `done` and land on top of it.
  s.accessories(Look{.accessories = {{"halo", std::nullopt}}});
  done(s, l, s.head, Eyes::Content, Mouth::Small, true, 3);
}

void fairy(Sprite& s, const Look& l) {
  const Rgba dress = l.col1("#a8f0c8"), hair = l.col2("#ff9ac8"), skin = rgb("#ffe8d8");
  const Rgba wing = rgb("#d8f0ff");
  // Upper and lower wings are joined into one mask before outlining, so no outline runs between
  // them where they meet.
  s.part(ellipse(9.f, 10.f, 5.f, 4.f).withMirror() | ellipse(9.f, 18.f, 3.5f, 3.f).withMirror(), wing);
  s.patch(circle(8.f, 10.f, 1.5f).withMirror(), rgb("#fff6c0"));
  s.part(path({{22.f, 24.f}, {26.f, 18.f}}, 1.f), kWood, false);
  s.partInk(bitmap(24, 14, {"..#..", ".###.", "#####", ".###.", ".#.#."}), rgb("#ffe066"), kGoldInk, false);
  s.part(polygon({{13.f, 18.f}, {19.f, 18.f}, {22.f, 27.f}, {10.f, 27.f}}), dress);
  s.patch(rect(10, 26, 12, 1), lightOf(dress));
  // Hair, then skin, then a fringe patched over the skin, in that order. The flower dots follow as
  // a plain fill, because they sit on the hair's top edge and should carry no outlines of their
  // own.
  s.part(ellipse(16, 12.f, 6.5f, 6.f), hair);
  s.part(ellipse(16, 13.5f, 5.f, 4.5f), skin);
  s.patch(ellipse(16, 9.f, 5.5f, 2.f), hair);
  s.fill(dots({{12, 6}, {16, 5}, {20, 6}}), rgb("#fff06a"));
  s.fill(dots({{14, 5}, {18, 5}}), rgb("#ff6a9a"));
  done(s, l, {16, 6.f, 6.f, 18.f, 12, 6}, Eyes::Shiny, Mouth::Small, true, 3);
}

void jackolantern(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff8a2a"), glow = rgb("#ffe066");
  s.part(rect(15, 4, 3, 5), rgb("#5a7a3a"), false);
  s.part(leafShape(17.f, 6.f, 23.f, 4.f, 1.6f), kLeaf, false);
  // Three overlapping lobes are merged first and get a single outline; the grooves between them
  // are added separately in the next step.
  s.part(ellipse(9.5f, 17.5f, 6.f, 8.f) | ellipse(22.5f, 17.5f, 6.f, 8.f) | ellipse(16, 17.5f, 7.f, 9.f), skin);
  // The one-pixel ring around the middle lobe, kept where the pumpkin is already drawn, becomes
  // the two curved grooves.
  s.patch(ellipse(16, 17.5f, 7.f, 9.f).ring() & s.opaque(), shadowOf(skin));
  s.fill(polygon({{9.f, 16.f}, {14.f, 16.f}, {11.5f, 11.5f}}).withMirror(), glow);
  // The teeth are 2 × 2 blocks cut out of the glowing mouth, so the skin shows through. The mouth
  // fills rows 19–22: the left tooth hangs from the top on rows 19–20 and the right one stands on
  // rows 21–22.
  s.fill(polygon({{8.f, 19.f}, {24.f, 19.f}, {22.f, 23.f}, {10.f, 23.f}}) - rect(13, 19, 2, 2) - rect(18, 21, 2, 2), glow);
  // The carved face replaces `face`, so the look's eyes and mouth are not used. The anchor serves
  // the accessories alone.
  s.head = Anchor{16, 8.f, 12.f, 27.f, 14, 8};
  s.accessories(l);
}

// The head is drawn over the horn and the body, after which hair and horn are restored on top in
// the last two steps.
void oni(Sprite& s, const Look& l) {
  const Rgba skin = l.col1("#ff7a6a"), hair = rgb("#4a3a4a");
  s.part(rect(11, 26, 3, 2).withMirror(), skin, false);
  s.part(roundRect(10, 20, 12, 7, 2), rgb("#ffd84a"));
  s.patch(stroke(10.f, 21.f, 14.f, 26.f, 1.f) | stroke(16, 21.f, 20.f, 26.f, 1.f), rgb("#3a3040"));
  s.part(ellipse(16, 19.5f, 5.f, 2.f), skin);
  s.part(polygon({{14.5f, 6.f}, {17.5f, 6.f}, {16, 2.5f}}), rgb("#fff0b0"));
  Mask curls = ellipse(16, 9.f, 9.f, 4.f);
  for (int i = 0; i < 5; ++i) curls |= circle(8.5f + 3.7f * static_cast<float>(i), 8.f, 2.f);
  s.part(ellipse(16, 13.f, 8.5f, 7.f), skin);
  // A circle around the face is cut out of the curls so that hair stays on the crown and sides.
  // `patch` limits the rest to pixels already drawn, which keeps the hair from widening the
  // silhouette.
  s.patch(curls - circle(16, 14.f, 6.f), hair);
  // The head's outline and the curls have both run over the horn's foot on row 5. Filling the same
  // triangle again brings the horn back to the front, without a second outline.
  s.fill(polygon({{14.5f, 6.f}, {17.5f, 6.f}, {16, 2.5f}}), rgb("#fff0b0"));
  done(s, l, {16, 5.f, 8.5f, 20.f, 12, 7}, Eyes::Shiny, Mouth::Fang);
}

// The ball is painted whole in the bottom colour and its upper half recoloured, so both halves
// share one outline and cannot drift apart.
void gacha(Sprite& s, const Look& l) {
  const Rgba top = l.col1("#ff9ac8"), bottom = l.col2("#fdfbff");
  s.part(ellipse(5.5f, 18.f, 2.f, 1.5f) | ellipse(26.5f, 18.f, 2.f, 1.5f), bottom);
  s.part(ellipse(12.f, 27.5f, 2.2f, 1.2f).withMirror(), bottom);
  s.part(circle(16, 16.f, 10.5f), bottom);
  // The rectangle keeps rows 0–15, the half above the ball's centre at y = 16. Shading is switched
  // on here because `patch` is flat by default.
  s.patch(circle(16, 16.f, 10.5f) & rect(0, 0, kSize, 16), top, true);
  // The seam takes rows 15 and 16, one on each side of the dividing line. The mask spans the
  // picture's full width and `patch` trims it to what is drawn.
  s.patch(rect(0, 15, kSize, 2), mix(top, kEye, 0.3f));
  s.patch(ellipse(11.f, 9.f, 3.f, 2.f), kWhite);
  s.partInk(bitmap(14, 3, {"..#..", ".###.", "#####", ".#.#."}), rgb("#ffe066"), kGoldInk, false);
  done(s, l, {16, 6.f, 10.f, 26.f, 18, 8}, Eyes::Sparkle, Mouth::Open);
}

// ---- robots and aliens ----

void robot(Sprite& s, const Look& l) {
  // The two flags cannot both be true, as they test the same variant string. With neither set, the
  // plain grey robot is drawn.
  const bool round = l.is("round"), mecha = l.is("mecha");
  const Rgba metal = l.col1(mecha ? "#6aa8f0" : round ? "#f4f4f8" : "#c8ccd8");
  const Rgba trim = l.col2(mecha ? "#ffd040" : "#ff6a6a");
  // The round model shares only its two colours with the others. It has its own visor and anchor,
  // and leaves before the antenna, limbs and square head are drawn.
  if (round) {
    s.part(ellipse(16, 26.5f, 8.f, 2.f), rgb("#8a8ea0"));
    s.part(circle(16, 16.f, 11.f), metal);
    s.part(roundRect(8, 11, 16, 7, 3.5f), rgb("#3a4058"), false);
    s.fill(rect(11, 13, 3, 3) | rect(18, 13, 3, 3), rgb("#5ae8ff"));
    s.patch(rect(5, 20, 22, 1), trim);
    s.fill(dots({{10, 23}, {16, 24}, {22, 23}}), rgb("#8ad8ff"));
    s.head = Anchor{16, 5.f, 10.f, 22.f, 13, 8};
    s.accessories(l);
    return;
  }
  s.part(path({{16, 6.f}, {16, 4.5f}}, 1.f), rgb("#8a8ea0"), false);
  s.part(circle(16, 4.5f, 1.3f), trim, false);
  // Shoulder blocks for the mecha, thin arms for the plain model. Either is drawn before the
  // torso, whose outline then covers the inner ends.
  if (mecha) {
    s.part(roundRect(3, 15, 5, 8, 2) | roundRect(24, 15, 5, 8, 2), trim);
  } else {
    s.part(path({{8.f, 19.f}, {5.f, 22.f}}, 2.f).withMirror(), metal);
  }
  s.part(rect(11, 26, 4, 2).withMirror(), rgb("#8a8ea0"), false);
  s.part(roundRect(9, 17, 14, 10, 2), metal);
  s.patch(rect(12, 20, 2, 2), trim);
  s.patch(rect(18, 20, 2, 2), rgb("#5ae870"));
  s.patch(rect(12, 23, 8, 1), shadowOf(metal));
  s.part(rect(6, 10, 2, 4).withMirror(), trim, false);
  s.part(roundRect(7, 6, 18, 11, 3), metal);
  s.part(roundRect(9, 8, 14, 7, 2), mecha ? rgb("#2a3a5a") : rgb("#3a4058"), false);
  // The brow band recolours row 8, the visor's top row. The eyes start at row 10, so the two do
  // not touch.
  if (mecha) s.patch(rect(9, 8, 14, 1), trim);
  s.fill(rect(11, 10, 3, 3) | rect(18, 10, 3, 3), mecha ? rgb("#ff6a6a") : rgb("#5ae8ff"));
  // Both glints sit in the upper left corner of their eye, in keeping with light from the upper
  // left. They are deliberately not mirror images: the eyes span columns 11–13 and 18–20, and the
  // glints are at 11 and 18.
  s.px(11, 10, kWhite);
  s.px(18, 10, kWhite);
  s.fill(rect(15, 13, 2, 1), rgb("#5ae8ff"));
  s.head = Anchor{16, 6.f, 9.f, 17.f, 10, 7};
  s.accessories(l);
}

// Tail and legs are painted before the body, and the ears before the head, so each joint is hidden
// by the larger part. The nose is hand-drawn on the muzzle and the default mouth is `None`.
void robodog(Sprite& s, const Look& l) {
  const Rgba metal = l.col1("#d8dce8"), trim = l.col2("#ff9a3a");
  s.part(path({{22.f, 21.f}, {25.f, 19.f}, {24.f, 16.f}, {27.f, 14.f}}, 1.4f), rgb("#8a8ea0"), false);
  s.part(circle(27.f, 13.5f, 1.5f), trim, false);
  s.part(rect(10, 24, 3, 4) | rect(19, 24, 3, 4), rgb("#8a8ea0"));
  s.part(roundRect(8, 17, 16, 9, 3), metal);
  s.patch(rect(8, 21, 16, 1), trim);
  s.part(roundRect(6, 8, 3, 7, 1).withMirror(), trim);
  s.part(roundRect(8, 5, 16, 13, 4), metal);
  s.part(roundRect(12, 12, 8, 5, 2), lightOf(metal), false);
  s.fill(rect(15, 12, 2, 2), kEye);
  // Row 4 is the outline just above the head, which starts at row 5. A plain fill replaces two of
  // those outline pixels with the trim colour.
  s.fill(rect(15, 4, 2, 1), trim);
  done(s, l, {16, 5.f, 8.f, 18.f, 8, 8}, Eyes::Goggle, Mouth::None, true);
}

void alien(Sprite& s, const Look& l) {
  const bool octo = l.is("octo");
  if (octo) {
    const Rgba skin = l.col1("#ff8ac8"), glass = rgb("#d8f4ff");
    // Tentacles start at x = 9.5, 13.8, 18.1 and 22.4. The left two bend left and the right two
    // bend right: the first runs from 9.5 out to 8 and back to 10, the last from 22.4 to 23.9 and
    // back to 21.9. Each is its own part, so neighbours stay separated by an outline.
    for (int i = 0; i < 4; ++i) {
      const float x = 9.5f + 4.3f * static_cast<float>(i);
      s.part(path({{x, 20.f}, {x + (i < 2 ? -1.5f : 1.5f), 25.f}, {x + (i < 2 ? 0.5f : -0.5f), 28.f}}, 2.6f), skin);
    }
    // The glass is painted before the creature even though it encloses it. The canvas would
    // otherwise need a see-through dome; here the head simply covers the middle and glass remains
    // visible around it.
    s.part(ellipse(16, 14.f, 11.f, 10.5f), glass);
    s.patch(ellipse(11.f, 8.f, 3.f, 2.f), kWhite);
    s.part(ellipse(16, 16.f, 7.5f, 6.5f), skin);
    s.part(roundRect(6, 21, 20, 3, 1.5f), rgb("#b8c0d8"), false);
    done(s, l, {16, 9.5f, 7.f, 22.f, 14, 7}, Eyes::Sparkle, Mouth::O, true, 4);
    return;
  }
  // Three eyes and a cookie from Earth in its hand.
  const Rgba skin = l.col1("#9ae87a");
  s.part(path({{16, 6.f}, {16, 4.5f}}, 1.f), skin, false);
  s.part(circle(16, 4.5f, 1.3f), rgb("#ff8ac8"), false);
  s.part(ellipse(12.5f, 27.5f, 2.f, 1.3f).withMirror(), skin);
  s.part(ellipse(16, 23.f, 5.f, 4.5f), skin);
  s.part(ellipse(9.5f, 22.f, 1.5f, 2.5f), skin);
  // The cookie is sandwiched between the body and the small hand drawn after it, so that the
  // fingers overlap its edge and appear to hold it.
  s.partInk(circle(23.f, 22.5f, 3.f), rgb("#e8b878"), rgb("#8a5a3a"));
  s.fill(dots({{22, 21}, {24, 23}, {22, 24}}), rgb("#6a3a2a"));
  s.part(ellipse(21.f, 23.f, 1.4f, 1.4f), skin, false);
  s.part(ellipse(16, 13.f, 10.f, 7.5f) | ellipse(16, 16.f, 6.f, 4.5f), skin);
  // The third eye is painted by hand above the usual pair. An eye style from the look therefore
  // changes the lower two and leaves this one as it is.
  s.partInk(circle(16, 9.5f, 2.f), kWhite, inkOf(skin), false);
  s.fill(rect(16, 9, 1, 2), kEye);
  done(s, l, {16, 5.5f, 10.f, 20.f, 13, 9}, Eyes::Shiny, Mouth::Tongue, true, 4);
}

// The beam has no outline and goes first, so the saucer hides its upper end. The little pilot is
// drawn over the dome, and the saucer then covers the lower part of both.
void ufo(Sprite& s, const Look& l) {
  const Rgba saucer = l.col1("#c8ccd8"), dome = rgb("#c8f0ff");
  s.fill(polygon({{12.f, 22.f}, {20.f, 22.f}, {25.f, 29.f}, {7.f, 29.f}}), rgb("#fff6a0"));
  s.part(ellipse(16, 11.f, 7.f, 6.f), dome);
  s.part(ellipse(16, 12.f, 3.5f, 3.f) | circle(16, 9.f, 2.5f), rgb("#9ae87a"), false);
  s.fill(dots({{15, 9}, {17, 9}}), kEye);
  s.patch(ellipse(13.f, 8.f, 1.5f, 1.f), kWhite);
  s.part(ellipse(16, 17.f, 13.f, 4.f), saucer);
  s.part(ellipse(16, 20.f, 7.f, 2.f), shadowOf(saucer));
  // Five lights on row 17 at columns 7, 11, 15, 19 and 23, yellow for even `i` and pink for odd.
  for (int i = 0; i < 5; ++i) s.px(7 + 4 * i, 17, i % 2 ? rgb("#ff6a8a") : rgb("#ffe066"));
  done(s, l, {16, 14.f, 8.f, 22.f, 16, 0}, Eyes::Bean, Mouth::None, false);
  // Placed after `done` on purpose: with an eye gap of 0 both eye centres fall on x = 16, and this
  // light has to end up over whatever the face painted there.
  s.px(16, 17, rgb("#5ae8ff"));
}

// ---- the sky ----

void sun(Sprite& s, const Look& l) {
  const Rgba core = l.col1("#ffc83a"), rays = l.col2("#ff9a3a");
  // The rays' inner radius equals the radius of the disc drawn next, so the disc reaches the
  // valleys between the rays and leaves just the points showing.
  s.part(burst(16, 16.f, 12, 13.f, 9.f), rays);
  s.part(circle(16, 16.f, 9.f), core);
  s.patch(ellipse(12.f, 11.f, 2.5f, 1.5f), lightOf(core));
  done(s, l, {16, 7.f, 9.f, 25.f, 14, 8}, Eyes::Happy, Mouth::Open);
}

void star(Sprite& s, const Look& l) {
  const Rgba gold = l.col1("#ffe04a");
  // Growing the star by a pixel fattens its arms and tips; the intersection with a slightly
  // longer, thinner-waisted star then caps that growth, so the shape stays within radius 14.
  s.partInk(burst(16, 17.f, 5, 13.5f, 6.5f).grown(1) & burst(16, 17.f, 5, 14.f, 6.f), gold, rgb("#c8801a"));
  s.patch(ellipse(13.f, 11.f, 1.5f, 2.f), kWhite);
  done(s, l, {16, 9.f, 6.f, 24.f, 15, 7}, Eyes::Shiny, Mouth::Cat);
}

// The crescent is a disc with a second disc bitten out of its upper right. On eye row 15 it runs
// from about x = 3 to x = 13, hence the off-centre anchor at x = 9 and the narrow eye gap of 4.
void moon(Sprite& s, const Look& l) {
  const Rgba glow = l.col1("#ffe680");
  s.partInk(circle(15.f, 16.f, 12.f) - circle(22.f, 12.f, 9.5f), glow, rgb("#c8901a"));
  s.patch(circle(8.f, 17.f, 1.3f) | circle(12.f, 24.f, 1.f), mix(glow, rgb("#e0a020"), 0.4f));
  s.part(polygon({{20.f, 7.f}, {26.f, 3.5f}, {28.f, 9.f}}), rgb("#7a8ae8"), false);
  s.part(circle(28.f, 10.f, 1.2f), kWhite, false);
  s.fill(bitmap(22, 22, {".#.", "###", ".#."}), rgb("#fff6c0"));
  done(s, l, {9.f, 10.f, 5.f, 26.f, 15, 4}, Eyes::Content, Mouth::Small);
}

// The twig arms come first so the lower ball hides their inner ends. The scarf is laid over both
// balls and covers the joint; the hat's brim is wider than its crown, columns 9–22 against 11–20.
void snowman(Sprite& s, const Look& l) {
  const Rgba snow = l.col1("#f4f8ff"), scarf = l.col2("#e8455a");
  s.part(path({{8.f, 19.f}, {4.f, 15.f}}, 1.f) | path({{24.f, 19.f}, {28.f, 15.f}}, 1.f), rgb("#8a5a3a"), false);
  s.part(circle(16, 22.f, 7.f), snow);
  s.part(circle(16, 11.f, 6.5f), snow);
  s.part(roundRect(10, 16, 12, 3, 1), scarf, false);
  s.part(rect(17, 18, 3, 5), scarf, false);
  s.fill(dots({{16, 21}, {16, 24}}), rgb("#4a4452"));
  s.part(rect(11, 3, 10, 3), rgb("#5a8ae8"), false);
  s.part(rect(9, 6, 14, 1), rgb("#5a8ae8"), false);
  s.fill(rect(15, 12, 3, 1), rgb("#ff8a2a"));
  done(s, l, {16, 4.f, 6.f, 17.f, 10, 6}, Eyes::Dot, Mouth::None, true);
}

// Paints six half-rings from the outside in, each 1.6 wide and without an outline. With r0 = 13
// they end at 13 - 6 × 1.6 = 3.4. The rectangle keeps only the rows above `cy`, which turns
// circles into arches.
void rainbowArc(Sprite& s, float cy, float r0) {
  const char* bands[] = {"#ff6a7a", "#ffa84a", "#ffe04a", "#7ad870", "#6ab0f8", "#b08ae8"};
  for (int i = 0; i < 6; ++i) {
    const float r = r0 - 1.6f * static_cast<float>(i);
    s.fill((circle(16, cy, r) - circle(16, cy, r - 1.6f)) & rect(0, 0, kSize, ri(cy)), rgb(bands[i]));
  }
}

// The arch is first drawn as one outlined part and then covered by the coloured bands. Its radii,
// 13 and 3.4, match what `rainbowArc` paints from r0 = 13, so a change to one needs a change to
// the other. The clouds come last and hide the arch's feet.
void rainbow(Sprite& s, const Look& l) {
  const Mask arch = (circle(16, 23.f, 13.f) - circle(16, 23.f, 3.4f)) & rect(0, 0, kSize, 23);
  s.part(arch, rgb("#ff6a7a"), false);
  rainbowArc(s, 23.f, 13.f);
  const Rgba cloud = l.col1("#fdfdff");
  s.part(cloudShape(7.5f, 23.f, 4.f), cloud);
  s.part(cloudShape(24.5f, 23.f, 4.f), cloud);
  done(s, l, {7.5f, 19.f, 4.f, 27.f, 22, 3}, Eyes::Bean, Mouth::None);
  // Moves the anchor to the right-hand cloud for a second face. Only `face` is called this time,
  // so accessories are worn by the left cloud alone; the sprite is left with the right cloud as
  // its head.
  s.head = Anchor{24.5f, 19.f, 4.f, 27.f, 22, 3};
  s.face(l, Eyes::Bean, Mouth::None, true, 2);
}

// The ring passes behind and in front of the globe by being drawn in two halves around it. Its
// inner radius of 10 against the globe's 9 leaves a narrow gap at the sides.
void planet(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#ffc878"), ring = l.col2("#c8a8f0");
  const Mask band = ellipse(16, 17.f, 13.f, 4.f) - ellipse(16, 17.f, 10.f, 2.2f);
  // Rows 0–16 of the ring, the far half, painted before the globe. The near half, from row 17
  // down, follows after the globe; together they cover the band exactly once.
  s.part(band - rect(0, 17, kSize, kSize), ring);
  s.part(circle(16, 16.f, 9.f), body);
  s.patch(rect(0, 11, kSize, 1) | rect(0, 21, kSize, 1), mix(body, rgb("#e08a4a"), 0.4f));
  s.part(band - rect(0, 0, kSize, 17), ring);
  s.fill(dots({{4, 6}, {27, 4}, {26, 26}}), rgb("#fff6c0"));
  done(s, l, {16, 7.f, 9.f, 25.f, 14, 7}, Eyes::Shiny, Mouth::Cat);
}

void cloud(Sprite& s, const Look& l) {
  const bool rain = l.is("rain"), rainbowish = l.is("rainbow");
  const Rgba puff = l.col1(rain ? "#c8d4e8" : "#fdfdff");
  // The arch is painted before the puff, which then covers its feet and lower middle.
  if (rainbowish) {
    s.part((circle(16, 25.f, 12.f) - circle(16, 25.f, 3.f)) & rect(0, 0, kSize, 25), rgb("#ff6a7a"), false);
    rainbowArc(s, 25.f, 12.f);
  }
  if (rain) {
    // Each drop is a circle with a triangle on top. For (9, 23) the circle is centred at (9, 24)
    // and the point is at (9, 21), below the cloud's base.
    for (const auto& [x, y] : {std::pair{9.f, 23.f}, std::pair{16.f, 25.f}, std::pair{23.f, 23.f}}) {
      s.partInk(circle(x, y + 1.f, 1.4f) | polygon({{x - 1.2f, y + 0.5f}, {x + 1.2f, y + 0.5f}, {x, y - 2.f}}),
                rgb("#6ab0f8"), rgb("#3a6ab8"), false);
    }
  }
  // Rain needs room underneath, so its cloud sits higher and is wider; the rainbow cloud is also
  // raised but narrower, to leave the arch visible at the sides.
  const float w = rain ? 12.f : rainbowish ? 9.f : 9.5f, cy = rain ? 13.f : rainbowish ? 13.f : 16.f;
  s.part(cloudShape(16, cy, w), puff);
  s.patch(circle(12.f, cy - 4.f, 1.5f), kWhite);
  // The anchor is derived from `cy`, so face and accessories follow the cloud. A plain cloud at 16
  // has its head top at 10 and eyes on row 16; a rain cloud at 13 has them at 7 and 13.
  done(s, l, {16, cy - 6.f, w, cy + 5.f, ri(cy), 7}, rain ? Eyes::Content : Eyes::Shiny, Mouth::Small);
}

// The face has to fit the upper half of the bolt. On eye row 11 the bolt spans roughly x = 11.5 to
// 20.3, which holds eye centres at 14 and 19, from centre 16.5 and gap 5.
void lightning(Sprite& s, const Look& l) {
  const Rgba bolt = l.col1("#ffe04a");
  s.partInk(polygon({{18.f, 3.f}, {25.f, 3.f}, {20.f, 12.f}, {26.f, 12.f}, {11.f, 29.f}, {14.5f, 16.f}, {8.f, 16.f}}),
            bolt, rgb("#c8801a"));
  s.patch(polygon({{19.f, 4.f}, {22.f, 4.f}, {17.f, 13.f}, {15.f, 13.f}}), kWhite);
  s.fill(bitmap(3, 5, {".#.", "###", ".#."}) | bitmap(26, 20, {".#.", "###", ".#."}), rgb("#fff6a0"));
  done(s, l, {16.5f, 9.f, 5.f, 18.f, 11, 5}, Eyes::Shiny, Mouth::Small, true, 3);
}

void raindrop(Sprite& s, const Look& l) {
  const Rgba water = l.col1("#7ac0f8");
  s.part(circle(16, 19.f, 8.5f) | polygon({{9.f, 15.f}, {23.f, 15.f}, {16, 3.f}}), water);
  s.patch(ellipse(12.5f, 15.f, 1.5f, 3.f), kWhite);
  // The puddle fills only empty pixels, so it seems to lie behind the drop. This works because
  // `opaque()` is read after the drop is drawn; earlier, nothing would be cut away.
  s.fill(ellipse(16, 28.5f, 5.f, 0.8f) - s.opaque(), mix(water, kWhite, 0.4f));
  done(s, l, {16, 11.f, 8.f, 27.f, 18, 7}, Eyes::Shiny, Mouth::Smile);
}

// The two tail wedges have no outlines and are laid down first, the paler and shorter one on top,
// so that the outlined star covers their wide ends.
void comet(Sprite& s, const Look& l) {
  const Rgba head = l.col1("#ffe680");
  s.fill(polygon({{11.f, 14.f}, {28.f, 3.5f}, {17.f, 19.f}}), rgb("#c8d8ff"));
  s.fill(polygon({{12.f, 16.f}, {27.f, 8.f}, {16, 19.f}}), rgb("#e8f0ff"));
  s.fill(dots({{24, 9}, {21, 8}, {26, 5}}), kWhite);
  s.partInk(burst(11.f, 19.f, 5, 8.5f, 4.f), head, rgb("#c8901a"));
  s.patch(circle(9.f, 16.f, 1.f), kWhite);
  done(s, l, {11.f, 14.f, 4.f, 25.f, 18, 5}, Eyes::Shiny, Mouth::Small, true, 3);
}

// The crest is drawn before the body, which overlaps its lower points and makes it look rooted in
// the head.
void starChild(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#d8c8ff"), crest = rgb("#ffe04a");
  s.partInk(burst(16, 6.5f, 5, 4.f, 1.8f), crest, rgb("#c8901a"));
  s.part(ellipse(12.5f, 27.f, 2.f, 1.4f).withMirror(), body);
  s.part(ellipse(7.f, 19.f, 2.f, 1.5f) | ellipse(25.f, 19.f, 2.f, 1.5f), body);
  s.part(ellipse(16, 18.f, 9.f, 9.f), body);
  s.patch(ellipse(16, 22.f, 5.f, 3.f), lightOf(body));
  s.fill(dots({{4, 8}, {27, 12}, {5, 26}}), rgb("#fff6a0"));
  done(s, l, {16, 9.f, 9.f, 26.f, 16, 8}, Eyes::Sparkle, Mouth::Cat);
}

// ---- plants ----

void pot(Sprite& s, Rgba c, int top) {
  // `top` is the height where the tapering body begins. The rim reaches one row above it and one
  // below, and its last row is darkened: with top = 22 the rim takes rows 21–23 and the shadow row
  // 23. Callers draw the plant first so that the pot hides its foot.
  s.part(polygon({{9.f, static_cast<float>(top)}, {23.f, static_cast<float>(top)}, {21.f, 28.f}, {11.f, 28.f}}), c);
  s.part(rect(8, top - 1, 16, 3), c, false);
  s.patch(rect(8, top + 1, 16, 1), shadowOf(c));
}

// Each arm is an upright lobe joined to a short bridge before outlining, so no line crosses the
// elbow. The trunk covers the bridges' inner ends, and the pot comes after the trunk to hide its
// base.
void cactus(Sprite& s, const Look& l) {
  const Rgba green = l.col1("#6ac06a");
  s.part(roundRect(5, 11, 5, 8, 2.5f) | rect(7, 16, 5, 3), green);
  s.part(roundRect(22, 8, 5, 8, 2.5f) | rect(20, 13, 5, 3), green);
  s.part(roundRect(10, 5, 12, 18, 5.5f), green);
  s.patch(rect(13, 6, 1, 16) | rect(18, 6, 1, 16), shadowOf(green));
  s.fill(dots({{11, 9}, {20, 8}, {12, 18}, {21, 17}, {6, 13}, {25, 10}}), kWhite);
  s.part(circle(16, 4.5f, 1.8f), rgb("#ff7ab0"), false);
  pot(s, rgb("#e8885a"), 22);
  done(s, l, {16, 5.f, 6.f, 21.f, 11, 6}, Eyes::Shiny, Mouth::Cat);
}

// Subtracting a tall rectangle from an ellipse gives it a flat underside: the soil is cut off
// below row 27 and the body below row 25, where it meets the ground.
void sprout(Sprite& s, const Look& l) {
  const Rgba leaf = l.col1("#7ad65a"), soil = rgb("#a8784a");
  s.part(ellipse(16, 27.f, 12.f, 3.f) - rect(0, 28, kSize, kSize), soil);
  s.part(leafShape(16, 9.f, 5.f, 5.5f, 3.2f) | leafShape(16, 9.f, 27.f, 5.5f, 3.2f), leaf);
  s.patch(stroke(16, 9.f, 7.f, 6.f, 0.8f) | stroke(16, 9.f, 25.f, 6.f, 0.8f), lightOf(leaf));
  s.part(rect(15, 9, 2, 6), leaf, false);
  s.part(ellipse(16, 20.f, 7.f, 6.5f) - rect(0, 26, kSize, kSize), mix(leaf, kWhite, 0.45f));
  done(s, l, {16, 14.f, 7.f, 26.f, 19, 6}, Eyes::Shiny, Mouth::Small);
}

void seed(Sprite& s, const Look& l) {
  const Rgba shell = l.col1("#c8945a"), soil = rgb("#8a5a3a");
  s.part(ellipse(16, 27.f, 13.f, 4.f) - rect(0, 28, kSize, kSize), soil);
  s.fill(dots({{7, 26}, {12, 27}, {21, 26}, {25, 27}}), lightOf(soil));
  s.part(ellipse(16, 17.f, 7.f, 9.f), shell);
  s.patch(stroke(16, 9.f, 16, 25.f, 1.f), shadowOf(shell));
  s.patch(ellipse(13.f, 12.f, 1.5f, 2.5f), lightOf(shell));
  // These marks float in empty space, so they need `fill`; `patch` would draw nothing there.
  s.fill(bitmap(23, 5, {"###", ".#.", "###"}) | bitmap(26, 2, {"##", "##"}), rgb("#a8b8e8"));
  done(s, l, {16, 8.f, 6.f, 24.f, 16, 7}, Eyes::Sleepy, Mouth::Small);
}

// Stem and leaves lie behind the flower. The dark seeds are kept to the disc's edge and the shared
// face is painted over its middle.
void sunflower(Sprite& s, const Look& l) {
  const Rgba petal = l.col1("#ffd83a"), center = rgb("#9a5a32");
  s.part(rect(15, 20, 2, 9), kLeaf, false);
  s.part(leafShape(16, 25.f, 8.f, 21.f, 2.5f) | leafShape(16, 24.f, 24.f, 21.f, 2.5f), kLeaf);
  s.part(burst(16, 13.f, 12, 10.f, 6.5f), petal);
  s.part(circle(16, 13.f, 6.f), center);
  s.fill(dots({{13, 10}, {19, 10}, {12, 16}, {20, 16}}), mix(center, kEye, 0.4f));
  done(s, l, {16, 7.f, 6.f, 19.f, 11, 6}, Eyes::Happy, Mouth::Smile, true, 3);
}

void sakura(Sprite& s, const Look& l) {
  const Rgba petal = l.col1("#ffc0d8");
  Mask flower;
  // Petals are spaced 72° apart, beginning at the top. For i = 0 the petal is centred at (16, 8.5)
  // and reaches up to y = 3.3, while the small circle at (16, 3.5) cuts a notch into its tip. The
  // notch is taken from its own petal before merging, so it cannot eat into a neighbour.
  for (int i = 0; i < 5; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
    const float x = 16 + 7.5f * std::cos(a), y = 16.f + 7.5f * std::sin(a);
    flower |= circle(x, y, 5.2f) - circle(16 + 12.5f * std::cos(a), 16.f + 12.5f * std::sin(a), 1.6f);
  }
  s.part(flower, petal);
  s.part(circle(16, 16.f, 5.f), mix(petal, kWhite, 0.5f), false);
  s.fill(dots({{12, 12}, {20, 12}, {11, 19}, {21, 19}, {16, 21}}), rgb("#ff7aa8"));
  done(s, l, {16, 10.f, 5.f, 22.f, 14, 6}, Eyes::Shiny, Mouth::Cat);
}

void tulip(Sprite& s, const Look& l) {
  const Rgba bloom = l.col1("#ff5a6a");
  s.part(rect(15, 14, 2, 9), kLeaf, false);
  s.part(leafShape(16, 22.f, 9.f, 14.f, 2.5f), kLeaf);
  s.part(polygon({{8.f, 5.f}, {12.f, 8.f}, {16, 4.f}, {20.f, 8.f}, {24.f, 5.f}, {24.f, 11.f}, {8.f, 11.f}}) |
             ellipse(16, 11.f, 8.f, 5.f),
         bloom);
  // The front petal is a lighter patch with shading of its own, laid inside the flower's outline
  // rather than added as another outlined part.
  s.patch(polygon({{12.f, 8.f}, {16, 4.f}, {20.f, 8.f}, {16, 16.f}}), mix(bloom, kWhite, 0.15f), true);
  pot(s, rgb("#5a9ae8"), 21);
  done(s, l, {16, 5.f, 8.f, 16.f, 9, 7}, Eyes::Shiny, Mouth::Small, true, 3);
}

void clover(Sprite& s, const Look& l) {
  const Rgba leaf = l.col1("#5ac05a"), vein = mix(leaf, kEye, 0.2f);
  // Four heart-shaped leaves: two lobes each, meeting in the middle.
  Mask four = circle(16, 16.f, 7.5f);
  // Two lobes per leaf, one circle on each side of the leaf's axis: the top leaf, for example, has
  // them at x = 12 and x = 20. They are merged with the central disc, so the whole clover gets one
  // outline.
  for (const auto& [x, y] : {std::pair{12.f, 7.5f}, std::pair{20.f, 7.5f}, std::pair{24.5f, 12.f}, std::pair{24.5f, 20.f},
                             std::pair{20.f, 24.5f}, std::pair{12.f, 24.5f}, std::pair{7.5f, 20.f}, std::pair{7.5f, 12.f}})
    four |= circle(x, y, 3.2f);
  s.part(path({{19.f, 19.f}, {23.f, 26.f}, {26.f, 28.f}}, 1.6f), vein, false);
  s.part(four, leaf);
  s.patch(stroke(16, 16.f, 16, 6.f, 0.9f) | stroke(16, 16.f, 26.f, 16.f, 0.9f) | stroke(16, 16.f, 16, 26.f, 0.9f) |
              stroke(16, 16.f, 6.f, 16.f, 0.9f),
          vein);
  // Drawn after the veins to cover the place where they cross, which gives the face a plain
  // background.
  s.patch(circle(16, 16.f, 4.5f), mix(leaf, kWhite, 0.2f));
  done(s, l, {16, 11.f, 5.f, 22.f, 14, 6}, Eyes::Shiny, Mouth::Cat);
}

// The face belongs to the pot, not the tree: the anchor's top is row 22, where the pot begins, and
// the eyes are on row 24. The pot is painted after the trunk and hides its foot.
void bonsai(Sprite& s, const Look& l) {
  const Rgba needles = l.col1("#4a9a5a");
  s.part(path({{15.f, 22.f}, {13.f, 17.f}, {17.f, 12.f}, {14.f, 8.f}}, 2.6f), rgb("#8a5a3a"));
  s.part(cloudShape(9.f, 10.f, 5.f), needles);
  s.part(cloudShape(21.f, 13.f, 5.5f), needles);
  s.part(cloudShape(15.f, 6.5f, 4.f), needles);
  s.part(roundRect(5, 22, 22, 6, 2), rgb("#5a6a9a"));
  s.patch(rect(5, 23, 22, 1), rgb("#7a8ac0"));
  done(s, l, {16, 22.f, 10.f, 28.f, 24, 8}, Eyes::Content, Mouth::Small, true, 2);
}

void acorn(Sprite& s, const Look& l) {
  const Rgba nut = l.col1("#c8844a"), cap = l.col2("#8a5a3a");
  s.part(ellipse(16, 19.f, 8.f, 9.f) | polygon({{13.f, 26.f}, {19.f, 26.f}, {16, 29.f}}), nut);
  s.patch(ellipse(12.f, 18.f, 1.5f, 3.f), lightOf(nut));
  // Cutting the ellipse off from row 14 down gives the cap a straight brim. It is drawn after the
  // nut so that the brim's outline crosses it.
  s.part(ellipse(16, 11.5f, 10.f, 5.f) - rect(0, 14, kSize, kSize), cap);
  s.patch((dots({{9, 10}, {12, 8}, {15, 10}, {18, 8}, {21, 10}, {23, 12}, {11, 12}, {17, 12}})).grown(0), shadowOf(cap));
  s.part(rect(15, 4, 2, 3), cap, false);
  done(s, l, {16, 7.f, 8.f, 27.f, 16, 7}, Eyes::Shiny, Mouth::Cat);
}

void suzuran(Sprite& s, const Look& l) {
  const Rgba bell = l.col1("#fdfdff");
  s.part(leafShape(7.f, 28.f, 10.f, 8.f, 3.f), kLeaf);
  s.part(path({{14.f, 28.f}, {15.f, 14.f}, {19.f, 6.f}, {26.f, 5.f}}, 1.2f), mix(kLeaf, kEye, 0.15f), false);
  // Each row holds centre x, centre y and radius. The largest bell comes last because it is
  // nearest the viewer and carries the face; its centre and radius are repeated in the anchor
  // below.
  const float bells[][3] = {{26.f, 10.f, 2.6f}, {20.f, 11.f, 3.f}, {15.5f, 18.f, 4.5f}};
  for (const auto& b : bells) {
    // A short stalk just above the bell, whose top then overlaps it. `ri` rounds halves away from
    // zero: for the last bell 15.5 becomes 16 and 13.5 becomes 14, so the stalk is column 15, rows
    // 13–14.
    s.part(rect(ri(b[0]) - 1, ri(b[1] - b[2]) - 1, 1, 2), kLeaf, false);
    // The triangle widens the bell into a lip 0.8 beyond its radius on each side. For radius 4.5
    // that lip runs from x = 10.2 to 20.8.
    s.part(ellipse(b[0], b[1], b[2], b[2] * 0.9f) | polygon({{b[0] - b[2] - 0.8f, b[1] + b[2] * 0.7f},
                                                              {b[0] + b[2] + 0.8f, b[1] + b[2] * 0.7f},
                                                              {b[0], b[1]}}),
           bell);
  }
  done(s, l, {15.5f, 14.f, 4.5f, 23.f, 17, 5}, Eyes::Bean, Mouth::Small, true, 3);
}

void foxtail(Sprite& s, const Look& l) {
  const Rgba fluff = l.col1("#d8e07a");
  s.part(path({{12.f, 28.f}, {13.f, 20.f}, {16, 14.f}}, 1.4f), rgb("#7aa84a"), false);
  s.part(leafShape(12.5f, 26.f, 5.f, 17.f, 1.6f), rgb("#7aa84a"));
  Mask plume = path({{15.f, 18.f}, {18.5f, 12.f}, {22.f, 8.f}}, 7.f);
  s.part(plume, fluff);
  // Adds bristles along the lower right. Sampling every second row and third column keeps them
  // sparse, and a point counts only if it is inside the plume while its diagonal neighbour is not.
  // The pixel to its right is coloured, which may lie on the outline. `at` returns false outside
  // the picture, so the look-ahead needs no bounds check.
  for (int y = 3; y < 22; y += 2)
    for (int x = 10; x < 28; x += 3)
      if (plume.at(x, y) && !plume.at(x + 1, y + 1)) s.px(x + 1, y, mix(fluff, rgb("#a8a840"), 0.5f));
  done(s, l, {18.5f, 8.f, 4.f, 17.f, 11, 6}, Eyes::Shiny, Mouth::Cat);
}

// ---- household things ----

void teapot(Sprite& s, const Look& l) {
  const Rgba china = l.col1("#fdfdff"), pattern = l.col2("#6a9ae8");
  s.part(path({{22.f, 18.f}, {27.f, 14.f}, {28.f, 11.f}}, 2.6f), china);
  // The handle is a disc with a smaller disc removed. The outline follows the hole as well,
  // because `ring` marks neighbours on both sides of the band. The belly drawn next covers the
  // handle's inner side.
  s.part(circle(6.5f, 17.f, 4.f) - circle(6.5f, 17.f, 2.3f), china);
  s.part(ellipse(16, 18.5f, 10.f, 8.f), china);
  s.part(ellipse(16, 10.5f, 6.f, 2.f), china, false);
  s.part(circle(16, 8.f, 1.8f), pattern, false);
  s.patch(rect(0, 24, kSize, 1), pattern);
  s.fill(bitmap(8, 20, {".#.", "#.#", ".#."}) | bitmap(21, 20, {".#.", "#.#", ".#."}), pattern);
  s.fill(path({{26.f, 8.f}, {27.f, 6.f}, {26.f, 4.f}}, 1.f), rgb("#e0e8f4"));
  done(s, l, {16, 11.f, 10.f, 26.f, 15, 8}, Eyes::Content, Mouth::Cat);
}

void clock(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#ff7a8a");
  s.part(rect(9, 25, 2, 3) | rect(21, 25, 2, 3), rgb("#6a6478"), false);
  s.part(circle(8.5f, 6.5f, 3.f) | circle(23.5f, 6.5f, 3.f), kGold);
  s.part(rect(15, 3, 2, 3), rgb("#6a6478"), false);
  s.part(circle(16, 16.5f, 10.5f), body);
  s.part(circle(16, 16.5f, 8.f), rgb("#fffaf4"), false);
  // Four marks at the top, right, bottom and left of the dial. They lie near its rim, clear of the
  // face painted in the middle.
  s.fill(dots({{16, 9}, {23, 16}, {16, 24}, {9, 16}}), rgb("#8a8498"));
  done(s, l, {16, 8.f, 8.f, 26.f, 14, 7}, Eyes::Shiny, Mouth::Smile);
}

void bulb(Sprite& s, const Look& l) {
  const Rgba glass = l.col1("#fff4a0");
  s.fill(dots({{4, 8}, {5, 9}, {27, 8}, {26, 9}, {16, 2}}) | rect(3, 15, 2, 1) | rect(27, 15, 2, 1), rgb("#ffd84a"));
  // The socket comes before the glass, so the glass outline overlaps its upper edge. The two dark
  // rows laid on it suggest a thread.
  s.part(roundRect(12, 21, 8, 6, 1), rgb("#b8bcc8"));
  s.patch(rect(12, 23, 8, 1) | rect(12, 25, 8, 1), rgb("#8a8ea0"));
  s.part(rect(14, 27, 4, 1), rgb("#6a6478"), false);
  s.part(circle(16, 12.f, 8.f) | polygon({{11.f, 16.f}, {21.f, 16.f}, {19.f, 21.f}, {13.f, 21.f}}), glass);
  s.patch(ellipse(12.f, 8.5f, 1.5f, 2.5f), kWhite);
  done(s, l, {16, 4.f, 8.f, 21.f, 11, 7}, Eyes::Sparkle, Mouth::Open);
}

// The pieces stack without gaps: rubber on rows 3–6, metal on 7–9, wood on 10–22 and the point
// from 23 down. Each later part's outline falls on its neighbour's edge row and becomes the
// visible seam.
void pencil(Sprite& s, const Look& l) {
  const Rgba wood = l.col1("#ffd040");
  s.part(polygon({{11.f, 23.f}, {21.f, 23.f}, {16, 29.f}}), rgb("#f4d8b0"));
  // `opaque()` includes outlines, so the lead recolours the outline at the very tip along with the
  // wood.
  s.fill(rect(15, 27, 2, 2) & s.opaque(), rgb("#4a4452"));
  s.part(roundRect(11, 3, 10, 4, 1.5f), rgb("#ff9ab8"));
  s.part(rect(11, 7, 10, 3), rgb("#c8ccd8"));
  s.part(rect(11, 10, 10, 13), wood);
  s.patch(rect(14, 10, 1, 13) | rect(18, 10, 1, 13), shadowOf(wood));
  done(s, l, {16, 10.f, 5.f, 23.f, 13, 6}, Eyes::Shiny, Mouth::Small, true, 4);
}

void kokeshi(Sprite& s, const Look& l) {
  const Rgba kimono = l.col1("#e8455a"), hair = rgb("#3a3040"), wood = rgb("#ffe8c8");
  s.part(roundRect(10, 17, 12, 11, 3), kimono);
  s.fill(bitmap(12, 20, {".#.", "#.#", ".#."}) | bitmap(17, 23, {".#.", "#.#", ".#."}), rgb("#ffd84a"));
  s.patch(rect(10, 26, 12, 1), wood);
  s.part(circle(16, 10.5f, 7.5f), hair);
  // The face is carved out of the hair disc. Removing columns 12–19 above row 10 leaves a straight
  // fringe there, and the next step extends it downwards in the middle.
  s.patch(ellipse(16, 12.5f, 6.f, 5.f) - rect(12, 0, 8, 10), wood);
  s.patch(rect(13, 9, 6, 1) | rect(14, 8, 4, 1), hair);
  s.fill(rect(9, 5, 2, 2) | rect(21, 5, 2, 2), rgb("#ff7a9a"));
  done(s, l, {16, 3.f, 7.5f, 18.f, 11, 6}, Eyes::Content, Mouth::Small, true, 3);
}

// The flame is drawn after the wick, so its outline overlaps the wick's top; the pale core goes
// over the flame last.
void candle(Sprite& s, const Look& l) {
  const Rgba wax = l.col1("#ffd8e8");
  s.part(ellipse(16, 27.f, 9.f, 1.8f), rgb("#ffd84a"));
  s.part(roundRect(10, 11, 12, 16, 2), wax);
  s.patch(rect(12, 11, 2, 4) | rect(19, 11, 2, 6), lightOf(wax));
  s.fill(rect(15, 9, 2, 2), rgb("#4a4452"));
  s.partInk(circle(16, 6.5f, 2.5f) | polygon({{13.8f, 6.f}, {18.2f, 6.f}, {16, 2.5f}}), rgb("#ffb83a"), rgb("#e86a2a"),
            false);
  s.fill(rect(15, 6, 2, 2), rgb("#fff6a0"));
  done(s, l, {16, 11.f, 6.f, 27.f, 16, 6}, Eyes::Shiny, Mouth::Small);
}

void mailbox(Sprite& s, const Look& l) {
  const Rgba red = l.col1("#e8404a");
  s.part(rect(12, 25, 8, 3), rgb("#4a4452"));
  s.part(roundRect(8, 4, 16, 22, 7.5f), red);
  s.part(rect(12, 8, 8, 1), rgb("#3a3040"), false);
  s.patch(rect(8, 19, 16, 1), shadowOf(red));
  s.part(rect(13, 21, 6, 3), kWhite, false);
  done(s, l, {16, 4.f, 8.f, 25.f, 13, 7}, Eyes::Shiny, Mouth::Cat);
}

void book(Sprite& s, const Look& l) {
  const Rgba cover = l.col1("#5ab8a0");
  s.part(roundRect(6, 4, 20, 24, 2), cover);
  s.part(rect(22, 5, 3, 22), rgb("#fffaf0"), false);
  s.patch(rect(6, 4, 3, 24), shadowOf(cover));
  s.partInk(bitmap(14, 6, {"..#..", ".###.", "#####", ".###.", ".#.#."}), rgb("#ffe066"), kGoldInk, false);
  // The face is centred on the free part of the cover. The spine takes columns 6–8 and the pages
  // 22–24, leaving 9–21, whose middle is x = 15.5.
  done(s, l, {15.5f, 12.f, 7.f, 26.f, 16, 7}, Eyes::Shiny, Mouth::Cat);
}

void toaster(Sprite& s, const Look& l) {
  const Rgba metal = l.col1("#c8dcf0");
  // The slices are complete shapes that reach row 12, but the body starts at row 11 and hides
  // their lower ends. The dark slots are filled on that top row afterwards, making the bread seem
  // to stand in them.
  s.part(roundRect(9, 5, 6, 8, 2) | roundRect(17, 6, 6, 7, 2), rgb("#e8b070"));
  s.patch(rect(10, 6, 4, 6) | rect(18, 7, 4, 5), rgb("#ffe8c0"));
  s.part(rect(25, 15, 3, 2), rgb("#4a4452"), false);
  s.part(roundRect(5, 11, 22, 16, 4), metal);
  s.fill(rect(9, 11, 6, 1) | rect(17, 11, 6, 1), rgb("#4a4452"));
  s.patch(rect(8, 13, 1, 10), kWhite);
  done(s, l, {16, 11.f, 10.f, 27.f, 17, 8}, Eyes::Shiny, Mouth::Open);
}

void present(Sprite& s, const Look& l) {
  const Rgba box = l.col1("#ff8ab8"), ribbon = l.col2("#ffe066");
  s.part(rect(7, 15, 18, 13), box);
  s.part(rect(5, 11, 22, 5), box);
  // One patch lays both ribbon bands over box and lid, so the vertical one runs unbroken across
  // the outline between them.
  s.patch(rect(14, 11, 4, 17) | rect(5, 13, 22, 1), ribbon);
  const Mask bowL = polygon({{16, 10.f}, {9.f, 5.f}, {9.f, 10.f}});
  s.part(bowL | bowL.mirrored(), ribbon);
  s.part(rect(14, 8, 4, 3), ribbon, false);
  done(s, l, {16, 11.f, 10.f, 28.f, 19, 9}, Eyes::Shiny, Mouth::Cat);
}

// Brows and mouth line are painted by hand before `done`, which by default adds just dot eyes and
// cheeks.
void daruma(Sprite& s, const Look& l) {
  const Rgba red = l.col1("#e8404a");
  s.part(ellipse(16, 17.f, 11.f, 11.f) - rect(0, 28, kSize, kSize), red);
  s.part(ellipse(16, 14.f, 6.5f, 5.5f), rgb("#fffaf4"), false);
  s.patch(path({{11.f, 10.f}, {14.f, 11.f}}, 1.f) | path({{21.f, 10.f}, {18.f, 11.f}}, 1.f) |
              path({{12.f, 17.f}, {16, 16.f}, {20.f, 17.f}}, 1.f),
          rgb("#3a3040"));
  s.patch(bitmap(11, 22, {"#.#.#.#.#.#", ".#.#.#.#.#."}), kGold);
  done(s, l, {16, 8.f, 6.5f, 26.f, 12, 6}, Eyes::Dot, Mouth::None, true);
}

void tv(Sprite& s, const Look& l) {
  const Rgba box = l.col1("#d8a060");
  s.part(path({{13.f, 7.f}, {9.f, 3.f}}, 1.f) | path({{19.f, 7.f}, {23.f, 3.f}}, 1.f), rgb("#6a6478"), false);
  s.part(rect(9, 25, 2, 3) | rect(21, 25, 2, 3), rgb("#6a6478"), false);
  s.part(roundRect(4, 7, 24, 19, 3), box);
  s.part(roundRect(6, 9, 15, 15, 3), rgb("#a8e0d0"), false);
  s.patch(rect(7, 11, 2, 1), kWhite);
  s.part(circle(24.5f, 12.f, 1.3f) | circle(24.5f, 17.f, 1.3f), rgb("#4a4452"), false);
  // The face is centred in the screen rather than the cabinet: the screen covers columns 6–20, so
  // its middle is x = 13.5.
  done(s, l, {13.5f, 9.f, 7.f, 24.f, 14, 6}, Eyes::Shiny, Mouth::Cat);
}

void sock(Sprite& s, const Look& l) {
  const Rgba knit = l.col1("#ffb84a"), stripe = l.col2("#fffaf0");
  // One thick stroke bends from leg to foot, so the sock has a single outline. Stripes, heel and
  // toe are patches that this shape trims.
  s.part(path({{13.f, 8.f}, {13.f, 20.f}, {16, 24.f}, {23.f, 24.f}}, 8.f), knit);
  s.patch(rect(0, 5, kSize, 3) | rect(0, 12, kSize, 2), stripe);
  s.patch(circle(24.f, 24.f, 3.f) | circle(10.f, 24.f, 3.f), mix(knit, rgb("#e8455a"), 0.5f));
  done(s, l, {13.f, 8.f, 4.5f, 20.f, 15, 6}, Eyes::Shiny, Mouth::Small);
}

void lantern(Sprite& s, const Look& l) {
  const Rgba paper = l.col1("#ff5a4a");
  s.part(rect(11, 4, 10, 3) | rect(11, 25, 10, 3), rgb("#3a3040"));
  s.part(ellipse(16, 16.f, 11.f, 10.f), paper);
  s.patch(rect(0, 9, kSize, 1) | rect(0, 13, kSize, 1) | rect(0, 19, kSize, 1) | rect(0, 23, kSize, 1),
          shadowOf(paper));
  // The glow comes after the ribs and covers them in the middle, leaving an even surface for the
  // face.
  s.patch(ellipse(16, 16.f, 6.f, 5.f), mix(paper, rgb("#ffe066"), 0.35f));
  done(s, l, {16, 7.f, 9.f, 25.f, 14, 7}, Eyes::Content, Mouth::Small);
}

void camera(Sprite& s, const Look& l) {
  const Rgba body = l.col1("#6a6a7a");
  s.part(rect(8, 7, 6, 3), body);
  s.part(rect(21, 7, 4, 2), rgb("#e8455a"), false);
  s.part(roundRect(4, 9, 24, 17, 3), body);
  s.patch(rect(4, 13, 24, 9), rgb("#b8a078"));
  s.part(circle(16, 17.f, 6.f), rgb("#4a4452"));
  s.part(circle(16, 17.f, 4.f), rgb("#5a8ae8"), false);
  s.patch(circle(14.5f, 15.5f, 1.2f), kWhite);
  // An eye gap of 18 puts the eye centres at 7 and 25, on either side of the lens, which spans x =
  // 10 to 22. Default cheeks are off because the tints below place them by hand.
  done(s, l, {16, 9.f, 12.f, 26.f, 15, 18}, Eyes::Bean, Mouth::None, false);
  for (int x : {6, 8, 24, 26}) s.tint(x, 18, kBlush, 0.6f);
}

void balloon(Sprite& s, const Look& l) {
  const Rgba rubber = l.col1("#ff5a7a");
  s.fill(path({{16, 23.f}, {14.f, 26.f}, {17.f, 29.f}}, 0.9f), rgb("#8a8498"));
  s.part(polygon({{14.5f, 24.f}, {17.5f, 24.f}, {16, 22.f}}), rubber, false);
  s.part(ellipse(16, 13.f, 9.f, 10.f), rubber);
  s.patch(ellipse(11.5f, 8.f, 1.8f, 3.f), kWhite);
  done(s, l, {16, 3.f, 9.f, 23.f, 12, 7}, Eyes::Shiny, Mouth::Smile);
}

void key(Sprite& s, const Look& l) {
  const Rgba gold = l.col1("#ffcf40");
  // Head, shaft and teeth are one mask, so the key has one continuous outline. The pale disc that
  // follows makes room for the face inside the head.
  s.partInk(circle(16, 10.f, 7.5f) | rect(14, 16, 4, 12) | rect(18, 22, 4, 2) | rect(18, 26, 3, 2), gold, kGoldInk);
  s.fill(rect(14, 17, 1, 10), lightOf(gold));
  s.partInk(circle(16, 10.f, 4.5f), rgb("#fff6d0"), kGoldInk, false);
  done(s, l, {16, 5.5f, 4.5f, 15.f, 8, 5}, Eyes::Bean, Mouth::Small, true, 3);
}

void bell(Sprite& s, const Look& l) {
  const Rgba gold = l.col1("#ffcf40");
  s.part(path({{13.f, 6.5f}, {16, 4.5f}, {19.f, 6.5f}}, 1.6f), rgb("#e8455a"), false);
  s.partInk(circle(16, 17.f, 10.f), gold, kGoldInk);
  s.fill(rect(7, 20, 18, 1) | rect(15, 20, 2, 6) | circle(16, 24.f, 1.6f), rgb("#a8641c"));
  s.patch(ellipse(11.f, 11.f, 2.f, 1.5f), kWhite);
  done(s, l, {16, 7.f, 10.f, 26.f, 13, 8}, Eyes::Shiny, Mouth::Cat);
}

void nabe(Sprite& s, const Look& l) {
  const Rgba clay = l.col1("#c8784a");
  s.fill(path({{11.f, 7.f}, {12.f, 5.f}, {11.f, 3.f}}, 1.f) | path({{20.f, 7.f}, {21.f, 5.f}, {20.f, 3.f}}, 1.f),
         rgb("#e0e8f4"));
  s.part(ellipse(4.5f, 17.f, 2.f, 1.5f) | ellipse(27.5f, 17.f, 2.f, 1.5f), clay);
  s.part(ellipse(16, 18.f, 12.f, 8.5f), clay);
  s.part(ellipse(16, 11.f, 10.f, 3.f), mix(clay, rgb("#fff0d8"), 0.6f));
  s.part(circle(16, 8.f, 1.6f), clay, false);
  s.patch(rect(0, 21, kSize, 1), shadowOf(clay));
  done(s, l, {16, 11.f, 11.f, 26.f, 15, 8}, Eyes::Content, Mouth::Cat);
}

void eraser(Sprite& s, const Look& l) {
  const Rgba sleeve = l.col1("#5a9ae8");
  s.part(roundRect(8, 4, 16, 24, 2), rgb("#fdfdff"));
  s.patch(rect(8, 4, 16, 4), rgb("#f0f0f4"));
  // The sleeve is one pixel wider than the rubber on each side, so it appears wrapped around it.
  // It begins at row 14, and the face stays on the bare rubber above.
  s.part(rect(7, 14, 18, 10), sleeve);
  s.patch(rect(7, 17, 18, 1) | rect(7, 21, 18, 1), kWhite);
  done(s, l, {16, 4.f, 8.f, 14.f, 8, 7}, Eyes::Shiny, Mouth::Small);
}

void rocket(Sprite& s, const Look& l) {
  const Rgba hull = l.col1("#fdfdff"), fin = l.col2("#e8455a");
  s.partInk(polygon({{13.f, 25.f}, {19.f, 25.f}, {16, 29.f}}), rgb("#ffb83a"), rgb("#e86a2a"), false);
  s.part(polygon({{10.f, 17.f}, {6.f, 25.f}, {11.f, 24.f}}).withMirror(), fin);
  s.part(ellipse(16, 14.f, 6.f, 11.f) - rect(0, 25, kSize, kSize), hull);
  // The nose triangle is wider than the hull at its base, 6 against about 5 from the centre line,
  // and relies on `patch` to trim it to what is already drawn.
  s.patch(polygon({{10.f, 8.f}, {22.f, 8.f}, {16, 2.f}}), fin);
  s.part(circle(16, 12.5f, 2.8f), rgb("#6ab8f8"), false);
  s.px(15, 11, kWhite);
  done(s, l, {16, 8.f, 6.f, 24.f, 17, 6}, Eyes::Shiny, Mouth::Small);
}

void kettle(Sprite& s, const Look& l) {
  const Rgba steel = l.col1("#d0d8e8");
  s.part(path({{10.f, 12.f}, {12.f, 6.f}, {20.f, 6.f}, {22.f, 12.f}}, 1.8f), rgb("#4a4452"), false);
  s.part(path({{5.f, 14.f}, {7.f, 19.f}}, 2.4f), steel);
  s.part(polygon({{9.f, 12.f}, {23.f, 12.f}, {26.f, 27.f}, {6.f, 27.f}}), steel);
  s.part(ellipse(16, 11.5f, 6.f, 1.5f), steel, false);
  s.part(circle(16, 10.f, 1.3f), rgb("#4a4452"), false);
  s.patch(rect(9, 14, 1, 11), kWhite);
  s.fill(path({{4.f, 11.f}, {3.5f, 8.f}}, 1.f), rgb("#e0e8f4"));
  done(s, l, {16, 12.f, 8.f, 27.f, 17, 8}, Eyes::Happy, Mouth::Cat);
}

void hotAirBalloon(Sprite& s, const Look& l) {
  const Rgba a = l.col1("#ff7a8a"), b = l.col2("#fff0a0");
  // The ropes are laid down first so that basket and balloon cover their ends.
  s.fill(stroke(12.f, 19.f, 13.5f, 24.f, 0.8f) | stroke(20.f, 19.f, 18.5f, 24.f, 0.8f), rgb("#8a6a4a"));
  s.part(rect(12, 24, 8, 4), rgb("#c8904a"));
  s.part(circle(16, 11.f, 8.5f) | polygon({{10.f, 15.f}, {22.f, 15.f}, {19.f, 20.f}, {13.f, 20.f}}), a);
  s.patch(rect(13, 0, 6, kSize), b);
  s.patch(rect(8, 0, 1, kSize) | rect(23, 0, 1, kSize), b);
  done(s, l, {16, 3.f, 8.f, 20.f, 10, 7}, Eyes::Shiny, Mouth::Smile);
}

void matryoshka(Sprite& s, const Look& l) {
  const Rgba paint = l.col1("#e8455a"), face = rgb("#ffeadc");
  s.part(ellipse(16, 20.f, 9.f, 8.5f) - rect(0, 28, kSize, kSize), paint);
  s.part(circle(16, 11.f, 7.5f), paint);
  s.patch(ellipse(16, 12.f, 5.f, 4.5f), face);
  s.patch(ellipse(16, 22.f, 5.5f, 5.f), rgb("#fff4dc"));
  s.fill(bitmap(14, 20, {".#.#.", "#####", ".###.", "..#.."}), rgb("#ff7a9a"));
  s.fill(dots({{12, 25}, {20, 25}}), kLeaf);
  s.patch(rect(11, 8, 10, 1), rgb("#ffd84a"));
  done(s, l, {16, 8.f, 5.f, 17.f, 11, 5}, Eyes::Bean, Mouth::Small, true, 3);
}

// The pole is behind the fish. An eye gap of 0 puts both eye centres at the same spot, which suits
// a fish seen from the side.
void koinobori(Sprite& s, const Look& l) {
  const Rgba scales = l.col1("#e8455a");
  s.part(rect(4, 5, 2, 24), kWood, false);
  s.part(circle(5.f, 4.5f, 1.4f), kGold, false);
  s.part(polygon({{6.f, 8.f}, {23.f, 8.f}, {28.f, 5.f}, {26.f, 13.f}, {28.f, 21.f}, {23.f, 18.f}, {6.f, 18.f}}), scales);
  Mask sc;
  // Scale marks are three pixels apart in both directions, with odd columns lowered by one row so
  // that they interlock: i = 1, j = 1 starts at (15, 14).
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) sc |= bitmap(12 + 3 * i, 10 + 3 * j + (i % 2), {"#.#", ".#."});
  s.patch(sc, lightOf(scales));
  s.patch(rect(6, 8, 4, 10), kWhite);
  done(s, l, {9.f, 9.f, 3.f, 18.f, 11, 0}, Eyes::Goggle, Mouth::None, false);
}

void teruteru(Sprite& s, const Look& l) {
  const Rgba cloth = l.col1("#fdfdff");
  s.part(path({{16, 3.f}, {16, 5.f}}, 1.f), rgb("#8a8498"), false);
  s.part(polygon({{11.f, 16.f}, {21.f, 16.f}, {26.f, 28.f}, {6.f, 28.f}}), cloth);
  s.patch(stroke(12.f, 19.f, 10.f, 27.f, 0.8f) | stroke(20.f, 19.f, 22.f, 27.f, 0.8f), shadowOf(cloth));
  s.part(circle(16, 11.f, 7.f), cloth);
  // The ribbon goes on after head and cloth and covers the joint where they overlap.
  s.part(rect(12, 17, 8, 1), rgb("#e8455a"), false);
  done(s, l, {16, 4.f, 7.f, 17.f, 10, 6}, Eyes::Content, Mouth::Smile);
}

}  // namespace

// The drawing functions are local to this source file, so a kind can be reached from elsewhere
// only through its entry here. Keys are lower case even where the function name is not, as with
// `starchild` and `hotairballoon`. `pot` and `rainbowArc` are helpers and get no entry.
void addThingKinds(KindTable& t) {
  t["ghost"] = ghost;
  t["karakasa"] = karakasa;
  t["hitotsume"] = hitotsume;
  t["kappa"] = kappa;
  t["imp"] = imp;
  t["angel"] = angel;
  t["fairy"] = fairy;
  t["jackolantern"] = jackolantern;
  t["oni"] = oni;
  t["gacha"] = gacha;
  t["robot"] = robot;
  t["robodog"] = robodog;
  t["alien"] = alien;
  t["ufo"] = ufo;
  t["sun"] = sun;
  t["star"] = star;
  t["moon"] = moon;
  t["snowman"] = snowman;
  t["rainbow"] = rainbow;
  t["planet"] = planet;
  t["cloud"] = cloud;
  t["lightning"] = lightning;
  t["raindrop"] = raindrop;
  t["comet"] = comet;
  t["starchild"] = starChild;
  t["cactus"] = cactus;
  t["sprout"] = sprout;
  t["seed"] = seed;
  t["sunflower"] = sunflower;
  t["sakura"] = sakura;
  t["tulip"] = tulip;
  t["clover"] = clover;
  t["bonsai"] = bonsai;
  t["acorn"] = acorn;
  t["suzuran"] = suzuran;
  t["foxtail"] = foxtail;
  t["teapot"] = teapot;
  t["clock"] = clock;
  t["bulb"] = bulb;
  t["pencil"] = pencil;
  t["kokeshi"] = kokeshi;
  t["candle"] = candle;
  t["mailbox"] = mailbox;
  t["book"] = book;
  t["toaster"] = toaster;
  t["present"] = present;
  t["daruma"] = daruma;
  t["tv"] = tv;
  t["sock"] = sock;
  t["lantern"] = lantern;
  t["camera"] = camera;
  t["balloon"] = balloon;
  t["key"] = key;
  t["bell"] = bell;
  t["nabe"] = nabe;
  t["eraser"] = eraser;
  t["rocket"] = rocket;
  t["kettle"] = kettle;
  t["hotairballoon"] = hotAirBalloon;
  t["matryoshka"] = matryoshka;
  t["koinobori"] = koinobori;
  t["teruteru"] = teruteru;
}

// The alien of the story: the card's picture and, with other faces and hands, the hero of the comic pages.
void drawStoryAlien(Sprite& s, const StoryAlien& a) {
  const Rgba skin = a.skin, suit = a.suit;
  s.part(path({{12.f, 8.f}, {9.f, 4.5f}}, 1.f).withMirror(), skin, false);
  s.part(circle(9.f, 4.f, 1.4f).withMirror(), a.antennaLit ? rgb("#ff6a8a") : rgb("#ffe066"), false);
  s.part(ellipse(12.5f, 27.f, 2.2f, 1.3f).withMirror(), suit);
  s.part(roundRect(10, 19, 12, 8, 3), suit);
  s.patch(rect(10, 22, 12, 1), rgb("#ffe066"));
  s.partInk(bitmap(15, 23, {".#.", "###", ".#."}), rgb("#ffe066"), rgb("#a8641c"), false);
  // The page wins over raised arms when both are set. In this pose one arm is drawn, the raised
  // one on the left; the page occupies the right side.
  if (a.page) {
    // A page of the story held up in one hand, a wave with the other.
    s.part(roundRect(21, 16, 7, 8, 1), rgb("#fffaf0"));
    s.fill(rect(22, 18, 5, 1) | rect(22, 20, 5, 1) | rect(22, 22, 3, 1), rgb("#b8b0c8"));
    s.part(ellipse(7.f, 17.f, 1.6f, 2.4f), skin);
  } else if (a.armsUp) {
    s.part(ellipse(7.f, 17.f, 1.6f, 2.4f).withMirror(), skin);
  } else {
    s.part(ellipse(8.5f, 23.f, 1.5f, 2.2f).withMirror(), skin);
  }
  s.part(ellipse(16, 12.5f, 10.f, 8.f) | ellipse(16, 16.f, 6.f, 4.5f), skin);
  // With no eye style given, the alien gets its own large oval eyes instead of a shared style.
  const bool ovals = !a.eyes;
  if (ovals) {
    s.fill(ellipse(11.5f, 13.f, 2.6f, 3.f).withMirror(), rgb("#2a2040"));
    s.fill(dots({{10, 11}, {11, 11}, {20, 11}, {21, 11}}), kWhite);
    s.fill(dots({{12, 15}, {21, 15}}), rgb("#8a6ad8"));
  }
  s.head = Anchor{16, 4.5f, 10.f, 20.f, 12, 9};
  Look face;
  // Only the eyes go through the look. Its mouth stays unset, so the mouth passed to `face` as the
  // default is the one used.
  face.eyes = a.eyes;
  s.face(face, Eyes::Dot, a.mouth, true, 5);
  // `face` has just painted its default dot eyes at the same centres, 11.5 and 20.5, so the ovals
  // and their glints are painted again to cover them. Skipping this would leave the dots on top.
  if (ovals) {
    s.fill(ellipse(11.5f, 13.f, 2.6f, 3.f).withMirror(), rgb("#2a2040"));
    s.fill(dots({{10, 11}, {11, 11}, {20, 11}, {21, 11}}), kWhite);
  }
  if (!a.edge) return;
  // A border two pixels wide around the finished figure, like a sticker's rim. It has to be
  // computed before any of it is filled, since filling makes those pixels opaque too.
  const Mask edge = s.opaque().grown(2) - s.opaque();
  s.fill(edge, kWhite);
  // One more pixel beyond the white border, in pale blue. By now `opaque()` covers figure and
  // border, so subtracting it leaves just the outer side of the grown edge.
  s.fill((edge.grown(1) - edge - s.opaque()), rgb("#c8e8ff"));
}

// The card uses the default field values of `StoryAlien`, so changing those defaults changes this
// picture as well.
void drawAlienCard(Sprite& s) { drawStoryAlien(s, StoryAlien{}); }

}  // namespace chars
