#pragma once
// A notification service of the test's own on a private bus: it takes org.freedesktop.Notifications,
// answers Notify with ids counted from a start of its choosing, and sends ActionInvoked when the test
// says, as a daemon does when the player clicks. It runs on a thread of its own, so that the game's calls
// are answered while the test waits for them.

#include <systemd/sd-bus.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gacha::test {

class FakeNotificationService {
 public:
  /// `replace`: takes the name from the service that has it (which allows that).
  FakeNotificationService(const std::string& busAddress, std::uint32_t firstId, bool replace = false);
  ~FakeNotificationService();
  FakeNotificationService(const FakeNotificationService&) = delete;
  FakeNotificationService& operator=(const FakeNotificationService&) = delete;

  bool ready() const { return ready_; }
  /// This service's unique name on the bus.
  const std::string& uniqueName() const { return unique_; }
  /// The unique name of the last caller of Notify (the game); empty before the first call.
  std::string lastCaller();
  /// Sends ActionInvoked(id, "default"): to every listener, or only to `destination`.
  void click(std::uint32_t id, const std::string& destination = {});

 private:
  static int onNotify(sd_bus_message* m, void* self, sd_bus_error* error);
  static int onCapabilities(sd_bus_message* m, void* self, sd_bus_error* error);
  static int onClose(sd_bus_message* m, void* self, sd_bus_error* error);
  void run();
  /// Runs `action` on the service's thread and waits for it.
  void onThread(const std::function<void()>& action);

  sd_bus* bus_ = nullptr;
  sd_bus_slot* slot_ = nullptr;
  bool ready_ = false;
  std::string unique_;
  std::uint32_t nextId_;
  std::mutex mutex_;
  std::string lastCaller_;
  std::vector<std::function<void()>> actions_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

/// Sends a signal from a connection of its own, which owns no name: a spoofer. `destination` empty sends
/// it to every listener. `append` adds the arguments.
bool sendSpoofedSignal(const std::string& busAddress, const std::string& destination, const char* path,
                       const char* interface, const char* member, const std::function<int(sd_bus_message*)>& append);

}  // namespace gacha::test
