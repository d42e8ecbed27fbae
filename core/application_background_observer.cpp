#include "core/application_background_observer.h"

#include <algorithm>

namespace gacha {

ApplicationBackgroundObserver* ApplicationBackgroundObserver::Instance = nullptr;

ApplicationBackgroundObserver::StatusEvent::StatusEvent() : handlers_(std::make_shared<const List>()) {}

std::uint64_t ApplicationBackgroundObserver::StatusEvent::add(Handler handler) {
  const std::uint64_t id = nextId_.fetch_add(1);
  std::shared_ptr<const List> seen = handlers_.load();
  for (;;) {
    auto next = std::make_shared<List>(*seen);
    next->push_back({id, handler});
    if (handlers_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return id;
  }
}

void ApplicationBackgroundObserver::StatusEvent::remove(std::uint64_t id) {
  std::shared_ptr<const List> seen = handlers_.load();
  for (;;) {
    auto next = std::make_shared<List>(*seen);
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    if (handlers_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
  }
}

void ApplicationBackgroundObserver::StatusEvent::raise(bool isBackground) const {
  // A handler that adds or removes handlers changes the next raise, not this one.
  const std::shared_ptr<const List> now = handlers_.load();
  for (const Entry& e : *now) e.handler(isBackground);
}

ApplicationBackgroundObserver::ApplicationBackgroundObserver() { Instance = this; }

ApplicationBackgroundObserver::~ApplicationBackgroundObserver() {
  if (Instance == this) Instance = nullptr;
}

void ApplicationBackgroundObserver::ChangeBackgroundStatus(bool isBackground) {
  if (isBackground == _isBackground) return;
  _isBackground = isBackground;
  ChangedBackgroundStatus.raise(isBackground);
}

}  // namespace gacha
