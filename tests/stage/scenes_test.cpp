// The scenes of the stage: the hand-over after the opening, camera and book travel, the navigation rules,
// the machine-empty handling with the restock window, completion and the completion-rate label.

#include <gtest/gtest.h>

#include "collection/mes_window.h"
#include "collection/social_controller_script.h"
#include "core/prefs_codec.h"
#include "platform/tween.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

using Scene_ = MainCameraScript::SCENE_NAME;

// Adds to the stage fixture the few readings these tests share: the camera's height, the book's
// sideways position, whether a button is enabled, and a way to empty the machine. The tests either
// call the camera's own methods or write its scene field directly, then step frames and look at
// the outcome.
class ScenesTest : public StageTest {
 protected:
  float cameraY() const { return camera->transform().position().y; }
  float bookX() const { return camera->collectWindow->transform().position().x; }
  // The capsules, their count and the restock clock have to change together. Setting the spawn
  // time to now starts a full waiting period; with an old time the next frame could fill the
  // machine again before a test sees it empty.
  void emptyMachine() {
    for (GameObject* capsule : capsulesArea->children()) scene().destroy(*capsule);
    controller->numOfCapsule = 0;
    controller->capsuleSapwnTime = driver.clock.utc;
  }
  bool enabled(const Ref<Button>& b) const { return b->isEnabled; }
};

TEST_F(ScenesTest, TheOpeningHandsOverTheMachineTwoSecondsAfterItsEnd) {
  driver.frames(1);
  camera->startOpenning();
  EXPECT_EQ(camera->scene, MainCameraScript::OPENNING);
  EXPECT_FALSE(capsulesArea->activeSelf());
  EXPECT_TRUE(camera->itemWindowBackBlocker->activeSelf());
  ASSERT_TRUE(controller->isCapselNeedRespawn);

  scene().time().timeScale = 7;  // a skipped story event runs the clock fast
  // The checks up to the first wait run before any frame, so endOpenning itself must reset the
  // clock speed, show the capsules and fill the machine.
  camera->endOpenning();
  EXPECT_FLOAT_EQ(scene().time().timeScale, 1.0f);
  EXPECT_TRUE(capsulesArea->activeSelf());
  EXPECT_FALSE(controller->isCapselNeedRespawn) << "the machine was filled";
  EXPECT_EQ(controller->numOfCapsule, 20);
  EXPECT_TRUE(enabled(camera->bookButton));
  // The two waits end at 1.9 s and 2.05 s, on either side of the two-second hand-over.
  driver.seconds(1.9f);
  EXPECT_EQ(camera->scene, MainCameraScript::OPENNING);
  driver.seconds(0.15f);
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE);
}

TEST_F(ScenesTest, TheCameraTravelsAtFortyUnitsASecondAndStopsAtEachPlace) {
  toMachine();
  camera->ScrollToCoinScene();
  driver.frames(1);
  // At 30 frames a second, 40 units a second make 1.333 units a frame, so the first step leads
  // from 0.3 to about -1.033.
  EXPECT_NEAR(cameraY(), 0.3f - 40.0f / 30.0f, 1e-4f);
  driver.frames(4);
  EXPECT_FLOAT_EQ(cameraY(), MainCameraScript::kTrayY) << "6.3 units in five frames, the last one clamped";
  // More frames after the arrival show that the camera rests there and does not run past the tray.
  driver.frames(3);
  EXPECT_FLOAT_EQ(cameraY(), MainCameraScript::kTrayY);
  // Pressed at the tray, so the camera has to climb the 6.3 units back while the book slides in.
  camera->switchCollectionWindow();  // the book is seen from the machine's height
  driver.frames(5);
  EXPECT_FLOAT_EQ(cameraY(), MainCameraScript::kMachineY);
  camera->ScrollToCoinScene();
  // The camera is turned round under way: two frames down cover 2.67 units, and two frames up
  // bring it back to the machine, not beyond.
  driver.frames(2);
  camera->ScrollToGachaScene();
  driver.frames(2);
  EXPECT_FLOAT_EQ(cameraY(), MainCameraScript::kMachineY);
}

