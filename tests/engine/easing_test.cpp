// Easing curves against values worked out by hand from Penner's equations (and the spring and punch
// curves), and the pinned ends every tween relies on to land exactly on its target.

#include <gtest/gtest.h>

#include <string>

#include "platform/easing.h"

namespace gacha {
namespace {

// Holds one point of a curve: the ease, the progress put in and the value expected out. The table
// test feeds such points through evaluate() within a small tolerance, and the test after it checks
// the two ends of each curve without any. The last test covers Easing, which wraps either a named
// ease or a function.
struct Known {
  Ease ease;
  float t;
  double expected;
};

TEST(EasingTest, CurvesMatchKnownValues) {
  // Many in-out rows are half the matching in row at twice the progress: InOutQuad at 0.25 is 0.5
  // * 0.5 / 2 = 0.125. Back and elastic do not follow this: half of InElastic's -0.015625 is not
  // the 0.0119694 listed, so they cannot be built by halving.
  const Known table[] = {
      {Ease::Linear, 0.3f, 0.3},
      {Ease::InQuad, 0.5f, 0.25},
      {Ease::OutQuad, 0.5f, 0.75},
      {Ease::InOutQuad, 0.25f, 0.125},
      {Ease::InOutQuad, 0.75f, 0.875},
      {Ease::InCubic, 0.5f, 0.125},
      {Ease::OutCubic, 0.5f, 0.875},
      {Ease::InOutCubic, 0.25f, 0.0625},
      {Ease::InQuart, 0.5f, 0.0625},
      {Ease::OutQuart, 0.5f, 0.9375},
      {Ease::InOutQuart, 0.25f, 0.03125},
      {Ease::InQuint, 0.5f, 0.03125},
      {Ease::OutQuint, 0.5f, 0.96875},
      {Ease::InOutQuint, 0.75f, 0.984375},
      {Ease::InSine, 0.5f, 0.2928932},
      {Ease::OutSine, 0.5f, 0.7071068},
      {Ease::InOutSine, 0.25f, 0.1464466},
      {Ease::InExpo, 0.5f, 0.03125},
      {Ease::OutExpo, 0.5f, 0.96875},
      {Ease::InOutExpo, 0.25f, 0.015625},
      {Ease::InCirc, 0.5f, 0.1339746},
      {Ease::OutCirc, 0.5f, 0.8660254},
      {Ease::InOutCirc, 0.25f, 0.0669873},
      {Ease::InBack, 0.5f, -0.0876975},
      {Ease::OutBack, 0.5f, 1.0876975},
      {Ease::InOutBack, 0.25f, -0.0996818},
      {Ease::InElastic, 0.5f, -0.015625},
      {Ease::OutElastic, 0.5f, 1.015625},
      {Ease::InOutElastic, 0.25f, 0.0119694},
      {Ease::InBounce, 0.5f, 0.234375},
      {Ease::OutBounce, 0.25f, 0.47265625},
      {Ease::OutBounce, 0.5f, 0.765625},
      {Ease::OutBounce, 0.8f, 0.94},
      {Ease::InOutBounce, 0.25f, 0.1171875},
      {Ease::Spring, 0.25f, 0.6633367},
      {Ease::Spring, 0.5f, 1.0510158},
      {Ease::Punch, 0.1f, 0.4330127},
      {Ease::Punch, 0.5f, -0.0270633},
  };
  for (const auto& k : table)
    EXPECT_NEAR(evaluate(k.ease, k.t), k.expected, 2e-6) << easeName(k.ease) << "(" << k.t << ")";
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyOnOne) {
  // Counts through the enum up to Punch, so Punch has to stay the last value; a curve added after
  // it would go unchecked.
  for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) {
    const auto ease = static_cast<Ease>(i);
    const float end = ease == Ease::Punch ? 0.0f : 1.0f;  // a punch settles back where it began
    EXPECT_EQ(evaluate(ease, 0), 0.0f) << easeName(ease);
    EXPECT_EQ(evaluate(ease, 1), end) << easeName(ease);
    EXPECT_EQ(evaluate(ease, 1.5f), end) << easeName(ease) << ": progress past the end is the end";
    EXPECT_EQ(evaluate(ease, -0.5f), 0.0f) << easeName(ease);
  }
}

TEST(EasingTest, CustomCurveIsUsedAndNeverEqualsAnother) {
  const Easing custom = [](float t) { return t * t * t; };
  EXPECT_FLOAT_EQ(custom(0.5f), 0.125f);
  // Without the clamp the cube of 2 would be 8.
  EXPECT_FLOAT_EQ(custom(2.0f), 1.0f) << "progress is clamped before the curve sees it";
  // Two functions cannot be compared, so a custom curve is unequal even to itself.
  EXPECT_FALSE(custom == custom);
  EXPECT_TRUE(Easing(Ease::OutBack) == Easing(Ease::OutBack));
  EXPECT_FALSE(Easing(Ease::OutBack) == Easing(Ease::InBack));
}

}  // namespace
}  // namespace gacha
