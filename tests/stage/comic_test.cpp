// The comic sequence and reading from the book: what the stage does while the panel is up and when it
// closes, the comic number and its analytics event, the rating requests, the fever button under the
// panel, and the skip controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/share.h"
#include "stage/notice.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

using Camera_ = MainCameraScript;

// Runs the comic sequence on the test stage, with a recorder in place of the comic panel and
// simple objects for what the camera script moves or hides. A story comic begins when `eventName`
// is set to ALIEN and a frame runs; reading from the book begins with `presentBtnBook`. Either one
// stays up until `endAlienDemo`, then takes about 2.5 s of game time to close. By then the stage
// is back in place and, for certain story comics, a rating has been requested through the share.
struct RecordingShare final : Share {
  // The answer `requestReview` gives; false plays a rating page that could not be opened.
  bool opens = true;
  int reviews = 0;
  void openURL(const std::string&) override {}
  bool requestReview() override {
    ++reviews;
    return opens;
  }
};

class ComicTest : public StageTest {
 protected:
  RecordingShare share;
  Recorder* panel = nullptr;
  GameObject* machine = nullptr;
  GameObject* scorePanel = nullptr;
  GameObject* coinArea = nullptr;
  Button* fever = nullptr;
  Notice* notice = nullptr;

  void SetUp() override {
    scene().platform().share = &share;
    controller->tutorialStage = GameControllerScript::TUTORIAL_FINISHED;
    camera->collectWindow->addComponent<Recorder>(std::vector<std::string>{"hideButtons"});
    GameObject& demo = make("demoPanel");
    demo.layer = kLayerUi;
    demo.addComponent<Widget>();
    // Notes the calls to these two methods with their argument, from which the tests read the page
    // that was asked for.
    panel = &demo.addComponent<Recorder>(std::vector<std::string>{"StartDemo", "EndDemoGif"});
    // Starts hidden, so finding it active later proves that the sequence switched it on.
    demo.setActive(false);
    camera->demoPanel = &demo;
    machine = &make("Machine", {0, 0});
    camera->machineAssembly = machine;
    // Placed away from 0 so that a rise relative to the starting height can be told from a move to
    // a fixed one.
    scorePanel = &make("scorePanel", {0, 5});
    camera->scorePanel = scorePanel;
    coinArea = &make("coinArea");
    camera->coinArea = coinArea;
    camera->tudukiLabel = &make("tudukiLabel");
    camera->skipButton2 = &make("skipButton2");
    camera->skipButton2->setActive(false);
    fever = &button("feverButton");
    camera->feverButton = &fever->gameObject();
    GameObject& bar = make("notice");
    bar.layer = kLayerUi;
    notice = &bar.addComponent<Notice>();
    notice->text = &make("noticeText", {}, &bar).addComponent<Label>();
    camera->notice = notice;
    toMachine();
  }
  // `share` belongs to this class and is destroyed before the base fixture's members, so the scene
  // must not keep a pointer to it.
  void TearDown() override { scene().platform().share = nullptr; }

  // The flag is up from the start of a comic, story or browsing, until its closing has finished,
  // not just until `endAlienDemo` is called.
  bool running() const { return camera->isInterstitialADShowing; }
  // 0 is browse mode and story comics count from 1, so -99 for "never started" cannot be mistaken
  // for either.
  float startedWith() const { return panel->last("StartDemo").value_or(-99); }
  /// A story comic from the request to its end, closed `openFor` seconds after it started.
  void playStoryComic(float openFor = 4) {
    camera->eventName = Camera_::ALIEN;
    driver.frames(1);
    driver.seconds(openFor);
    camera->endAlienDemo();
    // Slightly longer than the closing takes, so the next comic can start straight away.
    driver.seconds(2.6f);
  }
};

