// Desktop notifications on a real notification daemon (dunst) on a session bus of the test's own: shown
// with the game's texts, a click reported once as the app opened through it, withdrawn from the screen;
// and without any bus the service says it is unavailable and shows nothing.

#include "desktop/freedesktop_notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "private_desktop.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

using desktop::FreedesktopNotifications;

NotificationContent present() {
  NotificationContent c;
  c.title = "ダウンロード記念！";
  c.subtitle = "ミルネアからのお知らせ";
  c.body = "ここから起動するとコイン0〜10枚をプレゼント！";
  c.userData = {{"isReward", true}};
  c.largeIcon = "notification_icon_color2";
  return c;
}

/// Ticks the service until `done` holds or `steps` tenths of a second passed.
template <class Done>
bool tickUntil(ScheduledNotifications& service, FreedesktopNotifications& display, Done done, int steps = 100) {
  for (int i = 0; i < steps && !done(); ++i) {
    display.wait(std::chrono::milliseconds(100));
    service.tick();
  }
  return done();
}

TEST(FreedesktopNotificationsTest, WithoutASessionBusNothingIsShown) {
  FreedesktopNotifications display(GACHA_ASSET_DIR "/Notification", "unix:path=/nonexistent/bus");
  EXPECT_FALSE(display.available());
  EXPECT_FALSE(display.problem().empty());
  EXPECT_EQ(display.show(present()), 0u);
  EXPECT_TRUE(display.poll().empty());
}

TEST(FreedesktopNotificationsTest, BodyCarriesTheSubtitleAndIsEscapedOnlyForMarkup) {
  NotificationContent c;
  c.subtitle = "ミルネアからのお知らせ";
  c.body = "1 < 2 & 3";
  EXPECT_EQ(FreedesktopNotifications::bodyText(c, true), "ミルネアからのお知らせ\n1 &lt; 2 &amp; 3");
  EXPECT_EQ(FreedesktopNotifications::bodyText(c, false), "ミルネアからのお知らせ\n1 < 2 & 3");
}

TEST(FreedesktopNotificationsTest, OnARealDaemonAClickOpensTheGameOnceAndWithdrawingClearsTheScreen) {
  test::PrivateDesktop desktop;
  if (!desktop.ready()) GTEST_SKIP() << "no private desktop for the daemon: " << desktop.problem();

  FreedesktopNotifications display(GACHA_ASSET_DIR "/Notification", desktop.busAddress());
  ASSERT_TRUE(display.available()) << display.problem();
  test::ManualClock clock;
  MemoryStore store;
  ScheduledNotifications service(clock, &store, &display, nullptr);
  service.setPermission(true);
  std::vector<NotificationContent> opened;
  int raised = 0;
  service.setOpenedHandler([&](const NotificationContent& c) { opened.push_back(c); });
  service.onOpened = [&] { ++raised; };

  // Due a minute from now: shown when the clock gets there, not before.
  service.schedule(present(), 60);
  service.tick();
  EXPECT_EQ(desktop.shownCount(), 0);
  clock.advance(TimeSpan::seconds(60));
  service.tick();
  ASSERT_EQ(service.delivered().size(), 1u);
  ASSERT_TRUE(tickUntil(service, display, [&] { return desktop.shownCount() == 1; }));

  ASSERT_TRUE(desktop.clickNewest());
  ASSERT_TRUE(tickUntil(service, display, [&] { return !opened.empty(); }));
  EXPECT_EQ(opened[0].title, "ダウンロード記念！");
  EXPECT_TRUE(opened[0].flag("isReward"));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(service.delivered().empty());

  // Two more shown; coming back to the game takes them off the screen, and a click on nothing pays nothing.
  NotificationContent restock = present();  // a different one: the daemon stacks equal ones into one
  restock.title = "ミルネアガチャ";
  restock.body = "カプセルが入荷しました！";
  restock.userData = {{"isReward", false}};
  service.schedule(present(), 0);
  service.schedule(restock, 0);
  service.tick();
  ASSERT_TRUE(tickUntil(service, display, [&] { return desktop.shownCount() == 2; }));
  service.clearDelivered();
  EXPECT_TRUE(tickUntil(service, display, [&] { return desktop.shownCount() == 0; }));
  desktop.clickNewest();
  tickUntil(service, display, [] { return false; }, 10);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace gacha
