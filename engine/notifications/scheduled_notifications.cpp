/*
 * Holds notifications in a list sorted by due time and moves each one, once due, from pending to
 * delivered by showing it. tick() does that and also turns clicks on shown ones into calls of the
 * game's handler. The stored permission gates every stage: a refusal blocks scheduling and empties
 * both lists, and showing or handing over at quit needs a clear yes.
 */
#include "engine/notifications/scheduled_notifications.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"

namespace gacha {

ScheduledNotifications::ScheduledNotifications(const Clock& clock, KeyValueStore* store, NotificationDisplay* display,
                                               LaterDelivery* later)
    : clock_(clock), store_(store), display_(display), later_(later) {}

// Any stored value other than 1 counts as a refusal; without a store the answer is NotAsked.
NotificationPermission ScheduledNotifications::permission() const {
  if (!store_ || !store_->hasKey(kPermissionKey)) return NotificationPermission::NotAsked;
  return store_->getInt(kPermissionKey, 0) == 1 ? NotificationPermission::Allowed : NotificationPermission::Denied;
}

// Only raises the flag that isAskingPermission() reports; setPermission() lowers it again.
void ScheduledNotifications::start() {
  if (permission() == NotificationPermission::NotAsked) asking_ = true;
}

void ScheduledNotifications::setPermission(bool allowed) {
  if (store_) {
    store_->setInt(kPermissionKey, allowed ? 1 : 0);
    store_->flush();  // an answer is worth keeping at once
  }
  asking_ = false;
  if (!allowed) {
    cancelPending();
    clearDelivered();
  }
}

// Accepted while the question is still open, since deliver() checks the permission again at the
// due time. A negative delay means due now.
void ScheduledNotifications::schedule(const NotificationContent& content, double delaySeconds) {
  if (permission() == NotificationPermission::Denied) return;  // the player said no: none at all
  const DateTime due = clock_.utcNow() + TimeSpan::seconds(std::max(0.0, delaySeconds));
  // Kept in the order they fall due; equal times keep the order they were given in.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                             [](DateTime d, const PendingNotification& p) { return d.ticks < p.due.ticks; });
  pending_.insert(at, {content, due});
}

void ScheduledNotifications::clearDelivered() {
  for (const Delivered& d : delivered_)
    if (display_ && d.displayId != 0) display_->close(d.displayId);
  delivered_.clear();
}

// Also withdraws what an earlier quit() handed over, which pending_ no longer knows about.
void ScheduledNotifications::cancelPending() {
  pending_.clear();
  if (later_) later_->withdrawAll();
}

void ScheduledNotifications::setOpenedHandler(OpenedHandler handler) { handler_ = std::move(handler); }

void ScheduledNotifications::tick() {
  const DateTime now = clock_.utcNow();
  // The list is sorted, so the due ones form a prefix and counting stops at the first later one.
  std::size_t due = 0;
  while (due < pending_.size() && pending_[due].due.ticks <= now.ticks) ++due;
  if (due > 0) {
    std::vector<PendingNotification> now_due(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    for (const auto& n : now_due) deliver(n);
  }
  if (display_) {
    for (const auto& event : display_->poll()) {
      // Looked up anew for each event, because the handler run for an earlier one may have changed
      // delivered_.
      auto it = std::find_if(delivered_.begin(), delivered_.end(),
                             [&](const Delivered& d) { return d.displayId == event.id; });
      if (it == delivered_.end()) continue;  // not one of ours, or already gone
      // Taken out before the entry is erased. A Closed event needs no more than that removal.
      NotificationContent content = std::move(it->content);
      delivered_.erase(it);
      if (event.kind != NotificationDisplay::Event::Kind::Opened) continue;
      display_->close(event.id);  // some services keep a clicked notification up
      opened(std::move(content));
    }
  }
  // Waits here until a handler exists, and is cleared before the call so that it is reported once.
  if (openedAtLaunch_ && handler_) {
    NotificationContent content = std::move(*openedAtLaunch_);
    openedAtLaunch_.reset();
    opened(std::move(content));
  }
}

// A notification that cannot be shown is dropped, not retried: tick() has already taken it off the
// pending list.
void ScheduledNotifications::deliver(const PendingNotification& due) {
  if (permission() != NotificationPermission::Allowed) return;
  if (!available()) {
    // Logged once only, as this could otherwise repeat for every due notification.
    if (!toldUnavailable_) log::info("notifications: nothing shows notifications here; due ones are dropped");
    toldUnavailable_ = true;
    return;
  }
  const std::uint32_t id = display_->show(due.content);
  if (id == 0) {
    log::warning("notifications: \"" + due.content.title + "\" could not be shown");
    return;
  }
  delivered_.push_back({due.content, id});
}

bool ScheduledNotifications::open(std::size_t index) {
  if (index >= delivered_.size()) return false;
  // Removed from the list before the handler runs, so the handler already sees it gone. Later
  // entries move down by one index.
  Delivered d = std::move(delivered_[index]);
  delivered_.erase(delivered_.begin() + static_cast<std::ptrdiff_t>(index));
  if (display_) display_->close(d.displayId);
  opened(std::move(d.content));
  return true;
}

void ScheduledNotifications::opened(NotificationContent content) {
  if (handler_) handler_(content);
  if (onOpened) onOpened();
}

void ScheduledNotifications::openedAtLaunch(NotificationContent content) { openedAtLaunch_ = std::move(content); }

// Without permission nothing is handed over. In every case the list ends up empty, so a second
// call does nothing.
void ScheduledNotifications::quit() {
  if (pending_.empty() || permission() != NotificationPermission::Allowed) {
    pending_.clear();
    return;
  }
  if (!later_ || !later_->handOver(pending_))
    log::info("notifications: " + std::to_string(pending_.size()) +
              " due after quitting are dropped: no session timer service to hand them to");
  pending_.clear();
}

}  // namespace gacha
