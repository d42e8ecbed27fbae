// Furry animals: one sitting, big-headed critter body with many kinds of ears, tails, muzzles and
// markings, and small functions that pick them per species.

#include <cmath>

#include "kinds.h"

namespace chars {

namespace {

// Paints animals, one function per species, and registers those functions by name in a KindTable.
// Most species fill a Critter through base(), adjust it, and hand it to critterBody, which sets
// s.head and paints from back to front. They then add markings and call finish for nose, whiskers,
// face and accessories. The others paint their own shapes and must set s.head themselves before
// calling face and accessories. Anything meant to sit behind the animal has to be painted before
// critterBody, and markings between it and finish. Front-facing animals are centred on x = 16,
// often by drawing the left half and mirroring it.
enum class Ears { None, Pointy, Fox, Round, Big, Fluffy, Long, Lop, Floppy, Tiny, Side, Fold, Huge };
enum class Tail { None, Thin, Fluffy, Puff, Curl, Big, Ringed, Tuft, Nub, Long };

// The recipe that critterBody and finish read; sizes are in picture pixels. Head numbers have to
// be final before critterBody runs, because it paints the head and fixes the anchor from them.
// Ears and whiskers are mostly placed from the head's size, while tails, arms and feet sit at
// fixed coordinates and do not follow bodyRx or bodyRy.
struct Critter {
  // The colours do double duty. belly also paints the muzzle, the white face and a Puff tail; mark
  // also paints hanging ears and the rings of a Ringed tail.
  Rgba fur, belly, inner, mark;
  Ears ears = Ears::Round;
  Tail tail = Tail::None;
  // With these defaults the head's top and its left edge both lie at 6.5, and many species'
  // markings are placed by hand to suit that head.
  float headY = 13.5f, headRx = 9.5f, headRy = 7.f;
  float bodyRx = 6.5f, bodyRy = 5.f;
  bool muzzle = false;
  bool bellyPatch = true;
  bool whiteFace = false;  // light lower face and cheeks (shiba, fox, husky)
  // A blob ignores bodyRx, bodyRy and bellyPatch, and no separate head is painted. The head
  // numbers still place its ears and anchor, so they should match the ellipse in bodyMask.
  bool blob = false;       // one round body without a neck (hamster, seal)
  bool arms = true;
  int nose = 1;            // 0 none, 1 small pink, 2 dark button
  Eyes eyes = Eyes::Shiny;
  Mouth mouth = Mouth::Cat;
  bool cheeks = true;
  int mouthDy = 3;
  bool whiskers = false;
  // Because 0 means "derive it", row 0 cannot be asked for. The derived row is headY truncated, so
  // 13.5 gives 13.
  int eyeY = 0;              // 0: from the head's centre
  float eyeGap = 8;
  // When unset, the tail takes the fur colour, or belly for a Puff.
  std::optional<Rgba> tailColour;
};

int ri(float v) { return static_cast<int>(std::lround(v)); }

Mask headMask(const Critter& c) { return ellipse(16, c.headY, c.headRx, c.headRy); }
Mask bodyMask(const Critter& c) {
  return c.blob ? ellipse(16, 18.f, 10.5f, 9.5f) : ellipse(16, 23.5f, c.bodyRx, c.bodyRy);
}

// Builds the left ear from the head's top and left edge, then mirrors it. innerPart selects the
// smaller shape for the inside of the ear. Ear roots reach below the head's top so that the head,
// painted later, covers them: with the default head a Pointy ear has its tip at (7.7, 3.3) and a
// root at (7.3, 12.5).
Mask earMask(const Critter& c, bool innerPart) {
  const float t = c.headY - c.headRy;  // head top
  const float hx = 16 - c.headRx;      // head left
  Mask m;
  switch (c.ears) {
    case Ears::Pointy:
      m = innerPart ? polygon({{hx + 2.2f, t + 5.f}, {hx + 2.3f, t - 1.2f}, {hx + 5.8f, t + 2.2f}})
                    : polygon({{hx + 0.8f, t + 6.f}, {hx + 1.2f, t - 3.2f}, {hx + 7.5f, t + 2.f}});
      break;
    case Ears::Fox:
      m = innerPart ? polygon({{hx + 2.f, t + 4.5f}, {hx + 1.8f, t - 1.5f}, {hx + 6.f, t + 2.f}})
                    : polygon({{hx + 0.2f, t + 6.f}, {hx + 0.2f, t - 3.4f}, {hx + 8.f, t + 2.f}});
      break;
    case Ears::Round:
      m = innerPart ? circle(hx + 3.f, t + 1.5f, 1.6f) : circle(hx + 3.f, t + 1.5f, 3.f);
      break;
    case Ears::Big:
      m = innerPart ? circle(hx + 1.5f, t + 1.f, 2.8f) : circle(hx + 1.5f, t + 1.f, 4.3f);
      break;
    case Ears::Fluffy:
      m = innerPart ? circle(hx + 0.5f, t + 3.f, 2.6f) : circle(hx + 0.5f, t + 3.f, 4.6f);
      break;
    case Ears::Huge:
      m = innerPart ? polygon({{hx + 3.f, t + 5.f}, {hx - 2.f, t - 1.f}, {hx + 5.5f, t + 2.f}})
                    : polygon({{hx + 2.5f, t + 7.5f}, {hx - 4.f, t - 2.5f}, {hx + 8.f, t + 1.5f}});
      break;
    case Ears::Long:
      // Long ears use fixed columns and a fixed tip height, so only their lower end follows the
      // head.
      m = innerPart ? stroke(12.4f, t + 1.f, 11.6f, 5.8f, 1.6f) : stroke(12.4f, t + 2.f, 11.4f, 5.2f, 4.2f);
      break;
    case Ears::Tiny:
      m = innerPart ? circle(hx + 3.5f, t + 1.5f, 1.f) : circle(hx + 3.5f, t + 1.5f, 2.2f);
      break;
    case Ears::Side:
      m = innerPart ? ellipse(hx - 0.5f, t + 4.5f, 1.8f, 0.8f) : ellipse(hx - 0.5f, t + 4.5f, 3.2f, 1.8f);
      break;
    // None and the hanging kinds leave the mask empty here; frontEarMask supplies the hanging
    // ones.
    default:
      break;
  }
  return m.withMirror();
}

// Ears that hang in front of the head are drawn after it.
Mask frontEarMask(const Critter& c) {
  // Kinds other than Floppy, Lop and Fold yield an empty mask, which critterBody tests before
  // painting.
  const float t = c.headY - c.headRy, hx = 16 - c.headRx;
  Mask m;
  if (c.ears == Ears::Floppy) m = ellipse(hx + 0.9f, t + 5.5f, 2.4f, 4.4f);
  if (c.ears == Ears::Lop) m = stroke(hx + 2.5f, t + 2.5f, hx + 0.5f, t + 11.f, 4.6f);
  if (c.ears == Ears::Fold) m = polygon({{hx + 1.5f, t + 0.5f}, {hx + 6.5f, t + 1.5f}, {hx + 3.5f, t + 5.5f}});
  return m.withMirror();
}

// Tails are placed on the right at fixed coordinates, with roots around x = 21 to 23. The body is
// painted afterwards and covers the root, so a much narrower body would leave a gap.
Mask tailMask(const Critter& c) {
  switch (c.tail) {
    case Tail::Thin: return path({{21.f, 26.5f}, {25.5f, 25.f}, {26.5f, 20.5f}, {25.f, 17.5f}}, 2.2f);
    case Tail::Long: return path({{21.f, 27.f}, {26.f, 26.f}, {28.f, 22.f}, {27.f, 18.f}, {27.5f, 15.f}}, 1.6f);
    case Tail::Fluffy: return ellipse(25.f, 21.5f, 3.8f, 6.f);
    case Tail::Puff: return circle(22.5f, 26.5f, 2.4f);
    case Tail::Curl: return circle(23.f, 21.5f, 3.f);
    case Tail::Big: return ellipse(23.5f, 17.5f, 4.6f, 9.5f) | circle(22.f, 10.f, 3.5f);
    case Tail::Ringed: return ellipse(25.f, 22.f, 3.f, 6.f);
    case Tail::Tuft: return path({{21.f, 26.f}, {25.f, 25.f}, {26.5f, 21.f}}, 1.2f) | circle(26.5f, 20.f, 1.8f);
    case Tail::Nub: return circle(22.5f, 24.f, 2.f);
    default: return {};
  }
}

// The cape hangs behind the animal, so it has to be painted before the body. The general accessory
// pass runs last and accepts the name without drawing anything.
void drawCape(Sprite& s, const Look& l) {
  for (const auto& [name, colour] : l.accessories)
    if (name == "cape") {
      const Rgba c = colour ? *colour : rgb("#d8303f");
      s.part(polygon({{10.f, 18.f}, {22.f, 18.f}, {26.f, 29.f}, {6.f, 29.f}}), c);
      s.patch(rect(6, 28, 20, 1), rgb("#ffcf33"));
    }
}

/// Draws the critter up to (not including) face and accessories; the caller adds markings first.
void critterBody(Sprite& s, const Look& l, const Critter& c) {
  const Mask head = headMask(c), body = bodyMask(c);
  // The anchor is what face and accessories measure from. The default critter gets centre 16, top
  // 6.5, half width 9.5, neck 20, eye row 13 and eye gap 8.
  s.head = Anchor{16, c.headY - c.headRy, c.headRx, c.headY + c.headRy - 0.5f,
                  c.eyeY ? c.eyeY : static_cast<int>(c.headY), c.eyeGap};

  drawCape(s, l);
  if (c.tail != Tail::None) {
    const Mask tail = tailMask(c);
    // An explicit tail colour wins, then belly for a Puff, then fur.
    s.part(tail, c.tailColour ? *c.tailColour : c.tail == Tail::Puff ? c.belly : c.fur);
    if (c.tail == Tail::Fluffy) s.patch(circle(25.5f, 16.f, 2.6f), c.belly);
    // The bands are as wide as the picture, so they are intersected with the tail to leave rings
    // on rows 18-19, 22-23 and 26-27.
    if (c.tail == Tail::Ringed)
      s.patch((rect(0, 18, kSize, 2) | rect(0, 22, kSize, 2) | rect(0, 26, kSize, 2)) & tail, c.mark);
    if (c.tail == Tail::Curl) s.patch(circle(23.f, 21.5f, 1.3f), shadowOf(c.fur));
    if (c.tail == Tail::Big) s.patch(path({{26.f, 24.f}, {27.f, 16.f}, {24.f, 9.f}}, 1.f), lightOf(c.fur));
  }
  // Upright ears go on before the head, which then hides their roots.
  if (c.ears != Ears::Floppy && c.ears != Ears::Lop && c.ears != Ears::Fold && c.ears != Ears::None) {
    s.part(earMask(c, false), c.fur);
  }
  if (!c.blob) {
    s.part(body, c.fur);
    if (c.bellyPatch) s.patch(ellipse(16, 24.5f, 4.f, 3.2f), c.belly);
    s.part(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), c.fur);
  } else {
    s.part(body, c.fur);
    s.part(ellipse(12.f, 27.2f, 2.2f, 1.3f).withMirror(), c.fur);
  }
  if (!c.blob) {
    s.part(head, c.fur);
  }
  if (c.ears != Ears::Floppy && c.ears != Ears::Lop && c.ears != Ears::Fold && c.ears != Ears::None) {
    // The head is already painted by now, so the inner ear is kept off it and off a one-pixel
    // margin around it. Without the subtraction, pink would run over the forehead.
    s.patch(earMask(c, true) - head.grown(1), c.inner);
  }
  // Taking an ellipse out of the middle trims the arms' inner sides, so they do not cover the
  // belly patch.
  if (c.arms && !c.blob) s.part(ellipse(11.f, 22.5f, 1.7f, 2.2f).withMirror() - ellipse(16, 23.5f, 4.f, 5.f), c.fur);
  if (c.arms && c.blob) s.part(ellipse(11.5f, 21.f, 1.6f, 1.6f).withMirror(), c.fur);
  if (c.whiteFace) {
    // The cheek ellipse reaches below the chin: with headY 13.5 it ends at 22, while the head ends
    // at 20.5. The patch below is therefore clipped to the head, or to the body for a blob.
    const Mask low = (ellipse(16, c.headY + 4.5f, c.headRx - 1.f, 4.f) | ellipse(16, c.headY + 2.5f, 3.5f, 3.5f));
    s.patch(low & (c.blob ? body : head), c.belly, true);
  }
  const Mask front = frontEarMask(c);
  // Hanging ears take mark rather than fur, so a species that wants them in its coat colour must
  // set mark to fur.
  if (!front.empty()) s.part(front, c.mark);
}

// Needs s.head, so it can only run after critterBody. A dark nose moves down one row when there is
// a muzzle: eye row 13 puts it on row 16 instead of 15, inside the muzzle that starts near 15.
void muzzleAndNose(Sprite& s, const Critter& c) {
  const int ey = s.head.eyeY;
  if (c.muzzle) s.part(ellipse(16, ey + 4.5f, 3.6f, 2.4f), c.belly, false);
  if (c.nose == 1) s.fill(rect(15, ey + 2, 2, 1), rgb("#ff8fa8"));
  if (c.nose == 2) s.fill(rect(15, ey + (c.muzzle ? 3 : 2), 2, 1), kEye);
}

// Comes last for a critter, because eyes and mouth must lie over the markings and accessories over
// the face. A muzzle also pushes the mouth down by one.
void finish(Sprite& s, const Look& l, const Critter& c) {
  muzzleAndNose(s, c);
  if (c.whiskers) {
    const int y = s.head.eyeY + 3;
    const Rgba w = inkOf(c.fur);
    // Two single pixels per side sit on the head's edge, the lower one a step further in to follow
    // the curve. A mouse with headRx 8.5 and eye row 14 gets (7, 16) and (8, 18) on the left, (25,
    // 16) and (24, 18) on the right.
    for (int i = 0; i < 2; ++i) {
      s.px(ri(16 - c.headRx) - 1 + i, y - 1 + 2 * i, w);
      s.px(ri(16 + c.headRx) - i, y - 1 + 2 * i, w);
    }
  }
  s.face(l, c.eyes, c.mouth, c.cheeks, c.mouthDy + (c.muzzle ? 1 : 0));
  s.accessories(l);
}

// fur, belly and mark go through the look's own colours, while inner is always the given literal.
// A species whose inner ears should follow a recoloured coat has to set inner afterwards.
Critter base(const Look& l, const char* fur, const char* belly, const char* inner, const char* mark) {
  Critter c;
  c.fur = l.col1(fur);
  c.belly = l.col2(belly);
  c.inner = rgb(inner);
  c.mark = l.col3(mark);
  return c;
}

// Paints at most one coat, as the first matching name wins, and a look that matches none keeps the
// plain fur. Much of it uses fixed coordinates, which fit because cat() leaves the default head
// and body sizes alone.
void catPattern(Sprite& s, const Look& l, const Critter& c) {
  const Mask head = headMask(c);
  if (l.is("calico") || l.is("maneki")) {
    // The rect keeps columns 0 to 15, so only the left ear turns orange.
    s.patch(circle(9.5f, 7.5f, 4.f) | (earMask(c, false) & rect(0, 0, 16, kSize)), rgb("#f2a04a"), true);
    s.patch((circle(23.f, 8.f, 3.5f) & head) | ellipse(20.f, 25.f, 2.5f, 2.f), rgb("#4a3a3a"), true);
    s.patch(ellipse(12.5f, 22.f, 2.f, 1.5f), rgb("#f2a04a"), true);
  } else if (l.is("tabby")) {
    const Rgba st = mix(c.fur, rgb("#9a4a1a"), 0.45f);
    s.patch(rect(15, 5, 2, 3) | rect(12, 6, 1, 2) | rect(19, 6, 1, 2), st);
    // The stripes start at column 7, close to the head's edge, so they are cut to the head to keep
    // them off the background.
    s.patch((rect(7, 12, 2, 1) | rect(7, 14, 2, 1)).withMirror() & head, st);
    s.patch((rect(10, 20, 1, 3) | rect(21, 20, 1, 3)), st);
    s.patch(rect(24, 18, 3, 1) | rect(24, 22, 3, 1), st);
  } else if (l.is("tux")) {
    s.patch(ellipse(16, c.headY + 4.f, 4.5f, 3.5f) | polygon({{14.f, 4.f}, {18.f, 4.f}, {16.f, 12.f}}),
            rgb("#fbf7f2"), true);
    s.patch(ellipse(16, 24.5f, 3.5f, 3.5f), rgb("#fbf7f2"));
    s.patch(ellipse(12.5f, 28.5f, 2.f, 1.f).withMirror(), rgb("#fbf7f2"));
  } else if (l.is("siamese")) {
    const Rgba pt = rgb("#6a4a3a");
    s.patch(ellipse(16, c.headY + 2.5f, 4.8f, 3.6f), pt, true);
    // Subtracting the head keeps the dark colour to the part of the ears that shows.
    s.patch(earMask(c, false) - head, pt, true);
    s.patch(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), pt);
    s.patch(tailMask(c) - rect(0, 0, kSize, 23), pt);
  } else if (l.is("socks")) {
    s.patch(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), rgb("#fbf7f2"));
  }
}

