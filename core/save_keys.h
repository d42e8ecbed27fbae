#pragma once
// Every key the game keeps in its store, with the form and range of its value: what an imported save is
// checked against before it may replace the player's progress.
//
// A component that saves a key of its own adds it to the table in save_keys.cpp; a key missing there makes
// every export of a save holding it fail to import (tests/scene checks that a played game's save imports).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"

namespace gacha {

struct SavedKey {
  enum class Form {
    Int,       ///< an integer from `lowest` to `highest` (booleans are 0..1)
    Date,      ///< a date text (core/binary_date.h), or empty
    IntArray,  ///< an integer array (core/prefs_codec.h) of at most `highest` elements, none below `lowest`
  };
  std::string_view key;
  Form form;
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  /// Written by every save of the game core, so a save without it is not whole.
  bool required = false;
};

/// The table, sorted by key.
std::span<const SavedKey> savedKeys();
/// The key's entry; null for a key the game does not know.
const SavedKey* findSavedKey(std::string_view key);
/// The required keys `save` lacks, in table order.
std::vector<std::string_view> missingRequiredKeys(const KeyValueStore& save);
/// Why `value` is not what `key` holds in a save of this game; nothing when it is.
std::optional<std::string> checkSavedValue(const SavedKey& key, const PrefValue& value);

}  // namespace gacha
