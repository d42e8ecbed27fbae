// The tutorial: a fresh player walked through one whole play and the tray with real touches, each stage
// advanced only by its own action, the hint not shown again after a relaunch, the item's stage held while
// coins are left, one advance for a sweep of coins, and progress saved on every frame while it runs.

#include <gtest/gtest.h>

#include <string>

#include "collection/coin.h"
#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "platform/physics.h"
#include "stage/stage_fixture.h"
#include "stage/tutorial.h"

namespace gacha::test {
namespace {

using Stages = GameControllerScript::TUTORIAL_NAME;

/// The stage fixture with hint templates, touchable capsules and the card's presentation.
class Tutorial : public Stage {
 public:
  GetItem* presentation = nullptr;

  Tutorial() {
    // Slot k holds the template named "hint" plus k + 1, so slot 0 makes hint1 and slot 4 makes
    // hint5. The hint counters below rely on this offset when they search by name.
    for (int k = 0; k < 5; ++k) controller->tutorialTemplate[static_cast<std::size_t>(k)] = {"hint" + std::to_string(k + 1), [](GameObject&) {}};
    // The hit test finds only objects with a collider, so without these circles a tap at the
    // outlet would touch no capsule.
    for (GameObject* c : capsulesArea->children()) c->addComponent<CircleCollider2D>().radius = 0.35f;
    GameObject& item = make("GetItemPresentation");
    presentation = &item.addComponent<GetItem>();
    presentation->gameController = controller;
    presentation->mainCamera = camera;
    camera->itemWindow->addComponent<Button>();
    camera->itemWindow->addComponent<ItemWindowScript>().gameController = controller;
    controller->getItem = &item;
    controller->itemWindow = camera->itemWindow;
  }

