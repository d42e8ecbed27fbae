#pragma once
// The per-app key-value store: named 32-bit integers and strings that survive restarts.
//
// The desktop keeps them in a durable file in the data folder (engine/store/file_store.h), tests in memory
// (engine/store/memory_store.h). Game code reaches the store through `scene.platform().prefs`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gacha {

/// What one key holds: an integer or a string.
using PrefValue = std::variant<std::int32_t, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  /// The value under `key`, of whichever type it holds.
  virtual std::optional<PrefValue> get(std::string_view key) const = 0;
  /// Stores a value, replacing what the key held, of either type. False when the store refuses it
  /// (see `acceptsPref`); the store is then unchanged.
  virtual bool set(std::string_view key, PrefValue value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  /// Every key, sorted bytewise.
  virtual std::vector<std::string> keys() const = 0;
  /// Writes what was set to persistent storage now. False if that failed; the values stay in memory and
  /// the store tries again later.
  virtual bool flush() = 0;

  /// While writes to persistent storage fail: where the store keeps its data and why the last write
  /// failed. Nothing while they work (and always for a store that keeps nothing).
  struct WriteTrouble {
    std::string where;
    std::string why;
  };
  virtual std::optional<WriteTrouble> writeTrouble() const { return std::nullopt; }

  // Typed access. A key that holds the other type reads as absent.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const {
    const auto value = get(key);
    const auto* i = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return i ? *i : defaultValue;
  }
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const {
    auto value = get(key);
    auto* s = value ? std::get_if<std::string>(&*value) : nullptr;
    return s ? std::move(*s) : std::string(defaultValue);
  }
  bool setInt(std::string_view key, std::int32_t value) { return set(key, PrefValue(value)); }
  bool setString(std::string_view key, std::string_view value) { return set(key, PrefValue(std::string(value))); }
};

/// Longest key and longest string value a store accepts.
inline constexpr std::size_t kMaxPrefKeyBytes = 256;
inline constexpr std::size_t kMaxPrefStringBytes = 1 << 20;

/// Keys of 1..256 bytes without control characters, strings up to 1 MiB: what every store accepts, so that
/// whatever is stored can be written to the save file and exported.
bool acceptsPref(std::string_view key, const PrefValue& value);

// The store's text form, shared by the save file and by export and import. One line per key:
//   KEY<TAB>int<TAB>-12
//   KEY<TAB>string<TAB>text
// In the text a backslash, and every control character, is escaped: \\ \t \n \r or \xHH.

/// One line, without its line feed.
std::string formatPrefLine(std::string_view key, const PrefValue& value);

struct PrefLine {
  std::string key;
  PrefValue value;
};
/// Parses one line (without its line feed); on failure returns nothing and sets `why`.
std::optional<PrefLine> parsePrefLine(std::string_view line, std::string& why);

}  // namespace gacha
