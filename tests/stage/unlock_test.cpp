// The unlock sequence: when a waiting unlock starts, what the book and the message window are told and
// when, and the machine coming back one lock level higher.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/collect_window.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

using Camera_ = MainCameraScript;

constexpr Color kCounterNormal{0.5f, 0.6f, 1, 1};
constexpr Color kCounterGoal{0, 0, 1, 1};

class UnlockTest : public StageTest {
 protected:
  Recorder* bookOps = nullptr;
  Recorder* message = nullptr;
  Label* counter = nullptr;

  void SetUp() override {
    controller->tutorialStage = GameControllerScript::TUTORIAL_FINISHED;
    controller->numOfUnlockExp = {0, 30, 80, 130};
    bookOps = &camera->collectWindow->addComponent<Recorder>(std::vector<std::string>{"hideButtons", "unlockDemo", "setPage"});
    GameObject& mes = make("MesWindow");
    message = &mes.addComponent<Recorder>(std::vector<std::string>{"showUnlockMessage"});
    controller->mesWindow = &mes;
    GameObject& label = make("CounterLabel");
    label.layer = kLayerUi;
    counter = &label.addComponent<Label>();
    counter->color = kCounterNormal;
    controller->CounterLabel = counter;
    toMachine();
  }

  /// The 30th capsule: the first level's goal.
  void reachGoalByCapsules() {
    controller->numOfGetCapsule = 29;
    controller->addGetCapsule(1);
  }
  void ownEveryItem() {
    for (auto& n : controller->isHaveItem) n = 1;
  }
  bool started() const { return camera->isInterstitialADShowing; }
};

TEST_F(UnlockTest, TheCapsuleGoalPlaysTheWholeSequenceAndEndsOneLevelHigher) {
  reachGoalByCapsules();
  ASSERT_EQ(camera->eventName, Camera_::UNLOCK);
  ASSERT_EQ(counter->color, kCounterGoal);

  driver.frames(1);
  ASSERT_TRUE(started());
  EXPECT_EQ(camera->lockLevelForEvent, 1);
  EXPECT_EQ(camera->scene, Camera_::COLLECTION);
  EXPECT_EQ(bookOps->last("setPage"), 1.0f) << "the book opens on the page being unlocked";
  EXPECT_TRUE(camera->collectWindow->activeSelf());
  EXPECT_TRUE(camera->CollectWindowBtns->activeSelf());
  EXPECT_EQ(controller->lockLevel, 0) << "the page is built while still locked";
  driver.frames(1);
  EXPECT_EQ(book->count("createCollectScreen"), 1);

  driver.seconds(0.1f);
  EXPECT_EQ(bookOps->count("hideButtons"), 1);
  EXPECT_EQ(bookOps->count("unlockDemo"), 0);
  driver.seconds(0.5f);
  EXPECT_EQ(bookOps->last("unlockDemo"), 1.0f) << "reached by capsules: the counter panel's version";
  EXPECT_EQ(message->count("showUnlockMessage"), 0);
  driver.seconds(3.4f);
  EXPECT_EQ(message->last("showUnlockMessage"), 1.0f) << "announces the new level's page";
  EXPECT_EQ(controller->lockLevel, 0);
  EXPECT_TRUE(started());

  driver.seconds(4.0f);
  EXPECT_EQ(controller->lockLevel, 1);
  EXPECT_EQ(prefs.getInt("LOCKLEVEL"), 1) << "the rise is saved";
  EXPECT_EQ(camera->eventName, Camera_::NONE);
  EXPECT_FALSE(started());
  EXPECT_EQ(camera->scene, Camera_::CRANE);
  EXPECT_TRUE(capsulesArea->activeSelf());
  EXPECT_EQ(counter->color, kCounterNormal);
  EXPECT_EQ(bookOps->count("unlockDemo"), 1);
  EXPECT_EQ(message->count("showUnlockMessage"), 1);

  driver.seconds(1);
  EXPECT_EQ(book->count("destroyKeyHolders"), 1) << "the book slid back out";
}

TEST_F(UnlockTest, OwningEveryReachableItemUnlocksWithTheOtherPresentation) {
  controller->numOfGetCapsule = 3;
  ownEveryItem();
  controller->checkAllGetCurrentItem();
  ASSERT_EQ(camera->eventName, Camera_::UNLOCK);
  driver.frames(1);
  ASSERT_TRUE(started());
  driver.seconds(0.7f);
  EXPECT_EQ(bookOps->last("unlockDemo"), 0.0f) << "short of the capsule goal";
  driver.seconds(7.5f);
  EXPECT_EQ(controller->lockLevel, 1);
  EXPECT_EQ(camera->eventName, Camera_::NONE);
}