TEST_F(ScenesTest, TheBookIsBuiltWhenItStartsFromOutsideAndSlidesBothWays) {
  toMachine();
  camera->switchCollectionWindow();
  EXPECT_EQ(camera->scene, MainCameraScript::COLLECTION);
  EXPECT_TRUE(camera->collectWindow->activeSelf());
  EXPECT_EQ(getItem->count("itemWindowClose"), 1);
  driver.frames(1);
  EXPECT_EQ(book->count("createCollectScreen"), 1);
  EXPECT_NEAR(bookX(), -7 + 40.0f / 30.0f, 1e-4f);
  EXPECT_TRUE(capsulesArea->activeSelf()) << "the machine is hidden only once the book covers it";
  // The book has 7 units to travel. Together with the first frame this makes six, enough for 8
  // units, so it has arrived and is clamped at 0.
  driver.frames(5);
  EXPECT_FLOAT_EQ(bookX(), 0);
  EXPECT_FALSE(capsulesArea->activeSelf());
  EXPECT_FLOAT_EQ(camera->CollectWindowBtns->transform().position().x, 0) << "10 units a second, 2 units away";
  // Resting in the open book must not build it a second time.
  driver.frames(3);
  EXPECT_EQ(book->count("createCollectScreen"), 1);

  camera->ScrollToGachaScene();
  // Checked before a frame runs: the capsules have to be back before the sliding book uncovers
  // them.
  EXPECT_TRUE(capsulesArea->activeSelf());
  // Five frames cover 6.67 of the 7 units, so the book is still active; the sixth takes it
  // outside, and only then is it cleared and switched off.
  driver.frames(5);
  EXPECT_TRUE(camera->collectWindow->activeSelf());
  driver.frames(1);
  EXPECT_FLOAT_EQ(bookX(), MainCameraScript::kBookHiddenX);
  EXPECT_FALSE(camera->collectWindow->activeSelf());
  EXPECT_EQ(book->count("destroyKeyHolders"), 1);
  EXPECT_FALSE(camera->CollectWindowBtns->activeSelf());
}

TEST_F(ScenesTest, ABookLeftHalfWaySlidesBackAndComesInAgainWithoutARebuild) {
  toMachine();
  camera->switchCollectionWindow();
  driver.frames(2);
  // Two frames in, the book stands at about -4.33, so the next frame on the way out leaves it near
  // -5.67, short of its hidden place.
  const float halfWay = bookX();
  camera->ScrollToCoinScene();
  driver.frames(1);
  EXPECT_NEAR(bookX(), halfWay - 40.0f / 30.0f, 1e-4f) << "it slides back out from where it was";
  camera->switchCollectionWindow();
  driver.frames(6);
  EXPECT_FLOAT_EQ(bookX(), 0);
  // Key holders are built on a start from outside and destroyed on arrival there. This book never
  // got outside, so the first build is still valid and neither count may move.
  EXPECT_EQ(book->count("createCollectScreen"), 1);
  EXPECT_EQ(book->count("destroyKeyHolders"), 0);
}

TEST_F(ScenesTest, TheBookButtonDoesNothingInTheBookOrOverTheRestockWindow) {
  toMachine();
  // The scene is written directly, which puts the rule to the test without emptying the machine
  // first.
  camera->scene = MainCameraScript::GFWINDOW;
  camera->switchCollectionWindow();
  EXPECT_EQ(camera->scene, MainCameraScript::GFWINDOW);
  EXPECT_FALSE(camera->collectWindow->activeSelf());
  camera->scene = MainCameraScript::CRANE;
  camera->switchCollectionWindow();
  const DateTime opened = camera->collectShowTime;
  driver.frames(3);
  camera->switchCollectionWindow();
  EXPECT_EQ(camera->collectShowTime, opened) << "a second press in the book is ignored";
  // Of the three presses only the one at the machine was accepted, so the item card was told to
  // close once.
  EXPECT_EQ(getItem->count("itemWindowClose"), 1);
}

