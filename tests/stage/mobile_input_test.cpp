// Tilt and vibration: gravity from the device's reading in the screen plane, and the one setting that
// switches tilt and haptics together.

#include <gtest/gtest.h>

#include "core/prefs_codec.h"
#include "platform/physics.h"
#include "stage/mobile_input.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

// A table checks the pure function MobileInput::gravityFor, and the fixture below it then runs the
// component inside a stage. There, each frame carries the device's reading into both physics
// worlds, while a click on the button flips the controller's setting, the haptics, the button
// picture, the help label and the saved value together.
TEST(MobileInputGravity, DirectionOfTheReadingAtFullStrength) {
  struct Case {
    const char* what;
    bool on;
    Vec3 reading;
    Vec2 gravity;
  };
  // Only x and y count, scaled to full strength: (0.3, -0.4) has length 0.5, so it becomes (0.6,
  // -0.8) times 9.8. A length near zero gives no gravity instead of a division by almost nothing.
  const Case cases[] = {
      {"setting off: straight down whatever the device does", false, {0.7f, 0.7f, -0.1f}, {0, -9.8f}},
      {"upright", true, {0, -1, 0}, {0, -9.8f}},
      {"flat on a table: no gravity at all", true, {0, 0, -1}, {0, 0}},
      {"upside down: capsules fall to the top", true, {0, 1, 0}, {0, 9.8f}},
      {"half a g sideways counts as much as one", true, {0.3f, -0.4f, -0.9f}, {0.6f * 9.8f, -0.8f * 9.8f}},
      {"below the noise floor", true, {0.000001f, 0.000001f, -1}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 g = MobileInput::gravityFor(c.on, c.reading);
    EXPECT_NEAR(g.x, c.gravity.x, 1e-4f) << c.what;
    EXPECT_NEAR(g.y, c.gravity.y, 1e-4f) << c.what;
  }
}

class MobileInputTest : public StageTest {
 protected:
  MobileInputTest() {
    GameObject& holder = make("MobileInput");
    input = &holder.addComponent<MobileInput>();
    input->gameController = &controller->gameObject();
    controller->mobileInput = &holder;
    GameObject& g = make("GButton");
    g.layer = kLayerUi;
    picture = &g.addComponent<Picture>();
    gButton = &g.addComponent<Button>();
    // The click reaches the component by method name, so renaming switchG has to be matched here.
    gButton->onClick.push_back({input, "switchG"});
    input->GButton = gButton;
    GameObject& l = make("GHelpLabel");
    l.layer = kLayerUi;
    label = &l.addComponent<Label>();
    // Starts switched off, so a visible label later proves that the press turned it on.
    l.setActive(false);
    input->HelpLabel = label;
  }
  MobileInput* input = nullptr;
  Picture* picture = nullptr;
  Button* gButton = nullptr;
  Label* label = nullptr;
};

TEST_F(MobileInputTest, BothWorldsFollowTheReadingFromTheFirstFrame) {
  driver.input.state().acceleration = {-1, 0, 0};
  driver.frames(1);
  EXPECT_EQ(scene().system<Physics2D>().gravity, (Vec2{-9.8f, 0}));
  EXPECT_EQ(scene().system<Physics>().gravity, (Vec3{-9.8f, 0, 0}));
  // The reading stays sideways; only the setting changes, and the next frame already pulls
  // straight down.
  controller->isGEnable = false;
  driver.frames(1);
  EXPECT_EQ(scene().system<Physics2D>().gravity, (Vec2{0, -9.8f}));
}

TEST_F(MobileInputTest, TheButtonSwitchesTiltAndVibrationTogetherShowsTheStateAndSaves) {
  driver.frames(1);
  ASSERT_TRUE(controller->isGEnable);
  EXPECT_EQ(picture->sprite, "UI/btn_g") << "the saved setting was applied at creation";
  gButton->click();
  EXPECT_FALSE(controller->isGEnable);
  EXPECT_FALSE(haptics.on);
  EXPECT_EQ(picture->sprite, "UI/btn_g2");
  EXPECT_EQ(label->text, "\u3000傾きセンサー・振動【オフ】\n\n\n\n\n\n\n");
  EXPECT_TRUE(label->gameObject().activeSelf());
  // The fallback is the opposite of the expected value, here and after the second click, so a
  // missing entry fails the check.
  EXPECT_FALSE(PrefsCodec::GetBool(prefs, "FLAGGENABLE", true)) << "saved at once";
  EXPECT_FALSE(gButton->isEnabled);

  // The checks fall at 0.55 s, 3.4 s and 3.55 s after the press, the last two on either side of
  // the 3.5 s at which the button returns.
  driver.seconds(0.55f);
  EXPECT_FLOAT_EQ(label->color.a, 1);
  driver.seconds(2.85f);
  EXPECT_FALSE(gButton->isEnabled) << "no second press while the label shows";
  EXPECT_LT(label->color.a, 1) << "fading out from 3 s";
  driver.seconds(0.15f);
  EXPECT_TRUE(gButton->isEnabled) << "back once the label has faded, 3.5 s after the press";
  EXPECT_FALSE(label->gameObject().activeSelf());

  gButton->click();
  EXPECT_TRUE(controller->isGEnable);
  EXPECT_TRUE(haptics.on);
  EXPECT_EQ(label->text, "\u3000傾きセンサー・振動【オン】\n\n\n\n\n\n\n");
  EXPECT_TRUE(PrefsCodec::GetBool(prefs, "FLAGGENABLE", false));
}

TEST_F(MobileInputTest, TurningTheSettingOnLeavesUnsupportedHapticsOff) {
  driver.frames(1);
  // Switched off first, so that enableG makes a real change and haptics.on starts out false.
  input->disenableG();
  haptics.supported = false;
  input->enableG();
  EXPECT_TRUE(controller->isGEnable);
  EXPECT_FALSE(haptics.on);
}

}  // namespace
}  // namespace gacha::test
