#pragma once
// The local-notification service as the game sees it on a desktop or in automation: a schedule kept on
// the app's wall clock, shown through a `NotificationDisplay` when due, and handed to a `LaterDelivery`
// for whatever is still due when the app quits. The player's answer to the permission question is kept in
// the key-value store under "NOTIFICATIONPERMISSION" (1 allowed, 0 refused, absent: not asked), the one
// place a settings switch sets it too.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/notifications.h"
#include "platform/prefs.h"
#include "platform/system.h"

namespace gacha {

/// Where due notifications are shown (the desktop's notification service).
class NotificationDisplay {
 public:
  struct Event {
    enum class Kind { Opened, Closed } kind;
    std::uint32_t id;
  };
  virtual ~NotificationDisplay() = default;
  /// Something is there to show notifications.
  virtual bool available() const = 0;
  /// Shows one now; its id (never 0), or 0 when it could not be shown.
  virtual std::uint32_t show(const NotificationContent& content) = 0;
  virtual void close(std::uint32_t id) = 0;
  /// What the player did with shown ones since the last call: opened (clicked) or dismissed.
  virtual std::vector<Event> poll() = 0;
};

/// One notification waiting for its time.
struct PendingNotification {
  NotificationContent content;
  DateTime due;  ///< UTC
};

/// Where notifications still due when the app quits go (the user's session timer service).
class LaterDelivery {
 public:
  virtual ~LaterDelivery() = default;
  /// Hands them over, each to be shown at its time; false when they could not be.
  virtual bool handOver(const std::vector<PendingNotification>& notifications) = 0;
  /// Withdraws everything handed over before, shown or not.
  virtual void withdrawAll() = 0;
};

class ScheduledNotifications final : public Notifications {
 public:
  struct Delivered {
    NotificationContent content;
    std::uint32_t displayId;
  };

  /// The store and both outlets may be null: nothing kept / nothing shown / nothing handed over.
  ScheduledNotifications(const Clock& clock, KeyValueStore* store, NotificationDisplay* display,
                         LaterDelivery* later);

  void start() override;
  void schedule(const NotificationContent& content, double delaySeconds) override;
  void clearDelivered() override;
  void cancelPending() override;
  void setOpenedHandler(OpenedHandler handler) override;
  NotificationPermission permission() const override;
  bool isAskingPermission() const override { return asking_; }
  void setPermission(bool allowed) override;

  /// Shows what is due and passes on what the player did with shown ones. Every frame, and while away.
  void tick();
  /// The app quits: what is still pending is handed over, or dropped with one log line.
  void quit();
  /// The app was started from a notification shown after it had quit; reported once a handler is set.
  void openedAtLaunch(NotificationContent content);
  /// The player opens the Nth (from 0) notification still on screen; false when there is none such.
  bool open(std::size_t index);
  /// Called after a notification was opened, once the handler has run (the desktop raises its window).
  std::function<void()> onOpened;

  const std::vector<PendingNotification>& pending() const { return pending_; }
  const std::vector<Delivered>& delivered() const { return delivered_; }
  bool available() const { return display_ && display_->available(); }

  static constexpr const char* kPermissionKey = "NOTIFICATIONPERMISSION";

 private:
  void deliver(const PendingNotification& due);
  void opened(NotificationContent content);

  const Clock& clock_;
  KeyValueStore* store_;
  NotificationDisplay* display_;
  LaterDelivery* later_;
  OpenedHandler handler_;
  std::vector<PendingNotification> pending_;
  std::vector<Delivered> delivered_;
  std::optional<NotificationContent> openedAtLaunch_;
  bool asking_ = false;
  bool toldUnavailable_ = false;
};

}  // namespace gacha
