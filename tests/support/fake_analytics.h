#pragma once
// An analytics service that records every event; its dependency check answers when told to.

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace gacha::test {

class FakeAnalytics final : public Analytics {
 public:
  /// The status the check reports; the check completes at once unless `deferCheck`.
  int status = kAvailable;
  bool deferCheck = false;
  std::vector<std::string> events;

  void checkDependencies(std::function<void(int)> done) override {
    if (deferCheck)
      pending = std::move(done);
    else
      done(status);
  }
  void logEvent(const std::string& name) override { events.push_back(name); }
  void logAppOpen() override { events.push_back("app_open"); }
  void completeCheck() {
    if (pending) std::exchange(pending, nullptr)(status);
  }

  std::function<void(int)> pending;
};

}  // namespace gacha::test
