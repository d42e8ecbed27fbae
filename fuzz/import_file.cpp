// The import of an exported save: any bytes are refused with the store untouched, or replace it with
// values that are all keys of this game's save, hold what those keys may hold, include every key a save
// needs, and export and import again the same. An export cut anywhere before its end line is refused.

#include <cstddef>
#include <cstdint>
#include <string>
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
  for (const SavedKey& key : savedKeys()) FUZZ_CHECK(!key.required || imported.hasKey(key.key));
  const std::string exported = exportSaveText(imported);
  MemoryStore again;
  FUZZ_CHECK(!importSaveText(again, exported));
  FUZZ_CHECK(again.values() == imported.values());
  // The same export cut short, at a place the input picks: no cut before the end line imports.
  const std::size_t endLine = exported.rfind('\n', exported.size() - 2) + 1;
  MemoryStore cut;
  FUZZ_CHECK(importSaveText(cut, std::string_view(exported).substr(0, size % endLine)));
  FUZZ_CHECK(cut.keys().empty());
  return 0;
}
