// The empty machine as the player meets it: the line over the dome that says when capsules come back, the
// slot that answers a tap with a sound and that line's pulse, and the restock window that comes back for
// every empty period, also after a fever filled the machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class EmptyMachineTest : public GameSceneTest {
 protected:
  void SetUp() override {
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    PrefsCodec::SetBool(prefs, "FLAGNOTIFICATION", true);
    PrefsCodec::SetBool(prefs, "NOTIFICATIONPERMISSION", true);
    launch(false);
    until(5);
    ASSERT_EQ(camera().scene, MainCameraScript::CRANE);
  }
  /// The last capsule is gone and its play is over: the wait begins now.
  void emptyMachine() {
    for (GameObject* capsule : scene().findAll("Capsule(Clone)")) scene().destroy(*capsule);
    controller().numOfCapsule = 0;
    controller().capsuleSapwnTime = driver.clock.utc;
  }
  /// Lets the restock window open, and closes it as the player does.
  void closeTheRestockWindow() {
    driver.seconds(1.5f);
    ASSERT_EQ(camera().scene, MainCameraScript::GFWINDOW);
    tapButton("gameFeatCloseButton");
    driver.seconds(0.5f);
    ASSERT_EQ(camera().scene, MainCameraScript::CRANE);
  }
  GameObject* line() { return scene().find("nextCapsuleLabel"); }
  void tapSlot() {
    driver.input.press(stageScreen(kSlot));
    driver.frames(1);
    driver.input.release();
  }
};

TEST_F(EmptyMachineTest, OverTheEmptyDomeALineCountsDownToTheRestock) {
  EXPECT_EQ(line(), nullptr) << "a machine with capsules needs no such line";
  emptyMachine();
  closeTheRestockWindow();
  ASSERT_NE(line(), nullptr) << "closing the window must not leave the machine silent";
  EXPECT_EQ(line()->getComponent<Label>()->text, "つぎの カプセルまで 9:58");
  driver.clock.advance(TimeSpan::seconds(8 * 60));
  driver.frames(1);
  EXPECT_EQ(line()->getComponent<Label>()->text, "つぎの カプセルまで 1:58");

  tapButton("bookButton");
  driver.seconds(1);
  EXPECT_EQ(line(), nullptr) << "only over the machine";
  tapButton("capsuleButton");
  driver.seconds(1);
  ASSERT_NE(line(), nullptr) << "back over the machine: scene " << camera().scene;

  driver.clock.advance(TimeSpan::seconds(2 * 60));
  driver.frames(2);
  EXPECT_EQ(controller().numOfCapsule, controller().NUM_OF_CAPSULE_MAX);
  EXPECT_EQ(line(), nullptr) << "gone with the restock";
}

TEST_F(EmptyMachineTest, ATapOnTheSlotOfTheEmptyMachineAnswersWithASoundAndTheLinePulses) {
  emptyMachine();
  closeTheRestockWindow();
  const std::int32_t coins = controller().numOfCoin;
  const int before = timesPlayed("Sound/noCoin");
  tapSlot();
  EXPECT_EQ(timesPlayed("Sound/noCoin"), before + 1);
  ASSERT_NE(line(), nullptr);
  float swing = 0;
  for (int frame = 0; frame < 15; ++frame) {
    driver.frames(1);
    swing = std::max(swing, std::fabs(line()->transform().localScale.x - 1));
  }
  EXPECT_GT(swing, 0.1f) << "the line pulses";
  driver.seconds(1);
  EXPECT_FLOAT_EQ(line()->transform().localScale.x, 1) << "and settles";
  EXPECT_EQ(controller().numOfCoin, coins) << "no coins taken";
  EXPECT_FALSE(camera().isInPlay);
}

TEST_F(EmptyMachineTest, AfterAFeverFilledTheMachineTheNextEmptyMachineOpensTheRestockWindowAgain) {
  emptyMachine();
  closeTheRestockWindow();
  EXPECT_TRUE(camera().isGFWindowOpend);

  controller().startFeverMode();
  driver.seconds(4);
  EXPECT_EQ(controller().numOfCapsule, controller().NUM_OF_CAPSULE_MAX) << "the fever filled the machine";
  EXPECT_FALSE(camera().isGFWindowOpend) << "a filled machine starts a new empty period";

  emptyMachine();
  driver.seconds(1.5f);
  EXPECT_EQ(camera().scene, MainCameraScript::GFWINDOW) << "the window comes back for this empty period";
}

}  // namespace
}  // namespace gacha::test
