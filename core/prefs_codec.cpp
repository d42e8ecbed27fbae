/*
 * Stores booleans and integer arrays in a key-value store that knows only integers and strings. An
 * array is packed into a byte block behind a kind byte, turned into Base64 text and saved as a
 * string; reading runs the same path backwards. Two kinds of failure stay apart on the way back:
 * an empty optional means there was no usable text, while an empty array can also mean a damaged
 * block.
 */
#include "core/prefs_codec.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace gacha {
namespace {

// A character's index is its six-bit value; sextet is the inverse and must change together with
// this order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool skipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The stored text of an array key, if it holds a string.
std::optional<std::string> storedText(const KeyValueStore& prefs, std::string_view key) {
  auto value = prefs.get(key);
  if (!value) return std::nullopt;
  // A key that holds a number instead of a string reads as absent.
  auto* text = std::get_if<std::string>(&*value);
  if (!text) return std::nullopt;
  return std::move(*text);
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups of four characters: 4 bytes need 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One leftover byte becomes two characters and two "=", two bytes become three characters and
  // one "=". The single byte 1 gives sextets 0 and 16, so "AQ==".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Collects six bits per character and emits three bytes for each full group of four. Bytes already
// decoded are dropped when a later character proves invalid, so a caller never sees a partial
// result.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int inGroup = 0;
  int padding = 0;
  for (char c : text) {
    if (skipped(c)) continue;
    if (c == '=') {
      // Padding only fills the last group, after at least two characters of it.
      if (inGroup + padding < 2 || ++padding > 2) return std::nullopt;
      continue;
    }
    const int v = sextet(c);
    // Once padding has begun no further data may follow, so two padded texts joined together are
    // rejected.
    if (v < 0 || padding > 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++inGroup == 4) {
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      out.push_back(static_cast<std::uint8_t>(group >> 8));
      out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      inGroup = 0;
    }
  }
  if (padding > 0) {
    // Characters and padding must fill the group exactly: "AB=" makes three and "ABC==" makes
    // five, and both fail here.
    if (inGroup + padding != 4) return std::nullopt;
    // Shifts zeros in where the missing characters would be, so the bytes sit where a full group
    // has them. For "AQ==" the group 16 becomes 65536, whose top byte is 1.
    group <<= 6 * padding;
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding == 1) out.push_back(static_cast<std::uint8_t>(group >> 8));
  } else if (inGroup != 0) {
    // A tail without its "=" is refused, not completed.
    return std::nullopt;
  }
  return out;
}

bool PrefsCodec::SetBool(KeyValueStore& prefs, std::string_view key, bool value) {
  return prefs.setInt(key, value ? 1 : 0);
}

bool PrefsCodec::GetBool(const KeyValueStore& prefs, std::string_view key, bool defaultValue) {
  return prefs.getInt(key, defaultValue ? 1 : 0) == 1;
}

bool PrefsCodec::SetIntArray(KeyValueStore& prefs, std::string_view key, std::span<const std::int32_t> array) {
  return prefs.setString(key, encodeIntArray(array));
}

std::vector<std::int32_t> PrefsCodec::GetIntArray(const KeyValueStore& prefs, std::string_view key) {
  const auto text = storedText(prefs, key);
  if (!text) return {};
  return decodeIntArray(*text, key).value_or(std::vector<std::int32_t>());
}

std::vector<std::int32_t> PrefsCodec::GetIntArray(const KeyValueStore& prefs, std::string_view key,
                                                  std::int32_t defaultValue, int defaultSize) {
  const auto text = storedText(prefs, key);
  auto array = text ? decodeIntArray(*text, key) : std::nullopt;
  // A damaged block decodes to an empty array, which still counts as a value, so the caller gets
  // no elements here. The defaults apply only to a missing key, a non-string value or text that is
  // not Base64.
  if (array) return std::move(*array);
  // A negative size would turn into a huge unsigned one, so it is raised to 0 first.
  return std::vector<std::int32_t>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}

std::string PrefsCodec::encodeIntArray(std::span<const std::int32_t> array) {
  std::vector<std::uint8_t> block;
  block.reserve(1 + 4 * array.size());
  block.push_back(static_cast<std::uint8_t>(ArrayType::Int32));
  for (const std::int32_t element : array) {
    // Going through unsigned keeps the two's complement bits: -2 is stored as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(element);
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return base64Encode(block);
}

std::optional<std::vector<std::int32_t>> PrefsCodec::decodeIntArray(std::string_view text, std::string_view key) {
  const auto block = base64Decode(text);
  if (!block) {
    log::warning(std::string(key) + " does not hold Base64 text; read as absent");
    return std::nullopt;
  }
  // A valid block is 1 + 4n bytes long: 1 byte is an empty array, 13 bytes are three elements, 14
  // bytes are damage. The empty test must come first, because size() - 1 would wrap around on an
  // empty block.
  if (block->empty() || (block->size() - 1) % 4 != 0) {
    log::error("Corrupt preference file for " + std::string(key));
    return std::vector<std::int32_t>();
  }
  if ((*block)[0] != static_cast<std::uint8_t>(ArrayType::Int32)) {
    log::error(std::string(key) + " is not a " + "Int32" + " array");
    return std::vector<std::int32_t>();
  }
  std::vector<std::int32_t> array((block->size() - 1) / 4);
  for (std::size_t i = 0; i < array.size(); ++i) {
    std::uint32_t bits = 0;
    // Starts at the most significant byte, stored last, so each shift makes room for the next
    // lower one. The leading 1 skips the kind byte.
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | (*block)[1 + 4 * i + static_cast<std::size_t>(b)];
    array[i] = static_cast<std::int32_t>(bits);
  }
  return array;
}

}  // namespace gacha
