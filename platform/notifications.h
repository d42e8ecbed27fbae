#pragma once
// Local notifications: scheduled with a delay while the app is away, shown by the device, and reported
// back when the player opens the app through one. The device asks the player for permission when the
// service is first started; a platform without a prompt of its own asks in game (see `isAskingPermission`).
// Every call runs on the game thread, and so does the opened handler.

#include <functional>
#include <map>
#include <string>

namespace gacha {

/// What the game hands to the service for one notification.
struct NotificationContent {
  std::string title;
  std::string subtitle;
  std::string body;
  std::map<std::string, bool> userData;  ///< given back when the notification is opened
  std::string largeIcon;                 ///< a picture resource of the app ("notification_icon_color")
  std::string smallIcon;
  std::string categoryIdentifier;  ///< empty: none
  bool operator==(const NotificationContent&) const = default;

  /// The flag under `key` in the user data; false when it is not there.
  bool flag(const std::string& key) const {
    auto it = userData.find(key);
    return it != userData.end() && it->second;
  }
};

/// The player's answer to the permission question.
enum class NotificationPermission { NotAsked, Allowed, Denied };

class Notifications {
 public:
  using OpenedHandler = std::function<void(const NotificationContent& delivered)>;
  virtual ~Notifications() = default;

  /// Starts the service. The first start asks the player for permission; later ones do nothing more.
  virtual void start() = 0;
  /// One notification `delaySeconds` from now. A delay of zero or less is delivered at once. Nothing is
  /// ever shown unless the player allowed notifications.
  virtual void schedule(const NotificationContent& content, double delaySeconds) = 0;
  /// Takes every notification of the app that was shown and is still there off the screen.
  virtual void clearDelivered() = 0;
  /// Forgets every notification not shown yet.
  virtual void cancelPending() = 0;
  /// Called when the player opens the app through one of its notifications; an empty handler stops it.
  virtual void setOpenedHandler(OpenedHandler handler) = 0;

  /// The kept answer.
  virtual NotificationPermission permission() const = 0;
  /// Started and waiting for the player's answer, which the game asks for in its own panel.
  virtual bool isAskingPermission() const = 0;
  /// The player's answer (also a settings switch): kept, and the question is over. Saying no withdraws
  /// everything scheduled.
  virtual void setPermission(bool allowed) = 0;
};

}  // namespace gacha
