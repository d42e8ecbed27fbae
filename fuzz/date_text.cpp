// The saved date text: whatever parses writes back as a date that parses to the same instant and kind.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/binary_date.h"
#include "fuzz.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks a local offset of -12..+14 hours; the rest is the text.
  if (size == 0) return 0;
  const TimeSpan offset = TimeSpan::hours(static_cast<int>(data[0] % 27) - 12);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto date = parseBinaryDateText(text, offset);
  if (!date) return 0;
  FUZZ_CHECK(date->ticks >= 0 && date->ticks <= DateTime::kMaxTicks);
  const auto again = parseBinaryDateText(binaryDateText(*date, offset), offset);
  FUZZ_CHECK(again);
  FUZZ_CHECK(again->ticks == date->ticks);
  FUZZ_CHECK(again->kind == date->kind);
  return 0;
}
