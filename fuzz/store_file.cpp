// The save file and the export text: any bytes are either refused or read into values that write back
// and read again the same; a refused import changes nothing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/save_transfer.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "fuzz.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  MemoryStore values;
  std::string why;
  if (FileStore::decode(text, values, why)) {
    MemoryStore again;
    FUZZ_CHECK(FileStore::decode(FileStore::encode(values), again, why));
    FUZZ_CHECK(again.values() == values.values());
  }

  MemoryStore imported;
  imported.setInt("KEEP", 1);
  if (importSaveText(imported, text)) {
    FUZZ_CHECK(imported.keys().size() == 1 && imported.getInt("KEEP") == 1);
  } else {
    MemoryStore again;
    FUZZ_CHECK(!importSaveText(again, exportSaveText(imported)));
    FUZZ_CHECK(again.values() == imported.values());
  }
  return 0;
}
