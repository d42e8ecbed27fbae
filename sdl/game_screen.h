#pragma once
// Where the game sits in the window. The game always sees a screen 640 pixels wide (its design width)
// whose height follows the window; the window's pixels are fitted to it, with black bars when the window
// is wider than the design screen or taller than the tallest phone.

#include "platform/math.h"
#include "platform/render.h"

namespace gacha::sdl {

inline constexpr int kDesignWidth = 640;
inline constexpr int kDesignHeight = 1136;
/// Width over height: no wider than the design screen, no taller than a 9:21 phone.
inline constexpr float kWidestAspect = static_cast<float>(kDesignWidth) / kDesignHeight;
inline constexpr float kTallestAspect = 9.0f / 21.0f;

/// A rectangle of output pixels, top-left origin.
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Viewport&) const = default;
};

/// The largest rectangle centred in `outputW` x `outputH` whose aspect is within the game's range.
Viewport fitViewport(int outputW, int outputH);

/// The screen the game sees, fitted to an output.
class GameScreen final : public Screen {
 public:
  GameScreen() { fit(kDesignWidth, kDesignHeight); }

  int width() const override { return kDesignWidth; }
  int height() const override { return height_; }

  /// Refits to an output of that many pixels (the window's drawable size, or the offscreen target).
  void fit(int outputW, int outputH);
  const Viewport& viewport() const { return viewport_; }
  /// The whole output fitted last, bars included.
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  /// Output pixels per screen pixel: the factor text is rendered at to stay crisp.
  float outputScale() const { return static_cast<float>(viewport_.w) / kDesignWidth; }
  /// A point in output pixels (top-left origin) as the game's screen position (lower-left origin).
  Vec2 fromOutput(float outputX, float outputY) const;

 private:
  Viewport viewport_;
  int outputW_ = kDesignWidth, outputH_ = kDesignHeight;
  int height_ = kDesignHeight;
};

}  // namespace gacha::sdl
