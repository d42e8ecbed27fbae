// The moving code's reader: any text is refused with the save left empty and a reason that can be told,
// or read into values that are all keys of this game's save and hold what those keys may hold; the code of
// what was read reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/moving_code.h"
#include "core/save_keys.h"
#include "engine/store/memory_store.h"
#include "fuzz.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MemoryStore read;
  read.setInt("NUMOFCOIN", 12);  // emptied first, whatever the text
  if (const auto problem = readMovingCode(text, read)) {
    FUZZ_CHECK(read.keys().empty());
    FUZZ_CHECK(!describeCodeProblem(*problem).empty());
    return 0;
  }
  for (const auto& [key, value] : read.values()) {
    const SavedKey* known = findSavedKey(key);
    FUZZ_CHECK(known != nullptr);
    FUZZ_CHECK(!checkSavedValue(*known, value));
  }
  MemoryStore again;
  FUZZ_CHECK(!readMovingCode(movingCode(read), again));
  FUZZ_CHECK(again.values() == read.values());
  return 0;
}
