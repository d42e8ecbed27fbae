#pragma once
// Clock and random numbers as the game sees them.
//
// Instants follow the .NET calendar model the saved data uses: 100-nanosecond ticks since
// 0001-01-01 00:00:00, with a kind (UTC, local or unspecified).

#include <cstdint>
#include <random>
#include <string>

namespace gacha {

/// A length of time in ticks of 100 ns.
struct TimeSpan {
  std::int64_t ticks = 0;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr TimeSpan seconds(double s) { return {static_cast<std::int64_t>(s * kTicksPerSecond)}; }
  static constexpr TimeSpan minutes(double m) { return seconds(m * 60); }
  static constexpr TimeSpan hours(double h) { return seconds(h * 3600); }
  static constexpr TimeSpan days(double d) { return seconds(d * 86400); }

  constexpr double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  constexpr double totalMinutes() const { return totalSeconds() / 60; }
  constexpr double totalHours() const { return totalSeconds() / 3600; }
  constexpr double totalDays() const { return totalSeconds() / 86400; }
  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar instant. Arithmetic keeps the kind; comparisons look at the ticks only.
struct DateTime {
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  /// Ticks of 1970-01-01 00:00:00.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  /// Builds an instant from calendar fields (proleptic Gregorian); out-of-range fields give ticks 0.
  static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Utc);
  static DateTime fromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
  /// Parses "YYYY-MM-DDTHH:MM:SS" with an optional "Z"; returns false on anything else.
  static bool parseIso(const std::string& text, DateTime& out);

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  double unixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond; }
  /// "YYYY-MM-DD HH:MM:SS".
  std::string toString() const;

  constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks, kind}; }
  constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks, kind}; }
  constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
  constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

/// The wall clock. The desktop reads the system; tests and automation set it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime utcNow() const = 0;
  /// Local time: the UTC instant shifted by the local offset, kind Local.
  virtual DateTime now() const = 0;
};

/// A uniform random generator with the game's two kinds of ranges.
class Random {
 public:
  virtual ~Random() = default;
  /// An integer from a to b - 1, each with equal chance; a >= b gives a.
  virtual int range(int a, int b) = 0;
  /// A real from a to b, both ends included.
  virtual float range(float a, float b) = 0;
  /// A real from 0 to 1, both ends included.
  float value() { return range(0.0f, 1.0f); }
};

/// Mersenne Twister behind the game's ranges; the same seed gives the same game.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  int range(int a, int b) override;
  float range(float a, float b) override;
  void reseed(std::uint32_t seed) { engine_.seed(seed); }

 private:
  /// A whole number from 0 to n - 1 (n > 0), each with equal chance.
  std::uint32_t below(std::uint32_t n);
  std::mt19937 engine_;
};

}  // namespace gacha
