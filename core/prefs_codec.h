#pragma once
// Booleans and integer arrays on top of the key-value store's integers and strings.
//
// - A boolean is the integer 1 or 0; reading compares the stored integer with 1, so only 1 is true.
// - An integer array is the standard Base64 text (with "=" padding) of a byte block: a kind byte (1 for
//   32-bit integers), then each element in four bytes, least significant first. [1, 0, 2] is
//   01 01000000 00000000 02000000.
// Damaged arrays are logged and read as empty; text that is not Base64 at all reads as absent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"

namespace gacha {

struct PrefsCodec {
  /// The kind byte of an array block. The game stores only Int32 arrays.
  enum class ArrayType : std::uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
  };

  /// False when the store refused the write.
  static bool SetBool(KeyValueStore& prefs, std::string_view key, bool value);
  static bool GetBool(const KeyValueStore& prefs, std::string_view key, bool defaultValue = false);

  /// False when the store refused the write.
  static bool SetIntArray(KeyValueStore& prefs, std::string_view key, std::span<const std::int32_t> array);
  /// The stored array; empty when absent, not Base64, or damaged (the last is logged).
  static std::vector<std::int32_t> GetIntArray(const KeyValueStore& prefs, std::string_view key);
  /// The stored array when the key holds one, else `defaultSize` elements of `defaultValue`.
  static std::vector<std::int32_t> GetIntArray(const KeyValueStore& prefs, std::string_view key,
                                               std::int32_t defaultValue, int defaultSize);

  // The array encoding on its own.
  static std::string encodeIntArray(std::span<const std::int32_t> array);
  /// Nothing when `text` is not Base64. A block of the wrong size or kind logs an error naming `key` and
  /// gives an empty array.
  static std::optional<std::vector<std::int32_t>> decodeIntArray(std::string_view text, std::string_view key);
};

/// RFC 4648 Base64 with padding.
std::string base64Encode(std::span<const std::uint8_t> bytes);
/// Nothing unless the text is Base64 with padding; spaces, tabs and line breaks are skipped.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace gacha
