#pragma once
// Notifications shown through the desktop's notification service (org.freedesktop.Notifications on the
// session bus), spoken to directly with sd-bus, which is loaded when the first of these is made. Without
// libsystemd, a session bus or a service on it (a server, CI) it reports itself unavailable and nothing is
// shown.
//
// Signals are taken only from the connection that owns the service's name now (asked of the bus at the
// start, followed through the bus's NameOwnerChanged), and only for ids this object was given: any other
// program on the bus can send a signal straight to the game, and must not open a present with one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <systemd/sd-bus.h>

#include "engine/notifications/scheduled_notifications.h"

namespace gacha::desktop {

class FreedesktopNotifications final : public NotificationDisplay {
 public:
  /// `iconFolder` holds the pictures a notification names ("<largeIcon>.png"). `busAddress` empty: the
  /// user's session bus.
  explicit FreedesktopNotifications(std::filesystem::path iconFolder, const std::string& busAddress = {});
  ~FreedesktopNotifications() override;
  FreedesktopNotifications(const FreedesktopNotifications&) = delete;
  FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

  bool available() const override { return available_; }
  /// Why it is unavailable, for one log line.
  const std::string& problem() const { return problem_; }
  std::uint32_t show(const NotificationContent& content) override;
  void close(std::uint32_t id) override;
  std::vector<Event> poll() override;
  /// Waits up to `timeout` for something to arrive from the bus.
  void wait(std::chrono::milliseconds timeout);

  /// The text of the notification's body: the subtitle on its own line above the body, escaped when the
  /// service reads markup.
  static std::string bodyText(const NotificationContent& content, bool markup);

 private:
  static int onActionInvoked(sd_bus_message* m, void* self, sd_bus_error* error);
  static int onClosed(sd_bus_message* m, void* self, sd_bus_error* error);
  static int onOwnerChanged(sd_bus_message* m, void* self, sd_bus_error* error);
  /// The signal comes from the service's owner.
  bool fromService(sd_bus_message* m) const;

  std::filesystem::path iconFolder_;
  sd_bus* bus_ = nullptr;
  sd_bus_slot* actionSlot_ = nullptr;
  sd_bus_slot* closedSlot_ = nullptr;
  sd_bus_slot* ownerSlot_ = nullptr;
  std::string owner_;  // the unique bus name that owns the service's name; empty while nobody does
  std::vector<std::uint32_t> ours_;  // ids of the notifications this object showed and that are still up
  std::vector<Event> events_;
  bool available_ = false;
  bool markup_ = false;  // the service reads the body as markup
  std::string problem_;
};

}  // namespace gacha::desktop
