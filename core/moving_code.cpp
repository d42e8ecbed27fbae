/*
 * Packs a save into bits spelled as letters, and rebuilds a save from such a text. `movingCode`
 * and `readMovingCode` walk `savedKeys()` in the same order, and each write function has a read
 * function that must take the same bits in the same order, since nothing in the stream names a key
 * or marks where a value ends. Dates share a running `previousDate`, which both sides must move at
 * the same points. The group count and the checksum are filled in after the values, and the reader
 * clears the checksum field again before it compares sums.
 */
#include "core/moving_code.h"

#include <charconv>
#include <limits>

#include "core/bit_stream.h"
#include "core/code_letters.h"
#include "core/game_data.h"
#include "core/prefs_codec.h"
#include "core/save_keys.h"
#include "engine/store/checksum.h"

namespace gacha {
namespace {

// Longer than the code of the largest save the key table allows (65535 groups and their spaces), with room
// for a person's separators: read no further.
constexpr std::size_t kMostCodeBytes = 1 << 20;
constexpr int kFormatBits = 5, kGroupCountBits = 16, kCrcBits = 32;
constexpr std::size_t kGroupBits = kCodeLetterBits * kCodeGroupLetters;
constexpr std::size_t kHeaderBits = kFormatBits + kGroupCountBits + kCrcBits;
// Sums of other games' codes start elsewhere, so theirs never read as ours.
constexpr std::string_view kCrcSeedText = "MILNEA-GACHA-MOVING-CODE";
// Dates are written as differences: the first from 2024-01-01 00:00 UTC, each later one from the one before.
constexpr std::int64_t kFirstDateTicks = 638396640000000000;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
constexpr int kArrayCountBits = bitWidth(kMaxTableLines);

// The two bits in front of each date. The value 3 is never written, and `readDate` refuses it.
enum DateTag : std::uint64_t { kNoDate = 0, kZeroDate = 1, kSomeDate = 2 };
enum ArrayPacking : std::uint64_t { kRadix = 0, kRice = 1 };

// Folds the sign into the lowest bit, so a small step back stays as short as a small step forward:
// 0, -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// A number as the 6-bit count of its bits, then the bits.
void writeSized(BitWriter& out, std::uint64_t v) {
  // Six bits count to 63, so `v` must stay below 2^63. Both callers keep to that: an array's
  // largest element has at most 32 bits, a zigzagged difference of two 62-bit tick values at most
  // 63.
  const int bits = bitWidth(v);
  out.write(static_cast<std::uint64_t>(bits), 6);
  out.write(v, bits);
}
std::optional<std::uint64_t> readSized(BitReader& in) {
  const auto bits = static_cast<int>(in.read(6));
  if (bits > 64) return std::nullopt;
  return in.read(bits);
}

// --- dates ---

std::optional<std::int64_t> dateNumber(const std::string& text) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Empty text and "0" have tags of their own because each must come back as it was. Neither moves
// `previous`, so the next real date is still measured from the last real one.
void writeDate(BitWriter& out, const std::string& text, std::int64_t& previous) {
  const auto v = dateNumber(text);
  if (!v || *v == 0) {
    out.write(v ? kZeroDate : kNoDate, 2);
    return;
  }
  out.write(kSomeDate, 2);
  out.write(static_cast<std::uint64_t>(*v) >> 62, 2);  // the kind
  const std::int64_t ticks = *v & kTicksMask;
  // The clocks keep microseconds or whole seconds: the ticks' trailing decimal zeros go first.
  std::int64_t delta = ticks - previous;
  previous = ticks;
  std::uint64_t zeros = 0;
  // The count of zeros has three bits, hence the stop at 7. A date one hour after the last differs
  // by 36000000000 ticks; seven zeros go and 3600 is left, which takes 13 bits after zigzag
  // instead of 37.
  while (delta != 0 && delta % 10 == 0 && zeros < 7) {
    delta /= 10;
    ++zeros;
  }
  out.write(zeros, 3);
  writeSized(out, zigzag(delta));
}

std::optional<std::string> readDate(BitReader& in, std::int64_t& previous) {
  const std::uint64_t tag = in.read(2);
  if (tag == kNoDate) return std::string();
  if (tag == kZeroDate) return std::string("0");
  if (tag != kSomeDate) return std::nullopt;
  const std::uint64_t kind = in.read(2);
  const auto zeros = static_cast<int>(in.read(3));
  const auto sized = readSized(in);
  if (!sized) return std::nullopt;
  std::int64_t delta = unzigzag(*sized);
  // Each multiplication is tested beforehand, because signed overflow is undefined.
  for (int k = 0; k < zeros; ++k) {
    if (delta > std::numeric_limits<std::int64_t>::max() / 10 || delta < std::numeric_limits<std::int64_t>::min() / 10)
      return std::nullopt;
    delta *= 10;
  }
  // Only a code no game wrote steps out of the ticks' range (previous is inside it, so neither side overflows).
  if (delta > kTicksMask - previous || delta < -previous) return std::nullopt;
  const std::int64_t ticks = previous + delta;
  previous = ticks;
  // A kind of 2 or 3 sets the top bit, so the text is then a negative number, just as `writeDate`
  // met it.
  return std::to_string(static_cast<std::int64_t>(kind << 62 | static_cast<std::uint64_t>(ticks)));
}

// --- integer arrays ---

// Bits of the radix packing: `n` elements per chunk, each chunk the number sum(e_i * r^i) in the bits
// r^n - 1 needs. Counts owned 1 to 100 take 6.67 bits each instead of 7.
struct Radix {
  std::uint64_t radix;
  // 0 for radix 1: every element is zero then, and the count alone restores the array.
  std::size_t perChunk;
};

// Finds how many elements fit together in 64 bits. Dividing the limit by r tests the next power
// without computing it, so nothing overflows. A largest element of 100 gives r = 101 and 9
// elements per chunk, 60 bits instead of 63.
Radix radixFor(std::uint64_t largest) {
  const std::uint64_t r = largest + 1;  // largest < 2^32, so r fits
  if (r == 1) return {1, 0};
  std::size_t n = 1;
  for (std::uint64_t power = r; power <= std::numeric_limits<std::uint64_t>::max() / r; power *= r) ++n;
  return {r, n};
}

int chunkBits(const Radix& p, std::size_t elements) {
  std::uint64_t power = 1;  // at most r^perChunk, which fits
  for (std::size_t k = 0; k < elements; ++k) power *= p.radix;
  return bitWidth(power - 1);
}

std::uint64_t radixCost(const Radix& p, std::size_t count) {
  if (p.perChunk == 0) return 0;
  const std::size_t full = count / p.perChunk, rest = count % p.perChunk;
  return full * static_cast<std::uint64_t>(chunkBits(p, p.perChunk)) + static_cast<std::uint64_t>(chunkBits(p, rest));
}

// An element costs e >> k ones, a closing zero and its k low bits: 9 with k = 2 is 110, then 01,
// five bits.
std::uint64_t riceCost(const std::vector<std::uint32_t>& v, int k) {
  std::uint64_t bits = 0;
  for (std::uint32_t e : v) bits += (e >> k) + 1 + static_cast<std::uint64_t>(k);
  return bits;
}

// Prices both packings before writing. The count and the packing bit cost the same either way and
// stay out of the comparison; 6 plus the width, or 5, is what each spends on its own parameter. A
// tie goes to radix. An empty array goes as Rice with k = 0, at 5 bits against at least 6.
void writeArray(BitWriter& out, const std::vector<std::uint32_t>& v) {
  out.write(v.size(), kArrayCountBits);
  std::uint32_t largest = 0;
  for (std::uint32_t e : v) largest = std::max(largest, e);
  const Radix radix = radixFor(largest);
  std::uint64_t best = 6 + static_cast<std::uint64_t>(bitWidth(largest)) + radixCost(radix, v.size());
  int bestRice = -1;
  for (int k = 0; k < 32; ++k) {
    const std::uint64_t cost = 5 + riceCost(v, k);
    if (cost < best) {
      best = cost;
      bestRice = k;
    }
  }
  if (bestRice >= 0) {
    out.write(kRice, 1);
    out.write(static_cast<std::uint64_t>(bestRice), 5);
    for (std::uint32_t e : v) {
      for (std::uint32_t q = e >> bestRice; q > 0; --q) out.push(true);
      out.push(false);
      out.write(e, bestRice);
    }
    return;
  }
  out.write(kRadix, 1);
  writeSized(out, largest);
  for (std::size_t at = 0; radix.perChunk > 0 && at < v.size(); at += radix.perChunk) {
    const std::size_t n = std::min(radix.perChunk, v.size() - at);
    std::uint64_t chunk = 0;
    // The last element goes in first, so the reader's remainders come out in array order. With
    // radix 4, the elements 3, 1 make 1 * 4 + 3 = 7; 7 % 4 gives 3 back and 7 / 4 leaves 1.
    for (std::size_t k = n; k-- > 0;) chunk = chunk * radix.radix + v[at + k];
    out.write(chunk, chunkBits(radix, n));
  }
}

std::optional<std::vector<std::uint32_t>> readArray(BitReader& in) {
  const auto count = static_cast<std::size_t>(in.read(kArrayCountBits));
  if (count > kMaxTableLines) return std::nullopt;
  std::vector<std::uint32_t> v;
  v.reserve(count);
  if (in.read(1) == kRice) {
    const auto k = static_cast<int>(in.read(5));
    // Running out of bits ends the loop with a short array; `readMovingCode` then sees `overrun`
    // and refuses the value.
    for (std::size_t n = 0; n < count && !in.overrun(); ++n) {
      // Counts the ones. It must stay below 2^(32 - k), or the shifted quotient would not fit an
      // element; with k = 2 that is 2^30.
      std::uint64_t q = 0;
      while (in.pop())
        if (++q >> (32 - k) != 0) return std::nullopt;  // past 32 bits: no game wrote it
      v.push_back(static_cast<std::uint32_t>(q << k | in.read(k)));
    }
    return v;
  }
  const auto largest = readSized(in);
  if (!largest || *largest > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const Radix radix = radixFor(*largest);
  for (std::size_t at = 0; at < count && !in.overrun(); at += std::max<std::size_t>(radix.perChunk, 1)) {
    if (radix.perChunk == 0) {
      v.assign(count, 0);
      break;
    }
    const std::size_t n = std::min(radix.perChunk, count - at);
    std::uint64_t chunk = in.read(chunkBits(radix, n));
    for (std::size_t k = 0; k < n; ++k) {
      v.push_back(static_cast<std::uint32_t>(chunk % radix.radix));
      chunk /= radix.radix;
    }
    // A chunk's bits can hold more than its largest number: with radix 3 and two elements, four
    // bits reach 15 while the largest is 8. Whatever is left after the divisions gives such a
    // number away.
    if (chunk != 0) return std::nullopt;
  }
  return v;
}

// --- the whole ---

void writeValue(BitWriter& out, const SavedKey& k, const PrefValue& value, std::int64_t& previousDate) {
  switch (k.form) {
    case SavedKey::Form::Int:
      // The distance from the lowest value is written, so -1 in a range starting at -1 goes in as
      // 0, and a volume of 0..100 takes 7 bits. Both sides are widened to 64 bits first, since the
      // span of a wide range can overflow 32.
      out.write(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::get<std::int32_t>(value)) - k.lowest),
                bitWidth(static_cast<std::uint64_t>(static_cast<std::int64_t>(k.highest) - k.lowest)));
      return;
    case SavedKey::Form::Date: writeDate(out, std::get<std::string>(value), previousDate); return;
    case SavedKey::Form::IntArray: {
      const auto array = PrefsCodec::decodeIntArray(std::get<std::string>(value), k.key).value_or(std::vector<std::int32_t>{});
      std::vector<std::uint32_t> offsets;
      for (std::int32_t e : array) offsets.push_back(static_cast<std::uint32_t>(static_cast<std::int64_t>(e) - k.lowest));
      writeArray(out, offsets);
      return;
    }
  }
}

// Gives a value of the key's form, not yet one in its range: the 7 bits of a volume can also hold
// 101 to 127, which the caller refuses through `checkSavedValue`.
std::optional<PrefValue> readValue(BitReader& in, const SavedKey& k, std::int64_t& previousDate) {
  switch (k.form) {
    case SavedKey::Form::Int: {
      const std::uint64_t v = in.read(bitWidth(static_cast<std::uint64_t>(static_cast<std::int64_t>(k.highest) - k.lowest)));
      return PrefValue(static_cast<std::int32_t>(static_cast<std::int64_t>(v) + k.lowest));
    }
    case SavedKey::Form::Date:
      if (auto text = readDate(in, previousDate)) return PrefValue(std::move(*text));
      return std::nullopt;
    case SavedKey::Form::IntArray: {
      const auto offsets = readArray(in);
      if (!offsets) return std::nullopt;
      std::vector<std::int32_t> array;
      for (std::uint32_t e : *offsets) {
        const std::int64_t v = static_cast<std::int64_t>(e) + k.lowest;
        if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        array.push_back(static_cast<std::int32_t>(v));
      }
      return PrefValue(PrefsCodec::encodeIntArray(array));
    }
  }
  return std::nullopt;
}

std::uint32_t codeSum(const std::vector<std::uint8_t>& bytes) { return crc32(bytes, crc32(kCrcSeedText)); }

// The header's fields sit at fixed places in every format, so an older game can tell a newer code.
void putBits(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int bits) {
  for (int i = 0; i < bits; ++i) {
    const std::size_t bit = at + static_cast<std::size_t>(i);
    const auto mask = static_cast<std::uint8_t>(0x80u >> (bit % 8));
    if ((value >> (bits - 1 - i)) & 1u)
      bytes[bit / 8] |= mask;
    else
      bytes[bit / 8] &= static_cast<std::uint8_t>(~mask);
  }
}

}  // namespace

