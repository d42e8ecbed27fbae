// The screen around a won item: what takes no touch while the reveal's backdrop is up (the counters, the
// top row, the icon ads) darkens with the stage; the card does not, and all comes back once it closes.

#include <gtest/gtest.h>

#include <vector>

#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class RevealTest : public GameSceneTest {
 protected:
  void SetUp() override { prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED); }
  /// The first capsule of such a game is item 6; `owned` makes it a duplicate.
  void start(bool owned = false) {
    if (owned) {
      std::vector<std::int32_t> items(256, 0);
      items[6] = 1;
      PrefsCodec::SetIntArray(prefs, "HAVEITEM", items);
    }
    launch(false);
    until(5);
  }
  void touch(Vec3 world, int heldFrames = 1) {
    driver.input.press(stageScreen(world));
    driver.frames(heldFrames);
    driver.input.release();
    driver.frames(1);
  }
  /// A coin, a full turn of the lever, and the capsule at the outlet tapped open.
  void playOneCapsule() {
    touch(kSlot);
    driver.seconds(0.8f);
    touch(kLever, 20);
    driver.seconds(1.5f);
    GameObject* ejected = scene().find("Capsule(ejected)");
    ASSERT_NE(ejected, nullptr);
    touch(ejected->transform().position());
  }
  float brightness(const char* name) {
    const Widget* w = scene().find(name)->getComponent<Widget>();
    return w->effectiveColor().r;
  }
};

TEST_F(RevealTest, WhatTakesNoTouchDimsWithTheBackdropAndTheCardStaysBright) {
  start();
  const float coins = brightness("coinLabel"), odds = brightness("oddsButton"), icon = brightness("iconAD");
  const float card = brightness("Itemwindow");
  playOneCapsule();
  driver.seconds(4);
  ASSERT_TRUE(camera().isItemWindowOpen());
  EXPECT_NEAR(brightness("coinLabel"), coins * 0.45f, 0.01f);
  EXPECT_NEAR(brightness("oddsButton"), odds * 0.45f, 0.01f);
  EXPECT_NEAR(brightness("iconAD"), icon * 0.45f, 0.01f);
  EXPECT_FLOAT_EQ(brightness("Itemwindow"), card) << "the card is what the player looks at";
  for (const char* beside : {"WindowsCentre/feverButton", "Centre/presentHolder"}) {
    const GameObject* group = scene().find("UI Root")->find(beside);
    ASSERT_NE(group, nullptr) << beside;
    ASSERT_NE(group->getComponent<GroupShade>(), nullptr) << beside;
    EXPECT_NEAR(group->getComponent<GroupShade>()->shade, 0.45f, 0.01f) << beside << " darkens too when it is up";
  }

  tapButton("Itemwindow");
  driver.seconds(1);
  EXPECT_FLOAT_EQ(brightness("coinLabel"), coins);
  EXPECT_FLOAT_EQ(brightness("oddsButton"), odds);
  EXPECT_FLOAT_EQ(brightness("iconAD"), icon);
}

// A duplicate's card closes only on 「つぎへ ▶」: it must be seen at once and be easy to hit.
TEST_F(RevealTest, ADuplicatesWayOnIsALargeButtonRightUnderItsName) {
  start(true);
  playOneCapsule();
  driver.seconds(4);
  GameObject* next = scene().find("hazureButton");
  ASSERT_NE(next, nullptr) << "a duplicate brings up its way on";
  const Widget& area = *next->getComponent<Widget>();
  // 44 points of a 390-point-wide phone, on the 640-pixel-wide design screen.
  constexpr float kMinTouch = 44.0f * 640 / 390;
  EXPECT_GE(area.height, kMinTouch);
  EXPECT_GE(area.width, 2 * kMinTouch);
  const float nameBottom = scene().find("itemNameLabel2")->transform().position().y -
                           scene().find("itemNameLabel2")->getComponent<Widget>()->height / 2 * 0.01f;
  const float buttonTop = next->transform().position().y + area.height / 2 * 0.01f;
  EXPECT_LT(buttonTop, nameBottom + 0.01f) << "below the name, not over it";
  EXPECT_GT(buttonTop, nameBottom - 0.2f) << "and close under it, where the eye is";
  EXPECT_EQ(controller().numOfGetSame, 1);
  tapButton("hazureButton");
  driver.seconds(1);
  EXPECT_EQ(scene().find("hazureButton"), nullptr) << "the press goes on";
}

}  // namespace
}  // namespace gacha::test
