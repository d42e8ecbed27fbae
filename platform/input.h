#pragma once
// Input as the game sees it: one primary pointer (mouse or first finger) and the device's acceleration.

#include "platform/math.h"

namespace gacha {

struct PointerState {
  bool held = false;      ///< down now
  bool pressed = false;   ///< went down this frame
  bool released = false;  ///< went up this frame
  Vec2 screenPosition;    ///< pixels from the lower-left corner of the window, as the cameras expect
  /// Mouse-wheel notches turned this frame: positive away from the user (towards the top of a page).
  float wheel = 0;
};

struct InputState {
  PointerState pointer;
  /// Device acceleration in g; lying flat face up reads (0, 0, -1). Zero when the device has no sensor.
  Vec3 acceleration{0, 0, -1};
  bool hasAccelerometer = false;
};

/// Where input comes from: the desktop's events, or a script in tests and automation.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Called once at the start of every frame; the result holds for the whole frame.
  virtual InputState sample() = 0;
};

}  // namespace gacha
