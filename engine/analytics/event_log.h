#pragma once
// The local analytics service: one JSON line per event in a file of the data folder, so a developer can
// read what a hosted service would have received. It is always available.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/analytics.h"
#include "platform/system.h"

namespace gacha {

class EventLogAnalytics final : public Analytics {
 public:
  /// Appends to `file` (created 0600 when missing); `clock` stamps each line. No file: events are dropped.
  EventLogAnalytics(std::filesystem::path file, const Clock& clock);

  void checkDependencies(std::function<void(int status)> done) override { done(kAvailable); }
  void logEvent(const std::string& name) override;
  void logAppOpen() override { logEvent("app_open"); }

  /// `{"time":"2024-01-01T09:00:00Z","event":"get_capsule_100"}`, with the name escaped for JSON.
  static std::string line(const DateTime& utc, const std::string& name);

 private:
  std::ofstream out_;
  const Clock& clock_;
};

}  // namespace gacha