void cat(Sprite& s, const Look& l) {
  Critter c = base(l, "#fbf5ee", "#ffffff", "#ffb0c0", "#4a3a3a");
  c.ears = Ears::Pointy;
  c.tail = Tail::Thin;
  // The comma puts both assignments under the if. The usual arms are switched off because the
  // raised paw and the one holding the coin are painted by hand below.
  if (l.is("maneki")) c.tail = Tail::None, c.arms = false;
  critterBody(s, l, c);
  catPattern(s, l, c);
  if (l.is("maneki")) {
    // Beckoning paw raised by the cheek, a gold coin held in the other.
    s.part(ellipse(23.f, 17.5f, 2.3f, 3.f), c.fur);
    s.fill(rect(22, 15, 1, 1) | rect(24, 15, 1, 1), shadowOf(c.fur));
    s.partInk(ellipse(11.f, 24.f, 2.6f, 3.4f), rgb("#ffd23f"), rgb("#a8641c"));
    s.fill(rect(10, 23, 2, 1) | rect(10, 25, 2, 1), rgb("#e0a21a"));
    // The paw follows the coin so that it overlaps the coin's top edge and seems to hold it.
    s.part(ellipse(11.5f, 21.f, 1.6f, 1.6f), c.fur);
  }
  finish(s, l, c);
}

