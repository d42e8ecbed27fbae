// Desktop notifications on a real notification daemon (dunst) on a session bus of the test's own: shown
// with the game's texts, a click reported once as the app opened through it, withdrawn from the screen;
// and without any bus the service says it is unavailable and shows nothing. On a private bus with a fake
// service, a click sent by any other connection than the name's current owner opens nothing.

#include "desktop/freedesktop_notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "fake_notification_service.h"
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

/// The events the display reports within `tenths` tenths of a second.
std::vector<NotificationDisplay::Event> eventsWithin(FreedesktopNotifications& display, int tenths) {
  std::vector<NotificationDisplay::Event> all;
  for (int i = 0; i < tenths; ++i) {
    display.wait(std::chrono::milliseconds(100));
    for (const auto& e : display.poll()) all.push_back(e);
  }
  return all;
}

TEST(FreedesktopNotificationsTest, OnlyTheServicesCurrentOwnerCanClickANotification) {
  test::PrivateBus bus;
  if (!bus.ready()) GTEST_SKIP() << "no private bus: " << bus.problem();
  test::FakeNotificationService first(bus.address(), 7);
  ASSERT_TRUE(first.ready());
  FreedesktopNotifications display(GACHA_ASSET_DIR "/Notification", bus.address());
  ASSERT_TRUE(display.available()) << display.problem();
  ASSERT_EQ(display.show(present()), 7u);
  const std::string game = first.lastCaller();
  ASSERT_FALSE(game.empty());

  const auto actionInvoked = [](std::uint32_t id) {
    return [id](sd_bus_message* m) { return sd_bus_message_append(m, "us", id, "default"); };
  };
  // A click sent by a connection that owns nothing: straight to the game, and to everyone.
  ASSERT_TRUE(test::sendSpoofedSignal(bus.address(), game, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked", actionInvoked(7)));
  ASSERT_TRUE(test::sendSpoofedSignal(bus.address(), "", "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked", actionInvoked(7)));
  // A claim that the name changed hands, sent by the spoofer and not by the bus.
  ASSERT_TRUE(test::sendSpoofedSignal(bus.address(), game, "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameOwnerChanged", [&](sd_bus_message* m) {
                                        return sd_bus_message_append(m, "sss", "org.freedesktop.Notifications",
                                                                     first.uniqueName().c_str(), ":1.999");
                                      }));
  EXPECT_TRUE(eventsWithin(display, 5).empty()) << "a spoofed click opened a notification";

  first.click(7);
  auto events = eventsWithin(display, 5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, NotificationDisplay::Event::Kind::Opened);
  EXPECT_EQ(events[0].id, 7u);

  // Another service takes the name: the game follows, and the one before has no say any more.
  test::FakeNotificationService second(bus.address(), 40, true);
  ASSERT_TRUE(second.ready());
  eventsWithin(display, 3);  // the bus's NameOwnerChanged comes in
  ASSERT_EQ(display.show(present()), 40u);
  first.click(40, game);
  EXPECT_TRUE(eventsWithin(display, 5).empty()) << "the name's former owner opened a notification";
  second.click(40);
  events = eventsWithin(display, 5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, 40u);
}

}  // namespace
}  // namespace gacha
