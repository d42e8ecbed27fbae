/*
 * Reads the machine's clock as microseconds since 1970 and turns them into calendar ticks, which
 * the local reading then shifts by the zone's offset.
 */
#include "engine/core/system_clock.h"

#include <chrono>
#include <ctime>

namespace gacha {
namespace {

std::int64_t utcTicks() {
  using namespace std::chrono;
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // A microsecond is ten ticks, so 1,500,000 of them (1.5 s) add 15,000,000.
  return DateTime::kUnixEpochTicks + since * 10;
}

}  // namespace

DateTime SystemClock::utcNow() const { return {utcTicks(), DateTimeKind::Utc}; }

DateTime SystemClock::now() const {
  const std::int64_t ticks = utcTicks();
  const std::time_t seconds = static_cast<std::time_t>((ticks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {ticks + static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond, DateTimeKind::Local};
}

}  // namespace gacha