TEST_F(ComicTest, TheStoryComicShowsThePageOfTheDuplicatesUntilItIsClosed) {
  controller->numOfGetSame = 5;
  camera->eventName = Camera_::ALIEN;
  driver.frames(1);
  ASSERT_TRUE(running());
  EXPECT_TRUE(camera->demoPanel->activeSelf());
  EXPECT_FALSE(capsulesArea->activeSelf());
  EXPECT_FALSE(coinArea->activeSelf());
  EXPECT_TRUE(camera->itemWindowBackBlocker->activeSelf());
  EXPECT_EQ(panel->count("StartDemo"), 0) << "the page comes 1 s after the machine starts to leave";
  driver.seconds(1);
  // 5 duplicates are fewer than 15, so this is still the first comic.
  EXPECT_EQ(startedWith(), 1.0f);
  EXPECT_EQ(analytics.events.back(), "open_comic_2") << "the reported page is the comic number + 1";
  driver.seconds(1.5f);
  EXPECT_NEAR(machine->transform().position().y, -Camera_::kMachineDrop, 1e-3f);
  EXPECT_NEAR(scorePanel->transform().position().y, 5 + Camera_::kScorePanelRise, 1e-3f);
  EXPECT_FLOAT_EQ(camera->demoPanel->getComponent<Widget>()->color.a, 1);

  driver.seconds(30);
  EXPECT_TRUE(running()) << "the comic waits for the player";
  EXPECT_EQ(camera->eventName, Camera_::ALIEN);
  camera->endAlienDemo();
  camera->endAlienDemo();  // a second press while it closes
  EXPECT_EQ(panel->count("EndDemoGif"), 1);
  EXPECT_FALSE(camera->tudukiLabel->activeSelf());
  // 2.4 s and then 0.2 s more bracket the end of the closing: still running just before 2.5 s,
  // over just after. The second press must not have started that time again.
  driver.seconds(2.4f);
  EXPECT_TRUE(running());
  driver.seconds(0.2f);
  EXPECT_FALSE(running());
  EXPECT_EQ(camera->eventName, Camera_::NONE);
  EXPECT_EQ(camera->scene, Camera_::CRANE);
  EXPECT_FALSE(camera->demoPanel->activeSelf());
  EXPECT_TRUE(capsulesArea->activeSelf());
  EXPECT_TRUE(coinArea->activeSelf());
  EXPECT_FALSE(camera->itemWindowBackBlocker->activeSelf());
  EXPECT_TRUE(camera->tudukiLabel->activeSelf());
  EXPECT_NEAR(machine->transform().position().y, 0, 1e-3f) << "moved back once";
  EXPECT_NEAR(scorePanel->transform().position().y, 5, 1e-3f);
}

TEST_F(ComicTest, TheComicNumberFollowsEveryFifteenDuplicates) {
  // The cases sit on both sides of a step and fit duplicates / 15 + 1 in whole numbers: 14 gives 0
  // + 1 = 1, 15 gives 1 + 1 = 2, and 1635 gives 109 + 1 = 110. The analytics event is one higher,
  // so 1635 duplicates report open_comic_111.
  for (auto [duplicates, comic] : std::vector<std::pair<int, int>>{{5, 1}, {14, 1}, {15, 2}, {1635, 110}}) {
    // The recorder lives through all the rounds; without this, a comic that failed to start could
    // pass with the page of the round before.
    panel->calls.clear();
    controller->numOfGetSame = duplicates;
    playStoryComic();
    EXPECT_EQ(startedWith(), static_cast<float>(comic)) << duplicates << " duplicates";
    EXPECT_EQ(analytics.events.back(), "open_comic_" + std::to_string(comic + 1)) << duplicates << " duplicates";
  }
}

TEST_F(ComicTest, TheRatingIsAskedAfterTheStoryComicsOf15And810And1635Duplicates) {
  struct Case {
    int duplicates;
    bool story;
    bool asked;
  };
  // The request goes with the comic's number, not with an exact count: 15 and 29 duplicates both
  // show comic 2 and ask, while 30 shows comic 3 and does not. Likewise 809 is still comic 54, and
  // 810 is comic 55, which asks. The same 15 duplicates ask nothing when the comic is read from
  // the book.
  const Case cases[] = {{15, true, true},   {29, true, true},    {30, true, false}, {809, true, false},
                        {810, true, true},  {1635, true, true},  {15, false, false}, {5, true, false}};
  for (const Case& c : cases) {
    share.reviews = 0;
    controller->numOfGetSame = c.duplicates;
    if (c.story) {
      playStoryComic();
    } else {
      camera->presentBtnBook();
      driver.seconds(3);
      camera->endAlienDemo();
      driver.seconds(2.6f);
    }
    EXPECT_EQ(share.reviews, c.asked ? 1 : 0) << c.duplicates << (c.story ? " story" : " browse");
  }
}

