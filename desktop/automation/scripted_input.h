#pragma once
// The input of automation: whatever the runner sets for the next frame. The runner turns world points
// into screen pixels itself, through the camera that shows them, so the game's own hit tests do the rest.

#include "platform/input.h"

namespace gacha::desktop::automation {

class ScriptedInputSource final : public InputSource {
 public:
  ScriptedInputSource();

  /// The pointer of the next frame. Its press and release edges last that one frame.
  void setPointer(const PointerState& pointer) { state_.pointer = pointer; }
  /// The device's acceleration from now on, in g.
  void setAcceleration(Vec3 acceleration) { state_.acceleration = acceleration; }
  const InputState& state() const { return state_; }

  InputState sample() override;

 private:
  InputState state_;
};

/// A desktop without a sensor or arrow keys pressed: the phone stands upright.
inline constexpr Vec3 kUprightAcceleration{0, -1, 0};

}  // namespace gacha::desktop::automation
