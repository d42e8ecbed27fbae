// How labels fall into lines at their design size: breaks in Japanese and in words, the characters a line
// may not start with, and the three ways of handling text that does not fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "platform/ui.h"
#include "sdl/text_renderer.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

using sdl::TextLayout;

class TextLayoutTest : public ::testing::Test {
 protected:
  Label& label(const std::string& text, float width, float height, int size = 20) {
    auto& l = scene.create("label").addComponent<Label>();
    l.text = text;
    l.width = width;
    l.height = height;
    l.fontSize = size;
    return l;
  }
  static std::vector<std::string> lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) out.push_back(line.text);
    return out;
  }

  test::Offscreen offscreen{64, 64};
  sdl::TextRenderer text{offscreen.renderer()};
  test::TestDriver driver;
  Scene& scene = *driver.scene;
};

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, JapaneseBreaksBetweenAnyCharactersButNeverBeforeClosingPunctuation) {
  ASSERT_TRUE(text.ready());
  // Full-width characters at 20 px are 20 px wide: five to a 100 px line.
  EXPECT_EQ(lines(text.layout(label("あいうえおかきくけこさ", 100, 200))), (Lines{"あいうえお", "かきくけこ", "さ"}));
  EXPECT_EQ(lines(text.layout(label("あいうえお。かき", 100, 200))), (Lines{"あいうえ", "お。かき"}))
      << "the full stop stays with the character before it";
  EXPECT_EQ(lines(text.layout(label("あいうえ「お」", 100, 200))), (Lines{"あいうえ", "「お」"}))
      << "an opening bracket goes down with what it opens";
}

TEST_F(TextLayoutTest, LatinBreaksAtSpacesAndKeepsLineFeedsAndEmptyLines) {
  const TextLayout& words = text.layout(label("coin coin coin coin", 100, 200));
  ASSERT_GE(words.lines.size(), 2u);
  for (const auto& line : words.lines) {
    EXPECT_EQ(line.text.front(), 'c') << "no line starts with the space it broke at";
    EXPECT_LE(line.width, 100.5f);
  }
  // Trailing line feeds count as lines: they push the text up within its label.
  EXPECT_EQ(lines(text.layout(label("オン\n\n\n", 200, 200))), (Lines{"オン", "", "", ""}));
}

TEST_F(TextLayoutTest, OverflowShrinksClampsOrGrows) {
  Label& shrink = label("あいうえおかきくけこ", 100, 40);  // two lines of 20 fit only at 20 px: 10 chars need
  shrink.fontSize = 30;                                   // shrinking from 30 px
  shrink.overflow = TextOverflow::ShrinkContent;
  const TextLayout& shrunk = text.layout(shrink);
  EXPECT_LT(shrunk.fontSize, 30);
  EXPECT_LE(shrunk.height, 40.5f);

  Label& clamp = label("あいうえおかきくけこさしすせそ", 100, 45);
  clamp.overflow = TextOverflow::ClampContent;
  EXPECT_EQ(lines(text.layout(clamp)), (Lines{"あいうえお", "かきくけこ"})) << "the third line is cut";

  Label& grow = label("あいうえおかきくけこさ", 100, 10);
  grow.overflow = TextOverflow::ResizeHeight;
  grow.lineSpacing = 5;
  EXPECT_FLOAT_EQ(text.layout(grow).height, 3 * 20 + 2 * 5);

  Label& limited = label("あいうえおかきくけこさ", 100, 500);
  limited.overflow = TextOverflow::ResizeHeight;
  limited.maxLines = 2;
  EXPECT_EQ(text.layout(limited).lines.size(), 2u);
}

TEST_F(TextLayoutTest, SymbolsMplusLacksAreMeasuredWithTheFallbackFont) {
  const TextLayout& stars = text.layout(label("★★★★★★", 100, 200));
  ASSERT_FALSE(stars.lines.empty());
  EXPECT_GT(stars.lines.front().width, 0) << "a glyph the main font lacks still takes room";
  EXPECT_LE(stars.lines.front().width, 100.5f);
}

}  // namespace
}  // namespace gacha
