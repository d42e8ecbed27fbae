/*
 * Computes game time from a base instant plus a count of whole frames, so both clock readings
 * derive from the same two values, and converts real machine time for a session's start.
 */
#include "desktop/automation/virtual_clock.h"

#include <chrono>
#include <ctime>

#include "desktop/automation/script.h"

namespace gacha::desktop::automation {

VirtualClock::VirtualClock(DateTime startUtc, TimeSpan localOffset)
    : base_{startUtc.ticks, DateTimeKind::Utc}, localOffset_(localOffset) {}

DateTime VirtualClock::utcNow() const {
  // Whole frames to ticks, rounded once from the count: 1/30 s is not a whole number of ticks.
  constexpr std::int64_t perSecond = TimeSpan::kTicksPerSecond;
  // Adding half the divisor rounds to the nearest tick; 30 frames give exactly one second.
  const std::int64_t elapsed = (frames_ * perSecond + kFramesPerSecond / 2) / kFramesPerSecond;
  return {base_.ticks + elapsed, DateTimeKind::Utc};
}

DateTime VirtualClock::now() const { return {utcNow().ticks + localOffset_.ticks, DateTimeKind::Local}; }

// Shifts the base and keeps the frame count: with base 100 and 20 elapsed, setting 200 makes the
// base 180.
void VirtualClock::set(DateTime utc) { base_ = base_ + (utc - utcNow()); }

TimeSpan machineLocalOffset(DateTime utc) {
  const auto seconds = static_cast<std::time_t>((utc.ticks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  return TimeSpan{static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond};
}

DateTime realUtcNow() {
  using namespace std::chrono;
  const auto seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
  return {DateTime::kUnixEpochTicks + static_cast<std::int64_t>(seconds) * TimeSpan::kTicksPerSecond, DateTimeKind::Utc};
}

std::uint32_t seedFromClock(DateTime utc) {
  const auto seconds = static_cast<std::uint64_t>((utc.ticks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
  // Folds the high half in, so seconds beyond 32 bits still affect the seed.
  return static_cast<std::uint32_t>(seconds ^ (seconds >> 32));
}

}  // namespace gacha::desktop::automation
