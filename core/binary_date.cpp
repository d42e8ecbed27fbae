/*
 * Packs a date into one 64-bit number and back, and keeps that number as decimal text in the
 * key-value store. saveDate goes through binaryDateText and toBinaryDate, loadDate through
 * parseBinaryDateText and fromBinaryDate. The offset matters only for local dates: reading gives
 * back the same local ticks only with the offset used in writing.
 */
#include "core/binary_date.h"

#include <charconv>
#include <system_error>

#include "platform/log.h"

namespace gacha {
namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kUtcBit = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kLocalBit = 0x8000'0000'0000'0000ull;
// Local dates whose UTC ticks fell below zero are stored wrapped around this.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
constexpr std::int64_t kTicksPerDay = 864'000'000'000ll;

bool validTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= DateTime::kMaxTicks; }

}  // namespace

TimeSpan localOffsetOf(const Clock& clock) { return {clock.now().ticks - clock.utcNow().ticks}; }

std::int64_t toBinaryDate(DateTime date, TimeSpan localOffset) {
  if (date.kind == DateTimeKind::Local) {
    std::int64_t ticks = date.ticks - localOffset.ticks;
    // An early local date ahead of UTC can fall below tick 0: 01:00 on the first day at +9 hours
    // gives -288,000,000,000. Adding 2^62 makes it fit the 62 tick bits.
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalBit);
  }
  const std::uint64_t kind = date.kind == DateTimeKind::Utc ? kUtcBit : 0;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(date.ticks) & kTicksMask) | kind);
}

std::optional<DateTime> fromBinaryDate(std::int64_t binary, TimeSpan localOffset) {
  const auto bits = static_cast<std::uint64_t>(binary);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (bits & kLocalBit) {
    // The last day's worth of the 62-bit range lies far above any valid date, so a value there is
    // taken as a wrapped negative. 2^62 - 288,000,000,000 becomes -288,000,000,000 again, and a +9
    // hour offset then restores 01:00.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    ticks += localOffset.ticks;
    if (!validTicks(ticks)) return std::nullopt;
    return DateTime{ticks, DateTimeKind::Local};
  }
  if (!validTicks(ticks)) return std::nullopt;
  return DateTime{ticks, (bits & kUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

std::string binaryDateText(DateTime date, TimeSpan localOffset) {
  return std::to_string(toBinaryDate(date, localOffset));
}

std::optional<DateTime> parseBinaryDateText(std::string_view text, TimeSpan localOffset) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t binary = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // Both tests are needed: ec reports text without a number or one beyond 64 bits, while end
  // exposes trailing characters, as in "12x".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return fromBinaryDate(binary, localOffset);
}

DateTime loadDate(const KeyValueStore& prefs, std::string_view key, DateTime defaultValue, TimeSpan localOffset) {
  const std::string text = prefs.getString(key);
  if (text.empty()) return defaultValue;
  if (auto date = parseBinaryDateText(text, localOffset)) return *date;
  log::error("Saved date " + std::string(key) + " is damaged (\"" + text.substr(0, 40) + "\"); using the default");
  return defaultValue;
}

bool saveDate(KeyValueStore& prefs, std::string_view key, DateTime date, TimeSpan localOffset) {
  return prefs.setString(key, binaryDateText(date, localOffset));
}

}  // namespace gacha
