// The game controller's local notifications: what going away schedules, what coming back withdraws, the
// permission question and the present paid when the app is opened through a notification.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/application_background_observer.h"
#include "core/game_controller.h"
#include "core/prefs_codec.h"
#include "engine/store/memory_store.h"
#include "support/fake_notifications.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

using Calls = std::vector<std::string>;

// A scene with an observer and a controller that has run its first frame, backed by fakes. With
// `asked` false, FLAGNOTIFICATION is left unset, as for a player who has not met the question yet.
// The prefs and the platform pointers are set before the components are added, so they are there
// when the controller starts.
struct NotificationGame {
  explicit NotificationGame(bool asked = true) {
    resources.smallTables(30);
    prefs.setInt("FLAGFIRSTLAUNCH", 0);
    prefs.setInt("TUTORIALSTAGE", 11);
    if (asked) prefs.setInt("FLAGNOTIFICATION", 1);
    Scene& scene = *driver.scene;
    scene.platform().resources = &resources;
    scene.platform().prefs = &prefs;
    scene.platform().notifications = &service;
    observer = &scene.create("ApplicationBackgroundObserver").addComponent<ApplicationBackgroundObserver>();
    controller = &scene.create("GameController").addComponent<GameControllerScript>();
    controller->op("showTutorial", [] {});
    driver.frames(1);
    // With the flag set, the launch itself calls the service. Dropping those calls lets a test
    // compare the list with just what it caused.
    service.calls.clear();
  }

  // The scene keeps raw pointers to the first three members. Members are destroyed in reverse
  // order, so the driver must stay declared after them to be torn down while they still exist.
  MemoryStore prefs;
  test::FakeResources resources;
  test::FakeNotifications service;
  test::TestDriver driver;
  // Both point to components living in the scene; they dangle once their game object is destroyed.
  ApplicationBackgroundObserver* observer = nullptr;
  GameControllerScript* controller = nullptr;
};

// Six signals give three events, because the app counts as away while it is paused or without
// focus. Losing focus raises true and the pause adds nothing; focus returns during the pause, so
// false waits for the resume; the second pause raises true and the focus loss after it is silent.
TEST(BackgroundObserverTest, PauseAndFocusRaiseOneEventPerChange) {
  NotificationGame game;
  std::vector<bool> raised;
  game.observer->ChangedBackgroundStatus.add([&](bool away) { raised.push_back(away); });
  Scene& scene = *game.driver.scene;
  scene.applicationFocus(false);
  scene.applicationPause(true);
  scene.applicationFocus(true);  // focus back first, then the resume
  scene.applicationPause(false);
  scene.applicationPause(true);  // paused without losing focus first
  scene.applicationFocus(false);
  EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
}

