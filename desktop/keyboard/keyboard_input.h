#pragma once
// The desktop's input with the keyboard's finger on top: while a key's touch is under way its pointer is
// the one the game sees, in place of the mouse's; otherwise the desktop's own input passes through. The
// recorder wraps this, so it writes a key as the touch it caused.

#include "desktop/keyboard/keyboard_finger.h"
#include "platform/input.h"

namespace gacha::desktop {

class KeyboardInput final : public InputSource {
 public:
  explicit KeyboardInput(InputSource& inner) : inner_(inner) {}

  /// The scene the keys aim at, once it is built.
  void attach(const Scene& scene) {
    scene_ = &scene;
    finger_ = {};  // a touch under way belonged to the scene before
  }
  /// A key went down: true when the game's screen takes it (the driver then leaves it alone).
  bool press(Key key) { return scene_ && finger_.press(*scene_, key); }
  void release(Key key) { finger_.release(key); }

  InputState sample() override {
    InputState state = inner_.sample();
    if (scene_)
      if (const auto pointer = finger_.frame(*scene_)) state.pointer = *pointer;
    return state;
  }

 private:
  InputSource& inner_;
  const Scene* scene_ = nullptr;
  KeyboardFinger finger_;
};

}  // namespace gacha::desktop
