#include "desktop/automation/scripted_input.h"

namespace gacha::desktop::automation {

ScriptedInputSource::ScriptedInputSource() { state_.acceleration = kUprightAcceleration; }

InputState ScriptedInputSource::sample() {
  InputState out = state_;
  // An edge is seen by one frame only, even if the game were to sample twice.
  state_.pointer.pressed = state_.pointer.released = false;
  return out;
}

}  // namespace gacha::desktop::automation
