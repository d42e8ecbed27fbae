#include "desktop/freedesktop_notifications.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "desktop/sd_bus_library.h"
#include "platform/log.h"

namespace gacha::desktop {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kAppName = "ミルネアガチャ";
constexpr const char* kBus = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
// A service that does not answer within this is taken as absent; the game waits for nothing longer.
constexpr std::uint64_t kCallTimeoutUsec = 2'000'000;

const SdBusLibrary& lib() { return SdBusLibrary::get(); }

// Goes over the input once, so the ampersands it writes are not escaped again. Bytes of multi-byte
// UTF-8 characters match none of the three cases and pass through unchanged.
std::string escapeMarkup(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// `r` is a negative errno, as sd-bus returns it. A call that failed before any error reply leaves
// `e.message` null, so the errno's text is used.
std::string errorText(int r, const sd_bus_error& e) {
  if (e.message) return e.message;
  return std::strerror(-r);
}

/// The service says it reads markup in bodies.
bool readsMarkup(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  char** caps = nullptr;
  bool markup = false;
  if (lib().call_method(bus, kService, kPath, kInterface, "GetCapabilities", &error, &reply, nullptr) >= 0 &&
      lib().message_read_strv(reply, &caps) >= 0) {
    for (char** c = caps; c && *c; ++c) {
      if (std::strcmp(*c, "body-markup") == 0) markup = true;
      std::free(*c);  // NOLINT: sd-bus hands out malloc'd strings
    }
    std::free(caps);  // NOLINT
  }
  lib().message_unref(reply);
  lib().error_free(&error);
  return markup;
}

/// The name has an owner now, or the bus can start one.
bool serviceReachable(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int has = 0;
  int r = lib().call_method(bus, kBus, kBusPath, kBus, "NameHasOwner", &error, &reply, "s", kService);
  if (r >= 0) lib().message_read(reply, "b", &has);
  lib().message_unref(reply);
  lib().error_free(&error);
  if (has) return true;
  char** names = nullptr;
  r = lib().list_names(bus, nullptr, &names);
  if (r < 0) return false;
  bool activatable = false;
  for (char** n = names; n && *n; ++n) {
    if (std::strcmp(*n, kService) == 0) activatable = true;
    std::free(*n);  // NOLINT: sd-bus hands out malloc'd strings
  }
  std::free(names);  // NOLINT
  return activatable;
}

/// The unique name that owns the service's name now; empty when nobody does.
std::string currentOwner(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* owner = nullptr;
  std::string out;
  if (lib().call_method(bus, kBus, kBusPath, kBus, "GetNameOwner", &error, &reply, "s", kService) >= 0 &&
      lib().message_read(reply, "s", &owner) >= 0 && owner)
    out = owner;
  lib().message_unref(reply);
  lib().error_free(&error);
  return out;
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(std::filesystem::path iconFolder, const std::string& busAddress)
    : iconFolder_(std::move(iconFolder)) {
  if (!lib().library.loaded()) {
    problem_ = lib().library.problem();
    return;
  }
  int r = 0;
  if (busAddress.empty()) {
    r = lib().open_user(&bus_);
  } else {
    r = lib().bus_new(&bus_);
    if (r >= 0) r = lib().set_address(bus_, busAddress.c_str());
    if (r >= 0) r = lib().set_bus_client(bus_, 1);
    if (r >= 0) r = lib().start(bus_);
  }
  if (r < 0) {
    problem_ = std::string("no session bus (") + std::strerror(-r) + ")";
    bus_ = lib().unref(bus_);
    return;
  }
  lib().set_method_call_timeout(bus_, kCallTimeoutUsec);
  if (!serviceReachable(bus_)) {
    problem_ = "no notification service on the session bus";
    return;
  }
  // Who owns the service's name, followed from before it is first asked so that no change is missed. The
  // bus itself sends these, under its own name, which no other connection can take.
  const std::string ownerRule = std::string("type='signal',sender='") + kBus + "',path='" + kBusPath +
                                "',interface='" + kBus + "',member='NameOwnerChanged',arg0='" + kService + "'";
  lib().add_match(bus_, &ownerSlot_, ownerRule.c_str(), onOwnerChanged, this);
  owner_ = currentOwner(bus_);
  // The bus broadcasts these only from the owner of the service's name; signals sent straight to the game
  // arrive whatever their sender, so each handler checks it too.
  lib().match_signal(bus_, &actionSlot_, kService, kPath, kInterface, "ActionInvoked", onActionInvoked, this);
  lib().match_signal(bus_, &closedSlot_, kService, kPath, kInterface, "NotificationClosed", onClosed, this);
  markup_ = readsMarkup(bus_);
  available_ = true;
}

FreedesktopNotifications::~FreedesktopNotifications() {
  if (!lib().library.loaded()) return;  // nothing was opened
  lib().slot_unref(actionSlot_);
  lib().slot_unref(closedSlot_);
  lib().slot_unref(ownerSlot_);
  if (bus_) lib().flush_close_unref(bus_);
}

std::string FreedesktopNotifications::bodyText(const NotificationContent& content, bool markup) {
  const auto text = [markup](const std::string& t) { return markup ? escapeMarkup(t) : t; };
  if (content.subtitle.empty()) return text(content.body);
  return text(content.subtitle) + "\n" + text(content.body);
}

std::uint32_t FreedesktopNotifications::show(const NotificationContent& content) {
  if (!available_) return 0;
  std::string icon;
  if (!content.largeIcon.empty()) {
    const std::filesystem::path file = iconFolder_ / (content.largeIcon + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) icon = std::filesystem::absolute(file, ec).string();
  }
  const std::string body = bodyText(content, markup_);

  sd_bus_message* m = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  std::uint32_t id = 0;
  int r = lib().message_new_method_call(bus_, &m, kService, kPath, kInterface, "Notify");
  if (r >= 0) r = lib().message_append(m, "susss", kAppName, 0u, icon.c_str(), content.title.c_str(), body.c_str());
  // The one action: clicking the notification ("default") opens the game.
  if (r >= 0) r = lib().message_append(m, "as", 2, "default", "開く");
  if (r >= 0) r = lib().message_open_container(m, 'a', "{sv}");
  if (r >= 0 && !icon.empty()) r = lib().message_append(m, "{sv}", "image-path", "s", icon.c_str());
  if (r >= 0) r = lib().message_append(m, "{sv}", "urgency", "y", static_cast<std::uint8_t>(1));
  if (r >= 0) r = lib().message_close_container(m);
  // Never expires: like a phone's, it stays until the player opens or dismisses it, or the game withdraws it.
  if (r >= 0) r = lib().message_append(m, "i", 0);
  if (r >= 0) r = lib().call(bus_, m, kCallTimeoutUsec, &error, &reply);
  if (r >= 0) r = lib().message_read(reply, "u", &id);
  // The bus routed the call to the name's owner, so the answer names it: a service started by this very
  // call is known before its NameOwnerChanged is read.
  if (r >= 0 && lib().message_get_sender(reply)) owner_ = lib().message_get_sender(reply);
  if (r < 0) {
    log::warning("notifications: the notification service refused \"" + content.title + "\": " + errorText(r, error));
    id = 0;
  }
  lib().error_free(&error);
  lib().message_unref(reply);
  lib().message_unref(m);
  if (id != 0) ours_.push_back(id);
  return id;
}

void FreedesktopNotifications::close(std::uint32_t id) {
  if (!available_) return;
  std::erase(ours_, id);
  // Not waited for: the service answers with NotificationClosed, which is no longer ours to report.
  lib().call_method_async(bus_, nullptr, kService, kPath, kInterface, "CloseNotification", nullptr, nullptr, "u", id);
  lib().flush(bus_);
}

std::vector<NotificationDisplay::Event> FreedesktopNotifications::poll() {
  if (!bus_) return {};
  while (lib().process(bus_, nullptr) > 0) {
  }
  return std::exchange(events_, {});
}

void FreedesktopNotifications::wait(std::chrono::milliseconds timeout) {
  if (bus_) lib().wait(bus_, static_cast<std::uint64_t>(timeout.count()) * 1000);
}

bool FreedesktopNotifications::fromService(sd_bus_message* m) const {
  const char* sender = lib().message_get_sender(m);
  return sender && !owner_.empty() && owner_ == sender;
}

int FreedesktopNotifications::onOwnerChanged(sd_bus_message* m, void* self, sd_bus_error*) {
  auto& me = *static_cast<FreedesktopNotifications*>(self);
  const char* sender = lib().message_get_sender(m);
  const char *name = nullptr, *before = nullptr, *after = nullptr;
  if (!sender || std::strcmp(sender, kBus) != 0) return 0;  // sent straight to us by someone else
  if (lib().message_read(m, "sss", &name, &before, &after) < 0 || !name || std::strcmp(name, kService) != 0)
    return 0;
  me.owner_ = after ? after : "";
  return 0;
}

int FreedesktopNotifications::onActionInvoked(sd_bus_message* m, void* self, sd_bus_error*) {
  auto& me = *static_cast<FreedesktopNotifications*>(self);
  if (!me.fromService(m)) return 0;
  std::uint32_t id = 0;
  const char* action = nullptr;
  if (lib().message_read(m, "us", &id, &action) < 0) return 0;
  if (std::find(me.ours_.begin(), me.ours_.end(), id) == me.ours_.end()) return 0;
  std::erase(me.ours_, id);
  me.events_.push_back({Event::Kind::Opened, id});
  return 0;
}

int FreedesktopNotifications::onClosed(sd_bus_message* m, void* self, sd_bus_error*) {
  auto& me = *static_cast<FreedesktopNotifications*>(self);
  if (!me.fromService(m)) return 0;
  std::uint32_t id = 0, reason = 0;
  if (lib().message_read(m, "uu", &id, &reason) < 0) return 0;
  if (std::find(me.ours_.begin(), me.ours_.end(), id) == me.ours_.end()) return 0;
  std::erase(me.ours_, id);
  me.events_.push_back({Event::Kind::Closed, id});
  return 0;
}

}  // namespace gacha::desktop
