// After the opening a new player is shown the way to the book: 「ずかんを ひらいてみよう」 over the book
// button once the tutorial is over, whenever the plain machine is in view, gone for good once the book was
// opened. A player who has opened capsules before never sees it.

#include <gtest/gtest.h>

#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class BookPointerTest : public GameSceneTest {
 protected:
  bool pointerShown() { return scene().find("bookPointer(Clone)") != nullptr; }
};

TEST_F(BookPointerTest, ANewPlayerIsPointedToTheBookUntilTheyOpenIt) {
  prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
  launch(false);
  until(4.6);
  EXPECT_FALSE(pointerShown()) << "it comes a little after the opening";
  until(9);
  ASSERT_TRUE(pointerShown());
  EXPECT_EQ(scene().find("bookPointer(Clone)")->getComponentInChildren<Button>(), nullptr) << "it takes no touch";

  tapButton("coinButton");
  EXPECT_FALSE(pointerShown()) << "only over the machine";
  tapButton("capsuleButton");
  driver.seconds(1);
  EXPECT_TRUE(pointerShown()) << "back at the machine";
  tapButton("menuButton");
  EXPECT_FALSE(pointerShown()) << "nothing of the plain view over an open menu";
  tapButton("linkMenuVeil");
  EXPECT_TRUE(pointerShown());

  tapButton("bookButton");
  driver.seconds(1);
  tapButton("capsuleButton");
  driver.seconds(1);
  EXPECT_FALSE(pointerShown()) << "found once, never again";
}

TEST_F(BookPointerTest, NotWhileTheTutorialRuns) {
  prefs.setInt("TUTORIALSTAGE", GameControllerScript::ROTATE_LEVER);
  launch(false);
  until(9);
  EXPECT_FALSE(pointerShown());
  controller().tutorialStage = GameControllerScript::TUTORIAL_FINISHED;
  driver.frames(1);
  EXPECT_TRUE(pointerShown()) << "the tutorial is over";

}

TEST_F(BookPointerTest, APlayerWhoOpenedCapsulesBeforeNeverSeesIt) {
  prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
  prefs.setInt("NUMOFGETCAPSULE", 3);
  launch(false);
  until(12);
  EXPECT_FALSE(pointerShown());
}

}  // namespace
}  // namespace gacha::test
