/*
 * Formats each event as a line of JSON and appends it to the log, flushing at once so the line
 * outlives a crash of the game.
 */
#include "engine/analytics/event_log.h"

#include <sys/stat.h>

#include <cstdio>

namespace gacha {

EventLogAnalytics::EventLogAnalytics(std::filesystem::path file, const Clock& clock) : clock_(clock) {
  if (file.empty()) return;
  const bool existed = std::filesystem::exists(file);
  out_.open(file, std::ios::app);
  // An existing file keeps the permissions it has.
  if (out_ && !existed) ::chmod(file.c_str(), 0600);
}

void EventLogAnalytics::logEvent(const std::string& name) {
  if (!out_) return;
  out_ << line(clock_.utcNow(), name) << '\n';
  out_.flush();
}

std::string EventLogAnalytics::line(const DateTime& utc, const std::string& name) {
  std::string escaped;
  for (const char c : name) {
    if (c == '"' || c == '\\') {
      escaped += '\\';
      escaped += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      escaped += buf;
    } else {
      escaped += c;
    }
  }
  char time[32];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year(), utc.month(), utc.day(), utc.hour(),
                utc.minute(), utc.second());
  return std::string("{\"time\":\"") + time + "\",\"event\":\"" + escaped + "\"}";
}

}  // namespace gacha