void dog(Sprite& s, const Look& l) {
  // The last colour, mark, paints the floppy ears as well as the spots and the eye patch.
  Critter c = base(l, "#f0d0a0", "#fff6e6", "#f8b8b8", "#a86a3a");
  c.ears = Ears::Floppy;
  c.tail = Tail::Nub;
  c.muzzle = true;
  c.nose = 2;
  c.mouth = Mouth::Tongue;
  critterBody(s, l, c);
  if (l.is("spots")) {
    s.patch(circle(11.f, 9.f, 1.2f) | circle(20.f, 7.5f, 1.f) | circle(22.f, 12.f, 1.f) | circle(13.f, 21.f, 1.f) |
                circle(19.5f, 25.5f, 1.2f) | circle(9.5f, 15.5f, 0.8f),
            c.mark);
  }
  if (l.is("patch")) s.patch(ellipse(19.5f, 12.5f, 2.8f, 2.6f), c.mark, true);
  finish(s, l, c);
}

void shiba(Sprite& s, const Look& l) {
  Critter c = base(l, "#e89a48", "#fff4e4", "#fff4e4", "#e89a48");
  c.ears = Ears::Pointy;
  c.tail = Tail::Curl;
  c.whiteFace = true;
  c.nose = 2;
  c.mouth = Mouth::Smile;
  critterBody(s, l, c);
  // Two light brow marks, on columns 11-12 and 19-20, mirror each other about x = 16. They need
  // the head to be painted already.
  s.fill(rect(11, 10, 2, 1) | rect(19, 10, 2, 1), c.belly);
  finish(s, l, c);
}

// Upright ears need room above, so the normal rabbit has a low, small head whose top is at 15.5 -
// 6.8 = 8.7. The lop has nothing standing up and gets a larger head with its top at 5.8.
void rabbit(Sprite& s, const Look& l) {
  Critter c = base(l, "#fbf7f2", "#ffffff", "#ffb0c0", "#e8d8c8");
  c.ears = l.is("lop") ? Ears::Lop : Ears::Long;
  c.tail = Tail::Puff;
  c.headY = 15.5f, c.headRx = 8.8f, c.headRy = 6.8f;
  c.bodyRx = 6.f, c.bodyRy = 4.5f;
  c.mouth = Mouth::Cat;
  // critterBody paints hanging ears in mark, so mark is set to fur here to match the coat.
  if (l.is("lop")) c.mark = c.fur, c.headY = 13.f, c.headRy = 7.2f, c.headRx = 9.5f;
  if (l.is("moon")) {
    const Mask moon = circle(23.5f, 9.5f, 6.f) - circle(27.f, 7.5f, 4.5f);
    // Painted before critterBody, so the rabbit covers part of the moon.
    s.partInk(moon, rgb("#ffe680"), rgb("#d8a020"));
  }
  critterBody(s, l, c);
  if (l.is("moon")) {
    s.part(ellipse(16, 24.5f, 3.6f, 2.6f), kWhite);
    // Paws go over the white ball just painted, so the rabbit appears to hold it.
    s.part(ellipse(11.5f, 23.5f, 1.6f, 1.6f).withMirror(), c.fur);
  }
  // The tint leaves out the ear's lower right edge and a pixel around it, so that rim keeps its
  // own shade.
  if (l.is("lop")) s.patch(frontEarMask(c) - frontEarMask(c).lowerRightEdge().grown(1), mix(c.fur, c.inner, 0.5f));
  finish(s, l, c);
}

void bear(Sprite& s, const Look& l) {
  Critter c = base(l, "#b07a4a", "#f2dcb8", "#e8b890", "#4a3a3a");
  c.ears = Ears::Round;
  // Replaces the literal from base() with a blend of coat and belly, so the ears still match when
  // the look recolours the bear.
  c.inner = mix(c.fur, c.belly, 0.5f);
  c.tail = Tail::None;
  c.muzzle = true;
  c.nose = 2;
  c.mouth = Mouth::Small;
  c.headRx = 10.f;
  critterBody(s, l, c);
  if (l.is("honey")) {
    // Pot and rim are one mask and so are painted as a single shape. The honey then covers row 20
    // only, with drips of two and three pixels below it, and the paws come last so that they grip
    // the sides.
    s.partInk(ellipse(16, 24.5f, 4.5f, 3.8f) | rect(12, 20, 8, 2), rgb("#e0a050"), rgb("#7a4a22"));
    s.part(rect(12, 20, 8, 1), rgb("#ffd84a"), false);
    s.fill(rect(13, 21, 1, 2) | rect(17, 21, 1, 3), rgb("#ffc830"));
    s.part(ellipse(11.5f, 23.f, 1.6f, 1.8f).withMirror(), c.fur, false);
  }
  if (l.is("teddy")) {
    s.patch(rect(18, 23, 3, 3), rgb("#8ac8e8"));
    s.fill(rect(18, 22, 3, 1) | rect(21, 23, 1, 3), kWhite);
  }
  finish(s, l, c);
}

void panda(Sprite& s, const Look& l) {
  Critter c = base(l, "#fbf7f2", "#ffffff", "#3a3040", "#3a3040");
  c.ears = Ears::Round;
  c.bellyPatch = false;
  c.nose = 2;
  c.mouth = Mouth::Small;
  c.headRx = 10.f;
  critterBody(s, l, c);
  // Subtracting the head keeps the dark patch on the exposed ears and off the face.
  s.patch(earMask(c, false) - headMask(c), c.mark);
  // The dark patches must be in place before finish, which paints the eyes over them.
  s.patch(ellipse(12.5f, 13.5f, 2.4f, 3.f).withMirror(), c.mark);
  // These ellipses repeat the arms and feet in critterBody. If those move, these must move with
  // them, or the dark colour will no longer cover the limbs. redPanda relies on the same numbers.
  s.patch(ellipse(11.f, 22.5f, 1.7f, 2.2f).withMirror() | ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), c.mark);
  finish(s, l, c);
}


void poodle(Sprite& s, const Look& l) {
  const Rgba fur = l.col1("#e8ac74"), curl = lightOf(fur), muzzle = l.col2("#f6d2aa");
  // Curls: a sprinkle of lighter pixels over the fluffy parts.
  Mask curls;
  // Marks one pixel in seven per row, shifted three columns to the right on each next row: row 0
  // has x = 0, 7, 14 and row 1 has 3, 10, 17. The result looks scattered but is the same on every
  // run.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((x * 3 + y * 5) % 7 == 0) curls.set(x, y);
  s.part(circle(23.f, 21.f, 2.6f), fur);
  s.part(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), fur);
  const Mask body = circle(11.5f, 23.f, 3.5f) | circle(20.5f, 23.f, 3.5f) | ellipse(16, 23.5f, 6.f, 4.5f);
  s.part(body, fur);
  const Mask top = ellipse(16, 7.5f, 6.5f, 3.8f) | circle(11.f, 8.5f, 3.f) | circle(21.f, 8.5f, 3.f);
  s.part(top, fur);
  s.part(ellipse(16, 14.f, 8.f, 6.5f), fur);
  const Mask ears = ellipse(7.5f, 16.f, 2.6f, 4.5f).withMirror();
  s.part(ears, fur);
  // The face ellipse is taken out so that the curls stay on the topknot, ears and body and the
  // face remains smooth.
  s.patch(curls & ((top | ears | body) - ellipse(16, 14.f, 8.f, 6.5f)), curl);
  s.part(ellipse(16, 17.5f, 3.f, 2.f), muzzle, false);
  s.fill(rect(15, 16, 2, 1), kEye);
  // critterBody is not used, so the anchor is written out: centre, top, half width, neck, eye row,
  // eye gap. It has to agree with the shapes above, since hats and eyes are placed from it.
  s.head = Anchor{16, 4.f, 8.f, 20.f, 12, 8};
  s.face(l, Eyes::Shiny, Mouth::None, true, 3);
  // The face is drawn without a mouth, and two pixels in the muzzle's ink colour stand in for it.
  s.fill(rect(15, 18, 2, 1), inkOf(muzzle));
  s.accessories(l);
}

