/*
 * Turns a test's pointer script into per-frame input and steps a scene and its clock together in
 * fixed frames.
 */
#include "test_driver.h"

#include <cmath>

namespace gacha::test {

// Press and release edges and wheel turns are handed out once, then cleared; held and position
// stay until changed.
InputState ScriptedInput::sample() {
  InputState out = state_;
  out.pointer.pressed = pressPending_;
  out.pointer.released = releasePending_;
  pressPending_ = releasePending_ = false;
  state_.pointer.wheel = 0;
  return out;
}

void ScriptedInput::press(Vec2 screen) {
  state_.pointer.held = true;
  state_.pointer.screenPosition = screen;
  pressPending_ = true;
}

void ScriptedInput::release() {
  state_.pointer.held = false;
  releasePending_ = true;
}

TestDriver::TestDriver(std::uint32_t seed) : random(seed) {
  Platform platform;
  platform.clock = &clock;
  platform.random = &random;
  platform.input = &input;
  scene = std::make_unique<Scene>(platform);
}

TestDriver::~TestDriver() { scene.reset(); }

void TestDriver::begin() {
  if (!scene->begun()) scene->begin();
}

void TestDriver::frames(int n) {
  begin();
  for (int i = 0; i < n; ++i) {
    clock.advance(TimeSpan::seconds(kFrame));
    scene->frame(kFrame);
  }
}

// The 1e-4 absorbs float error that could add a frame: 0.1 s gives 3 frames, 0.11 s gives 4.
void TestDriver::seconds(float s) { frames(static_cast<int>(std::ceil(s / kFrame - 1e-4f))); }

}  // namespace gacha::test
