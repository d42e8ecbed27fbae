// Automation scripts: any text is refused with a line inside it, or parsed into commands whose numbers
// are all finite and inside what a script may ask for.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "desktop/automation/script.h"
#include "fuzz.h"

using namespace gacha;
using namespace gacha::desktop::automation;

namespace {

bool sane(float v) { return std::isfinite(v) && std::fabs(v) <= 10000; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptError error;
  const auto script = parseScript(text, "fuzz.txt", error);
  if (!script) {
    FUZZ_CHECK(!error.message.empty());
    FUZZ_CHECK(error.line >= 1);
    return 0;
  }
  int lastLine = 0;
  for (const Command& c : script->commands) {
    FUZZ_CHECK(c.line > lastLine);
    lastLine = c.line;
    FUZZ_CHECK(c.frames >= 0 && c.frames <= 366 * 86400 * kFramesPerSecond);
    FUZZ_CHECK(sane(c.at.x) && sane(c.at.y) && sane(c.to.x) && sane(c.to.y));
    FUZZ_CHECK(sane(c.tilt.x) && sane(c.tilt.y) && sane(c.tilt.z));
    FUZZ_CHECK(c.span.ticks >= -DateTime::kMaxTicks && c.span.ticks <= DateTime::kMaxTicks);
    FUZZ_CHECK(c.instant.ticks >= 0 && c.instant.ticks <= DateTime::kMaxTicks);
  }
  if (script->clock) FUZZ_CHECK(script->clock->utc.ticks >= 0 && script->clock->utc.ticks <= DateTime::kMaxTicks);
  return 0;
}