void mouse(Sprite& s, const Look& l) {
  Critter c = base(l, "#c4c0cc", "#f4f0f6", "#ffb0c0", "#c4c0cc");
  c.ears = Ears::Big;
  c.tail = Tail::Long;
  // Without this the tail would be painted in the fur colour.
  c.tailColour = rgb("#ffb0c0");
  c.headRx = 8.5f, c.headRy = 7.f, c.headY = 14.f;
  c.whiskers = true;
  c.mouth = Mouth::Small;
  critterBody(s, l, c);
  finish(s, l, c);
}

void hamster(Sprite& s, const Look& l) {
  const bool dj = l.is("djungarian");
  Critter c = base(l, dj ? "#bdb6c4" : "#f2b06a", "#fffaf2", "#ffb0c0", "#6a5a6a");
  c.blob = true;
  // These numbers repeat the blob ellipse in bodyMask, centre 18 with radii 10.5 and 9.5, so that
  // ears and anchor fit the body actually painted. Change both together.
  c.headY = 18.f, c.headRy = 9.5f, c.headRx = 10.5f;
  c.ears = Ears::Tiny;
  // Deriving the row from headY would give 18, the middle of the whole body, so the eyes are
  // raised by hand.
  c.eyeY = 14;
  c.eyeGap = 9;
  c.mouth = Mouth::Cat;
  c.bellyPatch = false;
  critterBody(s, l, c);
  // critterBody paints no belly on a blob, so the light front and lower face are added here.
  s.patch(ellipse(16, 23.f, 9.5f, 6.5f) | ellipse(16, 18.5f, 5.f, 3.f), c.belly, true);
  if (dj) s.patch(rect(15, 8, 2, 7), c.mark);
  // A sunflower seed held up in both paws.
  s.partInk(ellipse(16, 24.5f, 1.4f, 2.2f), rgb("#5a5462"), rgb("#3a3040"), false);
  s.fill(rect(16, 23, 1, 3), rgb("#e8e4ec"));
  s.part(ellipse(13.8f, 24.5f, 1.2f, 1.1f).withMirror(), rgb("#ffc8d0"), false);
  finish(s, l, c);
}

void squirrel(Sprite& s, const Look& l) {
  Critter c = base(l, "#d98a4a", "#fff0d8", "#f8c8a0", "#d98a4a");
  c.ears = Ears::Pointy;
  c.tail = Tail::Big;
  c.headRx = 8.5f, c.headRy = 7.f, c.headY = 13.f;
  c.mouth = Mouth::Cat;
  critterBody(s, l, c);
  // Only ear pixels above the head are lightened: with headY 13 and headRy 7 the rect covers rows
  // 0 to 4, while the ear tips reach up to about 2.8.
  s.patch(earMask(c, false) & rect(0, 0, kSize, ri(c.headY - c.headRy) - 1), lightOf(c.fur));
  // An acorn in its paws.
  s.part(ellipse(16, 23.5f, 2.f, 2.2f), rgb("#c8844a"));
  // The cap goes over the top of the nut, and the paws after it.
  s.part(ellipse(16, 21.5f, 2.4f, 1.2f), rgb("#8a5a3a"), false);
  s.part(ellipse(12.f, 23.f, 1.4f, 1.4f).withMirror(), c.fur, false);
  finish(s, l, c);
}

void fox(Sprite& s, const Look& l) {
  const bool nine = l.is("nine");
  Critter c = base(l, nine ? "#fff6e8" : "#f0883a", "#fffaf2", "#ffd0a8", "#5a3a3a");
  c.ears = Ears::Fox;
  c.tail = nine ? Tail::None : Tail::Fluffy;
  // The nine-tailed form gets a smaller, lower head and a narrower body, which leaves room for the
  // fan of tails above and beside it.
  if (nine) c.headRx = 7.f, c.headRy = 5.8f, c.headY = 15.5f, c.bodyRx = 5.5f;
  c.whiteFace = !nine;
  c.nose = 2;
  c.mouth = Mouth::Cat;
  if (nine) {
    // Nine tails fanned out behind, tipped in gold.
    // Outer tails first, so the middle one lies on top.
    for (int i : {0, 8, 1, 7, 2, 6, 3, 5, 4}) {
      // Maps i = 0..8 onto -180 to 0 degrees in steps of 22.5. As y grows downwards, that is the
      // upper half circle: i = 0 ends at (5.5, 19), i = 4 points straight up to (16, 6), and i = 8
      // ends at (26.5, 19).
      const float a = -3.14159f + static_cast<float>(i) * 3.14159f / 8.f;
      const float ex = 16 + 10.5f * std::cos(a), ey = 19.f + 13.f * std::sin(a);
      const float mx = 16 + 7.f * std::cos(a), my = 19.f + 8.5f * std::sin(a);
      const Mask tail = stroke(mx, my, ex, ey, 5.f) | circle(mx, my, 2.8f);
      s.part(tail, rgb("#ffcf70"), false);
      // The pale tip is centred one pixel beyond the tail's end and clipped to the tail, so it
      // fills only the end and does not widen it.
      s.patch(circle(ex + 1.f * std::cos(a), ey + 1.f * std::sin(a), 1.6f) & tail, rgb("#fff4d8"));
    }
    c.inner = rgb("#ff9ab0");
  }
  critterBody(s, l, c);
  // Darkens the ear tips by keeping ear pixels above the head; with the default head, those on
  // rows 0 to 5.
  if (!nine) s.patch(earMask(c, false) & rect(0, 0, kSize, ri(c.headY - c.headRy) - 1), c.mark);
  if (nine) {
    s.fill(bitmap(15, 6, {".#", "##", "##"}) | bitmap(15, 6, {"#."}).shifted(1, 0), rgb("#e8455a"));
    s.fill(rect(8, 13, 2, 1) | rect(22, 13, 2, 1), rgb("#ff6f7f"));
  }
  finish(s, l, c);
}

void tanuki(Sprite& s, const Look& l) {
  Critter c = base(l, "#a88260", "#f6e2c4", "#6a4a38", "#5a4034");
  c.ears = Ears::Round;
  c.tail = Tail::Ringed;
  c.nose = 2;
  c.mouth = Mouth::Smile;
  c.bodyRx = 7.f, c.bodyRy = 5.5f;
  critterBody(s, l, c);
  // Covers the standard belly patch with a larger one, to suit the wider body set above.
  s.patch(ellipse(16, 24.5f, 5.f, 4.f), c.belly);
  s.patch(ellipse(12.f, 13.5f, 3.4f, 2.4f).withMirror(), c.mark);
  // Comes after the dark eye patches, so the light snout cuts into their inner ends.
  s.patch(ellipse(16, c.headY + 4.f, 3.5f, 2.3f), c.belly);
  finish(s, l, c);
}

void redPanda(Sprite& s, const Look& l) {
  Critter c = base(l, "#d8643a", "#fffaf2", "#fffaf2", "#f2b482");
  c.ears = Ears::Pointy;
  c.tail = Tail::Ringed;
  // The standard light belly is left out because the belly, arms and feet are all painted dark
  // below.
  c.bellyPatch = false;
  c.nose = 2;
  c.mouth = Mouth::Cat;
  critterBody(s, l, c);
  const Rgba dark = rgb("#5a3028");
  s.patch(ellipse(16, 24.5f, 5.5f, 4.f) | ellipse(11.f, 22.5f, 1.7f, 2.2f).withMirror() |
              ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(),
          dark);
  s.patch(ellipse(16, c.headY + 4.f, 4.f, 2.6f) | rect(10, 9, 3, 2).withMirror(), c.belly);
  s.patch(rect(11, 15, 1, 3).withMirror(), rgb("#8a4030"));
  finish(s, l, c);
}

void raccoon(Sprite& s, const Look& l) {
  Critter c = base(l, "#a8a4b0", "#f4f2f6", "#f4f2f6", "#3a3440");
  c.ears = Ears::Pointy;
  c.tail = Tail::Ringed;
  c.nose = 2;
  c.mouth = Mouth::Smile;
  critterBody(s, l, c);
  // One wide ellipse crosses both eyes as a single band. The light snout follows and overlaps its
  // lower edge, and finish adds the eyes on top.
  s.patch(ellipse(16, c.headY + 0.5f, 8.5f, 2.2f), c.mark);
  s.patch(ellipse(16, c.headY + 4.f, 3.6f, 2.4f) | rect(11, 9, 3, 1).withMirror(), c.belly);
  finish(s, l, c);
}

