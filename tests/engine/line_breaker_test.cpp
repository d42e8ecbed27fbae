// Japanese line breaking: where lines may break, where they prefer to, and the text a line keeps.

#include "platform/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gacha {
namespace {

using Lines = std::vector<std::string>;

// Full-width characters are one unit wide, everything else half a unit.
float advance(char32_t c) { return c >= 0x2E80 ? 1.0f : 0.5f; }

// Keeps only the text of each line, measured with the fixed widths above, so the cases need no
// font and their limits can be counted by hand.
Lines lines(const std::string& text, float width) {
  Lines out;
  for (const auto& l : text::breakLines(text, width, advance)) out.push_back(l.text);
  return out;
}

struct Case {
  const char* why;
  std::string text;
  float width;
  Lines want;
  // GoogleTest finds this through the argument's type and names a case by its reason; without it a
  // failure would print the raw bytes of the struct.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.why; }
};

class LineBreakerTest : public ::testing::TestWithParam<Case> {};

TEST_P(LineBreakerTest, BreaksAsJapaneseIsSet) {
  const Case& c = GetParam();
  EXPECT_EQ(lines(c.text, c.width), c.want) << c.why;
}

// A phrase break is taken only if it fills at least half the line. In 草原で育ちました。 the break after で
// comes at 3 units: enough for a width of 6, too little for 8. There the line is filled instead,
// and since 。 may not start a line, た goes down with it, leaving seven characters. Digits are half
// a unit, so コイン100 takes 4.5 and the whole number moves down rather than splitting at 4. A width
// of 0 means no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakerTest,
    ::testing::Values(
        Case{"kana alone break anywhere, as full as they fit", "あいうえおかきくけこさ", 5,
             {"あいうえお", "かきくけこ", "さ"}},
        Case{"a full stop never starts a line", "あいうえお。かき", 5, {"あいうえ", "お。かき"}},
        Case{"nor does a comma", "あいうえ、お", 4, {"あいう", "え、お"}},
        Case{"nor a closing bracket", "あいうえ」お", 4, {"あいう", "え」お"}},
        Case{"nor the long vowel mark", "あいうえーお", 4, {"あいう", "えーお"}},
        Case{"nor a small kana", "あいうえっお", 4, {"あいう", "えっお"}},
        Case{"an opening bracket goes down with what it opens", "あいうえ「お」", 5, {"あいうえ", "「お」"}},
        Case{"a phrase ends after its punctuation rather than inside a word", "おひさまをいっぱい浴びて、まっかに育ちました。",
             20, {"おひさまをいっぱい浴びて、", "まっかに育ちました。"}},
        Case{"or after a particle, before the next word", "草原で育ちました。", 6, {"草原で", "育ちました。"}},
        Case{"but not when that leaves the line less than half full", "草原で育ちました。", 8, {"草原で育ちまし", "た。"}},
        Case{"Latin words break at spaces, which are not kept", "coin coin coin", 3, {"coin", "coin", "coin"}},
        Case{"a word longer than the line is cut", "abcdefgh", 2, {"abcd", "efgh"}},
        Case{"a number stays with its counter's word boundary", "コイン100まい", 4, {"コイン", "100まい"}},
        Case{"line feeds break and keep empty lines", "オン\n\nオフ\n", 10, {"オン", "", "オフ", ""}},
        Case{"no width breaks only at line feeds", "あいうえおかきくけこ\nさ", 0, {"あいうえおかきくけこ", "さ"}},
        Case{"one character wider than the line still takes a line", "あい", 0.5f, {"あ", "い"}},
        Case{"malformed bytes read as the replacement character", "\xff" "あ", 10, {"\xEF\xBF\xBD" "あ"}}));

TEST(LineBreaker, LinesKeepTheirWidthsWithinTheLimit) {
  const auto broken = text::breakLines("ながいお耳で、どんなに小さな音も聞きのがしません。", 9, advance);
  // With a single line the loop below would say nothing about where the text was broken.
  ASSERT_GE(broken.size(), 2u);
  for (const auto& l : broken) {
    EXPECT_LE(l.width, 9.0f) << l.text;
    // Every character in this text is full-width, one unit each, so a line's width must equal its
    // number of characters. Punctuation at the end of a line counts as well.
    EXPECT_FLOAT_EQ(l.width, static_cast<float>(text::decodeUtf8(l.text).size())) << "every character counted";
  }
}

}  // namespace
}  // namespace gacha
