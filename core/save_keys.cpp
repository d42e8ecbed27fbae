/*
 * Lists the keys a save may hold, with the form and limits of each, and judges values against that
 * list. `savedKeys` gives the table in order, `findSavedKey` searches it by halves, and
 * `checkSavedValue` returns nothing for an acceptable value or else the reason against it, leaving
 * arrays to `checkArray`. The search needs the table sorted, which is proved at compile time.
 */
#include "core/save_keys.h"

#include <algorithm>
#include <array>

#include "core/binary_date.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/prefs_codec.h"

namespace gacha {
namespace {

using Form = SavedKey::Form;

// Counts may run up to the counters' stop; loading holds each to what the scene can hold.
constexpr std::int32_t kCount = kMaxCounter;
static_assert(kMaxSavedCount == kMaxCounter, "a saved count and the counters stop at the same ceiling");
constexpr auto kTableSize = static_cast<std::int32_t>(kMaxTableLines);

constexpr SavedKey flag(std::string_view key) { return {key, Form::Int, 0, 1}; }

// The moving code spends one bit per row in this order and sizes each integer by its limits,
// without naming keys. Adding, removing or moving a row, or changing its limits, can therefore
// make codes with the same format number read differently. In an array row the upper limit bounds
// the number of elements, not their values.
constexpr std::array kKeys = {
    SavedKey{"CAPSULESPAWNTIME", Form::Date},
    SavedKey{"CURRENTSERIES", Form::Int, 0, kTableSize},
    SavedKey{"FEVERSPANTIME", Form::Date},
    flag("FLAGASKEDATT"),
    flag("FLAGFEWEFFECTS"),
    flag("FLAGFIRSTBONUS"),
    flag("FLAGFIRSTLAUNCH"),
    flag("FLAGGCOMP"),
    flag("FLAGGENABLE"),
    flag("FLAGNOTIFICATION"),
    SavedKey{"HAVEITEM", Form::IntArray, 0, kTableSize, true},
    SavedKey{"HAVESERIES", Form::IntArray, 0, kTableSize, true},
    SavedKey{"LASTDATETIME", Form::Date},
    SavedKey{"LOCKLEVEL", Form::Int, 0, kCount, true},
    SavedKey{"MUSICVOLUME", Form::Int, 0, 100},
    SavedKey{"NEXTITEMNO", Form::Int, 0, kTableSize},
    flag("NOTIFICATIONPERMISSION"),
    SavedKey{"NUMOFBUNUSCAPSULE", Form::Int, 0, kCount},
    SavedKey{"NUMOFCAPSULE", Form::Int, -1, kCount},  // -1: a full machine
    SavedKey{"NUMOFCOIN", Form::Int, -1, kCount},     // -1: the first purse
    SavedKey{"NUMOFDROPCOIN", Form::Int, 0, kCount},
    SavedKey{"NUMOFGETCAPSULE", Form::Int, 0, kCount, true},
    SavedKey{"NUMOFPAGE", Form::Int, 0, kCount, true},
    SavedKey{"NUMOFSAME", Form::Int, 0, kCount, true},
    SavedKey{"OPENADTIME", Form::Date},
    SavedKey{"SEVOLUME", Form::Int, 0, 100},
    SavedKey{"TUTORIALSTAGE", Form::Int, 0, kCount},
};

// The strict comparison refuses a key listed twice as well as one out of order.
constexpr bool sortedByKey() {
  for (std::size_t i = 1; i < kKeys.size(); ++i)
    if (!(kKeys[i - 1].key < kKeys[i].key)) return false;
  return true;
}
static_assert(sortedByKey(), "keep the saved keys sorted");

std::string range(const SavedKey& k) { return std::to_string(k.lowest) + ".." + std::to_string(k.highest); }

// Works on the raw bytes because `PrefsCodec::decodeIntArray` turns a damaged block into an empty
// array, which would hide the damage.
std::optional<std::string> checkArray(const SavedKey& k, const std::string& text) {
  const auto bytes = base64Decode(text);
  // Emptiness is tested before size() - 1, which would wrap around at zero. Three elements make 13
  // bytes, and (13 - 1) / 4 = 3; a kind byte alone is a valid empty array.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0 ||
      (*bytes)[0] != static_cast<std::uint8_t>(PrefsCodec::ArrayType::Int32))
    return "is not an integer array";
  const std::size_t count = (bytes->size() - 1) / 4;
  if (count > static_cast<std::size_t>(k.highest))
    return "holds " + std::to_string(count) + " elements, more than " + std::to_string(k.highest);
  for (std::size_t i = 0; i < count; ++i) {
    // Skips the kind byte. The shifts make the result independent of the machine's byte order.
    const auto* b = bytes->data() + 1 + 4 * i;
    const auto element = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                                   static_cast<std::uint32_t>(b[2]) << 16 |
                                                   static_cast<std::uint32_t>(b[3]) << 24);
    if (element < k.lowest)
      return "element " + std::to_string(i) + " is " + std::to_string(element) + ", below " + std::to_string(k.lowest);
    if (element > kMaxSavedCount)
      return "element " + std::to_string(i) + " is " + std::to_string(element) + ", above " +
             std::to_string(kMaxSavedCount);
  }
  return std::nullopt;
}

}  // namespace

std::span<const SavedKey> savedKeys() { return kKeys; }

const SavedKey* findSavedKey(std::string_view key) {
  // The search stops at the first key not below the wanted one, which may be a different key or
  // the end, so equality is tested afterwards. The pointer leads into the static table and stays
  // valid.
  const auto it = std::lower_bound(kKeys.begin(), kKeys.end(), key,
                                   [](const SavedKey& k, std::string_view wanted) { return k.key < wanted; });
  return it != kKeys.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::string> checkSavedValue(const SavedKey& k, const PrefValue& value) {
  const auto* number = std::get_if<std::int32_t>(&value);
  const auto* text = std::get_if<std::string>(&value);
  switch (k.form) {
    case Form::Int:
      if (!number) return "must be an int";
      if (*number < k.lowest || *number > k.highest)
        return std::to_string(*number) + " is outside " + range(k);
      return std::nullopt;
    case Form::Date:
      if (!text) return "must be a string (a date)";
      // Empty text passes as a date. The quoted text is cut to 40 bytes to keep the message short.
      if (!text->empty() && !parseBinaryDateText(*text)) return "\"" + text->substr(0, 40) + "\" is not a date";
      return std::nullopt;
    case Form::IntArray:
      if (!text) return "must be a string (an integer array)";
      return checkArray(k, *text);
  }
  return std::nullopt;
}

}  // namespace gacha
