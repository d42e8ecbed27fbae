// A message window is modal: while 「コンプおめでとう!」 (or any message) is up, the book under it and the
// stage take no touch, and a tap anywhere folds the message away early; then the book answers again.

#include <gtest/gtest.h>

#include <vector>

#include "collection/mes_window.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class MessageWindowTest : public GameSceneTest {
 protected:
  void SetUp() override {
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    std::vector<std::int32_t> owned(256, 0);
    owned[1] = 1;  // the first key holder of the book is in colour
    PrefsCodec::SetIntArray(prefs, "HAVEITEM", owned);
    launch(false);
    until(5);
  }
  MesWindow& window() { return *scene().find("MesWindow")->getComponent<MesWindow>(); }
  bool cardOpen() { return camera().isItemWindowOpen(); }
  void tapFirstHolder() {
    GameObject* plate = scene().findAll("KeyHolderBack").front();
    driver.input.press(stageScreen(plate->transform().position()));
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }
};

TEST_F(MessageWindowTest, TheCompletionMessageKeepsTheBookUnderItFromTakingTouches) {
  // The completion panel's end: the book comes up under the congratulations.
  camera().closeCompMess();
  driver.seconds(1.5f);
  ASSERT_EQ(camera().scene, MainCameraScript::COLLECTION);
  ASSERT_TRUE(window().isWindowShowing);
  tapFirstHolder();
  driver.seconds(0.2f);
  EXPECT_FALSE(cardOpen()) << "no card opens under the message";
  EXPECT_TRUE(window().isWindowShowing) << "that tap folds the message away instead";

  // The tap went to the message: it folds away, and half a second later the book is the player's.
  driver.seconds(0.6f);
  EXPECT_FALSE(window().isWindowShowing) << "30 s are not waited for once the player taps";
  tapFirstHolder();
  driver.seconds(1);
  EXPECT_TRUE(cardOpen()) << "the book answers again";
}

TEST_F(MessageWindowTest, AnyMessageHoldsTheStageBackUntilItCloses) {
  const std::int32_t coins = controller().numOfCoin;
  window().showBonusCapsuleMessage();
  driver.seconds(0.5f);
  driver.input.press(stageScreen({1.28f, -0.52f, 0}));  // the coin slot, under the message's touch catcher
  driver.frames(1);
  driver.input.release();
  driver.frames(1);
  EXPECT_EQ(controller().numOfCoin, coins) << "the slot took no coins";
  EXPECT_FALSE(camera().isInPlay);
  driver.seconds(7);
  EXPECT_FALSE(window().isWindowShowing) << "left alone, it closes at its time";
  EXPECT_EQ(scene().find("mesWindowBlocker"), nullptr);
}

}  // namespace
}  // namespace gacha::test
