#pragma once
// A desktop of the test's own: an X server (Xvfb), a session bus (dbus-daemon) and a real notification
// daemon from Debian (dunst) on them, started for one test and stopped after it. Nothing of the user's
// session is touched. `ready()` is false, with `problem()` saying why, when one of them is missing or did
// not come up in time.

#include <sys/types.h>

#include <string>
#include <vector>

namespace gacha::test {

class PrivateDesktop {
 public:
  PrivateDesktop();
  ~PrivateDesktop();
  PrivateDesktop(const PrivateDesktop&) = delete;
  PrivateDesktop& operator=(const PrivateDesktop&) = delete;

  bool ready() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  /// The session bus's address.
  const std::string& busAddress() const { return busAddress_; }
  /// The daemon clicks its newest notification, as the player would (dunst's own command).
  bool clickNewest();
  /// How many notifications the daemon shows now.
  int shownCount();

 private:
  std::vector<pid_t> children_;
  std::string display_;
  std::string busAddress_;
  std::string problem_;
};

/// A session bus of the test's own (dbus-daemon) and nothing on it, stopped with the object.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool ready() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  const std::string& address() const { return address_; }

 private:
  pid_t daemon_ = -1;
  std::string address_;
  std::string problem_;
};

}  // namespace gacha::test