  std::int32_t stage() const { return controller->tutorialStage; }
  // Counts the live copies of hint k, numbered from 1. The "(Clone)" suffix is part of the name
  // searched for, so the result can show a duplicate as well as a missing hint.
  int hints(int k) { return static_cast<int>(scene().findAll("hint" + std::to_string(k) + "(Clone)").size()); }
  int allHints() {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += hints(k);
    return n;
  }
  // Holds the touch on the lever for 20 frames, then runs one more frame so that the release is
  // processed before the caller checks anything.
  void turnLever() {
    press(kLever);
    driver.frames(20);
    release();
    driver.frames(1);
  }
  // Taps where a capsule comes to rest. It does not wait for one, so callers first let about 0.6 s
  // pass after a lever turn.
  void tapOutlet() {
    press(GameControllerScript::kOutletPosition);
    driver.frames(1);
    release();
    driver.frames(1);
  }
  GameObject& coin(Vec3 at) {
    GameObject& o = make("Coin(Clone)", at);
    o.addComponent<CircleCollider2D>().radius = 0.3f;
    o.addComponent<Coin>();
    return o;
  }
  // True only while both buttons are disabled; a single enabled button already makes it false.
  bool navigationLocked() const { return !camera->bookButton->isEnabled && !camera->coinButton->isEnabled; }
};

// The setup lives in Tutorial, apart from the gtest base, so that the relaunch test can create two
// independent games in one test body.
class TutorialTest : public ::testing::Test, public Tutorial {};

// The index is the stage and the value is the template slot, with -1 for a stage that shows
// nothing. Stage 4, for example, gives slot 2, which is hint3, the capsule's hint.
TEST(TutorialHints, FiveStagesShowAHintTheOthersWait) {
  const int expected[] = {0, -1, 1, -1, 2, -1, -1, 3, -1, 4, -1, -1, -1};
  for (int s = 0; s <= 12; ++s) EXPECT_EQ(tutorialHintOf(s), expected[s]) << s;
}

TEST_F(TutorialTest, AFreshPlayerIsWalkedThroughOnePlayAndTheTray) {
  toMachine();
  EXPECT_EQ(stage(), Stages::INSERT_COIN_AFTER);
  EXPECT_EQ(hints(1), 1) << "the coin hint from the first frame";
  EXPECT_TRUE(navigationLocked()) << "the first play cannot be left";

  insertCoin();
  EXPECT_EQ(stage(), Stages::ROTATE_LEVER_AFTER) << "the slot moves on, and the lever's hint comes at once";
  EXPECT_EQ(hints(1), 0);
  EXPECT_EQ(hints(2), 1);

  turnLever();
  EXPECT_EQ(stage(), Stages::GET_CAPSULE_AFTER);
  EXPECT_EQ(hints(2), 0);
  EXPECT_EQ(hints(3), 1);
  driver.seconds(0.6f);  // the capsule rolls to the outlet

  tapOutlet();
  EXPECT_EQ(stage(), Stages::ITEM_DISC_SHOWING);
  EXPECT_EQ(allHints(), 0) << "no hint while the item is shown";
  EXPECT_EQ(controller->numOfGetCapsule, 1) << "the tap opened the capsule";
  driver.seconds(2.0f);
  // The steps that follow close this window, so the walk stops here if it never opened.
  ASSERT_TRUE(presentation->isItemWindowOpen());
  driver.seconds(1.0f);
  EXPECT_TRUE(navigationLocked());

  EXPECT_EQ(controller->numOfCoin, 8);
  presentation->itemWindowClose();
  driver.seconds(1);
  EXPECT_EQ(stage(), Stages::ITEM_DISC_SHOWING) << "8 coins left: the next play first";
  EXPECT_EQ(hints(1), 1) << "the slot's hint again, to play on";
  EXPECT_EQ(allHints(), 1);

  // The last coins go into the next plays; the card of the play that leaves one coin moves it on.
  controller->numOfCoin = 1;
  // Opens a card directly instead of playing again. With one coin left no further play can be
  // paid, so closing it must lead to the tray rather than back to the slot.
  presentation->itemWindowOpen(true);
  driver.seconds(1.1f);
  EXPECT_EQ(allHints(), 0) << "no hint over a card";
  presentation->itemWindowClose();
  driver.frames(1);
  EXPECT_EQ(stage(), Stages::CHENGE_SCENE_AFTER);
  EXPECT_EQ(hints(4), 1) << "the tray's hint";
  EXPECT_EQ(hints(1), 0) << "and not the slot's";
  driver.seconds(0.6f);  // the card is down
  EXPECT_FALSE(navigationLocked());

  camera->ScrollToCoinScene();
  driver.frames(1);
  EXPECT_EQ(stage(), Stages::GET_COIN_AFTER);
  EXPECT_EQ(hints(4), 0);
  EXPECT_EQ(hints(5), 1);

  driver.seconds(0.5f);  // the camera is down at the tray
  coin({0, -7.5f});
  coin({0.2f, -7.5f});
  coin({0.4f, -7.5f});
  controller->numOfDropingCoin = 3;
  driver.frames(1);
  // The coins have radius 0.3 and lie 0.2 apart, so this point is inside the first two but not the
  // third, at distance 0.4. Since a frame takes one coin, the finger moves on and gets a frame at
  // each position.
  press({0, -7.5f});
  driver.frames(1);
  moveTo({0.2f, -7.5f});
  driver.frames(1);
  moveTo({0.4f, -7.5f});
  driver.frames(1);
  release();
  driver.frames(1);
  EXPECT_EQ(controller->numOfDropingCoin, 0) << "three coins in one sweep";
  EXPECT_EQ(stage(), Stages::TUTORIAL_FINISHED) << "advanced once";
  EXPECT_EQ(allHints(), 0);
  // A further second shows that the second and third coins left no late advance behind.
  driver.seconds(1);
  EXPECT_EQ(stage(), Stages::TUTORIAL_FINISHED);
  EXPECT_EQ(prefs.getInt("TUTORIALSTAGE"), Stages::TUTORIAL_FINISHED);
}

// Writes the stage by hand to pair real actions with stages that wait for something else. The
// actions still run in playing order, so each is a genuine one.
TEST_F(TutorialTest, EachActionAdvancesOnlyFromTheStageThatWaitsForIt) {
  toMachine();
  controller->tutorialStage = Stages::INSERT_COIN;  // shows its hint on the next frame
  driver.frames(1);
  ASSERT_EQ(stage(), Stages::INSERT_COIN_AFTER);

  // The tray before its stage.
  camera->ScrollToCoinScene();
  driver.frames(1);
  EXPECT_EQ(stage(), Stages::INSERT_COIN_AFTER);
  camera->ScrollToGachaScene();
  // Gives the camera time to return to the machine before the slot and lever are touched.
  driver.seconds(0.5f);

  // The lever at the coin's stage is not its action: the coin is.
  insertCoin();
  ASSERT_EQ(stage(), Stages::ROTATE_LEVER_AFTER);
  // Set only after the coin is in, so the lever turn is a paid one and the stage alone decides
  // that it does not count.
  controller->tutorialStage = Stages::GET_CAPSULE_AFTER;
  turnLever();
  EXPECT_EQ(stage(), Stages::GET_CAPSULE_AFTER) << "a lever turn at the capsule's stage";
  controller->tutorialStage = Stages::INSERT_COIN_AFTER;
  driver.seconds(0.6f);
  tapOutlet();
  EXPECT_EQ(stage(), Stages::INSERT_COIN_AFTER) << "a capsule tap at the coin's stage";
}

TEST_F(TutorialTest, AfterARelaunchAtTheLeverStageNoHintComesAndTheTurnShowsTheNextOne) {
  // Must be written before toMachine(), which starts the game from the saved stage.
  prefs.setInt("TUTORIALSTAGE", Stages::ROTATE_LEVER_AFTER);
  toMachine();
  EXPECT_EQ(stage(), Stages::ROTATE_LEVER_AFTER);
  EXPECT_EQ(allHints(), 0) << "the lever's hint is not shown again";
  insertCoin();
  EXPECT_EQ(stage(), Stages::ROTATE_LEVER_AFTER) << "the coin is not this stage's action";
  turnLever();
  EXPECT_EQ(stage(), Stages::GET_CAPSULE_AFTER);
  EXPECT_EQ(hints(3), 1) << "stage 4 shows the capsule's hint at once";
}

TEST(TutorialRelaunch, AHintShownBeforeARestartIsNotShownAgain) {
  Tutorial first;
  first.toMachine();
  ASSERT_EQ(first.hints(1), 1);
  ASSERT_EQ(first.prefs.getInt("TUTORIALSTAGE"), Stages::INSERT_COIN_AFTER) << "saved with the hint up";

  Tutorial second;
  // Only the saved values pass from one game to the other, as in a real restart. They have to be
  // in place before the second game enters the machine.
  for (const auto& [key, value] : first.prefs.values()) second.prefs.set(key, value);
  second.toMachine();
  EXPECT_EQ(second.stage(), Stages::INSERT_COIN_AFTER);
  EXPECT_EQ(second.allHints(), 0);
  // Skipping the hint does not skip the stage: the coin still advances it, and the lever's hint,
  // not yet shown in the first game, appears.
  second.insertCoin();
  EXPECT_EQ(second.stage(), Stages::ROTATE_LEVER_AFTER);
  EXPECT_EQ(second.hints(2), 1);
}

// Uses the revision number of the preferences to detect writes, since comparing values alone would
// miss a rewrite of the same data.
TEST_F(TutorialTest, ProgressIsSavedOnTheFrameItChangesWhileTheTutorialRunsAndNotAfter) {
  toMachine();
  std::uint64_t before = prefs.revision();
  controller->numOfCoin = 7;
  driver.frames(1);
  EXPECT_EQ(prefs.getInt("NUMOFCOIN"), 7) << "the frame saved";
  EXPECT_GT(prefs.revision(), before);
  before = prefs.revision();
  driver.frames(3);
  EXPECT_EQ(prefs.revision(), before) << "frames that change nothing write nothing";
  controller->isHaveItem.at(3) += 1;
  driver.frames(1);
  EXPECT_GT(prefs.revision(), before) << "a change to the collection is saved";

  controller->tutorialStage = Stages::TUTORIAL_FINISHED;
  driver.frames(1);
  // The baseline is taken after one frame at the finished stage, so a save made on the frame of
  // that change is not mistaken for a later one.
  before = prefs.revision();
  controller->numOfCoin = 5;
  driver.frames(3);
  EXPECT_EQ(prefs.revision(), before);
  // The game now holds 5 coins while the stored value stays at 7, the last one saved during the
  // tutorial.
  EXPECT_EQ(prefs.getInt("NUMOFCOIN"), 7);
}

TEST_F(TutorialTest, WithoutCoinsForAPlayAndNoCardToCloseTheItemStageGivesWayToTheTray) {
  toMachine();
  controller->tutorialStage = Stages::ITEM_DISC_SHOWING;
  // Two coins are the boundary: with 2 the stage holds, and with 1 it may give way once no play is
  // running.
  controller->numOfCoin = 2;
  driver.seconds(1);
  EXPECT_EQ(stage(), Stages::ITEM_DISC_SHOWING) << "a play can still be paid";
  controller->numOfCoin = 1;
  camera->isInPlay = true;
  driver.seconds(1);
  EXPECT_EQ(stage(), Stages::ITEM_DISC_SHOWING) << "a play is still being shown";
  camera->isInPlay = false;
  driver.frames(2);
  EXPECT_EQ(stage(), Stages::CHENGE_SCENE_AFTER);
  EXPECT_EQ(hints(4), 1);
}

TEST_F(TutorialTest, StageUpRemovesTheHintEvenWhenItIsAlreadyGone) {
  toMachine();
  ASSERT_EQ(hints(1), 1);
  // Destroys the hint behind the controller's back; the next frame completes the removal, so the
  // stage-up meets a reference to an object that no longer exists.
  scene().destroy(*controller->tutorialObj);
  driver.frames(1);
  // Called directly with no frame after it, so the stage reads ROTATE_LEVER. Another frame would
  // show the lever's hint and move on to ROTATE_LEVER_AFTER.
  controller->tutorialStageUp();
  EXPECT_EQ(stage(), Stages::ROTATE_LEVER);
  EXPECT_FALSE(controller->tutorialObj);
}

}  // namespace
}  // namespace gacha::test
