// Progress levels and the duplicate counter as the game controller shows them.

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "stage/main_camera.h"
#include "support/fake_analytics.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// A scene with only what the counter, the levels and the analytics reports touch. The tests call
// the controller directly and read the results from the camera's eventName, the labels and the
// recorded analytics events.
class LevelsTest : public ::testing::Test {
 protected:
  LevelsTest() {
    Scene& scene = *driver.scene;
    scene.platform().analytics = &analytics;
    resources.smallTables();
    scene.platform().resources = &resources;
    scene.create("AnalyticsManager").addComponent<AnalyticsManager>();
    auto& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    controller = &scene.create("GameController").addComponent<GameControllerScript>();
    controller->setEnabled(false);
    controller->mainCamera = &cameraObject;
    // At level L the threshold is entry L + 1: 30 at level 0, 80 at level 1. The 10000 lies above
    // the counter's cap of 9999, so counting capsules cannot reach it.
    controller->numOfUnlockExp = {0, 30, 80, 10000};
    counter = &scene.create("CounterLabel").addComponent<Label>();
    controller->CounterLabel = counter;
    auto& nopeRoot = scene.create("nope");
    controller->nopeIcon = &scene.create("nopeIcon", &nopeRoot);
    controller->nopeLabel = &scene.create("nopeLabel", &nopeRoot).addComponent<Label>();
    controller->nopeMaxLabel = &scene.create("nopeMaxLabel", &nopeRoot).addComponent<Label>();
    // Comes last, when every object is in place and wired.
    driver.begin();
  }

  test::FakeAnalytics analytics;  // services outlive the scene that uses them
  test::FakeResources resources;
  // Members are destroyed in reverse order, so the driver and its scene go before the two services
  // above.
  test::TestDriver driver;
  MainCameraScript* camera = nullptr;
  GameControllerScript* controller = nullptr;
  Label* counter = nullptr;
};

TEST_F(LevelsTest, ThresholdTurnsTheCounterBlueAndRaisesTheUnlockUntilTheLevelRises) {
  // 29 calls stop one short of the threshold of 30, and the next call reaches it.
  for (int i = 0; i < 29; ++i) controller->addGetCapsule(1);
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE);
  EXPECT_EQ(counter->text, "29");
  controller->addGetCapsule(1);
  EXPECT_EQ(camera->eventName, MainCameraScript::UNLOCK);
  EXPECT_EQ(counter->color, (Color{0, 0, 1, 1}));

  // The event is reset by hand, otherwise the old UNLOCK would satisfy the check after the next
  // call.
  camera->eventName = MainCameraScript::NONE;
  controller->addGetCapsule(1);
  EXPECT_EQ(camera->eventName, MainCameraScript::UNLOCK) << "every opening raises it again until the level rises";

  camera->eventName = MainCameraScript::NONE;
  controller->incLockLevel();
  EXPECT_EQ(controller->lockLevel, 1);
  // The counter stands at 31 here. 48 more calls bring it to 79, one below the level 1 threshold
  // of 80.
  for (int i = 31; i < 79; ++i) controller->addGetCapsule(1);
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE);
  controller->addGetCapsule(1);
  EXPECT_EQ(camera->eventName, MainCameraScript::UNLOCK);
}

TEST_F(LevelsTest, CounterStopsAt9999AndTheTopLevelHasNoThreshold) {
  controller->lockLevel = 3;  // the table's last entry: nothing past it to read
  // 20000 in one step is cut to 9999. Level 3 would need entry 4 of a table that ends at entry 3,
  // so no unlock may be raised.
  controller->addGetCapsule(20000);
  EXPECT_EQ(controller->numOfGetCapsule, 9999);
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE);
}

TEST_F(LevelsTest, AnalyticsGetsEveryHundredAndEveryPage) {
  for (int i = 0; i < 100; ++i) controller->addGetCapsule(1);
  controller->addGetCapsule(150);  // 250: jumped over 200, nothing sent for it
  controller->incLockLevel();
  // app_open comes from the start-up check. The page is the new lock level plus 1, so level 1
  // reports page 2.
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"app_open", "get_capsule_100", "open_collection_page_2"}));
}

// Runs once with the available status and once with another one. The check is deferred so that a
// report can be made before its result is known.
TEST(AnalyticsManagerTest, NothingIsSentBeforeTheCheckOrAfterItFails) {
  for (int status : {Analytics::kAvailable, 3}) {
    test::FakeAnalytics analytics;
    test::TestDriver driver;
    analytics.deferCheck = true;
    analytics.status = status;
    driver.scene->platform().analytics = &analytics;
    driver.scene->create("AnalyticsManager").addComponent<AnalyticsManager>();
    driver.begin();
    // This early report is dropped, not queued: it is absent from the events even when the check
    // succeeds afterwards.
    AnalyticsManager::Instance(*driver.scene)->LogCapsuleComplete();
    analytics.completeCheck();
    // The page passed in counts from 0 and the event name from 1, so 1 is reported as
    // open_comic_2.
    AnalyticsManager::Instance(*driver.scene)->LogComicPage(1);
    if (status == Analytics::kAvailable)
      EXPECT_EQ(analytics.events, (std::vector<std::string>{"app_open", "open_comic_2"}));
    else
      EXPECT_TRUE(analytics.events.empty());
  }
  test::TestDriver empty;
  EXPECT_EQ(AnalyticsManager::Instance(*empty.scene), nullptr) << "no manager: the report is skipped";
}

TEST_F(LevelsTest, DuplicateCounterShowsCountAndGoal) {
  struct Case {
    int same;
    const char* count;
    const char* goal;
    bool goalShown;
  };
  // The goals are 5, then multiples of 15, and a count that reaches its goal gets the next one: 4
  // shows /5 and 5 shows /15. At 1635 the text /1650 is still written but its label is hidden, and
  // from 1636 the text is empty.
  const Case cases[] = {{1, "1", "/5", true},        {4, "4", "/5", true},         {5, "5", "/15", true},
                        {14, "14", "/15", true},     {1634, "1634", "/1635", true}, {1635, "1635", "/1650", false},
                        {1636, "1636", "", false}};
  for (const Case& c : cases) {
    controller->numOfGetSame = c.same;
    controller->reflashSameCount();
    EXPECT_TRUE(controller->nopeIcon->activeSelf());
    EXPECT_EQ(controller->nopeLabel->text, c.count);
    EXPECT_EQ(controller->nopeMaxLabel->text, c.goal) << c.same;
    EXPECT_EQ(controller->nopeMaxLabel->gameObject().activeSelf(), c.goalShown) << c.same;
  }
  // A count of zero hides the icon and the number, both of which the last case left visible.
  controller->numOfGetSame = 0;
  controller->reflashSameCount();
  EXPECT_FALSE(controller->nopeIcon->activeSelf());
  EXPECT_FALSE(controller->nopeLabel->gameObject().activeSelf());
}

}  // namespace
}  // namespace gacha
