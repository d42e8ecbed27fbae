// The preference codec: Base64 decodes to bytes that encode back to canonical text, and any stored array
// text reads as an array or as nothing, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/prefs_codec.h"
#include "engine/store/memory_store.h"
#include "fuzz.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = base64Decode(text)) {
    const std::string canonical = base64Encode(*bytes);
    FUZZ_CHECK(base64Decode(canonical) == bytes);
  }
  // Raw bytes as an array block: its text reads back as the same array.
  std::vector<std::int32_t> array(size / 4);
  for (std::size_t i = 0; i < array.size(); ++i)
    array[i] = static_cast<std::int32_t>(std::uint32_t{data[4 * i]} | std::uint32_t{data[4 * i + 1]} << 8 |
                                         std::uint32_t{data[4 * i + 2]} << 16 | std::uint32_t{data[4 * i + 3]} << 24);
  FUZZ_CHECK(PrefsCodec::decodeIntArray(PrefsCodec::encodeIntArray(array), "FUZZ") == array);

  MemoryStore prefs;
  prefs.setString("HAVEITEM", std::string(text));
  const auto read = PrefsCodec::GetIntArray(prefs, "HAVEITEM", 0, 3);
  (void)read;
  return 0;
}
