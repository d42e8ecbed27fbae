// The desktop's notification schedule: kept on the wall clock, shown when due and only with the player's
// leave, opened once, handed on at quit.

#include "engine/notifications/scheduled_notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Checks the notification schedule against a hand-moved clock, with fakes that record what the
// display is asked to show or close and what is handed on for later. A test queues notifications
// with delays in seconds, moves the clock and calls tick(), the point at which due ones reach the
// display and the display's events come back. Schedule wires the service to its fakes, and further
// services built on the same store play the next launch. Permission runs through it all:
// unanswered, refused and allowed each lead to a different fate for what is queued.
class RecordingDisplay final : public NotificationDisplay {
 public:
  bool up = true;
  std::vector<std::string> shown;
  std::vector<std::uint32_t> closed;
  std::vector<Event> events;
  bool available() const override { return up; }
  // The id is the count after the push plus 100, so the first notification gets 101 and the second
  // 102, and an id can't be mistaken for an index into `shown`.
  std::uint32_t show(const NotificationContent& c) override {
    shown.push_back(c.title);
    return static_cast<std::uint32_t>(shown.size()) + 100;
  }
  void close(std::uint32_t id) override { closed.push_back(id); }
  // Taking the events empties the list, so an event reaches a single poll and a later tick doesn't
  // see it again.
  std::vector<Event> poll() override { return std::exchange(events, {}); }
};

// Keeps just the latest list handed over, while withdrawals are counted, so a test can tell one
// call from two.
class RecordingLater final : public LaterDelivery {
 public:
  std::vector<PendingNotification> handed;
  int withdrawn = 0;
  bool handOver(const std::vector<PendingNotification>& n) override {
    handed = n;
    return true;
  }
  void withdrawAll() override { ++withdrawn; }
};

NotificationContent named(const std::string& title) {
  NotificationContent c;
  c.title = title;
  return c;
}

struct Schedule {
  // With `allowed` false no answer is given at all, which leaves the question open; a refusal
  // needs setPermission(false).
  explicit Schedule(bool allowed = true) {
    if (allowed) service.setPermission(true);
    service.setOpenedHandler([this](const NotificationContent& c) { opened.push_back(c.title); });
  }
  test::ManualClock clock;
  MemoryStore store;
  RecordingDisplay display;
  RecordingLater later;
  // Must stay below the four members it is built from, since members are initialised in the order
  // of their declaration.
  ScheduledNotifications service{clock, &store, &display, &later};
  std::vector<std::string> opened;
};

TEST(ScheduledNotificationsTest, ShowsEachWhenDueInTheOrderOfTheirTimes) {
  Schedule s;
  s.service.schedule(named("later"), 100);
  s.service.schedule(named("sooner"), 10);
  // A negative delay lies in the past already, so the first tick shows it without the clock
  // moving.
  s.service.schedule(named("at once"), -5);
  s.service.tick();
  EXPECT_EQ(s.display.shown, std::vector<std::string>{"at once"});
  s.clock.advance(TimeSpan::seconds(99));
  s.service.tick();
  EXPECT_EQ(s.display.shown, (std::vector<std::string>{"at once", "sooner"}));
  // The clock now stands at exactly 100 s: a notification is due at its time, not just after it.
  s.clock.advance(TimeSpan::seconds(1));
  s.service.tick();
  EXPECT_EQ(s.display.shown.size(), 3u);
  EXPECT_TRUE(s.service.pending().empty());
}

TEST(ScheduledNotificationsTest, PermissionDecidesWhatIsEverShown) {
  {
    SCOPED_TRACE("not answered yet: asks, keeps the schedule, shows nothing");
    Schedule s(false);
    s.service.start();
    EXPECT_TRUE(s.service.isAskingPermission());
    // A delay of 0 is due on the next tick, so the missing permission is all that holds it back.
    s.service.schedule(named("a"), 0);
    s.service.tick();
    EXPECT_TRUE(s.display.shown.empty());
  }
  {
    SCOPED_TRACE("refused: nothing is kept, the question is over and never comes again");
    Schedule s(false);
    s.service.start();
    s.service.schedule(named("a"), 10);
    // The refusal comes after "a" was queued, so it has to clear the existing schedule as well as
    // turn away "b" afterwards.
    s.service.setPermission(false);
    EXPECT_FALSE(s.service.isAskingPermission());
    EXPECT_TRUE(s.service.pending().empty());
    s.service.schedule(named("b"), 0);
    s.service.tick();
    EXPECT_TRUE(s.display.shown.empty());
    // Shares nothing with the first service's memory; its answer can come from the store alone.
    ScheduledNotifications nextLaunch(s.clock, &s.store, &s.display, nullptr);
    nextLaunch.start();
    EXPECT_FALSE(nextLaunch.isAskingPermission());
    EXPECT_EQ(nextLaunch.permission(), NotificationPermission::Denied);
  }
  {
    SCOPED_TRACE("allowed: kept in the store for the next launch");
    Schedule s;
    ScheduledNotifications nextLaunch(s.clock, &s.store, &s.display, nullptr);
    nextLaunch.start();
    EXPECT_FALSE(nextLaunch.isAskingPermission());
    EXPECT_EQ(nextLaunch.permission(), NotificationPermission::Allowed);
  }
}