std::string movingCode(const KeyValueStore& save) {
  BitWriter out;
  out.write(kMovingCodeFormat, kFormatBits);
  out.write(0, kGroupCountBits);
  out.write(0, kCrcBits);
  std::int64_t previousDate = kFirstDateTicks;
  for (const SavedKey& k : savedKeys()) {
    const auto value = save.get(k.key);
    // A value the table refuses is left out like a missing key, because the reader would reject
    // the whole code over it.
    const bool fits = value && !checkSavedValue(k, *value);
    out.push(fits);
    if (fits) writeValue(out, k, *value, previousDate);
  }
  while (out.size() % kGroupBits != 0) out.push(false);
  std::vector<std::uint8_t> bytes = out.bytes();
  // The count goes in before the sum is taken, so that the sum covers it.
  putBits(bytes, kFormatBits, out.size() / kGroupBits, kGroupCountBits);
  putBits(bytes, kFormatBits + kGroupCountBits, codeSum(bytes), kCrcBits);
  return codeLetters(bytes, out.size());
}

std::optional<CodeProblem> readMovingCode(std::string_view text, MemoryStore& save) {
  save.deleteAll();
  if (text.size() > kMostCodeBytes) return CodeProblem{CodeProblem::Kind::TooLong, 0, text.size()};
  std::vector<std::uint8_t> bytes;
  std::size_t bits = 0;
  if (auto problem = codeBits(text, bytes, bits)) return problem;
  BitReader header(bytes, bits);
  const std::uint64_t format = header.read(kFormatBits);
  const std::uint64_t groups = header.read(kGroupCountBits);
  const std::uint64_t sum = header.read(kCrcBits);
  // A code cut short or given a group twice still has its own first groups: their count tells. A first
  // group typed wrong shows as a format of its own, and the checksum then speaks.
  const CodeProblem wrongLength{CodeProblem::Kind::WrongLength, 0, bits / kGroupBits, static_cast<std::size_t>(groups)};
  if (format == kMovingCodeFormat && groups != bits / kGroupBits) return wrongLength;
  // `putBits` below writes up to bit 52, so a shorter code must leave here: two groups bring only
  // 40 bits.
  if (bits < kHeaderBits) return CodeProblem{CodeProblem::Kind::Checksum};
  putBits(bytes, kFormatBits + kGroupCountBits, 0, kCrcBits);
  if (codeSum(bytes) != sum) return CodeProblem{CodeProblem::Kind::Checksum};
  // Only a code of another format can still have a wrong count here; this format's was tested
  // above.
  if (groups != bits / kGroupBits) return wrongLength;
  if (format != kMovingCodeFormat)
    return CodeProblem{format > kMovingCodeFormat ? CodeProblem::Kind::Newer : CodeProblem::Kind::Damaged, 0, 0,
                       static_cast<std::size_t>(format)};

  BitReader in(bytes, bits);
  in.read(static_cast<int>(kHeaderBits));
  std::int64_t previousDate = kFirstDateTicks;
  // Values gather here and reach `save` only at the end, so a failure midway leaves it empty, not
  // half filled.
  MemoryStore read;
  for (const SavedKey& k : savedKeys()) {
    if (!in.pop()) continue;
    auto value = readValue(in, k, previousDate);
    CodeProblem damaged{CodeProblem::Kind::Damaged};
    damaged.key = std::string(k.key);
    if (!value || in.overrun() || checkSavedValue(k, *value)) return damaged;
    read.set(k.key, std::move(*value));
  }
  // What is left is the padding to a whole group: fewer than a group's bits, all zero.
  if (in.overrun() || in.left() >= kGroupBits || in.read(static_cast<int>(in.left())) != 0)
    return CodeProblem{CodeProblem::Kind::Damaged};
  save = std::move(read);
  return std::nullopt;
}

