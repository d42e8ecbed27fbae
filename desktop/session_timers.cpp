#include "desktop/session_timers.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "desktop/freedesktop_notifications.h"
#include "desktop/run_program.h"
#include "engine/store/durable_file.h"
#include "platform/log.h"

namespace gacha::desktop {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
// `unitName` begins with this and `withdrawAll` checks for it, so entries written under another
// prefix are skipped and their timers keep running.
constexpr std::string_view kUnitPrefix = "milnea-gacha-";
// A notification shown by a timer waits this long for the player before it takes itself away.
constexpr int kShowSeconds = 7 * 24 * 3600;

/// One field of a line: tabs and line breaks become spaces.
std::string field(const std::string& text) {
  std::string out = text;
  // The list has no escaping: a tab left in a title would shift the fields after it, and a line
  // break would split the entry. "A\tB" is stored as "A B".
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// Empty fields are kept, because fields are known by position: "a\t\tb" gives "a", "" and "b", and
// an empty line gives one empty field.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

/// A short tag of the data folder, so two folders (two players on one account) never share a unit name.
std::string folderTag(const std::filesystem::path& folder) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  // Bytes are taken as unsigned; a negative char would be sign-extended and change the upper bits
  // of the hash.
  for (unsigned char c : folder.string()) h = (h ^ c) * 1099511628211ull;
  // Sixteen hex digits and the terminating zero; shorter values are padded with zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

/// The hand-over list kept in `file`; empty when there is none or it does not read.
std::vector<HandedOverNotification> readHandOver(const std::filesystem::path& file) {
  std::string error;
  const auto text = durable::read(file, kMaxFileBytes, error);
  return text ? parseHandOver(*text) : std::vector<HandedOverNotification>{};
}

// The handler only sets this flag. It is volatile so that the waiting loop reads it afresh on each
// pass, and closing the notification is left to ordinary code.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void onStop(int) { stopRequested = 1; }

}  // namespace

std::string formatHandOver(const std::vector<HandedOverNotification>& list) {
  std::ostringstream out;
  for (const auto& h : list) {
    const NotificationContent& c = h.notification.content;
    out << field(h.unit) << '\t' << h.notification.due.ticks << '\t' << (c.flag("isReward") ? 1 : 0) << '\t'
        << field(c.title) << '\t' << field(c.subtitle) << '\t' << field(c.body) << '\t' << field(c.largeIcon) << '\t'
        << field(c.smallIcon) << '\t' << field(c.categoryIdentifier) << '\n';
  }
  return out.str();
}

std::vector<HandedOverNotification> parseHandOver(const std::string& text) {
  std::vector<HandedOverNotification> list;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto f = splitTabs(line);
    // Eight tabs make nine fields, so a line whose last fields are empty still passes. A change to
    // the fields in `formatHandOver` must change this count and the indexes below.
    if (f.size() != 9 || f[0].empty()) continue;
    HandedOverNotification h;
    h.unit = f[0];
    try {
      // Only the ticks are written, so the time is taken as UTC. `stoll` throws on text that is no
      // number or does not fit, which drops this line and keeps the rest.
      h.notification.due = {std::stoll(f[1]), DateTimeKind::Utc};
    } catch (const std::exception&) {
      continue;
    }
    NotificationContent& c = h.notification.content;
    // The reward flag is the only entry of the user data that the list carries; anything but "1"
    // reads as false.
    c.userData = {{"isReward", f[2] == "1"}};
    c.title = f[3];
    c.subtitle = f[4];
    c.body = f[5];
    c.largeIcon = f[6];
    c.smallIcon = f[7];
    c.categoryIdentifier = f[8];
    list.push_back(std::move(h));
  }
  return list;
}

// Both paths are made absolute because the timers run from the user manager's working directory,
// not the game's. The folder's tag is also a hash of its path text, so a relative spelling would
// give other unit names.
SessionTimers::SessionTimers(std::filesystem::path dataFolder, std::filesystem::path executable)
    : dataFolder_(std::filesystem::absolute(dataFolder)), executable_(std::filesystem::absolute(executable)) {}

std::string SessionTimers::unitName(std::size_t n) const {
  return std::string(kUnitPrefix) + folderTag(dataFolder_) + "-" + std::to_string(n);
}

