#pragma once
// The headless test driver: a scene on a manual clock and a seeded random generator, stepped in frames of
// exactly 1/30 s. Tests build their objects on `scene`, call `begin()`, then step.

#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/system.h"

namespace gacha::test {

/// A wall clock that only moves when told. Local time is UTC shifted by `localOffset` (Japan by default).
class ManualClock final : public Clock {
 public:
  DateTime utc = DateTime::fromParts(2024, 1, 1, 9, 0, 0, DateTimeKind::Utc);
  TimeSpan localOffset = TimeSpan::hours(9);

  DateTime utcNow() const override { return utc; }
  DateTime now() const override { return {utc.ticks + localOffset.ticks, DateTimeKind::Local}; }
  void advance(TimeSpan span) { utc = utc + span; }
};

/// Pointer and acceleration set by the test; pressed/released last one frame.
class ScriptedInput final : public InputSource {
 public:
  InputState sample() override;
  /// The pointer goes down at a screen position (pixels from the lower-left corner).
  void press(Vec2 screen);
  void moveTo(Vec2 screen) { state_.pointer.screenPosition = screen; }
  void release();
  /// The mouse wheel turns by that many notches (positive away from the user) in the next frame.
  void wheel(float notches) { state_.pointer.wheel += notches; }
  InputState& state() { return state_; }

 private:
  InputState state_;
  bool pressPending_ = false, releasePending_ = false;
};

class TestDriver {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;

  explicit TestDriver(std::uint32_t seed = 1);
  ~TestDriver();

  ManualClock clock;
  SeededRandom random;
  ScriptedInput input;
  /// Its platform (`scene->platform()`) holds the clock, random and input above; tests add their fakes there.
  /// Fakes must outlive the scene: declare them before the driver.
  std::unique_ptr<Scene> scene;

  /// Awakens the built scene (once).
  void begin();
  /// Runs n frames of 1/30 s, the wall clock moving with them.
  void frames(int n = 1);
  /// Runs frames until at least `seconds` of real time have passed.
  void seconds(float seconds);
};

}  // namespace gacha::test