void pig(Sprite& s, const Look& l) {
  Critter c = base(l, "#ffb8c6", "#ffd4dc", "#ff98b0", "#ff98b0");
  c.ears = Ears::Fold;
  c.tail = Tail::Curl;
  // Nose and mouth are off because the snout below takes their place.
  c.nose = 0;
  c.mouth = Mouth::None;
  c.eyes = Eyes::Dot;
  critterBody(s, l, c);
  // The eye row can be read only after critterBody has set the anchor. With row 13 the snout is
  // centred at 17.5 and the nostrils cover rows 17 and 18.
  const int ey = s.head.eyeY;
  s.part(ellipse(16, ey + 4.5f, 3.2f, 2.2f), rgb("#ff9ab0"), false);
  s.fill(rect(14, ey + 4, 1, 2) | rect(17, ey + 4, 1, 2), rgb("#c04a6a"));
  finish(s, l, c);
}

void cow(Sprite& s, const Look& l) {
  Critter c = base(l, "#fbf7f2", "#ffc4cc", "#ffc4cc", "#3a3040");
  c.ears = Ears::Side;
  c.tail = Tail::Tuft;
  c.nose = 0;
  c.mouth = Mouth::None;
  c.bellyPatch = false;
  // The head's top is worked out by hand, as the horns go behind the head and the anchor is not
  // set yet.
  const float t = c.headY - c.headRy;
  s.part(polygon({{10.f, t + 2.5f}, {8.5f, t - 2.5f}, {12.5f, t + 1.5f}}).withMirror(), rgb("#f4e0b0"));
  critterBody(s, l, c);
  s.patch(circle(10.f, 7.5f, 3.f) | circle(22.5f, 14.f, 2.f) | circle(12.f, 24.f, 2.2f) | circle(20.f, 21.5f, 1.5f),
          c.mark);
  const int ey = s.head.eyeY;
  s.part(ellipse(16, ey + 5.f, 5.5f, 2.6f), c.belly, false);
  s.fill(rect(13, ey + 5, 1, 1) | rect(18, ey + 5, 1, 1), rgb("#c05a70"));
  finish(s, l, c);
}

void sheep(Sprite& s, const Look& l) {
  const Rgba wool = l.col1("#fffdf8"), face = l.col2("#f6dcc2");
  Mask fluff;
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 0.6283f;
    // Ten puffs stand 0.6283 radians apart, a tenth of a full turn, around an ellipse; the first
    // is at (24.5, 13). The ellipse added after the loop fills the hole in the middle.
    fluff |= circle(16 + 8.5f * std::cos(a), 13.f + 6.5f * std::sin(a), 3.4f);
  }
  fluff |= ellipse(16, 13.f, 9.f, 7.f);
  const Mask body = circle(11.f, 23.f, 3.5f) | circle(21.f, 23.f, 3.5f) | circle(16, 25.f, 4.f) | circle(16, 21.f, 3.f);
  s.part(ellipse(12.5f, 27.5f, 2.f, 1.4f).withMirror(), rgb("#6a5a5a"));
  s.part(body, wool);
  s.part(ellipse(6.f, 13.5f, 2.6f, 1.5f).withMirror(), face);
  s.part(fluff, wool);
  s.part(ellipse(16, 14.5f, 5.5f, 5.f), face);
  // A tuft of wool goes over the top of the face, so it has to follow it.
  s.part(circle(16, 8.5f, 3.f) | circle(12.5f, 9.5f, 2.2f) | circle(19.5f, 9.5f, 2.2f), wool);
  // The eye gap is 6 rather than 8 because the face is only 5.5 pixels from centre to side.
  s.head = Anchor{16, 5.f, 8.f, 20.f, 13, 6};
  s.face(l, Eyes::Shiny, Mouth::Small, true, 4);
  s.accessories(l);
}

void goat(Sprite& s, const Look& l) {
  Critter c = base(l, "#fbf7f2", "#ffffff", "#ffc4cc", "#a89888");
  c.ears = Ears::Side;
  c.tail = Tail::Puff;
  c.mouth = Mouth::Small;
  c.nose = 1;
  c.headRx = 8.5f;
  const float t = c.headY - c.headRy;
  // The horns are painted before critterBody, so the head hides their lower ends.
  s.part(path({{12.5f, t + 2.5f}, {11.f, t - 1.f}, {8.5f, t - 1.5f}, {7.5f, t + 0.5f}}, 2.4f).withMirror(), rgb("#c8b8a0"));
  critterBody(s, l, c);
  // The beard starts at 19.5, a pixel above the chin at 20.5, so it joins the head without a gap.
  s.part(polygon({{14.f, 19.5f}, {18.f, 19.5f}, {16.f, 24.f}}), rgb("#e8e0d4"));
  finish(s, l, c);
}

void monkey(Sprite& s, const Look& l) {
  Critter c = base(l, "#a8704a", "#f8d8b8", "#f8d8b8", "#a8704a");
  // The round ears are painted by hand just below, before the head, so that it covers their inner
  // halves.
  c.ears = Ears::None;
  c.tail = Tail::Long;
  c.nose = 0;
  c.mouth = Mouth::Smile;
  c.headRx = 8.5f;
  s.part(circle(7.f, 13.5f, 3.f).withMirror(), c.fur);
  s.patch(circle(7.f, 13.5f, 1.6f).withMirror(), c.belly);
  critterBody(s, l, c);
  s.patch(circle(13.5f, 12.5f, 3.f).withMirror() | ellipse(16, 16.f, 5.5f, 3.5f), c.belly, true);
  s.fill(rect(15, 15, 1, 1) | rect(17, 15, 1, 1), shadowOf(c.belly));
  finish(s, l, c);
}

void lion(Sprite& s, const Look& l) {
  Critter c = base(l, "#ffd27a", "#fff4dc", "#f0a050", "#c8702a");
  c.ears = Ears::Round;
  c.tail = Tail::Tuft;
  c.muzzle = true;
  c.nose = 2;
  c.mouth = Mouth::Cat;
  c.headRx = 8.f, c.headRy = 6.5f;
  // The mane is two bursts, a large one in mark and a smaller, turned one blended towards the fur.
  // Both precede critterBody, and the head is reduced to 8 by 6.5 so that the mane shows all round
  // it.
  s.part(burst(16, c.headY, 12, 11.5f, 9.f), c.mark);
  s.patch(burst(16, c.headY, 12, 9.5f, 7.5f, -1.3f), mix(c.mark, c.fur, 0.35f));
  critterBody(s, l, c);
  // Repeats the tuft circle from tailMask to recolour just the end of the tail; the two must stay
  // in step.
  s.patch(circle(26.5f, 20.f, 1.8f), c.mark);
  finish(s, l, c);
}

void tiger(Sprite& s, const Look& l) {
  Critter c = base(l, "#f6a442", "#fffaf2", "#fffaf2", "#4a3038");
  c.ears = Ears::Round;
  c.tail = Tail::Thin;
  c.whiteFace = true;
  c.nose = 1;
  c.mouth = Mouth::Cat;
  critterBody(s, l, c);
  const Mask head = headMask(c);
  s.patch(rect(15, 5, 2, 3) | rect(12, 6, 1, 2) | rect(19, 6, 1, 2), c.mark);
  s.patch((rect(6, 11, 3, 1) | rect(6, 13, 2, 1)).withMirror() & head, c.mark);
  s.patch(rect(10, 21, 2, 1) | rect(20, 21, 2, 1) | rect(24, 17, 3, 1) | rect(25, 21, 2, 1) | rect(23, 25, 2, 1),
          c.mark);
  // Taking out both head and inner ear leaves only the ears' visible rim to darken.
  s.patch(earMask(c, false) - head - earMask(c, true), c.mark);
  finish(s, l, c);
}

void koala(Sprite& s, const Look& l) {
  Critter c = base(l, "#aeb0bf", "#eeedf4", "#f4f2f8", "#4a4452");
  c.ears = Ears::Fluffy;
  c.nose = 0;
  c.mouth = Mouth::None;
  c.headRx = 9.f;
  critterBody(s, l, c);
  const int ey = s.head.eyeY;
  // The big nose starts on the eye row and covers columns 14 to 17, between eyes centred on 12 and
  // 20.
  s.partInk(roundRect(14, ey, 4, 5, 1.8f), c.mark, rgb("#2a2430"));
  s.px(14, ey + 1, rgb("#7a7488"));
  finish(s, l, c);
}

