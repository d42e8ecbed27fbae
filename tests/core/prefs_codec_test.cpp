/*
 * Pins down how preferences are stored: booleans as integers, integer arrays as Base64 text, dates
 * as the decimal text of a 64-bit number. Fixed expected texts stand beside the round trips,
 * because a writer and reader changed together would still agree while existing saves became
 * unreadable. Each test fills its own MemoryStore, sometimes with raw damaged values that the
 * codec would not write. LogCapture then shows whether a fallback was also reported.
 */
#include "core/prefs_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/binary_date.h"
#include "engine/store/memory_store.h"
#include "platform/log.h"

namespace gacha {
namespace {

using Ints = std::vector<std::int32_t>;

// Collects log lines for as long as it is in scope, then puts the earlier sink back. Nested
// captures must end in reverse order, as scopes do, or the wrong sink is restored.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this, so the object must not be copied or moved while installed. Each text is
    // a view and is copied into a string to outlive the call.
    previous_ = log::setSink([this](log::Level, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() { log::setSink(previous_); }
  std::vector<std::string> lines;

 private:
  log::Sink previous_;
};

TEST(PrefsCodecTest, BooleansAreOneOrZeroAndOnlyOneReadsTrue) {
  MemoryStore prefs;
  PrefsCodec::SetBool(prefs, "T", true);
  PrefsCodec::SetBool(prefs, "F", false);
  EXPECT_EQ(prefs.getInt("T"), 1);
  EXPECT_EQ(prefs.getInt("F"), 0);

  prefs.setInt("TWO", 2);
  prefs.setInt("MINUS", -1);
  // The default is true here, so a false result proves that the stored number was read and that
  // anything but 1 counts as false.
  EXPECT_FALSE(PrefsCodec::GetBool(prefs, "TWO", true));
  EXPECT_FALSE(PrefsCodec::GetBool(prefs, "MINUS", true));
  EXPECT_FALSE(PrefsCodec::GetBool(prefs, "F", true));
  EXPECT_TRUE(PrefsCodec::GetBool(prefs, "ABSENT", true));
  EXPECT_FALSE(PrefsCodec::GetBool(prefs, "ABSENT"));
}

TEST(PrefsCodecTest, ArraysAreBase64OfAKindByteAndLittleEndianElements) {
  // Three integers take 1 + 3 * 4 = 13 bytes, hence the double padding. An empty array still
  // stores its kind byte.
  EXPECT_EQ(PrefsCodec::encodeIntArray(Ints{1, 0, 2}), "AQEAAAAAAAAAAgAAAA==");
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // before the minus sign applies.
  EXPECT_EQ(PrefsCodec::encodeIntArray(Ints{-1, -2147483647 - 1}), "Af////8AAACA");
  EXPECT_EQ(PrefsCodec::encodeIntArray(Ints{}), "AQ==");

  MemoryStore prefs;
  // 70000 needs more than 16 bits and -5 needs the sign, so a narrower or unsigned element type
  // would fail the round trip.
  const Ints owned = {0, 3, 1, 0, 70000, -5};
  EXPECT_TRUE(PrefsCodec::SetIntArray(prefs, "HAVEITEM", owned));
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVEITEM"), owned);
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVEITEM", 0, 2), owned);  // the stored array, whatever its size
}

// Text that can't be decoded is treated like a missing key: the result is the default value
// repeated to the requested size.
TEST(PrefsCodecTest, AbsentAndNonBase64ArraysGiveTheDefault) {
  MemoryStore prefs;
  EXPECT_TRUE(PrefsCodec::GetIntArray(prefs, "HAVEITEM").empty());
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVEITEM", 7, 3), (Ints{7, 7, 7}));

  prefs.setString("HAVEITEM", "not*base64!");
  LogCapture log;
  EXPECT_TRUE(PrefsCodec::GetIntArray(prefs, "HAVEITEM").empty());
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVEITEM", 0, 2), (Ints{0, 0}));
}

// Unlike undecodable text, a decoded array of the wrong shape reads as empty even though a default
// of four zeros is offered.
TEST(PrefsCodecTest, DamagedArraysAreLoggedAndReadEmpty) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The first text fails on length, since 3 bytes don't make a 4-byte element. The last has 1 + 4
  // bytes, a length that fits one integer, so its kind byte alone refuses it.
  const Case cases[] = {
      {"AQAAAA==", "Corrupt preference file for HAVEITEM"},      // kind byte and 3 bytes
      {"", "Corrupt preference file for HAVEITEM"},              // no kind byte at all
      {"AgEAAAA=", "HAVEITEM is not a Int32 array"},             // a bool array
  };
  for (const auto& c : cases) {
    MemoryStore prefs;
    prefs.setString("HAVEITEM", c.text);
    LogCapture log;
    EXPECT_TRUE(PrefsCodec::GetIntArray(prefs, "HAVEITEM", 0, 4).empty()) << c.text;
    // Stops the test when nothing was logged, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u) << c.text;
    EXPECT_EQ(log.lines[0], c.logged);
  }
}

TEST(Base64Test, AcceptsOnlyPaddedBase64) {
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(base64Decode(""), Bytes{});
  EXPECT_EQ(base64Decode("AQ=="), Bytes{1});
  EXPECT_EQ(base64Decode("AQI="), (Bytes{1, 2}));
  EXPECT_EQ(base64Decode("AQID"), (Bytes{1, 2, 3}));
  // Line breaks and spaces are skipped, and the remaining eight characters form two full groups.
  EXPECT_EQ(base64Decode("AQ\r\nID AQ=="), (Bytes{1, 2, 3, 1}));
  // Refusal is an empty optional, distinct from a decoded empty vector. The list covers missing or
  // excess padding, padding before the end and a character outside the alphabet.
  for (const char* bad : {"AQ", "AQ=", "A===", "AQ==AQ==", "AQ=I", "AQI-", "====", "AQID="})
    EXPECT_FALSE(base64Decode(bad)) << bad;
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
    return b;
  }();
  // Lengths 0 to 5 meet each remainder of division by 3 twice, and so no padding, two signs and
  // one sign.
  for (std::size_t n = 0; n <= 5; ++n) {
    const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(base64Decode(base64Encode(part)), part) << n;
  }
  EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(BinaryDateTest, UtcInstantsAndTheMinimumDate) {
  const DateTime newYear = DateTime::fromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  // The kind sits in the top two bits, and UTC sets bit 62: 4611686018427387904 +
  // 638396640000000000 ticks gives this number.
  EXPECT_EQ(binaryDateText(newYear), "5250082658427387904");
  const auto read = parseBinaryDateText("5250082658427387904");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ticks, newYear.ticks);
  EXPECT_EQ(read->kind, DateTimeKind::Utc);