// The request waits until the player is back at a free machine, and a running sequence is not restarted.
TEST_F(UnlockTest, TheRequestWaitsForAFreeMachine) {
  struct Case {
    const char* what;
    void (*block)(UnlockTest&);
    void (*unblock)(UnlockTest&);
  };
  const Case cases[] = {
      {"a play in progress", [](UnlockTest& t) { t.camera->isInPlay = true; },
       [](UnlockTest& t) { t.camera->isInPlay = false; }},
      {"the item card up", [](UnlockTest& t) { t.camera->itemWindow->transform().localPosition = {0, -2.75f, 0}; },
       [](UnlockTest& t) { t.camera->itemWindow->transform().localPosition = {0, -5.8f, 0}; }},
      {"in the coin tray", [](UnlockTest& t) { t.camera->ScrollToCoinScene(); },
       [](UnlockTest& t) { t.camera->ScrollToGachaScene(); }},
      {"in the book", [](UnlockTest& t) { t.camera->switchCollectionWindow(); },
       [](UnlockTest& t) { t.camera->ScrollToGachaScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.block(*this);
    camera->eventName = Camera_::UNLOCK;
    driver.seconds(1);
    EXPECT_FALSE(started());
    EXPECT_EQ(bookOps->count("setPage"), 0);
    c.unblock(*this);
    driver.frames(1);
    EXPECT_TRUE(started());
    driver.frames(1);
    EXPECT_EQ(bookOps->count("setPage"), 1) << "started once, not on every frame";
    driver.seconds(8.1f);
    EXPECT_FALSE(started());
    EXPECT_EQ(camera->eventName, Camera_::NONE);
    bookOps->calls.clear();
    controller->lockLevel = 0;
    driver.seconds(1);
  }
}

// Two levels' goals passed at once: one level per sequence; the next capsule asks again.
TEST_F(UnlockTest, TwoGoalsAtOnceRiseOneLevelPerSequence) {
  controller->numOfGetCapsule = 89;
  controller->addGetCapsule(1);
  driver.frames(1);
  driver.seconds(8.1f);
  EXPECT_EQ(controller->lockLevel, 1);
  EXPECT_EQ(camera->eventName, Camera_::NONE);
  driver.seconds(1);
  EXPECT_FALSE(started()) << "nothing asks until the next capsule";

  controller->addGetCapsule(1);
  ASSERT_EQ(camera->eventName, Camera_::UNLOCK);
  driver.frames(1);
  EXPECT_EQ(camera->lockLevelForEvent, 2);
  driver.seconds(8.1f);
  EXPECT_EQ(controller->lockLevel, 2);
}

// The book starts building a page only from its rest outside the view; one still sliding out after the
// player came back from it must not keep showing the page it had.
TEST_F(UnlockTest, ABookStillSlidingOutIsRebuiltOnTheNewPage) {
  camera->switchCollectionWindow();
  driver.seconds(1);
  ASSERT_EQ(book->count("createCollectScreen"), 1);
  camera->ScrollToGachaScene();
  camera->eventName = Camera_::UNLOCK;
  driver.frames(1);
  ASSERT_TRUE(started());
  driver.frames(1);
  EXPECT_EQ(book->count("createCollectScreen"), 2);
  EXPECT_GE(book->count("destroyKeyHolders"), 1) << "the old page's key holders go";
}

// At the top level there is no page left to open: owning everything keeps asking, and the request is
// dropped instead of replaying the sequence after every card.
TEST_F(UnlockTest, AtTheTopLevelTheRequestIsDropped) {
  controller->lockLevel = CollectWindow::getMaxLockLevel();
  camera->eventName = Camera_::UNLOCK;
  driver.frames(2);
  EXPECT_FALSE(started());
  EXPECT_EQ(camera->eventName, Camera_::NONE);
  EXPECT_EQ(camera->scene, Camera_::CRANE);
  EXPECT_EQ(controller->lockLevel, CollectWindow::getMaxLockLevel());
}

// The skip buttons show for 3 s; a skip runs the sequence at seven times speed, and its end brings the
// clock back to normal, else the game would stay fast for good.
TEST_F(UnlockTest, ASkippedUnlockRunsFastAndEndsAtNormalSpeed) {
  camera->skipButton2 = &make("skipButton2");
  camera->skipButton2->setActive(false);
  reachGoalByCapsules();
  driver.frames(1);
  ASSERT_TRUE(started());

  camera->showSkipBtn();
  EXPECT_TRUE(camera->skipButton2->activeSelf());
  driver.seconds(0.5f);
  camera->eventSkip();
  EXPECT_FALSE(camera->skipButton2->activeSelf());
  EXPECT_FLOAT_EQ(scene().time().timeScale, Camera_::kSkipTimeScale);
  driver.seconds(1.2f);  // 8.4 s of game time
  EXPECT_EQ(controller->lockLevel, 1);
  EXPECT_FALSE(started());
  EXPECT_FLOAT_EQ(scene().time().timeScale, 1.0f);

  camera->showSkipBtn();
  driver.seconds(2.9f);
  EXPECT_TRUE(camera->skipButton2->activeSelf());
  driver.seconds(0.2f);
  EXPECT_FALSE(camera->skipButton2->activeSelf()) << "hidden again after 3 s";
}

}  // namespace
}  // namespace gacha::test