// `count` and `expected` change meaning with the kind: `count` is bytes, letters or groups, and
// `expected` is groups or a format number.
std::string describeCodeProblem(const CodeProblem& p) {
  using Kind = CodeProblem::Kind;
  switch (p.kind) {
    case Kind::Empty: return "there is no code in it";
    case Kind::TooLong: return "it is " + std::to_string(p.count) + " bytes long, longer than any moving code";
    case Kind::BadCharacter:
      return "group " + std::to_string(p.group) + ": \"" + p.character +
             "\" is not a letter of a moving code (they are 0-9 and A-Z without I, L, O and U)";
    case Kind::BadGroup:
      return "group " + std::to_string(p.group) + " has " + std::to_string(p.count) +
             " letters; every group has 4 (a letter is missing or one too many)";
    case Kind::Cut:
      return "it has " + std::to_string(p.count) + " letters, not whole groups of 4: letters are missing";
    case Kind::WrongLength:
      return "it has " + std::to_string(p.count) + " groups, but the code says " + std::to_string(p.expected) +
             (p.count < p.expected ? ": groups are missing" : ": there are groups too many, or the first is mistyped");
    case Kind::Checksum:
      return "its checksum does not match: a letter is wrong (check each group), or it is not a code of ミルネアガチャ";
    case Kind::Newer:
      return "it is in format " + std::to_string(p.expected) + ", made by a newer version of the game; this one reads format " +
             std::to_string(kMovingCodeFormat) + " (update the game)";
    // `key` is empty when the bits after the last value were wrong, not a value.
    case Kind::Damaged:
      return "it holds " + (p.key.empty() ? std::string("data") : p.key + " in a form") +
             " no save of this game has";
  }
  return "it is not a moving code";
}

}  // namespace gacha
