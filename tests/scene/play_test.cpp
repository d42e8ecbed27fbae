// The game scene played with the finger: a coin into the slot, the lever turned until the capsule rolls
// to the outlet, the navigation buttons, and a slide over the tray's coins.

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class PlayTest : public GameSceneTest {
 protected:
  /// A later launch of a player past the tutorial, with coins waiting in the tray, up to the machine.
  void toMachine(int trayCoins = 0) {
    prefs.setInt("NUMOFDROPCOIN", trayCoins);
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    launch(false);
    until(4.6);
    ASSERT_EQ(camera().scene, MainCameraScript::CRANE);
  }
  void pressStage(Vec3 world) { driver.input.press(stageScreen(world)); }
};

TEST_F(PlayTest, ACoinInTheSlotAndAFullTurnOfTheLeverRollTheCapsuleToTheOutlet) {
  toMachine();
  const std::int32_t coins = controller().numOfCoin;
  pressStage(kSlot);
  driver.frames(1);
  driver.input.release();
  EXPECT_TRUE(camera().isInPlay);
  EXPECT_EQ(controller().numOfCoin, coins - GameControllerScript::PLAY_COST);
  driver.seconds(0.8f);

  pressStage(kLever);
  driver.frames(1);
  EXPECT_EQ(scene().find("Capsule(ejected)"), nullptr);
  driver.frames(17);
  EXPECT_EQ(scene().find("Capsule(ejected)"), nullptr) << "one step short of the full turn";
  driver.frames(1);
  GameObject* ejected = scene().find("Capsule(ejected)");
  ASSERT_NE(ejected, nullptr) << "a full turn of 18 frames drops a capsule";
  driver.input.release();
  driver.seconds(1.5f);
  const Vec3 at = ejected->transform().position();
  EXPECT_NEAR(at.x, -0.25f, 0.3f);
  EXPECT_NEAR(at.y, -1.6f, 0.3f) << "it lies in the outlet";
  EXPECT_EQ(controller().numOfCapsule, 19);

  // The capsule at the outlet keeps the slot shut.
  pressStage(kSlot);
  driver.frames(1);
  driver.input.release();
  driver.frames(1);
  EXPECT_EQ(controller().numOfCoin, coins - GameControllerScript::PLAY_COST);
}

// Every capsule opened shows the item-get sprite: the first one by the presentation's flag, every later one
// though nothing ever clears that flag.
TEST_F(PlayTest, EveryOpeningBringsTheItemGetSprite) {
  prefs.setInt("NUMOFCOIN", 10);
  toMachine();
  const auto getSpriteShown = [&] { return scene().find("getItemPic") != nullptr; };
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    pressStage(kSlot);
    driver.frames(1);
    driver.input.release();
    driver.seconds(0.8f);
    pressStage(kLever);
    driver.frames(20);
    driver.input.release();
    driver.seconds(1.5f);
    GameObject* ejected = scene().find("Capsule(ejected)");
    ASSERT_NE(ejected, nullptr);
    pressStage(ejected->transform().position());
    driver.frames(1);
    driver.input.release();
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

TEST_F(PlayTest, TheNavigationButtonsMoveBetweenTheMachineTheTrayAndTheBook) {
  toMachine();
  tapButton("coinButton");
  EXPECT_EQ(camera().scene, MainCameraScript::COIN);
  driver.seconds(0.3f);
  EXPECT_FLOAT_EQ(camera().transform().position().y, MainCameraScript::kTrayY);
  tapButton("capsuleButton");
  EXPECT_EQ(camera().scene, MainCameraScript::CRANE);
  tapButton("bookButton");
  EXPECT_EQ(camera().scene, MainCameraScript::COLLECTION);
  driver.seconds(0.3f);
  EXPECT_FLOAT_EQ(scene().find("CollectWindow")->transform().position().x, 0);
  tapButton("capsuleButton");
  EXPECT_EQ(camera().scene, MainCameraScript::CRANE);
}

TEST_F(PlayTest, ASlideOverTheTrayCollectsTheCoinsItPasses) {
  toMachine(10);
  tapButton("coinButton");
  driver.seconds(2.0f);  // the coins have settled on the tray's floor
  const std::int32_t purse = controller().numOfCoin;
  ASSERT_EQ(static_cast<int>(scene().findAll("Coin(Clone)").size()), 10);

  // Back and forth along the floor and a little above it, never lifting the finger.
  pressStage({-2.1f, -7.95f});
  driver.frames(1);
  for (float y : {-7.95f, -7.5f, -7.05f}) {
    for (int i = 0; i <= 40; ++i) {
      driver.input.moveTo(stageScreen({-2.1f + 4.2f * static_cast<float>(i) / 40, y}));
      driver.frames(1);
    }
  }
  driver.input.release();
  driver.frames(1);
  const int left = static_cast<int>(scene().findAll("Coin(Clone)").size());
  EXPECT_LT(left, 10) << "the slide picked coins up";
  EXPECT_EQ(controller().numOfDropingCoin, left);
  EXPECT_EQ(controller().numOfCoin, purse + (10 - left)) << "each coin worth one";
  EXPECT_EQ(static_cast<int>(haptics.played.size()), 10 - left) << "a light tap for each coin";
}

}  // namespace
}  // namespace gacha::test
