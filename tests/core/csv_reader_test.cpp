#include "core/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gacha {
namespace {

using Fields = std::vector<std::string>;

struct LineCase {
  const char* name;
  std::string line;
  Fields fields;
};

class SplitCsvLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SplitCsvLineTest, YieldsTheFieldsInOrder) {
  EXPECT_EQ(CSVReader::SplitCsvLine(GetParam().line), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SplitCsvLineTest,
    testing::Values(LineCase{"plain", "1,2,abc", {"1", "2", "abc"}},
                    LineCase{"emptyLine", "", {}},
                    LineCase{"twoCommasGiveAnEmptyField", "a,,b", {"a", "", "b"}},
                    LineCase{"leadingComma", ",a", {"", "a"}},
                    LineCase{"trailingCommaAddsNothing", "a,b,", {"a", "b"}},
                    LineCase{"carriageReturnAddsAnEmptyLastField", "a,b\r", {"a", "b", ""}},
                    LineCase{"commaThenCarriageReturn", "a,\r", {"a", ""}},
                    LineCase{"carriageReturnInside", "a\rb", {"a", "", "b"}},
                    LineCase{"quotedKeepsComma", "\"a,b\",c", {"a,b", "c"}},
                    LineCase{"quotedKeepsDoubledQuotes", "\"say \"\"hi\"\"\",x", {"say \"\"hi\"\"", "x"}},
                    LineCase{"quotedKeepsCarriageReturn", "\"a\rb\"", {"a\rb"}},
                    // An empty pair of quotes is no quoted field; it is taken bare.
                    LineCase{"emptyQuotes", "\"\",x", {"\"\"", "x"}},
                    LineCase{"unterminatedQuoteIsBare", "\"abc,d", {"\"abc", "d"}},
                    // Text right after the closing quote starts the next field.
                    LineCase{"textAfterClosingQuote", "\"a\"b,c", {"a", "b", "c"}},
                    // No quote follows the longest body, so the first quote of the last pair closes it.
                    LineCase{"closesAtLastPair", "\"a\"\"b", {"a", "\"b"}},
                    LineCase{"japanese", "12,ミルネア,\"ふわふわ、もこもこ\"", {"12", "ミルネア", "ふわふわ、もこもこ"}}),
    [](const testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

TEST(SplitCsvGridTest, IsOneWiderAndOneLongerThanTheText) {
  const CsvGrid grid = CSVReader::SplitCsvGrid("h1,h2,h3\n1,2\n3,4,5");
  EXPECT_EQ(grid.columns(), 4u);
  EXPECT_EQ(grid.rows(), 4u);
  EXPECT_EQ(grid.lines(), 3u);
  EXPECT_EQ(grid(2, 2), "5");
  // The short row leaves its missing cell absent, not empty; the extra column and row are absent too.
  EXPECT_FALSE(grid(2, 1).has_value());
  EXPECT_FALSE(grid(3, 0).has_value());
  EXPECT_FALSE(grid(0, 3).has_value());
}

TEST(SplitCsvGridTest, CollapsesDoubledQuotesInEveryCell) {
  const CsvGrid grid = CSVReader::SplitCsvGrid("\"a, \"\"b\"\"\",c\"\"d");
  EXPECT_EQ(grid(0, 0), "a, \"b\"");
  EXPECT_EQ(grid(1, 0), "c\"d");
}

TEST(SplitCsvGridTest, CarriageReturnsGiveTheSameCellsOneColumnWider) {
  const CsvGrid lf = CSVReader::SplitCsvGrid("a,b\n1,2");
  const CsvGrid crlf = CSVReader::SplitCsvGrid("a,b\r\n1,2");
  EXPECT_EQ(crlf.columns(), lf.columns() + 1);
  EXPECT_EQ(crlf.rows(), lf.rows());
  for (std::size_t y = 0; y < lf.rows(); ++y)
    for (std::size_t x = 0; x + 1 < lf.columns(); ++x) EXPECT_EQ(crlf(x, y), lf(x, y)) << x << "," << y;
  EXPECT_EQ(crlf(2, 0), "");           // the carriage return's empty field
  EXPECT_FALSE(crlf(2, 1).has_value());  // the last line has none
}

TEST(SplitCsvGridTest, TrailingLineFeedMakesAnEmptyLastLine) {
  const CsvGrid grid = CSVReader::SplitCsvGrid("a\n1\n");
  EXPECT_EQ(grid.lines(), 3u);
  EXPECT_FALSE(grid(0, 2).has_value());
}

TEST(SplitCsvGridTest, EmptyTextIsOneEmptyLine) {
  const CsvGrid grid = CSVReader::SplitCsvGrid("");
  EXPECT_EQ(grid.columns(), 1u);
  EXPECT_EQ(grid.rows(), 2u);
  EXPECT_FALSE(grid(0, 0).has_value());
}

}  // namespace
}  // namespace gacha
