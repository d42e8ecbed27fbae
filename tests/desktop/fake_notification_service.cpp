/*
 * Plays the desktop's notification service over sd-bus. The constructor connects, registers the
 * methods, takes the name and only then starts the thread, which from there on does the work on
 * bus_ until the destructor has joined it. Its loop in run alternates between actions queued by
 * onThread, such as the signal of click, and incoming calls. mutex_ guards what crosses threads:
 * actions_ and lastCaller_. sendSpoofedSignal stands apart, with a short-lived connection of its
 * own.
 */
#include "fake_notification_service.h"

#include <chrono>
#include <condition_variable>

namespace gacha::test {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

sd_bus* connect(const std::string& address) {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return nullptr;
  // Marked as a bus client, the connection says hello to the bus when it starts and gets a unique
  // name. On failure sd_bus_unref returns null, which is what callers test for.
  if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0)
    return sd_bus_unref(bus);
  return bus;
}

}  // namespace

FakeNotificationService::FakeNotificationService(const std::string& busAddress, std::uint32_t firstId, bool replace)
    : nextId_(firstId) {
  bus_ = connect(busAddress);
  if (!bus_) return;
  static const sd_bus_vtable table[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", onNotify, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetCapabilities", "", "as", onCapabilities, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("CloseNotification", "u", "", onClose, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END,
  };
  if (sd_bus_add_object_vtable(bus_, &slot_, kPath, kService, table, this) < 0) return;
  // Allowing replacement lets a later service take the name over. Without `replace` the request
  // fails when the name already has an owner, and ready_ stays false.
  const std::uint64_t flags = SD_BUS_NAME_ALLOW_REPLACEMENT | (replace ? SD_BUS_NAME_REPLACE_EXISTING : 0);
  if (sd_bus_request_name(bus_, kService, flags) < 0) return;
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(bus_, &unique) < 0 || !unique) return;
  unique_ = unique;
  ready_ = true;
  thread_ = std::thread([this] { run(); });
}

FakeNotificationService::~FakeNotificationService() {
  // The loop sees the flag after at most one wait. The join must come before the slot and the bus
  // are released, since the thread uses them.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  sd_bus_slot_unref(slot_);
  if (bus_) sd_bus_flush_close_unref(bus_);
}

void FakeNotificationService::run() {
  while (!stop_) {
    std::vector<std::function<void()>> actions;
    {
      std::lock_guard lock(mutex_);
      // Swapped out under the lock and run after it is released, so other threads can queue more
      // meanwhile.
      actions.swap(actions_);
    }
    for (auto& a : actions) a();
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    // In microseconds: 20 ms. Queueing an action does not wake this wait, so the bound is also
    // what gets actions started.
    sd_bus_wait(bus_, 20'000);
  }
}

void FakeNotificationService::onThread(const std::function<void()>& action) {
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
  {
    std::lock_guard lock(mutex_);
    actions_.push_back([&] {
      action();
      std::lock_guard l(doneMutex);
      done = true;
      // Signalled with the lock held: the waiter needs the same mutex to return, so doneSignal
      // still exists here.
      doneSignal.notify_one();
    });
  }
  std::unique_lock l(doneMutex);
  doneSignal.wait_for(l, std::chrono::seconds(5), [&] { return done; });
}

std::string FakeNotificationService::lastCaller() {
  std::lock_guard lock(mutex_);
  return lastCaller_;
}

void FakeNotificationService::click(std::uint32_t id, const std::string& destination) {
  onThread([&] {
    sd_bus_message* m = nullptr;
    if (sd_bus_message_new_signal(bus_, &m, kPath, kService, "ActionInvoked") >= 0 &&
        sd_bus_message_append(m, "us", id, "default") >= 0 &&
        (destination.empty() || sd_bus_message_set_destination(m, destination.c_str()) >= 0))
      sd_bus_send(bus_, m, nullptr);
    sd_bus_message_unref(m);
    // Pushes the signal out before onThread reports the action done.
    sd_bus_flush(bus_);
  });
}

// Leaves the arguments unread, so a request to replace a notification also gets a fresh id: a
// start of 7 answers 7, then 8.
int FakeNotificationService::onNotify(sd_bus_message* m, void* self, sd_bus_error*) {
  auto& me = *static_cast<FakeNotificationService*>(self);
  {
    std::lock_guard lock(me.mutex_);
    if (const char* sender = sd_bus_message_get_sender(m)) me.lastCaller_ = sender;
  }
  return sd_bus_reply_method_return(m, "u", me.nextId_++);
}

int FakeNotificationService::onCapabilities(sd_bus_message* m, void*, sd_bus_error*) {
  // For an array, sd-bus takes the count first: one string, "body".
  return sd_bus_reply_method_return(m, "as", 1, "body");
}

int FakeNotificationService::onClose(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, ""); }

bool sendSpoofedSignal(const std::string& busAddress, const std::string& destination, const char* path,
                       const char* interface, const char* member, const std::function<int(sd_bus_message*)>& append) {
  sd_bus* bus = connect(busAddress);
  if (!bus) return false;
  sd_bus_message* m = nullptr;
  bool ok = sd_bus_message_new_signal(bus, &m, path, interface, member) >= 0 && append(m) >= 0 &&
            (destination.empty() || sd_bus_message_set_destination(m, destination.c_str()) >= 0) &&
            sd_bus_send(bus, m, nullptr) >= 0;
  sd_bus_message_unref(m);
  ok = ok && sd_bus_flush(bus) >= 0;
  sd_bus_flush_close_unref(bus);
  return ok;
}

}  // namespace gacha::test
