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
  std::int32_t highest = 0;  ///< for an array: its most elements; each is at most `kMaxSavedCount`
  /// Every save the game writes holds it (the collection, the counters): an import without it is refused.
  bool required = false;
};

/// The ceiling of every count a save holds, the counters' 9999: a count above it is refused on import,
/// held to it on load, and never passed in play.
inline constexpr std::int32_t kMaxSavedCount = 9999;

/// The table, sorted by key.
std::span<const SavedKey> savedKeys();
/// The key's entry; null for a key the game does not know.
const SavedKey* findSavedKey(std::string_view key);
/// Why `value` is not what `key` holds in a save of this game; nothing when it is.
std::optional<std::string> checkSavedValue(const SavedKey& key, const PrefValue& value);

}  // namespace gacha