TEST_F(ScenesTest, NavigationButtonsFollowTheScene) {
  struct Case {
    Scene_ scene;
    bool book, coin, capsule, blocker;
  };
  // At the machine, the tray and the book, the button of the place itself is off and the other two
  // are on. The opening, the restock window and the ending allow no travel at all and raise the
  // blocker instead.
  const Case cases[] = {
      {MainCameraScript::CRANE, true, true, false, false},     {MainCameraScript::COIN, true, false, true, false},
      {MainCameraScript::COLLECTION, false, true, true, false}, {MainCameraScript::OPENNING, false, false, false, true},
      {MainCameraScript::GFWINDOW, false, false, false, true},  {MainCameraScript::END, false, false, false, true},
  };
  toMachine();
  // The stages of the first play lock the buttons too, as the end of this test shows, so the
  // tutorial has to be over for the table to hold.
  controller->tutorialStage = GameControllerScript::TUTORIAL_FINISHED;
  for (const Case& c : cases) {
    camera->scene = c.scene;
    driver.frames(1);
    EXPECT_EQ(enabled(camera->bookButton), c.book) << c.scene;
    EXPECT_EQ(enabled(camera->coinButton), c.coin) << c.scene;
    EXPECT_EQ(enabled(camera->capsuleButton), c.capsule) << c.scene;
    EXPECT_FALSE(enabled(camera->UFOButton)) << "no rewarded video is ever ready here";
    EXPECT_EQ(camera->itemWindowBackBlocker->activeSelf(), c.blocker) << c.scene;
  }

  camera->scene = MainCameraScript::CRANE;
  camera->isInPlay = true;
  driver.frames(1);
  EXPECT_FALSE(enabled(camera->bookButton) || enabled(camera->coinButton)) << "a play cannot be left";
  camera->isInPlay = false;
  // The card counts as open by its height alone: -2.75 is up, and -5.8 further down is its closed
  // place.
  camera->itemWindow->transform().localPosition.y = -2.75f;
  driver.frames(1);
  EXPECT_FALSE(enabled(camera->bookButton) || enabled(camera->coinButton));
  EXPECT_TRUE(camera->itemWindowBackBlocker->activeSelf()) << "the open card locks navigation";
  camera->itemWindow->transform().localPosition.y = -5.8f;
  // Unlike the other locks, this one switches the whole button object off, so the check looks at
  // activeSelf and not at isEnabled.
  camera->isRectADShowing = true;
  driver.frames(1);
  EXPECT_FALSE(camera->bookButton->gameObject().activeSelf()) << "hidden under the rectangle advertisement";
  camera->isRectADShowing = false;
  driver.frames(1);
  EXPECT_TRUE(camera->bookButton->gameObject().activeSelf());
  EXPECT_TRUE(enabled(camera->bookButton));
  controller->tutorialStage = GameControllerScript::ITEM_DISC_SHOWING;
  driver.frames(1);
  EXPECT_FALSE(enabled(camera->bookButton) || enabled(camera->coinButton)) << "the first play cannot be left";
  // Still within the tutorial, but at this stage the player may move on, so the tray button works
  // again.
  controller->tutorialStage = GameControllerScript::CHENGE_SCENE;
  driver.frames(1);
  EXPECT_TRUE(enabled(camera->coinButton));
}

