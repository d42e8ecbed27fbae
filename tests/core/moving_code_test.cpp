/*
 * Checks that a save written out as a moving code reads back to the same values, and that damaged
 * or foreign codes are refused with a fitting reason. The usual path runs from a MemoryStore
 * through movingCode to text, then through readMovingCode into a second store; the result is empty
 * on success and a CodeProblem otherwise. Small helpers serve the tests: one strips the spaces so
 * letters can be indexed, one runs the whole round trip, and one rebuilds the header with a
 * matching sum so that format and seed can be varied by themselves.
 */
#include "core/moving_code.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "core/bit_stream.h"
#include "core/code_letters.h"
#include "core/prefs_codec.h"
#include "core/save_keys.h"
#include "core/save_transfer.h"
#include "engine/store/checksum.h"
#include "support/sample_saves.h"

namespace gacha {
namespace {

using Kind = CodeProblem::Kind;
using Ints = std::vector<std::int32_t>;

// Without the spaces, group g covers indexes 4g to 4g + 3. The tests that cut, swap or repeat
// letters rely on that arithmetic.
std::string letters(const std::string& code) {
  std::string out;
  for (char c : code)
    if (c != ' ') out += c;
  return out;
}

// A failed ASSERT leaves only this helper, so a caller's loop goes on to its next save. The whole
// stores are compared, so a lost key and an added key both fail.
void expectRoundTrip(const MemoryStore& save, const char* what) {
  const std::string code = movingCode(save);
  MemoryStore read;
  const auto problem = readMovingCode(code, read);
  ASSERT_FALSE(problem) << what << ": " << describeCodeProblem(*problem);
  EXPECT_EQ(read.values(), save.values()) << what;
}

TEST(MovingCodeTest, EverySavedValueAtItsLimitsComesBackExactly) {
  MemoryStore lowest, highest;
  for (const SavedKey& k : savedKeys()) {
    switch (k.form) {
      case SavedKey::Form::Int:
        lowest.setInt(k.key, k.lowest);
        highest.setInt(k.key, k.highest);
        break;
      case SavedKey::Form::Date:
        lowest.setString(k.key, "");
        highest.setString(k.key, "0");
        break;
      case SavedKey::Form::IntArray:
        lowest.setString(k.key, PrefsCodec::encodeIntArray(Ints{}));
        highest.setString(k.key, PrefsCodec::encodeIntArray(Ints(3, kMaxSavedCount)));
        break;
    }
  }
  expectRoundTrip(lowest, "every key at its lowest");
  expectRoundTrip(highest, "every key at its highest");
  expectRoundTrip(MemoryStore{}, "no key at all");

  // Dates of every kind, far apart and in any order: the earliest and latest instants, a local date (its
  // text negative), one of whole seconds, one of single ticks.
  const char* dates[] = {"4611686018427387904", "7766279631452241919", "-3761293360572612096",
                         "5250082658427387904", "5250082658427387905", "9223372036854775807",
                         "-9223372036854775808", "1"};
  for (const char* a : dates)
    for (const char* b : dates) {
      MemoryStore s;
      s.setString("LASTDATETIME", a);
      s.setString("OPENADTIME", b);
      if (checkSavedValue(*findSavedKey("LASTDATETIME"), PrefValue(std::string(a))) ||
          checkSavedValue(*findSavedKey("OPENADTIME"), PrefValue(std::string(b))))
        continue;  // not a date the save can hold
      expectRoundTrip(s, a);
    }

  // Arrays of every shape: long, of one value, of counts spread wide, of a single huge count.
  std::mt19937 random(7);
  std::vector<Ints> arrays = {Ints(20000, 0), Ints(20000, 9999), Ints{0, 1, 0, 0, 5}, Ints{kMaxSavedCount},
                              Ints{0, kMaxSavedCount, 1}, Ints(300, 1)};
  Ints spread(256);
  // The modulo keeps a count within 0 to kMaxSavedCount, and the shift by 0 to 13 bits divides it
  // by up to 8192, which mixes small and large counts in one array. The shift can only lower the
  // value, so the limit still holds.
  for (auto& e : spread) e = static_cast<std::int32_t>((random() % (kMaxSavedCount + 1)) >> (random() % 14));
  arrays.push_back(spread);
  for (const Ints& array : arrays) {
    MemoryStore s;
    PrefsCodec::SetIntArray(s, "HAVEITEM", array);
    // The reversed copy has the same length and the same counts in another order, so two arrays
    // exchanged on reading would show wherever the array is not symmetric.
    PrefsCodec::SetIntArray(s, "HAVESERIES", Ints(array.rbegin(), array.rend()));
    expectRoundTrip(s, "an array");
  }
  expectRoundTrip(test::newGameSave(), "a new game");
  expectRoundTrip(test::monthSave(), "a month of play");
  for (unsigned seed = 1; seed <= 20; ++seed) expectRoundTrip(test::completeSave(seed), "a complete collection");
}

TEST(MovingCodeTest, IsShortEnoughToCopyByHand) {
  const std::size_t fresh = movingCode(test::newGameSave()).size();
  const std::size_t month = movingCode(test::monthSave()).size();
  std::size_t complete = 0;
  for (unsigned seed = 1; seed <= 50; ++seed) complete = std::max(complete, movingCode(test::completeSave(seed)).size());
  EXPECT_LT(complete, 600u) << "a complete collection, each item owned 1 to 100 times";
  EXPECT_LT(month, complete);
  EXPECT_LT(fresh, 120u);
  std::printf("moving code, characters with the spaces: new game %zu, a month %zu, complete %zu\n", fresh, month, complete);

  // Groups of four letters of Crockford's alphabet, a space between; the first letter is the format.
  const std::string code = movingCode(test::monthSave());
  for (std::size_t k = 0; k < code.size(); ++k) {
    // Four letters and a space repeat every five characters, so the spaces stand at 4, 9, 14 and
    // so on.
    if (k % 5 == 4) {
      EXPECT_EQ(code[k], ' ') << code;
    } else {
      EXPECT_NE(std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ").find(code[k]), std::string_view::npos) << code;
    }
  }
  EXPECT_EQ(code[0], '1');
}

TEST(MovingCodeTest, CarriesOnlyTheSavedKeys) {
  MemoryStore s = test::newGameSave();
  s.setString("PLAYERNAME", "secret");       // not a key of the save
  s.setString("NUMOFCOIN", "ten");           // a saved key holding what it never holds
  MemoryStore read;
  ASSERT_FALSE(readMovingCode(movingCode(s), read));
  EXPECT_FALSE(read.hasKey("PLAYERNAME"));
  EXPECT_FALSE(read.hasKey("NUMOFCOIN"));
  // s counts both the foreign key and the spoilt NUMOFCOIN, so exactly these two must be gone and
  // the others must arrive.
  EXPECT_EQ(read.keys().size(), s.keys().size() - 2);
}

TEST(MovingCodeTest, TypedTheWayAPersonTypesItReadsTheSame) {
  const MemoryStore save = test::monthSave();
  const std::string code = movingCode(save);
  std::string lower, run, lines, fullWidth, lookAlikes;
  for (char c : code) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  run = letters(code);
  // The spaces at 29, 59 and so on become line breaks and the others hyphens, which gives six
  // groups to a line.
  for (std::size_t k = 0; k < code.size(); ++k) lines += code[k] == ' ' ? (k % 30 == 29 ? '\n' : '-') : code[k];
  // Builds the UTF-8 bytes of the full-width form. For 'A' the offset is 0x41 - 0x21 + 1 = 0x21,
  // below 0x40, which gives EF BC A1, or U+FF21. The separator becomes the ideographic space.
  for (char c : code) fullWidth += c == ' ' ? std::string("\u3000") : std::string{'\xEF', static_cast<char>(0xBC + (c - '!' + 1 >= 0x40 ? 1 : 0)), static_cast<char>(0x80 + ((c - '!' + 1) & 0x3F))};
  for (char c : code) lookAlikes += c == '0' ? 'O' : c == '1' ? (lookAlikes.size() % 2 ? 'l' : 'I') : c;
  for (const std::string& typed : {lower, run, lines, fullWidth, lookAlikes, "  \n" + code + "\r\n"}) {
    MemoryStore read;
    const auto problem = readMovingCode(typed, read);
    ASSERT_FALSE(problem) << typed << ": " << describeCodeProblem(*problem);
    EXPECT_EQ(read.values(), save.values());
  }
}

TEST(MovingCodeTest, AnyCutOrChangedLetterIsRefusedWithItsReason) {
  const std::string code = movingCode(test::monthSave());
  const std::string run = letters(code);
  constexpr std::string_view kLetters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  MemoryStore read;
  // Cut after any letter, with or without the spaces.
  for (std::size_t n = 0; n < run.size(); ++n) {
    ASSERT_TRUE(readMovingCode(run.substr(0, n), read)) << n;
    ASSERT_TRUE(readMovingCode(code.substr(0, n), read)) << n;
    // A refused code must leave nothing in the store, not even the values that came before the
    // cut.
    EXPECT_TRUE(read.keys().empty());
  }
  // Any one letter changed to any other.
  for (std::size_t at = 0; at < run.size(); ++at)
    for (char other : kLetters) {
      // Putting the same letter back would give the good code, which reads without a problem.
      if (other == run[at]) continue;
      std::string changed = run;
      changed[at] = other;
      ASSERT_TRUE(readMovingCode(changed, read)) << "letter " << at << " as " << other;
    }
  // Any one group left out, or given twice.
  const std::size_t groups = run.size() / 4;
  for (std::size_t g = 0; g < groups; ++g) {
    ASSERT_TRUE(readMovingCode(run.substr(0, 4 * g) + run.substr(4 * g + 4), read)) << g;
    // The first piece ends after group g and the second starts with it, so the group stands twice:
    // for g = 1, letters 4 to 7 are repeated.
    ASSERT_TRUE(readMovingCode(run.substr(0, 4 * g + 4) + run.substr(4 * g), read)) << g;
  }
  // Two neighbouring letters swapped.
  for (std::size_t at = 0; at + 1 < run.size(); ++at) {
    // Swapping two equal letters leaves the good code as it was.
    if (run[at] == run[at + 1]) continue;
    std::string swapped = run;
    std::swap(swapped[at], swapped[at + 1]);
    ASSERT_TRUE(readMovingCode(swapped, read)) << at;
  }

  struct Case {
    std::string text;
    Kind kind;
    const char* says;
  };
  std::string badLetter = code;
  // Index 12 is the third letter of group 3, which covers 10 to 13, and U is not in kLetters.
  badLetter[12] = 'U';
  std::string changed = code;
  // Index 40 is a multiple of five, so it holds a letter and not a space. It is letter 32 of the
  // run, well past the 53 header bits, and A and B are both valid letters, which leaves the sum to
  // object.
  changed[40] = changed[40] == 'A' ? 'B' : 'A';
  const Case cases[] = {
      {"", Kind::Empty, "no code"},
      {" \n ", Kind::Empty, "no code"},
      {std::string(2 << 20, 'A'), Kind::TooLong, "longer than any moving code"},
      {badLetter, Kind::BadCharacter, "group 3: \"U\" is not a letter"},
      {code.substr(0, 13) + code.substr(14), Kind::BadGroup, "group 3 has 3 letters"},
      {run.substr(0, run.size() - 1), Kind::Cut, "not whole groups"},
      {code.substr(0, code.size() - 5), Kind::WrongLength, "groups are missing"},
      {code + " " + code.substr(0, 4), Kind::WrongLength, "too many"},
      {changed, Kind::Checksum, "a letter is wrong"},
      // Another game's export, and the save file's own text, are not codes.
      {exportSaveText(test::monthSave()), Kind::BadCharacter, "is not a letter"},
  };
  for (const Case& c : cases) {
    const auto problem = readMovingCode(c.text, read);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_EQ(problem->kind, c.kind) << c.text << ": " << describeCodeProblem(*problem);
    EXPECT_NE(describeCodeProblem(*problem).find(c.says), std::string::npos) << describeCodeProblem(*problem);
  }
}

// Rewrites a code's header as another writer would: format, group count and the sum seeded with `seed`.
std::string reheaded(const std::string& code, std::uint64_t format, std::string_view seed) {
  std::vector<std::uint8_t> bytes;
  std::size_t bits = 0;
  // EXPECT, because an ASSERT cannot be used in a function that returns a value.
  EXPECT_FALSE(codeBits(code, bytes, bits));
  BitWriter out;
  // The header is 5 bits of format, 16 of group count and 32 of sum, 53 in all. A group is four
  // letters of 5 bits, so 600 bits make 30 groups. The sum field is zero in this first pass
  // because the sum is taken over a body with that field zeroed.
  out.write(format, 5);
  out.write(bits / 20, 16);
  out.write(0, 32);
  BitReader in(bytes, bits);
  // Skips the old header. The rest is copied bit by bit, since it does not start on a byte
  // boundary.
  in.read(53);
  while (in.left() > 0) out.push(in.pop());
  std::vector<std::uint8_t> body = out.bytes();
  // The CRC of the seed is the starting value for the CRC of the body, which ties the sum to the
  // game that wrote the code.
  const std::uint32_t sum = crc32(body, crc32(seed));
  // A second pass is needed because the sum is known only once the zeroed body is complete. The
  // header keeps its size, so the body is again read from bit 53.
  BitWriter whole;
  whole.write(format, 5);
  whole.write(bits / 20, 16);
  whole.write(sum, 32);
  BitReader again(body, bits);
  again.read(53);
  while (again.left() > 0) whole.push(again.pop());
  return codeLetters(whole.bytes(), whole.size());
}

TEST(MovingCodeTest, ANewerFormatSaysSoAndAnotherGamesCodeIsRefused) {
  const std::string code = movingCode(test::newGameSave());
  MemoryStore read;
  // An unchanged format and seed must still read. That shows the rebuilt header is right, so each
  // refusal below comes from the one thing changed there.
  EXPECT_FALSE(readMovingCode(reheaded(code, 1, "MILNEA-GACHA-MOVING-CODE"), read)) << "the test writes as the game";
  const auto newer = readMovingCode(reheaded(code, 2, "MILNEA-GACHA-MOVING-CODE"), read);
  ASSERT_TRUE(newer);
  EXPECT_EQ(newer->kind, Kind::Newer);
  EXPECT_NE(describeCodeProblem(*newer).find("newer version"), std::string::npos);
  const auto other = readMovingCode(reheaded(code, 1, "ANOTHER-GAME"), read);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->kind, Kind::Checksum);
  // This store also took the accepted code above, so a refusal is expected to leave it empty and
  // not merely to add nothing.
  EXPECT_TRUE(read.keys().empty());
}

}  // namespace
}  // namespace gacha
