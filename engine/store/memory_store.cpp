/*
 * Holds the values in a sorted map and moves a revision number on real changes only, which is how
 * the stores built on it tell whether anything needs writing.
 */
#include "engine/store/memory_store.h"

namespace gacha {

std::optional<PrefValue> MemoryStore::get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::set(std::string_view key, PrefValue value) {
  // A refused value leaves both the map and the revision as they were; false means refused, not
  // unchanged.
  if (!acceptsPref(key, value)) return false;
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return true;  // same value: nothing changed, nothing to write
  }
  ++revision_;
  return true;
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  ++revision_;
}

void MemoryStore::deleteAll() {
  // Clearing an empty store is no change, so the revision stays.
  if (values_.empty()) return;
  values_.clear();
  ++revision_;
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

bool MemoryStore::flush() {
  ++flushCount_;
  return true;
}

}  // namespace gacha