void deer(Sprite& s, const Look& l) {
  const bool rein = l.is("reindeer");
  Critter c = base(l, rein ? "#a8744a" : "#d08a4e", "#fff0dc", "#f8c8a8", "#8a5a3a");
  c.ears = Ears::Side;
  c.tail = Tail::Puff;
  c.muzzle = true;
  // The reindeer's nose is left out here and added after finish.
  c.nose = rein ? 0 : 2;
  c.mouth = Mouth::Small;
  c.headRx = 8.5f;
  if (rein) {
    const Rgba horn = rgb("#8a5a3a");
    s.part((path({{12.f, 8.f}, {10.f, 5.f}, {8.f, 4.5f}}, 1.6f) | path({{10.5f, 5.8f}, {11.5f, 4.f}}, 1.4f) |
            path({{9.5f, 5.f}, {6.5f, 6.5f}}, 1.4f))
               .withMirror(),
           horn, false);
  }
  critterBody(s, l, c);
  if (!rein) {
    s.patch(circle(11.f, 8.5f, 0.8f) | circle(14.f, 7.f, 0.8f) | circle(18.5f, 7.5f, 0.8f) | circle(21.f, 9.f, 0.8f) |
                circle(12.f, 21.f, 0.8f) | circle(20.f, 21.f, 0.8f),
            kWhite);
  }
  finish(s, l, c);
  if (rein) {
    // Runs after finish, so the red nose lies on top of the muzzle, which finish paints.
    s.partInk(circle(16, s.head.eyeY + 3.5f, 1.7f), rgb("#ff3a4a"), rgb("#a0202a"), false);
    s.px(15, s.head.eyeY + 2, kWhite);
  }
}

void elephant(Sprite& s, const Look& l) {
  Critter c = base(l, "#a8b8dc", "#c8d4f0", "#ffc0d0", "#a8b8dc");
  c.ears = Ears::None;
  c.nose = 0;
  c.mouth = Mouth::None;
  c.eyeGap = 10;
  c.headRx = 8.5f;
  // The ears are wider than anything earMask offers, so they are painted here, behind the head,
  // and c.ears stays None.
  s.part(ellipse(7.2f, 14.f, 3.8f, 5.2f).withMirror(), c.fur);
  s.patch(ellipse(6.8f, 14.f, 2.2f, 3.5f).withMirror(), c.inner);
  critterBody(s, l, c);
  const int ey = s.head.eyeY;
  // The trunk starts two rows below the eyes, hangs down over the body and turns right at its end.
  // It needs the anchor's eye row and so follows critterBody.
  s.part(path({{16, static_cast<float>(ey) + 2.f}, {16, ey + 6.f}, {17.f, ey + 8.5f}, {19.5f, ey + 8.5f}}, 3.f), c.fur);
  s.fill(rect(15, ey + 4, 2, 1) | rect(15, ey + 6, 2, 1), shadowOf(c.fur));
  finish(s, l, c);
}

void hedgehog(Sprite& s, const Look& l) {
  Critter c = base(l, "#f6e0c0", "#fff6e8", "#e8b890", "#8a6040");
  c.ears = Ears::Round;
  c.nose = 2;
  c.mouth = Mouth::Small;
  c.headRx = 8.5f, c.headRy = 7.f, c.headY = 14.f;
  // Cut flat at row 26, so the spikes do not hang down around the feet.
  const Mask spikes = burst(16, 16, 14, 13.f, 9.f) - rect(0, 26, kSize, 6);
  s.part(spikes, c.mark);
  s.patch(burst(16, 16, 14, 10.5f, 8.f, -1.35f), lightOf(c.mark));
  critterBody(s, l, c);
  finish(s, l, c);
}

void otter(Sprite& s, const Look& l) {
  Critter c = base(l, "#8a6a52", "#ecdac6", "#c8a890", "#8a6a52");
  c.ears = Ears::Tiny;
  c.tail = Tail::Thin;
  c.whiteFace = true;
  c.nose = 2;
  c.muzzle = false;
  c.mouth = Mouth::Cat;
  c.whiskers = true;
  critterBody(s, l, c);
  // A scallop shell held on its tummy.
  s.part(polygon({{13.f, 22.f}, {19.f, 22.f}, {17.5f, 26.f}, {14.5f, 26.f}}) | circle(16, 22.5f, 3.f), rgb("#ffc8b8"));
  s.fill(rect(14, 23, 1, 2) | rect(16, 23, 1, 3) | rect(18, 23, 1, 2), rgb("#e8a090"));
  // The paws follow the shell so that they seem to hold it.
  s.part(ellipse(12.f, 23.f, 1.5f, 1.5f).withMirror(), c.fur, false);
  finish(s, l, c);
}

void seal(Sprite& s, const Look& l) {
  const Rgba fur = l.col1("#eef2f8");
  s.part(ellipse(7.f, 25.f, 3.5f, 1.8f).withMirror(), fur);
  s.part(ellipse(16, 18.5f, 11.f, 9.5f) | ellipse(16, 26.f, 9.f, 2.5f), fur);
  s.patch(ellipse(16, 23.f, 7.f, 4.f), lightOf(fur));
  // The head is not a separate shape here, so the neck value of 22 marks where a scarf or bow tie
  // should sit on the single body.
  s.head = Anchor{16, 9.f, 10.f, 22.f, 14, 10};
  s.face(l, Eyes::Big, Mouth::Cat, true, 4);
  s.fill(rect(15, 17, 2, 1), kEye);
  for (int x : {10, 11, 20, 21}) s.px(x, 19, rgb("#a8a4b8"));
  s.accessories(l);
}

void mole(Sprite& s, const Look& l) {
  Critter c = base(l, "#5e5462", "#7e7484", "#ff9ab0", "#ff9ab0");
  c.ears = Ears::None;
  c.nose = 0;
  c.mouth = Mouth::None;
  c.eyes = Eyes::Bean;
  // The usual arms would show beside the digging paws painted below.
  c.arms = false;
  critterBody(s, l, c);
  const int ey = s.head.eyeY;
  s.part(ellipse(16, ey + 4.f, 2.6f, 2.f), c.inner, false);
  // Big digging paws.
  s.part(ellipse(9.f, 22.f, 2.8f, 2.2f).withMirror(), rgb("#ffb8c4"));
  s.fill((rect(6, 21, 1, 1) | rect(6, 23, 1, 1)).withMirror(), kWhite);
  finish(s, l, c);
}

void sloth(Sprite& s, const Look& l) {
  Critter c = base(l, "#c4a27a", "#f4e4c8", "#c4a27a", "#6a4a32");
  c.ears = Ears::None;
  c.nose = 2;
  c.eyes = Eyes::Content;
  c.mouth = Mouth::Smile;
  c.arms = false;
  c.headY = 15.f, c.headRy = 6.5f;
  // Branch first, then arms, then the body: the arms cross over the branch, and their lower ends
  // disappear behind head and body. The head is set low, at 15, to leave space for the branch.
  s.part(stroke(5.f, 5.5f, 27.f, 7.f, 3.f), rgb("#8a6a4a"));
  s.part(ellipse(24.f, 3.8f, 2.4f, 1.2f), rgb("#7ac05a"), false);
  s.part(path({{10.f, 20.f}, {8.f, 12.f}, {10.f, 6.f}}, 3.2f).withMirror(), c.fur);
  critterBody(s, l, c);
  s.patch(ellipse(16, c.headY + 0.5f, 6.5f, 4.5f), c.belly);
  s.patch(polygon({{10.f, 14.5f}, {14.f, 14.5f}, {13.f, 17.f}, {10.5f, 18.f}}).withMirror(), c.mark);
  finish(s, l, c);
}

void alpaca(Sprite& s, const Look& l) {
  const Rgba fur = l.col1("#fff8ee"), face = l.col2("#f2dcc4");
  s.part(ellipse(12.5f, 27.5f, 2.2f, 1.4f).withMirror(), fur);
  Mask body = ellipse(16, 24.f, 7.5f, 4.5f);
  // Six puffs 2.2 apart run from 10.5 to 21.5, which keeps the fleece's top edge centred on 16.
  // The five on the head, 2.5 apart from 11 to 21, do the same.
  for (int i = 0; i < 6; ++i) body |= circle(10.5f + 2.2f * static_cast<float>(i), 20.5f, 2.2f);
  s.part(body, fur);
  s.part(roundRect(12, 14, 8, 9, 3), fur);
  s.part(ellipse(11.f, 5.5f, 1.3f, 3.f).withMirror(), face);
  Mask head = ellipse(16, 12.5f, 6.5f, 5.f);
  for (int i = 0; i < 5; ++i) head |= circle(11.f + 2.5f * static_cast<float>(i), 8.5f, 2.3f);
  s.part(head, fur);
  s.part(ellipse(16, 15.5f, 3.5f, 2.5f), face);
  s.fill(rect(15, 15, 2, 1), rgb("#8a5a5a"));
  s.head = Anchor{16, 6.f, 6.5f, 21.f, 11, 7};
  s.face(l, Eyes::Shiny, Mouth::None, true, 3);
  s.fill(rect(15, 17, 2, 1), inkOf(face));
  s.accessories(l);
}

