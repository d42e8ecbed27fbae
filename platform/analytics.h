#pragma once
// A hosted analytics service as the game sees it: a dependency check at start-up, then named events.

#include <functional>
#include <string>

namespace gacha {

class Analytics {
 public:
  virtual ~Analytics() = default;
  /// 0: the service can be used. Any other status: it cannot, for the whole run.
  static constexpr int kAvailable = 0;
  /// Checks (and if it can, repairs) what the service needs; `done` runs later on the game thread.
  virtual void checkDependencies(std::function<void(int status)> done) = 0;
  virtual void logEvent(const std::string& name) = 0;
  /// The service's standard event for an app start.
  virtual void logAppOpen() = 0;
};

}  // namespace gacha