TEST_F(ScenesTest, AnEmptyMachineShowsThePresentButtonAndOpensTheRestockWindowOncePerEmptyPeriod) {
  toMachine();
  emptyMachine();
  driver.frames(1);
  GameObject& present = *camera->presentButton;
  EXPECT_TRUE(present.activeSelf());
  // The flag is set a moment before the window appears. It marks this empty period as dealt with,
  // not the window as visible.
  EXPECT_TRUE(camera->isGFWindowOpend);
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE);
  driver.seconds(0.1f);
  EXPECT_EQ(camera->scene, MainCameraScript::GFWINDOW);
  EXPECT_EQ(timesPlayed("Sound/wait"), 1);
  EXPECT_EQ(getItem->count("itemWindowClose"), 1);
  // Long enough for the window to unfold to its full scale while the present button shrinks to
  // nothing.
  driver.seconds(0.35f);
  EXPECT_EQ(camera->gameFeatWindow->transform().localScale, (Vec3{5, 5, 1}));
  EXPECT_FLOAT_EQ(present.transform().localScale.x, 0) << "the present button folds away outside the machine";
  EXPECT_FALSE(camera->gameFeatCloseButton->activeSelf());
  driver.seconds(0.7f);
  EXPECT_TRUE(camera->gameFeatCloseButton->activeSelf()) << "closable one second after opening";

  camera->closeGameFeatWindow();
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE);
  driver.seconds(0.35f);
  // Only the width folds to 0; the height keeps its 5, so the next opening has just x to animate.
  EXPECT_EQ(camera->gameFeatWindow->transform().localScale, (Vec3{0, 5, 1}));
  EXPECT_FLOAT_EQ(present.transform().localScale.x, 0.4f);
  // The machine is still empty here, but isGFWindowOpend stays set after the closing, so nothing
  // opens the window again.
  driver.seconds(3);
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE) << "closed by hand, the window stays closed";
  EXPECT_EQ(timesPlayed("Sound/wait"), 1);

  // The restock closes the window's period; the next empty machine opens it again.
  driver.clock.advance(TimeSpan::seconds(controller->CAPSULE_RESPAWN_TIME));
  // The clock was moved by hand, so a single frame is enough to notice the elapsed time, fill the
  // machine and clear the flag.
  driver.frames(1);
  EXPECT_EQ(controller->numOfCapsule, controller->NUM_OF_CAPSULE_MAX);
  EXPECT_FALSE(camera->isGFWindowOpend);
  driver.seconds(0.4f);
  EXPECT_FALSE(present.activeSelf()) << "folded away and switched off once the machine holds capsules";
  // Only the count and the time are changed and no capsule object is destroyed, so it is
  // numOfCapsule that decides whether the machine is empty.
  controller->numOfCapsule = 0;
  controller->capsuleSapwnTime = driver.clock.utc;
  driver.seconds(0.2f);
  EXPECT_EQ(camera->scene, MainCameraScript::GFWINDOW);
}

TEST_F(ScenesTest, TheRestockWindowWaitsForTheItemCardAndNeverOpensOverTheBonusPanel) {
  toMachine();
  // The card must be up before the machine runs empty, or the window would open within the first
  // tenth of a second.
  camera->itemWindow->transform().localPosition.y = -2.75f;
  emptyMachine();
  driver.seconds(2.5f);
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE) << "it waits while the card is open";
  camera->itemWindow->transform().localPosition.y = -5.8f;
  // The window tries again each second while the card blocks it, so one second after the closing
  // is enough wherever in that cycle the card went down.
  driver.seconds(1.0f);
  EXPECT_EQ(camera->scene, MainCameraScript::GFWINDOW) << "the next retry, within a second";

  // A second, separate stage, because the first has already used up the window of its empty
  // period. The helper works on the fixture's own stage, so count and time are set by hand.
  Stage other;
  other.toMachine();
  other.camera->bonusPanel->setActive(true);
  other.controller->numOfCapsule = 0;
  other.controller->capsuleSapwnTime = other.driver.clock.utc;
  // Unlike the card, the bonus panel uses the period up: the flag is set although no window came,
  // and taking the panel away does not bring one.
  other.driver.seconds(3);
  other.camera->bonusPanel->setActive(false);
  other.driver.seconds(3);
  EXPECT_EQ(other.camera->scene, MainCameraScript::CRANE) << "no retry after the bonus panel";
  EXPECT_TRUE(other.camera->isGFWindowOpend);
}

