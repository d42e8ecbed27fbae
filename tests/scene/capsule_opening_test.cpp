// Every capsule opened shows the item-get sprite: the first one by the presentation's flag, every later one
// though nothing ever clears that flag.

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

constexpr Vec3 kSlot{1.28f, -0.52f, 0};
constexpr Vec3 kLever{1.28f, -1.56f, 0};

class CapsuleOpeningTest : public GameSceneTest {
 protected:
  void tapStage(Vec3 world) {
    driver.input.press(stageScreen(world));
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }
  /// Coin, lever and the capsule at the outlet: the moment it is touched.
  void openOne() {
    tapStage(kSlot);
    driver.seconds(0.8f);
    driver.input.press(stageScreen(kLever));
    driver.frames(20);
    driver.input.release();
    driver.seconds(1.5f);
    GameObject* ejected = scene().find("Capsule(ejected)");
    ASSERT_NE(ejected, nullptr);
    tapStage(ejected->transform().position());
  }
  bool getSpriteShown() { return scene().find("getItemPic") != nullptr; }
};

TEST_F(CapsuleOpeningTest, EveryOpeningBringsTheItemGetSprite) {
  prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
  prefs.setInt("NUMOFCOIN", 10);
  launch(false);
  until(4.6);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    openOne();
    EXPECT_FALSE(getSpriteShown());
    driver.seconds(1.9f);
    EXPECT_TRUE(getSpriteShown()) << "as the item grows out of the capsule";
    driver.seconds(2.0f);
    EXPECT_FALSE(getSpriteShown());
    tapButton("Itemwindow");
    driver.seconds(1.5f);
    ASSERT_EQ(scene().find("Capsule(ejected)"), nullptr);
  }
}

}  // namespace
}  // namespace gacha::test