// Ponies stand side-on, facing left: a horse reads best in profile.
void pony(Sprite& s, const Look& l) {
  const bool uni = l.is("unicorn"), peg = l.is("pegasus"), zebra = l.is("zebra");
  const Rgba coat = l.col1(uni || peg || zebra ? "#fbf7f2" : "#c88a5a");
  // The variants are tested in a fixed order: zebra, pegasus, unicorn, then the plain pony.
  const Rgba mane = l.col2(zebra ? "#3a3040" : peg ? "#a8b8ff" : uni ? "#ffb4d8" : "#fff0d2");
  const Rgba hoof = rgb("#8a6a6a"), far = shadowOf(coat);
  const Mask tail = path({{24.f, 17.f}, {27.f, 20.f}, {26.5f, 26.f}}, 3.4f);
  s.part(tail, mane);
  // The far legs go behind the body in the shaded coat colour. The near pair is painted after the
  // body, three columns further left.
  s.part(rect(13, 22, 3, 5) | rect(21, 22, 3, 5), far);
  s.part(rect(13, 26, 3, 2) | rect(21, 26, 3, 2), mix(hoof, kEye, 0.2f), false);
  const Mask body = ellipse(18.f, 19.5f, 7.5f, 4.8f);
  s.part(body, coat);
  s.part(rect(10, 22, 3, 5) | rect(18, 22, 3, 5), coat);
  s.part(rect(10, 26, 3, 2) | rect(18, 26, 3, 2), hoof, false);
  const Mask neck = polygon({{8.f, 12.f}, {14.f, 9.f}, {17.f, 17.f}, {12.f, 20.f}});
  s.part(neck, coat);
  const Mask ear = polygon({{11.f, 7.f}, {13.f, 3.2f}, {14.5f, 7.5f}});
  s.part(ear, coat);
  s.patch(polygon({{12.f, 6.5f}, {13.f, 4.5f}, {13.8f, 7.f}}), rgb("#ffc0c8"));
  const Mask head = ellipse(10.f, 10.5f, 5.f, 4.5f) | ellipse(6.5f, 13.f, 3.6f, 2.9f);
  s.part(head, coat);
  s.patch(ellipse(5.8f, 13.5f, 2.6f, 2.f), mix(coat, rgb("#ffb8c0"), 0.35f));
  s.px(4, 13, rgb("#8a4a5a"));
  const Mask maneShape = path({{13.f, 6.f}, {15.5f, 9.f}, {17.5f, 15.f}}, 3.8f) | circle(9.5f, 6.5f, 2.f);
  s.part(maneShape, mane);
  if (uni) {
    // The mane's mask is kept so that the coloured bands, cut from full-width rects, stay inside
    // it; the tail is treated the same way.
    s.patch(maneShape & rect(0, 5, kSize, 3), rgb("#b8e8ff"));
    s.patch(maneShape & rect(0, 10, kSize, 3), rgb("#d8c0ff"));
    s.patch(maneShape & rect(0, 14, kSize, 3), rgb("#b8f0c8"));
    s.patch(tail & rect(0, 20, kSize, 3), rgb("#b8e8ff"));
    s.patch(tail & rect(0, 23, kSize, 5), rgb("#ffe89a"));
    s.partInk(polygon({{7.f, 6.5f}, {9.3f, 6.f}, {6.f, 3.f}}), rgb("#ffd84a"), rgb("#b8801a"));
  }
  if (zebra) {
    // The stripes are plain rects, clipped to body, neck and the block around the near legs so
    // that none spill onto the background.
    s.patch((rect(16, 15, 1, 5) | rect(19, 15, 1, 5) | rect(22, 16, 1, 4) | rect(10, 23, 3, 1) |
             rect(18, 23, 3, 1) | rect(11, 12, 2, 1) | rect(12, 15, 2, 1) | rect(13, 17, 2, 1)) &
                (body | neck | rect(10, 22, 11, 5)),
            kEye);
  }
  if (peg) {
    const Mask wing = polygon({{15.f, 17.f}, {19.f, 9.f}, {25.f, 5.f}, {24.5f, 9.f}, {27.f, 10.f}, {24.f, 14.f}, {22.f, 18.f}});
    s.part(wing, kWhite);
    s.patch(stroke(18.f, 16.f, 23.f, 8.f, 0.8f) | stroke(20.f, 17.f, 25.f, 11.f, 0.8f), rgb("#d8def0"));
  }
  // The anchor sits on the head at x = 10, not in the middle of the picture. An eye gap of 0 puts
  // both sides on one spot, as a profile shows a single eye.
  s.head = Anchor{10.f, 6.f, 5.f, 16.f, 9, 0};
  s.face(l, Eyes::Shiny, Mouth::None, true, 3);
  // The mouth goes on the muzzle, left of the anchor's centre, so it is placed by hand.
  s.fill(rect(5, 15, 2, 1), inkOf(coat));
  s.accessories(l);
}

void bat(Sprite& s, const Look& l) {
  const Rgba fur = l.col1("#7a6a9a"), wing = l.col2("#5a4a7a");
  s.part(polygon({{12.f, 14.f}, {3.f, 10.f}, {2.5f, 20.f}, {5.f, 18.f}, {7.f, 21.f}, {9.f, 19.f}, {12.f, 21.f}}).withMirror(),
         wing);
  s.part(polygon({{8.5f, 11.f}, {8.f, 3.5f}, {13.5f, 8.f}}).withMirror(), fur);
  s.part(ellipse(16, 18.f, 7.f, 7.5f), fur);
  s.patch(polygon({{9.f, 8.5f}, {9.f, 5.5f}, {11.5f, 8.f}}).withMirror(), rgb("#ffb0c0"));
  s.patch(ellipse(16, 22.f, 4.f, 3.f), lightOf(fur));
  s.part(ellipse(13.5f, 26.f, 1.3f, 1.f).withMirror(), wing, false);
  // Head and body are one ellipse, so top 10.5 and half width 7 are its own top and radius, not
  // those of a separate head.
  s.head = Anchor{16, 10.5f, 7.f, 23.f, 15, 6};
  s.face(l, Eyes::Shiny, Mouth::Fang, true, 3);
  s.accessories(l);
}

void wolf(Sprite& s, const Look& l) {
  const bool husky = l.is("husky");
  Critter c = base(l, husky ? "#6e7890" : "#8a90a8", "#f4f6fa", "#f4f6fa", "#4a5060");
  c.ears = husky ? Ears::Pointy : Ears::Fox;
  c.tail = Tail::Fluffy;
  c.whiteFace = true;
  c.nose = 2;
  c.mouth = husky ? Mouth::Tongue : Mouth::Smile;
  critterBody(s, l, c);
  // A husky gets a light blaze, brow dots and a larger chest patch. Otherwise the ear tips above
  // the head are darkened, as on the fox.
  if (husky) s.patch(rect(15, 8, 2, 5) | circle(12.f, 10.5f, 1.f).withMirror() | ellipse(16, 24.5f, 4.f, 3.5f), c.belly);
  else s.patch(earMask(c, false) & rect(0, 0, kSize, ri(c.headY - c.headRy) - 1), c.mark);
  finish(s, l, c);
}

void hippo(Sprite& s, const Look& l) {
  Critter c = base(l, "#b8a8d4", "#d8ccec", "#ffb0c8", "#b8a8d4");
  c.ears = Ears::Tiny;
  c.nose = 0;
  c.mouth = Mouth::None;
  c.eyes = Eyes::Dot;
  c.headRx = 10.f, c.headRy = 7.5f;
  // The eyes are raised to row 9 because the broad muzzle, centred at 16.5, already starts at
  // about 12.3.
  c.eyeY = 9;
  c.eyeGap = 10;
  critterBody(s, l, c);
  s.part(ellipse(16, 16.5f, 8.f, 4.2f), c.belly);
  s.fill(rect(12, 14, 2, 1) | rect(18, 14, 2, 1), shadowOf(c.fur));
  // A six-pixel line with one pixel a row higher at either end makes an upturned mouth.
  s.fill(rect(13, 18, 6, 1) | rect(12, 17, 1, 1) | rect(19, 17, 1, 1), inkOf(c.belly));
  finish(s, l, c);
}

void capybara(Sprite& s, const Look& l) {
  const Rgba fur = l.col1("#b68a5c");
  s.part(ellipse(12.5f, 27.5f, 2.4f, 1.4f).withMirror(), fur);
  s.part(ellipse(16, 23.5f, 8.f, 5.f), fur);
  s.part(circle(9.f, 9.5f, 1.8f).withMirror(), fur);
  s.part(roundRect(7, 9, 18, 13, 5.5f), fur);
  s.patch(roundRect(9, 16, 14, 5, 2.5f), lightOf(fur));
  s.fill(rect(13, 16, 6, 2) | rect(12, 17, 1, 1) | rect(19, 17, 1, 1), rgb("#5a3a2a"));
  s.fill(rect(14, 16, 1, 1) | rect(17, 16, 1, 1), rgb("#2a1810"));
  // Her yuzu hat.
  s.partInk(circle(16, 6.5f, 2.8f), rgb("#ffc030"), rgb("#b87a10"));
  s.part(ellipse(18.5f, 4.f, 1.6f, 0.8f), rgb("#6cc04a"), false);
  // The top is the top of the fruit (6.5 - 2.8 = 3.7), not of the head, so a hat goes above the
  // yuzu.
  s.head = Anchor{16, 4.f, 9.f, 21.f, 12, 8};
  s.face(l, Eyes::Dot, Mouth::None, true, 3);
  s.accessories(l);
}

