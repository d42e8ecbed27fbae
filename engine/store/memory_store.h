#pragma once
// A key-value store that lives only in memory: the tests' store, and the pattern the file store builds on.

#include <map>

#include "platform/prefs.h"

namespace gacha {

class MemoryStore : public KeyValueStore {
 public:
  std::optional<PrefValue> get(std::string_view key) const override;
  bool set(std::string_view key, PrefValue value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  std::vector<std::string> keys() const override;
  /// Counts the calls; nothing to write.
  bool flush() override;

  int flushCount() const { return flushCount_; }
  /// Increments whenever a call changed what the store holds.
  std::uint64_t revision() const { return revision_; }
  const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  std::uint64_t revision_ = 0;
  int flushCount_ = 0;
};

}  // namespace gacha