TEST(BackgroundObserverTest, RemovedHandlerIsNotCalled) {
  ApplicationBackgroundObserver::StatusEvent event;
  int a = 0, b = 0;
  const auto first = event.add([&](bool) { ++a; });
  event.add([&](bool) { ++b; });
  // The value returned by add identifies the handler to remove, and the one added after it must
  // still be called.
  event.remove(first);
  event.raise(true);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST(LocalNotificationTest, BackgroundSchedulesTenPresentsAndRestockOnlyWhenEmpty) {
  // In days: 1, 3, 7, 14 and 44, then every 30 days up to 194.
  const std::vector<double> presents = {86400,   259200,  604800,   1209600,  3801600,
                                        6393600, 8985600, 11577600, 14169600, 16761600};
  struct Case {
    const char* name;
    std::int32_t capsules;
    double sinceEmpty;  ///< seconds the machine has been empty
    std::vector<double> restock;
  };
  const Case cases[] = {
      {"full machine", 20, 0, {}},
      {"empty for 100 s", 0, 100, {500}},
      {"timer ran out", 0, 700, {-100}},  // handed on as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationGame game;
    game.controller->numOfCapsule = c.capsules;
    // Set after the launch frame, so the start of the controller cannot overwrite it. The restock
    // is due 600 seconds after the machine ran empty: 100 seconds gives 600 - 100 = 500, and 700
    // gives -100.
    game.controller->capsuleSapwnTime = game.driver.clock.utc - TimeSpan::seconds(c.sinceEmpty);
    game.driver.scene->applicationPause(true);
    std::vector<double> presentDelays, restockDelays;
    for (const auto& s : game.service.scheduled) {
      // Splitting by the flag makes the test independent of how the two kinds are interleaved,
      // while the order within each kind still counts.
      if (s.content.flag("isReward")) presentDelays.push_back(s.delay);
      else restockDelays.push_back(s.delay);
    }
    EXPECT_EQ(presentDelays, presents);
    // ASSERT, because the element read below exists only if the sizes agree.
    ASSERT_EQ(restockDelays.size(), c.restock.size());
    if (!c.restock.empty()) {
      EXPECT_NEAR(restockDelays[0], c.restock[0], 0.01);
    }

    game.service.calls.clear();
    game.driver.scene->applicationPause(false);
    // Coming back removes both the notices already shown and those still waiting, in this order.
    EXPECT_EQ(game.service.calls, (Calls{"clearDelivered", "cancelPending"}));
  }
}

TEST(LocalNotificationTest, ContentsOfBothKinds) {
  NotificationGame game;
  const NotificationContent restock = game.controller->PrepareNotificationContent("カプセルが入荷しました！");
  EXPECT_EQ(restock.title, "ミルネアガチャ");
  EXPECT_EQ(restock.subtitle, "ミルネアからのお知らせ");
  EXPECT_EQ(restock.body, "カプセルが入荷しました！");
  EXPECT_FALSE(restock.flag("isReward"));
  // The key must be present even when it is false; flag alone could not tell a false value from a
  // missing one.
  ASSERT_EQ(restock.userData.count("isReward"), 1u);
  EXPECT_EQ(restock.largeIcon, "notification_icon_color");
  EXPECT_EQ(restock.smallIcon, "ic_stat_notification_icon_mono2");
  EXPECT_EQ(restock.categoryIdentifier, "");

  const NotificationContent present = game.controller->PrepareNotificationContentForReward();
  EXPECT_EQ(present.body, "ここから起動するとコイン0〜10枚をプレゼント！");
  EXPECT_TRUE(present.flag("isReward"));
  EXPECT_EQ(present.largeIcon, "notification_icon_color2");
  EXPECT_EQ(present.categoryIdentifier, "notification.category.zorvanel2");
}

TEST(LocalNotificationTest, EachScheduleCallHandsOneNotificationOfItsKindToTheService) {
  NotificationGame game;
  game.controller->ScheduleLocalNotification("カプセルが入荷しました！", 42);
  game.controller->ScheduleLocalNotificationForReward(-3);  // a timer already run out goes on as it is
  ASSERT_EQ(game.service.scheduled.size(), 2u);
  EXPECT_EQ(game.service.scheduled[0].content.body, "カプセルが入荷しました！");
  EXPECT_FALSE(game.service.scheduled[0].content.flag("isReward"));
  EXPECT_DOUBLE_EQ(game.service.scheduled[0].delay, 42);
  EXPECT_EQ(game.service.scheduled[1].content.body, game.controller->notificationMessage_Reward);
  EXPECT_TRUE(game.service.scheduled[1].content.flag("isReward"));
  EXPECT_DOUBLE_EQ(game.service.scheduled[1].delay, -3);
}

// The limit is 20 and the comparison is strict: 20 opened capsules keep the first title, and 21
// switch to the second.
TEST(LocalNotificationTest, PresentTitleSwitchesOnceMoreCapsulesWereOpenedThanTheMachineHolds) {
  const struct {
    std::int32_t opened;
    const char* title;
  } cases[] = {{0, "ダウンロード記念！"}, {20, "ダウンロード記念！"}, {21, "特別プレゼント！"}};
  // One game serves all cases, since the title is worked out from numOfGetCapsule at each call.
  NotificationGame game;
  for (const auto& c : cases) {
    game.controller->numOfGetCapsule = c.opened;
    EXPECT_EQ(game.controller->PrepareNotificationContentForReward().title, c.title) << c.opened;
  }
}

TEST(LocalNotificationTest, NothingIsScheduledOrWithdrawnBeforeThePlayerWasAsked) {
  NotificationGame game(false);
  game.driver.scene->applicationPause(true);
  game.driver.scene->applicationPause(false);
  EXPECT_TRUE(game.service.calls.empty());
}

TEST(LocalNotificationTest, AskingHappensOnceAndIsSavedBeforeTheServiceAsks) {
  NotificationGame game(false);
  game.controller->askingNotification();
  EXPECT_TRUE(PrefsCodec::GetBool(game.prefs, "FLAGNOTIFICATION", false));
  EXPECT_EQ(game.service.calls, Calls{"start"});
  game.controller->askingNotification();
  // The list was not cleared in between, so a single "start" shows that the second call did not
  // reach the service.
  EXPECT_EQ(game.service.calls, Calls{"start"});
}

// Builds its own scene because NotificationGame discards the calls made during launch, which are
// what is checked here.
TEST(LocalNotificationTest, LaunchAfterTheQuestionStartsTheServiceAndWithdrawsEverything) {
  test::FakeNotifications service;
  test::FakeResources resources;
  resources.smallTables(30);
  MemoryStore prefs;
  prefs.setInt("FLAGNOTIFICATION", 1);
  test::TestDriver driver;
  driver.scene->platform().resources = &resources;
  driver.scene->platform().prefs = &prefs;
  driver.scene->platform().notifications = &service;
  driver.scene->create("GameController").addComponent<GameControllerScript>();
  driver.frames(1);
  EXPECT_EQ(service.calls, (Calls{"start", "clearDelivered", "cancelPending"}));
}

TEST(LocalNotificationTest, OpeningAPresentSetsThePresentRewardAndARestockNoticeNothing) {
  NotificationGame game;
  GameControllerScript& gc = *game.controller;
  // The restock notice is opened first, while rewardKind is still 0; after a present, the 3 would
  // hide whether the notice had set anything.
  game.service.open(gc.PrepareNotificationContent(gc.notificationMessage_Capsule));
  EXPECT_EQ(gc.rewardKind, 0);
  game.service.open(gc.PrepareNotificationContentForReward());
  EXPECT_EQ(gc.rewardKind, 3);
}

TEST(LocalNotificationTest, ADestroyedControllerLeavesNoHandlerBehind) {
  NotificationGame game;
  // The frame that follows lets the destruction finish before the handler is checked. The observer
  // sits on another game object and survives, so the later pause still raises its event and would
  // reveal a subscription left behind.
  game.driver.scene->destroy(game.controller->gameObject());
  game.driver.frames(1);
  EXPECT_FALSE(game.service.handler);
  game.driver.scene->applicationPause(true);  // would reach the destroyed controller
  EXPECT_TRUE(game.service.calls.empty());
}

}  // namespace
}  // namespace gacha
