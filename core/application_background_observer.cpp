/*
 * Keeps the foreground or background state and tells a list of handlers about changes to it.
 * ChangeBackgroundStatus drops repeated reports and passes the rest to StatusEvent::raise, which
 * walks an immutable snapshot of the list. Adding and removing build a new list under the lock, so
 * a walk in progress keeps the old one alive.
 */
#include "core/application_background_observer.h"

#include <algorithm>

namespace gacha {

ApplicationBackgroundObserver* ApplicationBackgroundObserver::Instance = nullptr;

ApplicationBackgroundObserver::StatusEvent::StatusEvent() : handlers_(std::make_shared<const List>()) {}

auto ApplicationBackgroundObserver::StatusEvent::current() const -> std::shared_ptr<const List> {
  // The lock covers only the pointer copy. Handlers run after it is released, so one may call add
  // or remove without blocking on itself.
  const std::lock_guard<std::mutex> hold(lock_);
  return handlers_;
}

std::uint64_t ApplicationBackgroundObserver::StatusEvent::add(Handler handler) {
  const std::lock_guard<std::mutex> hold(lock_);
  const std::uint64_t id = nextId_++;
  auto next = std::make_shared<List>(*handlers_);
  next->push_back({id, std::move(handler)});
  handlers_ = std::move(next);
  return id;
}

void ApplicationBackgroundObserver::StatusEvent::remove(std::uint64_t id) {
  const std::lock_guard<std::mutex> hold(lock_);
  auto next = std::make_shared<List>(*handlers_);
  std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
  handlers_ = std::move(next);
}

void ApplicationBackgroundObserver::StatusEvent::raise(bool isBackground) const {
  // A handler that adds or removes handlers changes the next raise, not this one.
  const std::shared_ptr<const List> now = current();
  for (const Entry& e : *now) e.handler(isBackground);
}

ApplicationBackgroundObserver::ApplicationBackgroundObserver() { Instance = this; }

ApplicationBackgroundObserver::~ApplicationBackgroundObserver() {
  if (Instance == this) Instance = nullptr;
}

void ApplicationBackgroundObserver::ChangeBackgroundStatus(bool isBackground) {
  if (isBackground == _isBackground) return;
  // Stored before raising, so a handler that asks isBackground() reads the new state.
  _isBackground = isBackground;
  ChangedBackgroundStatus.raise(isBackground);
}

}  // namespace gacha
