#pragma once
// The saved form of a date: the decimal text of a signed 64-bit number whose bits 0-61 are ticks
// (100 ns since 0001-01-01 00:00:00) and bits 62-63 the kind (0 unspecified, 1 UTC, 2 local). A UTC instant
// is ticks + 2^62: 2024-01-01 00:00:00 UTC is "5250082658427387904"; the minimum date is "0".
// A local date keeps the ticks of the same instant in UTC and has bit 63 set, so its text is negative;
// reading it shifts it back by the local offset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"
#include "platform/system.h"

namespace gacha {

/// The local offset from UTC that a clock reports (its local time minus its UTC time).
TimeSpan localOffsetOf(const Clock& clock);

std::int64_t toBinaryDate(DateTime date, TimeSpan localOffset = {});
/// Nothing when the number holds no valid date (ticks past 9999-12-31).
std::optional<DateTime> fromBinaryDate(std::int64_t binary, TimeSpan localOffset = {});

std::string binaryDateText(DateTime date, TimeSpan localOffset = {});
/// Nothing unless the text is a decimal 64-bit number (optional minus sign) of a valid date.
std::optional<DateTime> parseBinaryDateText(std::string_view text, TimeSpan localOffset = {});

/// A saved date: `defaultValue` when the key is absent or empty, and also, with a log line, when its text
/// holds no date (a damaged save must not stop the game).
DateTime loadDate(const KeyValueStore& prefs, std::string_view key, DateTime defaultValue, TimeSpan localOffset = {});
bool saveDate(KeyValueStore& prefs, std::string_view key, DateTime date, TimeSpan localOffset = {});

}  // namespace gacha
