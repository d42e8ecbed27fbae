// The save file: any bytes are either refused or read into values that write back and read again the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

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

  return 0;
}
