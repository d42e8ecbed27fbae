#pragma once
// The drawing kit of the character generator: 32 × 32 art-pixel masks, outlined and shaded parts, faces,
// accessories. Every character is built from these, so they share one look: a soft dark outline per part,
// a cool shadow on the lower right, a highlight on the upper left.

#include <bitset>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/canvas.h"

namespace chars {

using gen::Rgba;

/// Art pixels per side of a character; the saved picture is enlarged 4 times.
constexpr int kSize = 32;

Rgba mix(Rgba a, Rgba b, float t);
Rgba rgb(const char* hexText);

/// One bit per art pixel. Shapes take pixel-centre coordinates: a pixel (x, y) is inside a shape when
/// (x + 0.5, y + 0.5) is. The picture's mirror line is x = 16.
class Mask {
 public:
  Mask() = default;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < kSize && y < kSize && bits_[idx(x, y)]; }
  void set(int x, int y, bool v = true) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) bits_[idx(x, y)] = v;
  }
  bool empty() const { return bits_.none(); }
  int count() const { return static_cast<int>(bits_.count()); }

  Mask operator|(const Mask& o) const { return Mask(bits_ | o.bits_); }
  Mask operator&(const Mask& o) const { return Mask(bits_ & o.bits_); }
  Mask operator-(const Mask& o) const { return Mask(bits_ & ~o.bits_); }
  Mask& operator|=(const Mask& o) { bits_ |= o.bits_; return *this; }

  Mask shifted(int dx, int dy) const;
  /// Reflected about the picture's centre line, so `m | m.mirrored()` makes a symmetric pair.
  Mask mirrored() const;
  Mask withMirror() const { return *this | mirrored(); }
  /// Grown by `r` pixels: r = 1 adds the four neighbours, larger r a round brush.
  Mask grown(int r = 1) const;
  /// The pixels just outside the mask (its four-neighbour outline).
  Mask ring() const { return grown(1) - *this; }
  /// Pixels with a free neighbour below or to the right: where the shadow falls.
  Mask lowerRightEdge() const;

 private:
  explicit Mask(std::bitset<kSize * kSize> b) : bits_(b) {}
  static std::size_t idx(int x, int y) { return static_cast<std::size_t>(y * kSize + x); }
  std::bitset<kSize * kSize> bits_;
};

Mask ellipse(float cx, float cy, float rx, float ry);
Mask circle(float cx, float cy, float r);
Mask rect(int x, int y, int w, int h);
Mask roundRect(int x, int y, int w, int h, float radius);
Mask polygon(std::initializer_list<std::pair<float, float>> points);
Mask polygon(const std::vector<std::pair<float, float>>& points);
/// A star or burst: `n` points alternating between radius `outer` and `inner`, starting at angle `a0`
/// (radians, 0 = right, clockwise on screen).
Mask burst(float cx, float cy, int n, float outer, float inner, float a0 = -1.5708f);
/// A stroke of width `w` from (x0, y0) to (x1, y1) with round ends.
Mask stroke(float x0, float y0, float x1, float y1, float w);
/// A stroke through several points.
Mask path(std::initializer_list<std::pair<float, float>> points, float w);
/// Parses rows of '#' (set) and other characters (clear), top-left at (x, y).
Mask bitmap(int x, int y, std::initializer_list<const char*> rows);

enum class Eyes { Shiny, Dot, Big, Happy, Content, Sleepy, Wink, Line, Bean, Cross, Heart, Star, Goggle, Sparkle };
enum class Mouth { None, Cat, Smile, Wide, Open, Tongue, Small, O, Fang, Flat, Wavy };

/// What the characters file says about one character beyond its kind.
struct Look {
  std::optional<Rgba> c1, c2, c3;          // kind-specific main, second and accent colours
  std::optional<Eyes> eyes;
  std::optional<Mouth> mouth;
  std::optional<bool> cheeks;
  std::string variant;                      // kind-specific shape or pattern choice
  std::vector<std::pair<std::string, std::optional<Rgba>>> accessories;

  Rgba col1(const char* fallback) const { return c1 ? *c1 : rgb(fallback); }
  Rgba col2(const char* fallback) const { return c2 ? *c2 : rgb(fallback); }
  Rgba col3(const char* fallback) const { return c3 ? *c3 : rgb(fallback); }
  bool is(const char* v) const { return variant == v; }
};

/// Where hats, bows and glasses go, set by each kind.
struct Anchor {
  float cx = 16;      // centre line of the head
  float top = 5;      // top edge of the head (a hat's brim rests here)
  float halfW = 8;    // half the head's width
  float neck = 19;    // where a scarf or bow tie sits
  int eyeY = 12;      // top row of the eyes
  float eyeGap = 8;   // distance between the eye centres
};

/// A character being drawn: its 32 × 32 canvas, and where its head is for the face and what it wears.
class Sprite {
 public:
  Sprite() : canvas(kSize, kSize) {}

  gen::Canvas canvas;
  Anchor head;

  /// An outlined part: its outline ring in a dark tint of `fill`, then the fill with shadow and highlight.
  void part(const Mask& m, Rgba fill, bool shaded = true);
  /// An outlined part with an explicit outline colour.
  void partInk(const Mask& m, Rgba fill, Rgba ink, bool shaded = true);
  /// Fill without outline or shading.
  void fill(const Mask& m, Rgba c);
  /// Fill only where something is drawn already (markings, bellies, patterns).
  void patch(const Mask& m, Rgba c, bool shaded = false);
  void px(int x, int y, Rgba c) { canvas.set(x, y, c); }
  /// Tints already drawn pixels towards `c` by `t`.
  void tint(int x, int y, Rgba c, float t);
  Mask opaque() const;

  /// Draws eyes, mouth and cheeks. Defaults are the kind's; the look may override them.
  void face(const Look& look, Eyes eyes, Mouth mouth, bool cheeks = true, int mouthDy = 3);
  /// Draws the accessories named in the look, in order.
  void accessories(const Look& look);
};

Rgba inkOf(Rgba fill);
Rgba shadowOf(Rgba fill);
Rgba lightOf(Rgba fill);

// Shared colours.
inline const Rgba kEye = {43, 29, 46, 255};
inline const Rgba kWhite = {255, 255, 255, 255};
inline const Rgba kBlush = {255, 128, 150, 255};

}  // namespace chars