void pug(Sprite& s, const Look& l) {
  // belly is dark here because it colours the face mask, which is why bellyPatch is turned off
  // below.
  Critter c = base(l, "#ecd2ac", "#4a3a3a", "#4a3a3a", "#4a3a3a");
  c.ears = Ears::Fold;
  c.tail = Tail::Curl;
  c.nose = 0;
  c.eyes = Eyes::Big;
  c.mouth = Mouth::Tongue;
  c.bellyPatch = false;
  c.eyeGap = 9;
  critterBody(s, l, c);
  s.patch(ellipse(16, c.headY + 3.f, 4.5f, 3.5f), c.belly);
  s.fill(rect(14, 8, 4, 1) | rect(13, 9, 1, 1) | rect(18, 9, 1, 1), shadowOf(c.fur));
  // The nose is painted by hand after the mask, on row 14, one row higher than the standard nose
  // would be.
  s.fill(rect(15, static_cast<int>(c.headY) + 1, 2, 1), rgb("#2a2020"));
  finish(s, l, c);
}

void corgi(Sprite& s, const Look& l) {
  Critter c = base(l, "#f0a050", "#fffaf2", "#fffaf2", "#f0a050");
  c.ears = Ears::Fox;
  c.tail = Tail::Nub;
  c.whiteFace = true;
  c.nose = 2;
  c.mouth = Mouth::Open;
  critterBody(s, l, c);
  // The blaze fills rows 6 to 12 and so meets the white face, whose upper bump begins at 12.5.
  s.patch(rect(15, 6, 2, 7) | ellipse(16, 23.5f, 4.5f, 4.f), c.belly);
  finish(s, l, c);
}

void chihuahua(Sprite& s, const Look& l) {
  Critter c = base(l, "#f0cc92", "#fff4e2", "#ffb8b8", "#f0cc92");
  // Huge ears spread past the head: with its left edge at 7.5 and top at 7, the tip is at (3.5,
  // 4.5). A wider or higher head pushes the tips towards the picture's border.
  c.ears = Ears::Huge;
  c.tail = Tail::Thin;
  c.eyes = Eyes::Sparkle;
  c.nose = 2;
  c.mouth = Mouth::Small;
  c.headRx = 8.5f, c.headRy = 7.f, c.headY = 14.f;
  c.eyeGap = 8;
  critterBody(s, l, c);
  s.patch(ellipse(16, c.headY + 4.f, 3.5f, 2.5f), c.belly);
  finish(s, l, c);
}

void kotatsu(Sprite& s, const Look& l) {
  const Rgba quilt = l.col1("#e86a5a"), cat = l.col2("#f7c27a");
  s.part(roundRect(3, 12, 26, 15, 3), quilt);
  s.patch(rect(0, 17, kSize, 1) | rect(0, 22, kSize, 1) | rect(9, 0, 1, kSize) | rect(22, 0, 1, kSize), rgb("#ffd070"));
  // The table top follows the quilt and its lines, so it covers the quilt's upper edge.
  s.part(rect(3, 10, 26, 3), rgb("#b8844e"));
  s.partInk(circle(23.f, 7.5f, 2.6f), rgb("#ffa030"), rgb("#b86a10"));
  s.part(ellipse(24.5f, 4.8f, 1.2f, 0.7f), rgb("#6cc04a"), false);
  // The cat has melted into the quilt; only its head is out.
  s.part(polygon({{9.f, 21.f}, {9.5f, 15.5f}, {13.5f, 18.5f}}).withMirror(), cat);
  s.part(ellipse(16, 23.f, 7.5f, 5.f), cat);
  s.patch(polygon({{10.f, 20.f}, {10.2f, 17.f}, {12.5f, 18.8f}}).withMirror(), rgb("#ffb0c0"));
  s.patch(rect(15, 18, 2, 2) | rect(12, 19, 1, 1) | rect(19, 19, 1, 1), mix(cat, rgb("#9a4a1a"), 0.4f));
  // The anchor belongs to the cat's head low in the quilt, so a hat lands on the cat and not on
  // the table.
  s.head = Anchor{16, 18.f, 7.f, 27.f, 22, 7};
  s.fill(rect(15, 24, 2, 1), rgb("#ff8fa8"));
  s.face(l, Eyes::Content, Mouth::Cat, true, 3);
  s.accessories(l);
}

void yukiusagi(Sprite& s, const Look& l) {
  const Rgba snow = l.col1("#f4f8ff"), leaf = l.col2("#4aa84a");
  s.part(ellipse(11.5f, 8.5f, 2.f, 5.5f).withMirror(), leaf);
  s.fill(stroke(11.5f, 4.f, 11.5f, 13.f, 0.8f).withMirror() & s.opaque(), mix(leaf, kEye, 0.35f));
  // The bottom is cut flat at row 28, so the mound rests on the ground instead of curving under.
  s.part(ellipse(16, 21.f, 12.f, 8.f) - rect(0, 28, kSize, 4), snow);
  s.patch(ellipse(12.f, 17.f, 4.f, 2.f), kWhite);
  s.fill(rect(10, 18, 2, 2) | rect(20, 18, 2, 2), rgb("#e8283a"));
  s.px(10, 18, rgb("#ff9aa0"));
  s.px(20, 18, rgb("#ff9aa0"));
  s.head = Anchor{16, 13.f, 10.f, 26.f, 18, 10};
  s.face(l, Eyes::Dot, Mouth::None, true, 3);
  // The face paints dot eyes at about the same place, so the red eyes and their glints are laid
  // down again on top.
  s.fill(rect(10, 18, 2, 2) | rect(20, 18, 2, 2), rgb("#e8283a"));
  s.px(10, 18, rgb("#ff9aa0"));
  s.px(20, 18, rgb("#ff9aa0"));
  s.accessories(l);
}

void yeti(Sprite& s, const Look& l) {
  const Rgba fur = l.col1("#f4f8fc"), face = l.col2("#9fb6dc");
  Mask shag = ellipse(16, 17.f, 10.f, 11.f);
  for (int i = 0; i < 14; ++i) {
    // Fourteen puffs, 0.4488 radians apart, make one full turn around the body and give it a
    // shaggy outline.
    const float a = static_cast<float>(i) * 0.4488f;
    shag |= circle(16 + 10.f * std::cos(a), 17.f + 10.5f * std::sin(a), 2.2f);
  }
  // Removing the rows from 27 down leaves the feet, painted next and before the fur, visible below
  // it.
  shag = shag - rect(0, 27, kSize, 5);
  s.part(ellipse(11.5f, 27.5f, 3.f, 1.8f).withMirror(), fur);
  s.part(shag, fur);
  s.part(ellipse(4.5f, 18.f, 1.8f, 3.2f).withMirror(), fur);
  s.part(ellipse(16, 14.5f, 6.f, 5.f), face);
  s.patch(ellipse(16, 23.f, 5.f, 3.f), mix(fur, face, 0.25f));
  s.head = Anchor{16, 6.f, 9.f, 21.f, 12, 7};
  s.face(l, Eyes::Shiny, Mouth::Fang, true, 4);
  s.accessories(l);
}

}  // namespace

// The keys are the names under which looks find a species. Husky, reindeer, unicorn and the other
// variants have no key: their species function tests for them with is(). A new species needs a
// line here to be reachable, since the functions above are local to this source.
void addAnimalKinds(KindTable& t) {
  t["cat"] = cat;
  t["dog"] = dog;
  t["shiba"] = shiba;
  t["rabbit"] = rabbit;
  t["bear"] = bear;
  t["panda"] = panda;
  t["poodle"] = poodle;
  t["mouse"] = mouse;
  t["hamster"] = hamster;
  t["squirrel"] = squirrel;
  t["fox"] = fox;
  t["tanuki"] = tanuki;
  t["redpanda"] = redPanda;
  t["raccoon"] = raccoon;
  t["pig"] = pig;
  t["cow"] = cow;
  t["sheep"] = sheep;
  t["goat"] = goat;
  t["monkey"] = monkey;
  t["lion"] = lion;
  t["tiger"] = tiger;
  t["koala"] = koala;
  t["deer"] = deer;
  t["elephant"] = elephant;
  t["hedgehog"] = hedgehog;
  t["otter"] = otter;
  t["seal"] = seal;
  t["mole"] = mole;
  t["sloth"] = sloth;
  t["alpaca"] = alpaca;
  t["pony"] = pony;
  t["bat"] = bat;
  t["wolf"] = wolf;
  t["hippo"] = hippo;
  t["capybara"] = capybara;
  t["pug"] = pug;
  t["corgi"] = corgi;
  t["chihuahua"] = chihuahua;
  t["kotatsu"] = kotatsu;
  t["yukiusagi"] = yukiusagi;
  t["yeti"] = yeti;
}

}  // namespace chars
