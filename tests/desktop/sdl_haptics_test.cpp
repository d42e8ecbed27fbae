// Desktop vibration: how a request maps onto a controller's two motors, and a machine without one.

#include <gtest/gtest.h>

#include "desktop/sdl_haptics.h"

namespace gacha::desktop {
namespace {

TEST(SdlHaptics, RequestsMapOntoTheTwoMotorsScaledByTheLevel) {
  struct Case {
    float amplitude, frequency, seconds, level;
    Uint16 low, high;
    Uint32 ms;
  };
  const Case cases[] = {
      {0.8f, 0.0f, 0.1f, 1.0f, 52428, 0, 100},     // the capsule's pop: all on the heavy motor
      {0.2f, 0.1f, 0.02f, 0.2f, 2359, 262, 20},    // a lever click at the game's output level
      {2.0f, 1.5f, 0.03f, 1.0f, 0, 65535, 30},     // out-of-range requests are clamped
      {0.5f, 0.5f, -1.0f, 1.0f, 16384, 16384, 0},  // a negative duration is nothing
  };
  for (const Case& c : cases) {
    const auto r = SdlHaptics::rumbleFor(c.amplitude, c.frequency, c.seconds, c.level);
    EXPECT_EQ(r.low, c.low) << c.amplitude << " " << c.frequency;
    EXPECT_EQ(r.high, c.high) << c.amplitude << " " << c.frequency;
    EXPECT_EQ(r.ms, c.ms);
  }
}

TEST(SdlHaptics, WithoutAControllerTheDeviceReportsNoHapticsAndIgnoresCalls) {
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  SdlHaptics haptics;
  if (haptics.isSupported()) GTEST_SKIP() << "a controller with rumble is attached";
  EXPECT_FALSE(haptics.meetsAdvancedRequirements());
  haptics.playPreset(HapticPreset::HeavyImpact);
  haptics.playConstant(1, 1, 1);
  haptics.setOutputLevel(3);
  EXPECT_FLOAT_EQ(haptics.outputLevel(), 1.0f);
}

}  // namespace
}  // namespace gacha::desktop