TEST(CompRateText, OneDecimalBelowCompleteAndAWholeHundredAtIt) {
  struct Case {
    std::int32_t owned, total;
    const char* text;
  };
  // 1 of 255 is 0.392 and shows as 0.4%, 3 of 16 is 18.75 and rounds up to 18.8%. 254 of 255 stays
  // at 99.6%, so only a full collection reads 100%, without a decimal.
  for (const Case c : {Case{0, 255, "0.0%"}, Case{1, 255, "0.4%"}, Case{3, 8, "37.5%"}, Case{3, 16, "18.8%"},
                       Case{254, 255, "99.6%"}, Case{255, 255, "100%"}})
    EXPECT_EQ(MainCameraScript::compRateText(c.owned, c.total), c.text) << c.owned << "/" << c.total;
}

TEST_F(ScenesTest, CompletionShowsThePanelOnceThenOpensTheBook) {
  // A counter stands in for the message window, so the test can tell when the congratulations are
  // asked for without showing them.
  auto& messages = make("MesWindow").addComponent<CallCounter>(std::vector<std::string>{"showCompMessage"});
  camera->mesWindow = &messages.gameObject();
  toMachine();
  // Counts are indexed by item number, starting at 1; one of the three items makes 33.3%.
  controller->isHaveItem[1] = 1;
  camera->showCompMess();
  EXPECT_EQ(camera->compRateLabel->text, "33.3%");
  EXPECT_FALSE(camera->compRateIcon->activeSelf());
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE);

  controller->isHaveItem[2] = controller->isHaveItem[3] = 1;
  camera->showCompMess();
  EXPECT_EQ(camera->compRateLabel->text, "100%");
  EXPECT_TRUE(camera->compRateIcon->activeSelf());
  EXPECT_EQ(camera->scene, MainCameraScript::END);
  ASSERT_TRUE(camera->compPanel);
  EXPECT_EQ(camera->compPanel->name, "compPanel(Clone)");
  EXPECT_EQ(timesPlayed("Sound/comp"), 1);
  EXPECT_TRUE(controller->isComp);
  // The fallback is false, so only a value really written to the save passes.
  EXPECT_TRUE(PrefsCodec::GetBool(prefs, "FLAGGCOMP", false)) << "saved at once";
  EXPECT_EQ(analytics.events.back(), "item_complete");
  EXPECT_EQ(messages.count("showCompMessage"), 0) << "the panel is not covered";

  // The waits end at 7.9 s and 8.1 s, around the eight seconds the panel stays up.
  driver.seconds(7.9f);
  EXPECT_TRUE(camera->compPanel);
  driver.seconds(0.2f);
  EXPECT_FALSE(camera->compPanel);
  EXPECT_EQ(camera->scene, MainCameraScript::COLLECTION);
  EXPECT_EQ(messages.count("showCompMessage"), 1) << "the congratulations follow the panel";

  // Emptied by hand, so the text found afterwards can only come from the second call.
  camera->compRateLabel->text.clear();
  camera->showCompMess();
  EXPECT_EQ(timesPlayed("Sound/comp"), 1) << "never twice";
  EXPECT_EQ(messages.count("showCompMessage"), 1);
  EXPECT_EQ(camera->compRateLabel->text, "100%") << "the label is still refreshed";
}