TEST_F(ComicTest, ARatingPageThatCannotOpenIsAnnounced) {
  share.opens = false;
  // A count whose story comic ends in a rating request, so the failure has something to come from.
  controller->numOfGetSame = 15;
  playStoryComic();
  EXPECT_EQ(share.reviews, 1);
  EXPECT_TRUE(notice->isShowing());
  EXPECT_TRUE(notice->text->text.starts_with("ブラウザをひらけませんでした。")) << notice->text->text;
}

TEST_F(ComicTest, ReadingFromTheBookOpensBrowseModeAtOnceAndItsCloseClearsAPendingEvent) {
  // As a story, 44 duplicates would show comic 44 / 15 + 1 = 3, so a start with 0 proves that
  // browsing ignores the count.
  controller->numOfGetSame = 44;
  // An event left waiting when the book is opened; closing the comic must reset it too, not only
  // an ALIEN event.
  camera->eventName = Camera_::UNLOCK;
  camera->scene = Camera_::COLLECTION;
  camera->presentBtnBook();
  EXPECT_EQ(startedWith(), 0.0f) << "browse mode, at once";
  EXPECT_TRUE(running());
  EXPECT_EQ(camera->scene, Camera_::CRANE);
  camera->presentBtnBook();
  EXPECT_EQ(panel->count("StartDemo"), 1) << "not twice over itself";
  driver.seconds(5);
  camera->endAlienDemo();
  driver.seconds(2.6f);
  EXPECT_FALSE(running());
  EXPECT_EQ(camera->eventName, Camera_::NONE) << "a due unlock is asked for again by the next capsule";
  for (const std::string& e : analytics.events) EXPECT_FALSE(e.starts_with("open_comic_")) << "browsing reports nothing";
}

TEST_F(ComicTest, TheFeverButtonCannotBePressedThroughThePanel) {
  // A half-faded panel already blocks the button, and only 0 frees it. 0 comes last so that the
  // button has to be switched back on from the disabled state.
  for (auto [val, pressable] : std::vector<std::pair<float, bool>>{{0.5f, false}, {1, false}, {0, true}}) {
    camera->demoPanelFade(val);
    EXPECT_EQ(fever->isEnabled, pressable) << val;
  }
}

TEST_F(ComicTest, ATapShowsTheSkipButtonAndSkippingRunsSevenTimesFasterUntilTheComicEnds) {
  controller->numOfGetSame = 5;
  // The same tap as below, but with no comic running, to show that the tap alone is not enough.
  press({0, 0, 0});
  driver.frames(1);
  release();
  driver.frames(1);
  EXPECT_FALSE(camera->skipButton2->activeSelf()) << "no sequence: no skip";
  camera->eventName = Camera_::ALIEN;
  driver.frames(1);
  press({0, 0, 0});
  driver.frames(1);
  release();
  EXPECT_FALSE(camera->skipButton2->activeSelf()) << "a tap counts when it ends";
  driver.frames(1);
  EXPECT_TRUE(camera->skipButton2->activeSelf());
  driver.seconds(3.1f);
  EXPECT_FALSE(camera->skipButton2->activeSelf()) << "up for 3 s";
  // The button has timed out by now, so it is brought up again; otherwise its being hidden by
  // `eventSkip` would prove nothing.
  camera->showSkipBtn();
  camera->eventSkip();
  EXPECT_FLOAT_EQ(scene().time().timeScale, Camera_::kSkipTimeScale);
  EXPECT_FALSE(camera->skipButton2->activeSelf());
  press({0, 0, 0});
  driver.frames(1);
  release();
  EXPECT_FALSE(camera->skipButton2->activeSelf()) << "already skipping";
  camera->endAlienDemo();
  // The closing runs on the scaled clock. At seven times the speed its 2.5 s pass in about 0.36 s
  // of driver time, and 0.1 s is margin.
  driver.seconds(2.5f / Camera_::kSkipTimeScale + 0.1f);
  EXPECT_FALSE(running());
  EXPECT_FLOAT_EQ(scene().time().timeScale, 1);
  camera->eventSkip();
  EXPECT_FLOAT_EQ(scene().time().timeScale, 1) << "nothing running would ever bring the speed back";
}

}  // namespace
}  // namespace gacha::test