  EXPECT_EQ(binaryDateText(DateTime{}), "0");
  const auto minimum = parseBinaryDateText("0");
  ASSERT_TRUE(minimum);
  EXPECT_EQ(minimum->ticks, 0);
  EXPECT_EQ(minimum->kind, DateTimeKind::Unspecified);
}

// A local date is stored as its UTC instant, here nine hours less, with the top bit set, which
// makes the text negative. Reading adds the offset again, so both sides must use the same one.
TEST(BinaryDateTest, LocalDatesKeepTheUtcInstantAndReadBackAsLocal) {
  const TimeSpan japan = TimeSpan::hours(9);
  const DateTime utc = DateTime::fromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  const DateTime local{utc.ticks + japan.ticks, DateTimeKind::Local};
  const std::string text = binaryDateText(local, japan);
  EXPECT_EQ(text.front(), '-');
  // The mask drops the two kind bits and leaves the 62 bits of ticks.
  EXPECT_EQ(static_cast<std::uint64_t>(toBinaryDate(local, japan)) & 0x3FFF'FFFF'FFFF'FFFFull,
            static_cast<std::uint64_t>(utc.ticks));
  const auto read = parseBinaryDateText(text, japan);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ticks, local.ticks);
  EXPECT_EQ(read->kind, DateTimeKind::Local);
  // A local date just after the minimum, east of UTC, wraps below zero and still reads back.
  const DateTime early{TimeSpan::hours(1).ticks, DateTimeKind::Local};
  // One hour minus nine is -8 hours, or -288000000000 ticks, which the reader must recover from
  // the 62-bit field.
  EXPECT_EQ(parseBinaryDateText(binaryDateText(early, japan), japan)->ticks, early.ticks);
}

TEST(BinaryDateTest, TextThatHoldsNoDateIsRefused) {
  // The UTC mark plus a tick count one beyond the maximum: it fits in 64 bits, so only a range
  // check on the ticks can refuse it.
  const std::string pastMax = std::to_string(0x4000'0000'0000'0000ll + DateTime::kMaxTicks + 1);
  for (const std::string bad : {"", "abc", "+5", " 5", "5 ", "1.0", "99999999999999999999", pastMax.c_str()})
    EXPECT_FALSE(parseBinaryDateText(bad)) << bad;

  MemoryStore prefs;
  const DateTime fallback = DateTime::fromParts(2030, 5, 5);
  EXPECT_EQ(loadDate(prefs, "LASTDATETIME", fallback), fallback);
  prefs.setString("LASTDATETIME", "");
  EXPECT_EQ(loadDate(prefs, "LASTDATETIME", fallback), fallback);
  prefs.setString("LASTDATETIME", "yesterday");
  // Capturing starts after the earlier loads, so the single line counted belongs to the unreadable
  // text.
  LogCapture log;
  EXPECT_EQ(loadDate(prefs, "LASTDATETIME", fallback), fallback);
  EXPECT_EQ(log.lines.size(), 1u);
  ASSERT_TRUE(saveDate(prefs, "LASTDATETIME", DateTime::fromParts(2024, 1, 1)));
  EXPECT_EQ(prefs.getString("LASTDATETIME"), "5250082658427387904");
}

}  // namespace
}  // namespace gacha
