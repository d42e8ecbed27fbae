#pragma once
// ApplicationBackgroundObserver: turns the platform's pause and focus signals, which come in pairs and in
// either order, into one clean event per change between foreground and background.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/scene.h"

namespace gacha {

class ApplicationBackgroundObserver final : public Behaviour {
 public:
  using Handler = std::function<void(bool isBackground)>;

  /// Handlers of the background event. Adding and removing swap the whole list in one locked step, so a
  /// handler may be added from any thread; raising runs them on the thread that raises it. (A lock rather
  /// than an atomic shared pointer, which not every standard library has.)
  class StatusEvent {
   public:
    StatusEvent();
    /// Adds a handler; the returned number removes it again.
    std::uint64_t add(Handler handler);
    void remove(std::uint64_t id);
    void raise(bool isBackground) const;

   private:
    struct Entry {
      std::uint64_t id;
      Handler handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> current() const;

    mutable std::mutex lock_;
    std::shared_ptr<const List> handlers_;  // replaced whole under `lock_`, never changed in place
    std::uint64_t nextId_ = 1;
  };

  /// The single observer, set when it is made.
  static ApplicationBackgroundObserver* Instance;

  ApplicationBackgroundObserver();
  ~ApplicationBackgroundObserver() override;

  void onApplicationPause(bool pauseStatus) override { ChangeBackgroundStatus(pauseStatus); }
  void onApplicationFocus(bool hasFocus) override { ChangeBackgroundStatus(!hasFocus); }
  /// Raises `ChangedBackgroundStatus` when the state differs from the last one reported.
  void ChangeBackgroundStatus(bool isBackground);
  bool isBackground() const { return _isBackground; }

  StatusEvent ChangedBackgroundStatus;

 private:
  bool _isBackground = false;
};

}  // namespace gacha
