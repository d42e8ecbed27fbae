// The icon ads' downloaded list: any bytes give at most the bounded number of records, each made of
// comma-free fields, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz.h"
#include "services/icon_list.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto records = parseIconList(text);
  FUZZ_CHECK(records.size() <= kMaxIconEntries);
  for (const IconData& r : records)
    for (const std::string* field : {&r.text, &r.iconURL, &r.iOSURL, &r.androidURL})
      FUZZ_CHECK(field->find(',') == std::string::npos && field->find('\n') == std::string::npos);
  return 0;
}
