// Hats, bows, glasses and other things a character can wear, placed from the head anchor its kind set.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sprite.h"

namespace chars {

namespace {

// Draws wearable extras onto a character whose body is already painted, and commits them to its
// canvas. Sprite::accessories walks the look's list, wear picks the drawing function by name and
// settles the colour, and that function places its shapes relative to s.head, the anchor the body
// code must have set beforehand. The work happens on a copy of the sprite, and topRow decides
// whether the item has to be redrawn lower. Shapes are laid down back to front, so a later call
// within a function covers the earlier ones.
int ri(float v) { return static_cast<int>(std::lround(v)); }

// One wing is a quad that opens from 1.2 pixels high at the knot to 4.8 at its outer end. The
// other is its mirror image: mirrored() flips about the middle of the picture, so the shift by 2 *
// bx - kSize brings the flip back to bx.
Mask bowShape(float bx, float by, float span) {
  const Mask left = polygon({{bx, by - 0.6f}, {bx - span, by - 2.4f}, {bx - span, by + 2.4f}, {bx, by + 0.6f}});
  return left | left.mirrored().shifted(ri(2 * bx) - kSize, 0);
}

void bow(Sprite& s, float bx, float by, float span, Rgba c) {
  s.part(bowShape(bx, by, span), c);
  // The 2x2 knot covers columns ri(bx) - 1 and ri(bx), and goes on last to hide the point where
  // the wings meet.
  const int kx = ri(bx) - 1, ky = ri(by) - 1;
  s.part(rect(kx, ky, 2, 2), mix(c, kWhite, 0.15f), false);
}

void ribbon(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  // Rounding bx keeps 2 * bx whole, so the mirrored wing lands evenly: cx 16 and halfW 9.5 give
  // 21.225, hence 21.
  bow(s, std::round(a.cx + a.halfW * 0.55f), a.top + 1.5f, 3.5f, c);
}

void bowTie(Sprite& s, Rgba c) { bow(s, std::round(s.head.cx), s.head.neck, 3.f, c); }

void topHat(Sprite& s, Rgba c) {
  const int x = ri(s.head.cx), t = ri(s.head.top);
  s.part(rect(x - 4, t - 8, 8, 7), c);
  s.fill(rect(x - 4, t - 3, 8, 1), rgb("#e8455a"));
  // The brim starts on the crown's bottom row, t - 2, and so stops just short of the band on t -
  // 3.
  s.part(roundRect(x - 6, t - 2, 12, 2, 1), c, false);
}

void chefHat(Sprite& s, Rgba c) {
  const float x = std::round(s.head.cx), t = s.head.top;
  s.part(circle(x - 3, t - 4.5f, 3.f) | circle(x + 3, t - 4.5f, 3.f) | circle(x, t - 6.f, 3.5f), c);
  s.part(rect(ri(x) - 4, ri(t) - 3, 8, 3), c);
}

void partyHat(Sprite& s, Rgba c) {
  const float x = std::round(s.head.cx) + 1, t = s.head.top + 1;
  const Mask cone = polygon({{x - 4.5f, t}, {x + 3.5f, t}, {x + 1.5f, t - 8.5f}});
  s.part(cone, c);
  // These stripe masks are as wide as the picture and are not cut to the cone here.
  s.patch(rect(0, ri(t) - 3, kSize, 1) | rect(0, ri(t) - 6, kSize, 1), rgb("#fff3a0"));
  s.part(circle(x + 1.5f, t - 9.f, 1.6f), rgb("#fff3a0"), false);
}

void beret(Sprite& s, Rgba c) {
  const float x = s.head.cx - 1, t = s.head.top;
  s.part(ellipse(x, t, 7.f, 2.6f), c);
  s.part(rect(ri(x), ri(t) - 4, 1, 2), c, false);
}

void strawHat(Sprite& s, Rgba c) {
  const float x = s.head.cx, t = s.head.top;
  s.part(ellipse(x, t + 0.5f, s.head.halfW + 3.f, 2.f), c);
  // Cutting the crown off from row ri(t) down leaves the front of the brim visible.
  s.part(ellipse(x, t - 1.5f, 5.f, 3.f) - rect(0, ri(t), kSize, kSize), c);
  s.fill(rect(ri(x) - 5, ri(t) - 1, 10, 1), rgb("#e8455a"));
}

void witchHat(Sprite& s, Rgba c) {
  const float x = s.head.cx, t = s.head.top;
  s.part(polygon({{x - 4.5f, t}, {x + 4.5f, t}, {x + 2.f, t - 5.f}, {x + 6.f, t - 7.f}, {x - 0.5f, t - 5.5f}}), c);
  s.fill(rect(ri(x) - 4, ri(t) - 2, 8, 1), rgb("#ffd23f"));
  // The brim comes after the cone so that it hides the flat base.
  s.part(ellipse(x, t + 0.3f, 8.f, 1.5f), c, false);
}

void beanie(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  // The dome is cut off at row ri(top) + 3; with top 6.5, which rounds up to 7, that is row 10.
  // The cuff then covers rows 9 and 10 and hides the cut.
  const Mask dome = ellipse(a.cx, a.top + 4.f, a.halfW - 0.5f, 5.5f) - rect(0, ri(a.top) + 3, kSize, kSize);
  s.part(dome, c);
  s.part(rect(ri(a.cx - a.halfW) + 1, ri(a.top) + 2, ri(2 * a.halfW) - 2, 2), mix(c, kWhite, 0.3f), false);
  s.part(circle(a.cx, a.top - 1.5f, 2.f), kWhite);
}

void crown(Sprite& s, Rgba c) {
  const int x = ri(s.head.cx), t = ri(s.head.top);
  // Points and base share whole-pixel coordinates, so the crown stays symmetric about the line
  // between columns x - 1 and x. The jewels at x - 4 and x + 3 are such a pair.
  const float fx = static_cast<float>(x), ft = static_cast<float>(t);
  const Mask shape = rect(x - 5, t - 3, 10, 3) | polygon({{fx - 5, ft - 2}, {fx - 5, ft - 7}, {fx - 2.5f, ft - 3}}) |
                     polygon({{fx + 5, ft - 2}, {fx + 5, ft - 7}, {fx + 2.5f, ft - 3}}) |
                     polygon({{fx - 2.5f, ft - 2}, {fx, ft - 8}, {fx + 2.5f, ft - 2}});
  s.partInk(shape, c, rgb("#a8641c"));
  s.px(x - 1, t - 2, rgb("#e8455a"));
  s.px(x, t - 2, rgb("#e8455a"));
  s.px(x - 4, t - 2, rgb("#4aa8ff"));
  s.px(x + 3, t - 2, rgb("#4aa8ff"));
  s.px(x - 1, t - 7, kWhite);
}

void tiara(Sprite& s, Rgba c) {
  const int x = ri(s.head.cx), t = ri(s.head.top);
  s.partInk(rect(x - 4, t - 1, 8, 1) | rect(x - 1, t - 3, 2, 2) | rect(x - 3, t - 2, 1, 1) | rect(x + 2, t - 2, 1, 1),
            c, rgb("#8a6a9a"), false);
  s.px(x - 1, t - 3, rgb("#ff6fa8"));
  s.px(x, t - 2, rgb("#ff6fa8"));
}

void halo(Sprite& s, Rgba c) {
  const float x = s.head.cx, y = s.head.top - 3.f;
  const Mask ring = ellipse(x, y, 6.f, 2.f) - ellipse(x, y, 3.8f, 0.9f);
  s.partInk(ring, c, rgb("#e0a21a"), false);
  s.px(ri(x) - 4, ri(y) - 1, kWhite);
}

void scarf(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const int n = ri(a.neck);
  s.part(roundRect(ri(a.cx) - 6, n - 1, 12, 3, 1), c, false);
  s.part(roundRect(ri(a.cx) + 1, n + 1, 3, 5, 1), c);
  s.fill(rect(ri(a.cx) + 1, n + 4, 3, 1), mix(c, kWhite, 0.4f));
}

void glasses(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const float y = a.eyeY + 1.5f;
  // Only the ring between radius 2 and 3 is painted, which leaves the eyes inside visible. An
  // eyeGap of 8 puts the lenses 4 pixels either side of cx; a gap of 0 puts both on the same spot.
  for (float side : {-1.f, 1.f}) {
    const float ex = a.cx + side * a.eyeGap / 2;
    s.fill(circle(ex, y, 3.f) - circle(ex, y, 2.f), c);
  }
  s.fill(rect(ri(a.cx) - 1, ri(y) - 1, 2, 1), c);
}

void flower(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const float x = std::round(a.cx - a.halfW * 0.6f), y = a.top + 1.f;
  s.part(circle(x - 1.5f, y, 1.5f) | circle(x + 1.5f, y, 1.5f) | circle(x, y - 1.5f, 1.5f) | circle(x, y + 1.5f, 1.5f),
         c, false);
  s.fill(rect(ri(x) - 1, ri(y) - 1, 2, 2), rgb("#ffd23f"));
}

void leaf(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const float x = a.cx, t = a.top;
  s.part(polygon({{x - 4.f, t + 0.5f}, {x - 1.f, t - 3.5f}, {x + 3.5f, t - 4.5f}, {x + 2.f, t - 0.5f}}), c);
  // The vein is limited to opaque pixels, so an end that overshoots the leaf leaves no mark on
  // empty background.
  s.fill(stroke(x - 3.f, t, x + 2.5f, t - 3.5f, 0.9f) & s.opaque(), mix(c, kEye, 0.35f));
}

void sprout(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const float x = std::round(a.cx), t = a.top;
  s.part(rect(ri(x) - 1, ri(t) - 3, 1, 3), mix(c, kEye, 0.2f), false);
  s.part(ellipse(x - 3.f, t - 4.f, 2.5f, 1.5f) | ellipse(x + 1.5f, t - 4.5f, 2.5f, 1.5f), c);
}

void headphones(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  // Two nested ellipses make a one-pixel arch, and the last rect removes it from row ri(top) + 4
  // down, so only the part over the head remains.
  const Mask band = ellipse(a.cx, a.top + 5.f, a.halfW + 1.5f, 7.f) - ellipse(a.cx, a.top + 5.f, a.halfW + 0.5f, 6.f) -
                    rect(0, ri(a.top) + 4, kSize, kSize);
  s.part(band, rgb("#4a4a5a"), false);
  const int y = a.eyeY;
  s.part(roundRect(ri(a.cx - a.halfW) - 2, y - 1, 3, 5, 1) | roundRect(ri(a.cx + a.halfW) - 1, y - 1, 3, 5, 1), c);
}

void collarBell(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const int n = ri(a.neck);
  s.patch(rect(ri(a.cx) - 6, n, 12, 1), rgb("#e8455a"));
  s.partInk(circle(a.cx, n + 2.f, 1.7f), c, rgb("#a8641c"));
  s.px(ri(a.cx) - 1, n + 1, kWhite);
}

void heart(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const int x = ri(a.cx + a.halfW) - 1, y = ri(a.top) - 2;
  s.part(bitmap(x, y, {".#.#.", "#####", ".###.", "..#.."}), c, false);
  s.px(x + 1, y + 1, kWhite);
}

void starPin(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const int x = ri(a.cx + a.halfW * 0.5f) - 2, y = ri(a.top) - 1;
  s.partInk(bitmap(x, y, {"..#..", ".###.", "#####", ".###.", ".#.#."}), c, rgb("#a8641c"), false);
}

void santaHat(Sprite& s, Rgba c) {
  const float x = s.head.cx, t = s.head.top;
  s.part(polygon({{x - 6.f, t + 1.f}, {x + 6.f, t + 1.f}, {x + 3.f, t - 5.f}, {x + 8.f, t - 2.f}, {x - 1.f, t - 6.5f}}), c);
  s.part(roundRect(ri(x) - 7, ri(t), 14, 2, 1), kWhite, false);
  s.part(circle(x + 8.f, t - 2.f, 1.7f), kWhite, false);
}

void cap(Sprite& s, Rgba c) {
  const Anchor& a = s.head;
  const Mask dome = ellipse(a.cx, a.top + 3.f, a.halfW - 1.f, 4.5f) - rect(0, ri(a.top) + 3, kSize, kSize);
  // The visor goes first so that the dome overlaps its inner end. It runs from the middle to about
  // 4 pixels past the head's right side.
  s.part(roundRect(ri(a.cx), ri(a.top) + 1, ri(a.halfW) + 4, 2, 1), mix(c, kEye, 0.15f), false);
  s.part(dome, c);
  s.px(ri(a.cx) - 1, ri(a.top) - 1, kWhite);
}

// Draws one accessory; false if the name is unknown. A cape is drawn by the body that wears it.
bool wear(Sprite& s, const std::string& name, const std::optional<Rgba>& colour) {
  // The built-in colour is parsed only when the look gives none.
  auto col = [&](const char* fallback) { return colour ? *colour : rgb(fallback); };
  if (name == "ribbon") ribbon(s, col("#ff5c8a"));
  else if (name == "bowtie") bowTie(s, col("#e8455a"));
  else if (name == "tophat") topHat(s, col("#3a3340"));
  else if (name == "chef") chefHat(s, col("#ffffff"));
  else if (name == "party") partyHat(s, col("#5cc8ff"));
  else if (name == "beret") beret(s, col("#d8404f"));
  else if (name == "straw") strawHat(s, col("#f2d27a"));
  else if (name == "witch") witchHat(s, col("#6b4aa8"));
  else if (name == "beanie") beanie(s, col("#5cb8e8"));
  else if (name == "crown") crown(s, col("#ffcf33"));
  else if (name == "tiara") tiara(s, col("#e8e8f8"));
  else if (name == "halo") halo(s, col("#fff07a"));
  else if (name == "scarf") scarf(s, col("#e8455a"));
  else if (name == "glasses") glasses(s, col("#5a3a2a"));
  else if (name == "flower") flower(s, col("#ff9ec4"));
  else if (name == "leaf") leaf(s, col("#6cc04a"));
  else if (name == "sprout") sprout(s, col("#7ad65a"));
  else if (name == "headphones") headphones(s, col("#ff6f91"));
  else if (name == "bell") collarBell(s, col("#ffcf33"));
  else if (name == "heart") heart(s, col("#ff5c8a"));
  else if (name == "star") starPin(s, col("#ffd23f"));
  else if (name == "santa") santaHat(s, col("#e8455a"));
  else if (name == "cap") cap(s, col("#4a8ae8"));
  else if (name != "cape") return false;
  return true;
}

// Returns the first row that holds a pixel with non-zero alpha, or the height when the canvas is
// empty.
int topRow(const gen::Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y).a) return y;
  return c.height();
}

}  // namespace

// Items go on in list order, so later ones cover earlier ones. A name that wear does not know ends
// the program with status 1.
void Sprite::accessories(const Look& look) {
  for (const auto& [name, colour] : look.accessories) {
    // A hat that would poke out of the picture sits lower on the head instead.
    for (int drop = 0;; ++drop) {
      // Each try starts from a fresh copy, since a rejected drawing cannot be taken off the canvas
      // again. Only the canvas is copied back, so the lowered head.top does not carry over to the
      // next item.
      Sprite trial = *this;
      trial.head.top += static_cast<float>(drop);
      if (!wear(trial, name, colour)) {
        std::fprintf(stderr, "characters: unknown accessory %s\n", name.c_str());
        std::exit(1);
      }
      // Two clear rows at the top end the search, and drop 8 is accepted whatever the result,
      // which bounds the loop to nine tries. The test sees the whole picture, body included. Items
      // placed by neck or eyes alone do not move with head.top.
      if (topRow(trial.canvas) >= 2 || drop == 8) {
        canvas = trial.canvas;
        break;
      }
    }
  }
}

}  // namespace chars
