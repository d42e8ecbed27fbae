#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/system.h"

namespace gacha {
namespace {

// A seed is a game: recordings, scenario scripts and bug reports replay only if every build maps the
// generator to the same numbers. These were drawn once; a build that gives others plays another game.
TEST(SeededRandom, ASeedGivesTheSameNumbersOnEveryBuild) {
  SeededRandom random(2024);
  const std::array<int, 8> items{197, 95, 214, 230, 48, 140, 10, 251};
  for (int expected : items) EXPECT_EQ(random.range(0, 255), expected);
  const std::array<float, 4> reals{-0.096976757f, 1.59487414f, -2.22659683f, 0.400117159f};
  for (float expected : reals) EXPECT_FLOAT_EQ(random.range(-3.2f, 3.2f), expected);
  EXPECT_EQ(random.range(INT_MIN, INT_MAX), 975988963) << "the widest range neither overflows nor clips";
}

TEST(SeededRandom, IntegerRangesAreEvenAndExcludeTheUpperEnd) {
  SeededRandom random(5);
  std::array<int, 3> counts{};
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = random.range(4, 7);
    ASSERT_GE(v, 4);
    ASSERT_LT(v, 7);
    ++counts[static_cast<std::size_t>(v - 4)];
  }
  // Chi-squared with 2 degrees of freedom; 13.8 is passed by chance once in a thousand.
  double chi2 = 0;
  for (int c : counts) chi2 += (c - kDraws / 3.0) * (c - kDraws / 3.0) / (kDraws / 3.0);
  EXPECT_LT(chi2, 13.8);
  EXPECT_EQ(random.range(3, 3), 3);
  EXPECT_EQ(random.range(3, 1), 3);
}

}  // namespace
}  // namespace gacha
