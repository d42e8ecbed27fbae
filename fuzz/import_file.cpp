// The import of an exported save: any bytes are refused with the store untouched, or replace it with
// values that are all keys of this game's save, hold what those keys may hold, and export and import again
// the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/save_keys.h"
#include "core/save_transfer.h"
#include "engine/store/memory_store.h"
#include "fuzz.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MemoryStore imported;
  imported.setInt("NUMOFCOIN", 12);
  const auto before = imported.values();
  if (const auto problem = importSaveText(imported, text)) {
    FUZZ_CHECK(imported.values() == before);
    FUZZ_CHECK(!problem->why.empty());
    return 0;
  }
  for (const auto& [key, value] : imported.values()) {
    const SavedKey* known = findSavedKey(key);
    FUZZ_CHECK(known != nullptr);
    FUZZ_CHECK(!checkSavedValue(*known, value));
  }
  MemoryStore again;
  FUZZ_CHECK(!importSaveText(again, exportSaveText(imported)));
  FUZZ_CHECK(again.values() == imported.values());
  return 0;
}
