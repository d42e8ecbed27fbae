#pragma once
// A notification service that records what the game asks of it, one line per call ("start",
// "schedule ダウンロード記念！ 86400", "clearDelivered", "cancelPending"), keeps the scheduled contents, and
// lets a test open a notification as the player would.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/notifications.h"

namespace gacha::test {

class FakeNotifications final : public Notifications {
 public:
  struct Scheduled {
    NotificationContent content;
    double delay;
  };
  std::vector<std::string> calls;
  std::vector<Scheduled> scheduled;
  NotificationPermission answer = NotificationPermission::NotAsked;
  bool asking = false;

  void start() override {
    calls.push_back("start");
    if (answer == NotificationPermission::NotAsked) asking = true;
  }
  void schedule(const NotificationContent& content, double delaySeconds) override {
    char delay[32];
    std::snprintf(delay, sizeof delay, "%g", delaySeconds);
    calls.push_back("schedule " + content.title + " " + delay);
    scheduled.push_back({content, delaySeconds});
  }
  void clearDelivered() override { calls.push_back("clearDelivered"); }
  void cancelPending() override {
    calls.push_back("cancelPending");
    scheduled.clear();
  }
  void setOpenedHandler(OpenedHandler h) override { handler = std::move(h); }
  NotificationPermission permission() const override { return answer; }
  bool isAskingPermission() const override { return asking; }
  void setPermission(bool allowed) override {
    answer = allowed ? NotificationPermission::Allowed : NotificationPermission::Denied;
    asking = false;
  }

  /// The player opens the app through a notification of this content.
  void open(const NotificationContent& content) {
    if (handler) handler(content);
  }
  OpenedHandler handler;
};

}  // namespace gacha::test
