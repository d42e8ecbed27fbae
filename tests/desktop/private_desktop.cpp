/*
 * Starts the helper processes a desktop test needs and talks to them over a private session bus.
 * The PrivateDesktop constructor brings up Xvfb, dbus-daemon and dunst in that order, because
 * dunst is given the display number and the bus address that the other two report through a pipe
 * on fd 3. A step that fails sets problem_ and returns early, leaving the children already started
 * for the destructor to stop. Calls to dunst go over a new bus connection each time. PrivateBus
 * uses the same helpers for a lone dbus-daemon.
 */
#include "private_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace gacha::test {
namespace {

// Generous: a loaded CI machine may take a while to start an X server.
constexpr int kStartMillis = 20000;

/// Starts a program whose fd 3 is the write end of a pipe; returns the read end (or -1).
int spawnWithPipe(const std::vector<std::string>& args, const std::vector<std::string>& env, pid_t& pid) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe is close-on-exec, but the copy made on fd 3 is not, so the program inherits the write
  // end there.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devNull, 1);
    posix_spawn_file_actions_adddup2(&actions, devNull, 2);
  }
  // posix_spawnp wants mutable char pointers; these copies own the bytes and must not change once
  // the pointers are taken.
  std::vector<std::string> a = args, e = env;
  std::vector<char*> argv, envp;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (char** v = environ; *v; ++v) envp.push_back(*v);
  for (auto& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (devNull >= 0) close(devNull);
  // With the parent's write end closed, a child that dies gives readLine an end of file instead of
  // a wait for the deadline.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    pid = -1;
    return -1;
  }
  return fds[0];
}

/// The first line written to `fd`, waiting at most kStartMillis.
std::string readLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    // Waits in slices of 200 ms so that the deadline is checked again; a timeout and an
    // interrupted poll both just try again.
    if (poll(&p, 1, 200) <= 0) continue;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    // A child that exits without writing yields an empty string, which the constructors report as
    // "did not come up".
    if (n <= 0) break;
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

// Makes one method call on a connection of its own. With null types the call carries no argument,
// otherwise arg is its only one. A caller that passes replyOut sets it to null first, since a
// failed connection leaves it unwritten, and unrefs the reply.
bool callOnBus(const std::string& address, const char* dest, const char* path, const char* iface, const char* method,
               const char* types, std::uint32_t arg, sd_bus_message** replyOut) {
  sd_bus* bus = nullptr;
  bool ok = sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, address.c_str()) >= 0 &&
            sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0;
  if (ok) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    ok = (types ? sd_bus_call_method(bus, dest, path, iface, method, &error, &reply, types, arg)
                : sd_bus_call_method(bus, dest, path, iface, method, &error, &reply, nullptr)) >= 0;
    sd_bus_error_free(&error);
    if (replyOut) *replyOut = reply;
    else sd_bus_message_unref(reply);
  }
  sd_bus_flush_close_unref(bus);
  return ok;
}

}  // namespace

PrivateDesktop::PrivateDesktop() {
  pid_t pid = -1;
  // With -displayfd Xvfb picks a free display number itself and writes it once it is up, so "99"
  // becomes ":99" below.
  int fd = spawnWithPipe({"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"}, {}, pid);
  if (fd < 0) {
    problem_ = "Xvfb could not be started";
    return;
  }
  // Recorded before the wait, so the destructor stops the child even when no line comes.
  children_.push_back(pid);
  const std::string number = readLine(fd);
  close(fd);
  if (number.empty()) {
    problem_ = "Xvfb did not come up";
    return;
  }
  display_ = ":" + number;

  fd = spawnWithPipe({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, {}, pid);
  if (fd < 0) {
    problem_ = "dbus-daemon could not be started";
    return;
  }
  children_.push_back(pid);
  busAddress_ = readLine(fd);
  close(fd);
  if (busAddress_.empty()) {
    problem_ = "dbus-daemon did not come up";
    return;
  }

  fd = spawnWithPipe({"dunst", "-config", "/dev/null"},
                     {"DISPLAY=" + display_, "DBUS_SESSION_BUS_ADDRESS=" + busAddress_}, pid);
  if (fd < 0) {
    problem_ = "dunst could not be started";
    return;
  }
  // dunst reports nothing through the pipe; its readiness is asked for over the bus instead.
  close(fd);
  children_.push_back(pid);
  // Ready once it owns the notification service's name.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
  while (std::chrono::steady_clock::now() < deadline) {
    sd_bus_message* reply = nullptr;
    if (callOnBus(busAddress_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                  "org.freedesktop.Notifications", "GetServerInformation", nullptr, 0, &reply)) {
      sd_bus_message_unref(reply);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  problem_ = "dunst did not take the notification service";
}

PrivateDesktop::~PrivateDesktop() {
  // Newest first, so dunst goes before the bus and the X server it uses; waitpid reaps each one
  // before the next is signalled.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    kill(*it, SIGTERM);
    int status = 0;
    waitpid(*it, &status, 0);
  }
}

PrivateBus::PrivateBus() {
  const int fd = spawnWithPipe({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, {}, daemon_);
  if (fd < 0) {
    problem_ = "dbus-daemon could not be started";
    return;
  }
  address_ = readLine(fd);
  close(fd);
  if (address_.empty()) problem_ = "dbus-daemon did not come up";
}

PrivateBus::~PrivateBus() {
  // A failed start leaves -1 here, and kill(-1) would signal every process the user may signal.
  if (daemon_ <= 0) return;
  kill(daemon_, SIGTERM);
  int status = 0;
  waitpid(daemon_, &status, 0);
}

bool PrivateDesktop::clickNewest() {
  return callOnBus(busAddress_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                   "org.dunstproject.cmd0", "NotificationAction", "u", 0, nullptr);
}

int PrivateDesktop::shownCount() {
  sd_bus* bus = nullptr;
  std::uint32_t shown = 0;
  bool ok = sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, busAddress_.c_str()) >= 0 &&
            sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0;
  if (ok) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ok = sd_bus_get_property_trivial(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.dunstproject.cmd0", "displayedLength", &error, 'u', &shown) >= 0;
    sd_bus_error_free(&error);
  }
  sd_bus_flush_close_unref(bus);
  // -1 means the daemon could not be asked, which keeps it apart from 0 notifications shown.
  return ok ? static_cast<int>(shown) : -1;
}

}  // namespace gacha::test
