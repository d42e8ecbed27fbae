#include "platform/system.h"

#include <cstdio>
#include <optional>
#include <limits>

namespace gacha {
namespace {

constexpr std::int64_t kTicksPerDay = 86400 * TimeSpan::kTicksPerSecond;
constexpr std::int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year, month, day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil civil(std::int64_t ticks) { return civilFromDays(ticks / kTicksPerDay - kDaysTo1970); }
std::int64_t secondOfDay(std::int64_t ticks) { return (ticks % kTicksPerDay) / TimeSpan::kTicksPerSecond; }

// The ticks of a calendar date and time; nothing when there is no such moment (31 February and the like).
std::optional<std::int64_t> ticksOfParts(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  if (civilFromDays(days - kDaysTo1970).day != day) return std::nullopt;
  return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * TimeSpan::kTicksPerSecond;
}

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  return {ticksOfParts(year, month, day, hour, minute, second).value_or(0), kind};
}

DateTime DateTime::fromUnixSeconds(double seconds, DateTimeKind kind) {
  return {kUnixEpochTicks + static_cast<std::int64_t>(seconds * TimeSpan::kTicksPerSecond), kind};
}

bool DateTime::parseIso(const std::string& text, DateTime& out) {
  int y, mo, d, h, mi, s;
  char sep = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &consumed) != 7)
    return false;
  if (sep != 'T' && sep != ' ') return false;
  const std::string rest = text.substr(static_cast<std::size_t>(consumed));
  if (!rest.empty() && rest != "Z") return false;
  // Not through fromParts, whose 0 for "no such date" is also the first moment of the calendar.
  const auto ticks = ticksOfParts(y, mo, d, h, mi, s);
  if (!ticks) return false;
  out = DateTime{*ticks, DateTimeKind::Utc};
  return true;
}

int DateTime::year() const { return civil(ticks).year; }
int DateTime::month() const { return civil(ticks).month; }
int DateTime::day() const { return civil(ticks).day; }
int DateTime::hour() const { return static_cast<int>(secondOfDay(ticks) / 3600); }
int DateTime::minute() const { return static_cast<int>(secondOfDay(ticks) / 60 % 60); }
int DateTime::second() const { return static_cast<int>(secondOfDay(ticks) % 60); }

std::string DateTime::toString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
  return buf;
}

// The ranges are mapped from the generator's raw 32-bit words by our own code: the standard
// distributions differ between standard libraries, and a seed must replay the same game on every build.
std::uint32_t SeededRandom::below(std::uint32_t n) {
  // Rejection keeps every value equally likely: words at or above the last whole multiple of n are
  // drawn again (fewer than half of them for any n, so the loop ends quickly).
  const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() -
                              (std::numeric_limits<std::uint32_t>::max() % n + 1) % n;
  std::uint32_t word = 0;
  do {
    word = static_cast<std::uint32_t>(engine_());
  } while (word > limit);
  return word % n;
}

int SeededRandom::range(int a, int b) {
  if (a >= b) return a;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(static_cast<std::int64_t>(a) + below(span));
}

float SeededRandom::range(float a, float b) {
  if (a >= b) return a;
  // Both ends are reachable: draw from [0, 1] on a fine integer grid.
  constexpr std::uint32_t kSteps = 1u << 24;
  const std::uint32_t step = below(kSteps + 1);
  return a + (b - a) * (static_cast<float>(step) / static_cast<float>(kSteps));
}

}  // namespace gacha
