#pragma once
// Notifications still due when the game quits, handed to the user's session timer service (systemd's user
// manager, through `systemd-run --user`). Each becomes a timer unit with a name of our own that starts
// `gacha --show-notification N` at its time; the list of what was handed over is kept in the data folder
// ("notifications.txt"), so the next launch stops every one of them by name. Without a user manager they
// are dropped with one log line.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/notifications/scheduled_notifications.h"

namespace gacha::desktop {

/// One notification given to the session's timers: the unit that shows it, and what it shows.
struct HandedOverNotification {
  std::string unit;
  PendingNotification notification;
};

/// The hand-over list as it is kept in the data folder: one line each, fields separated by tabs.
std::string formatHandOver(const std::vector<HandedOverNotification>& list);
/// Reads what `formatHandOver` wrote; lines that do not read are left out.
std::vector<HandedOverNotification> parseHandOver(const std::string& text);

class SessionTimers final : public LaterDelivery {
 public:
  static constexpr const char* kFileName = "notifications.txt";
  /// The environment variable a timer's `--show-notification` finds its data folder in.
  static constexpr const char* kDataFolderVariable = "MILNEA_GACHA_DATA_DIR";

  /// `executable` is the game's own binary, which the timers start.
  SessionTimers(std::filesystem::path dataFolder, std::filesystem::path executable);

  bool handOver(const std::vector<PendingNotification>& notifications) override;
  void withdrawAll() override;

  /// What was handed over and is kept in the data folder.
  std::vector<HandedOverNotification> handedOver() const;
  /// The unit name of the Nth notification of this data folder: our prefix, a tag of the folder, N.
  std::string unitName(std::size_t n) const;
  /// The whole `systemd-run` command line for the Nth, due at `due` (UTC).
  std::vector<std::string> timerCommand(std::size_t n, DateTime due) const;

 private:
  std::filesystem::path file() const { return dataFolder_ / kFileName; }
  std::filesystem::path dataFolder_;
  std::filesystem::path executable_;
};

/// `gacha --show-notification N`: what a timer runs. Shows the Nth handed-over notification and waits; a
/// click starts the game opened through it (`--opened-notification N`). Returns the exit status.
int showHandedOverNotification(const std::filesystem::path& dataFolder, const std::filesystem::path& executable,
                               const std::filesystem::path& iconFolder, std::size_t n);

/// The content of the Nth handed-over notification, for a launch through it.
std::optional<NotificationContent> handedOverContent(const std::filesystem::path& dataFolder, std::size_t n);

}  // namespace gacha::desktop