TEST(ScheduledNotificationsTest, OpeningReportsOnceAndOnlyTheAppsOwnNotifications) {
  Schedule s;
  int raised = 0;
  s.service.onOpened = [&] { ++raised; };
  s.service.schedule(named("present"), 0);
  s.service.schedule(named("other"), 0);
  s.service.tick();
  ASSERT_EQ(s.service.delivered().size(), 2u);
  const std::uint32_t present = s.service.delivered()[0].displayId;
  const std::uint32_t other = s.service.delivered()[1].displayId;
  using Kind = NotificationDisplay::Event::Kind;
  // Id 999 was never given out and must be ignored. The repeated click finds its notification
  // already reported, so the handler and onOpened run once.
  s.display.events = {{Kind::Opened, 999}, {Kind::Opened, present}, {Kind::Opened, present}, {Kind::Closed, other}};
  s.service.tick();
  EXPECT_EQ(s.opened, std::vector<std::string>{"present"});
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(s.display.closed, std::vector<std::uint32_t>{present});  // the clicked one leaves the screen
  EXPECT_TRUE(s.service.delivered().empty());  // the dismissed one is gone as well
}

TEST(ScheduledNotificationsTest, ClearingClosesWhatIsOnScreenAndCancellingWithdrawsWhatWasHandedOn) {
  Schedule s;
  s.service.schedule(named("shown"), 0);
  s.service.tick();
  s.service.schedule(named("waiting"), 60);
  s.service.clearDelivered();
  s.service.cancelPending();
  // 101 is the first id the fake display gives out, the one of "shown"; "waiting" never reached
  // the screen and has nothing to close.
  EXPECT_EQ(s.display.closed, std::vector<std::uint32_t>{101});
  EXPECT_TRUE(s.service.pending().empty());
  EXPECT_EQ(s.later.withdrawn, 1);
}

TEST(ScheduledNotificationsTest, QuitHandsOnWhatIsStillDueOnlyWithThePlayersLeave) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "not answered");
    Schedule s(allowed);
    s.service.schedule(named("tomorrow"), 86400);
    s.service.quit();
    ASSERT_EQ(s.later.handed.size(), allowed ? 1u : 0u);
    if (allowed) {
      // The due time is a point on the wall clock, not a remaining delay: the clock hasn't moved,
      // so it is now plus one day.
      EXPECT_EQ(s.later.handed[0].due, s.clock.utc + TimeSpan::seconds(86400));
    }
    EXPECT_TRUE(s.service.pending().empty());
  }
}

TEST(ScheduledNotificationsTest, NoDisplayDropsDueNotifications) {
  Schedule s;
  // Permission is given here, so the absent display alone decides; the notification isn't listed
  // as delivered either.
  s.display.up = false;
  s.service.schedule(named("a"), 0);
  s.service.tick();
  EXPECT_TRUE(s.display.shown.empty());
  EXPECT_TRUE(s.service.delivered().empty());
}

TEST(ScheduledNotificationsTest, ALaunchFromANotificationIsReportedOnceTheGameListens) {
  Schedule s;
  // Takes away the handler that Schedule installed, so the launch is reported while nobody listens
  // and has to be held through the tick.
  s.service.setOpenedHandler({});
  s.service.openedAtLaunch(named("present"));
  s.service.tick();
  EXPECT_TRUE(s.opened.empty());
  s.service.setOpenedHandler([&](const NotificationContent& c) { s.opened.push_back(c.title); });
  s.service.tick();
  // A second tick with the handler in place shows that the held launch isn't reported again.
  s.service.tick();
  EXPECT_EQ(s.opened, std::vector<std::string>{"present"});
}

}  // namespace
}  // namespace gacha