std::vector<std::string> SessionTimers::timerCommand(std::size_t n, DateTime due) const {
  std::vector<std::string> cmd = {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unitName(n),
                                  "--on-calendar=@" + std::to_string(static_cast<long long>(due.unixSeconds())),
                                  "--timer-property=AccuracySec=1s",
                                  // The game a click starts must outlive the notification's own process.
                                  "--property=KillMode=process"};
  // What the notification and the game it starts need to reach the desktop; each value stays one argument.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"})
    if (const char* value = std::getenv(name)) cmd.push_back("--setenv=" + std::string(name) + "=" + value);
  // The data folder goes in the unit's environment, never in its command line: systemd expands $VAR,
  // ${VAR} and % specifiers there when the timer runs, and a folder named with them would be another one.
  cmd.push_back("--setenv=" + std::string(kDataFolderVariable) + "=" + dataFolder_.string());
  cmd.insert(cmd.end(), {"--", executable_.string(), "--show-notification", std::to_string(n)});
  return cmd;
}

// Returns false, with no list written, when the very first timer is refused. A later refusal only
// leaves that notification out. An empty input writes an empty list and returns true.
bool SessionTimers::handOver(const std::vector<PendingNotification>& notifications) {
  std::vector<HandedOverNotification> given;
  for (std::size_t n = 0; n < notifications.size(); ++n) {
    if (runProgram(timerCommand(n, notifications[n].due)) != 0) {
      if (given.empty()) return false;  // no user manager to take them
      log::warning("notifications: the session timer for \"" + notifications[n].content.title + "\" was refused");
      continue;
    }
    given.push_back({unitName(n), notifications[n]});
  }
  std::string error;
  if (!durable::write(file(), formatHandOver(given), error))
    log::warning("notifications: the list of session timers could not be kept: " + error);
  log::info("notifications: " + std::to_string(given.size()) + " handed to the session timers");
  return true;
}

std::vector<HandedOverNotification> SessionTimers::handedOver() const { return readHandOver(file()); }

void SessionTimers::withdrawAll() {
  const auto list = handedOver();
  std::error_code ec;
  if (list.empty()) {
    std::filesystem::remove(file(), ec);
    return;
  }
  // Stopping the service as well takes a notification already on screen away (its process closes it).
  std::vector<std::string> cmd = {"systemctl", "--user", "--quiet", "stop", "--"};
  for (const auto& h : list) {
    if (!h.unit.starts_with(kUnitPrefix)) continue;  // only ever our own units
    cmd.push_back(h.unit + ".timer");
    cmd.push_back(h.unit + ".service");
  }
  if (runProgram(cmd) != 0) log::warning("notifications: the session timers could not all be stopped");
  std::filesystem::remove(file(), ec);
  // The backup copy is removed along with the list, so that no record of withdrawn timers stays
  // behind.
  std::filesystem::remove(durable::backupPath(file()), ec);
}

// Gives nothing when `n` is past the end, which also covers a list that is missing or unreadable,
// since that reads as empty.
std::optional<NotificationContent> handedOverContent(const std::filesystem::path& dataFolder, std::size_t n) {
  const auto list = readHandOver(dataFolder / SessionTimers::kFileName);
  if (n >= list.size()) return std::nullopt;
  return list[n].notification.content;
}

// The status is 0 when the notification was withdrawn, dismissed, timed out, stopped by a signal
// or led to a started game. It is 1 when it could not be shown or the game did not start.
int showHandedOverNotification(const std::filesystem::path& dataFolder, const std::filesystem::path& executable,
                               const std::filesystem::path& iconFolder, std::size_t n) {
  const auto content = handedOverContent(dataFolder, n);
  if (!content) return 0;  // withdrawn meanwhile: the game was played again
  FreedesktopNotifications display(iconFolder);
  if (!display.available()) {
    log::info("notifications: " + display.problem() + "; \"" + content->title + "\" is not shown");
    return 1;
  }
  // The handlers are set before the notification appears, so a stop that arrives while it is being
  // shown still reaches the loop and the `close` below it.
  std::signal(SIGTERM, onStop);
  std::signal(SIGINT, onStop);
  const std::uint32_t id = display.show(*content);
  if (id == 0) return 1;
  // Counts passes that each ask for a wait of one second, up to 604,800 of them. A stop request is
  // seen at the start of the next pass.
  for (int waited = 0; waited < kShowSeconds && !stopRequested; ++waited) {
    display.wait(std::chrono::milliseconds(1000));
    for (const auto& event : display.poll()) {
      if (event.id != id) continue;
      if (event.kind == NotificationDisplay::Event::Kind::Opened) {
        const bool started = startProgram({executable.string(), "--data-dir", std::filesystem::absolute(dataFolder).string(),
                                           "--opened-notification", std::to_string(n)});
        if (!started) log::error("notifications: the game could not be started");
        return started ? 0 : 1;
      }
      return 0;  // dismissed
    }
  }
  display.close(id);
  return 0;
}

}  // namespace gacha::desktop