// The tables here hold 3 items, so a save is from before an update when its item counts are fewer.
TEST(UpdateNotice, ComesOnceTheMachineIsInViewWhenTheTablesHoldMoreItemsThanTheSave) {
  // Items are numbered from 1, so four counts, for indexes 0 to 3, cover all three items and
  // nothing is new. Five counts are more than the tables need, which is no update either.
  const struct Case {
    int savedCounts;  // 0: no counts saved (a new player)
    bool announced;
  } cases[] = {{0, false}, {2, true}, {4, false}, {5, false}};
  for (const Case c : cases) {
    // Each case gets its own stage and save, because an announcement writes the counts back and
    // would silence the cases after it.
    Stage stage;
    // Has to be in the save before the stage runs. With 0 the key is left out altogether, which is
    // how a new player differs from an old save.
    if (c.savedCounts > 0) PrefsCodec::SetIntArray(stage.prefs, "HAVEITEM", std::vector<std::int32_t>(c.savedCounts, 0));
    GameObject& window = stage.make("MesWindow");
    auto& mes = window.addComponent<MesWindow>();
    mes.messageLabel = &stage.make("messageLabel", {}, &window).addComponent<Label>();
    stage.camera->mesWindow = &window;
    stage.toMachine();
    EXPECT_EQ(mes.messageLabel->text == MesWindow::kUpdateText, c.announced) << c.savedCounts;
    if (c.announced) {
      EXPECT_EQ(PrefsCodec::GetIntArray(stage.prefs, "HAVEITEM").size(), stage.controller->itemData.size())
          << "saved at once, so it is not announced again";
    }
  }
}

TEST(UpdateNotice, WaitsForTheMessageUpBeforeIt) {
  Stage stage;
  PrefsCodec::SetIntArray(stage.prefs, "HAVEITEM", std::vector<std::int32_t>(2, 0));
  GameObject& window = stage.make("MesWindow");
  auto& mes = window.addComponent<MesWindow>();
  mes.messageLabel = &stage.make("messageLabel", {}, &window).addComponent<Label>();
  stage.camera->mesWindow = &window;
  stage.driver.frames(1);
  // Put up before the machine comes into view, so the window is already taken when the update
  // notice falls due.
  mes.showBonusCapsuleMessage();
  stage.toMachine();
  EXPECT_EQ(mes.messageLabel->text, MesWindow::kBonusCapsuleText);
  stage.driver.seconds(5.0f);
  EXPECT_EQ(mes.messageLabel->text, MesWindow::kUpdateText) << "after the bonus note has folded away";
  // By now the update notice has run its course; a window still showing would mean that it came a
  // second time.
  stage.driver.seconds(10.0f);
  EXPECT_FALSE(mes.isWindowShowing) << "shown once";
}

TEST_F(ScenesTest, PromotionButtonsShowAtTheMachineAndTheTrayAndMoreAppsInTheBook) {
  GameObject& pr1 = make("PRButton1");
  GameObject& pr2 = make("PRButton2");
  GameObject& more = make("MoreAppButton");
  GameObject& info = make("InfoButton");
  camera->PRButton1 = &pr1;
  camera->PRButton2 = &pr2;
  camera->MoreAppButton = &more;
  camera->InfoButton = &info;
  toMachine();
  EXPECT_TRUE(pr1.activeSelf() && pr2.activeSelf() && info.activeSelf());
  EXPECT_FALSE(more.activeSelf());
  camera->switchCollectionWindow();
  driver.frames(1);
  EXPECT_FALSE(pr1.activeSelf() || pr2.activeSelf() || info.activeSelf());
  EXPECT_TRUE(more.activeSelf());
  camera->ScrollToCoinScene();
  // Set before a frame runs at the tray, so the rules meet the event first and MoreAppButton keeps
  // the state it had in the book.
  camera->eventName = MainCameraScript::UNLOCK;  // a story event waiting hides them too
  driver.frames(1);
  EXPECT_FALSE(pr1.activeSelf());
  EXPECT_TRUE(more.activeSelf()) << "outside the book those two keep their state";

  // The event is cleared so that the capture is the only thing left that can hide the buttons.
  camera->eventName = MainCameraScript::NONE;
  GameObject& socialObject = make("SocialController");
  auto& social = socialObject.addComponent<SocialControllerScript>();
  camera->socialController = &socialObject;
  social.capturering = true;  // a share picture is being taken
  driver.frames(1);
  EXPECT_FALSE(pr1.activeSelf() || pr2.activeSelf()) << "kept out of the share picture";
  social.capturering = false;
  driver.frames(1);
  EXPECT_TRUE(pr1.activeSelf() && pr2.activeSelf());
}

}  // namespace
}  // namespace gacha::test
