/*
 * Feeds small CSV texts to the item, series and scenario table loaders and checks the records, or
 * the TableError, that come back. A loaded table is indexed by line: record 0 is the header's
 * default record and the first row becomes record 1, and itemsOfSeries then picks from that list.
 * Broken item tables run through a parameterised suite that compares table name, line and column.
 * The cell parsers, the size limits and the picture names are tested by direct calls. No test
 * keeps state for another, so they can run in any order.
 */
#include "core/game_data.h"

#include <gtest/gtest.h>

#include <string>

namespace gacha {
namespace {

const char* const kItemHeader = "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share";

// Four items over two series, item numbers deliberately out of line order.
std::string itemFixture(const char* eol = "\n") {
  std::string text = kItemHeader;
  for (const char* row : {"3,1,p3,みけ,\"ねこ、です\",R,0.5,-1.25,0,0,0,2,50",  //
                          "1,2,p1,くま,もこもこ,,1,2,0,0,0,0,10",                    //
                          "4,1,p4,うさ,ぴょん,UR,3,4,0,0,3,0,100",                   //
                          "2,1,p2,いぬ,わん,SR,5,6,0,0,0,0,0"}) {
    // The break goes in front of each row, so the text ends with a cell. A break after the last
    // row would be refused, as the trailingLineBreak case shows.
    text += eol;
    text += row;
  }
  return text;
}

// Records sit at their line's index, not at their item number: item 3 is the first row and lands
// in items[1]. The header and four rows make 5 records.
TEST(GameDataTest, ReadsEveryLineIntoTheRecordOfItsIndex) {
  const auto items = loadItemTable(itemFixture());
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].itemNo, 0);  // the header line stays a default record
  EXPECT_EQ(items[0].itemName, "");
  const ItemData& mike = items[1];
  EXPECT_EQ(mike.itemNo, 3);
  // The enclosing quotes are gone, and the mark inside is the full-width one, not the separator.
  EXPECT_EQ(mike.itemDescription, "ねこ、です");
  EXPECT_EQ(mike.rarelyty, "R");
  EXPECT_FLOAT_EQ(mike.posY, -1.25f);
  EXPECT_EQ(mike.nextItemNo, 2);
  EXPECT_EQ(mike.shareRate, 50);
}

TEST(GameDataTest, CarriageReturnLinesGiveTheSameRecords) {
  const auto lf = loadItemTable(itemFixture("\n"));
  const auto crlf = loadItemTable(itemFixture("\r\n"));
  ASSERT_EQ(lf.size(), crlf.size());
  for (std::size_t i = 0; i < lf.size(); ++i) {
    EXPECT_EQ(crlf[i].itemNo, lf[i].itemNo);
    EXPECT_EQ(crlf[i].itemName, lf[i].itemName);
    // The share is the last cell of a row, so a carriage return left on the line would end up
    // here, as "50\r".
    EXPECT_EQ(crlf[i].shareRate, lf[i].shareRate);
  }
}

TEST(GameDataTest, SeriesListKeepsTableOrderWhateverTheItemNumbers) {
  const auto items = loadItemTable(itemFixture());
  const auto series1 = itemsOfSeries(items, 1);
  ASSERT_EQ(series1.size(), 3u);
  EXPECT_EQ(series1[0].itemNo, 3);
  EXPECT_EQ(series1[1].itemNo, 4);
  EXPECT_EQ(series1[2].itemNo, 2);
  // A series without rows gives an empty list, not an error.
  EXPECT_TRUE(itemsOfSeries(items, 5).empty());
}

TEST(GameDataTest, HeaderOnlyTablesHoldOneDefaultRecord) {
  const auto items = loadItemTable(kItemHeader);
  EXPECT_EQ(items.size(), 1u);
  EXPECT_TRUE(itemsOfSeries(items, 1).empty());
  EXPECT_EQ(loadSeriesTable("seriesNo,j,e,dir").size(), 1u);
  EXPECT_EQ(loadScenarioTable("no,date,text,fonts").size(), 1u);
}

// Series rows may end early: the second has two of the eight cells and still loads. An item row
// cut short is an error instead, see shortRow.
TEST(GameDataTest, ShortSeriesRowLeavesItsStringsEmpty) {
  const auto series = loadSeriesTable("no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Series01,m,mm,t,b\n2,ふたつめ");
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[1].DirectoryName, "Series01");
  EXPECT_EQ(series[2].seriesNameJ, "ふたつめ");
  EXPECT_EQ(series[2].DirectoryName, "");
}

// Inside a quoted cell two quotes stand for one, so the doubled pair around the name comes back as
// single quotes.
TEST(GameDataTest, ScenarioKeepsQuotedTextWhole) {
  const auto pages = loadScenarioTable("no,date,text,fonts\n1,４月１日,\"「こんにちは」と、\"\"ミルネア\"\"は言った。\",20");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].scenarioText, "「こんにちは」と、\"ミルネア\"は言った。");
  EXPECT_EQ(pages[1].numOfFonts, 20);
}

struct BadTable {
  const char* name;
  std::string text;
  std::size_t line;
  std::size_t column;
  const char* inMessage;
};

class BadItemTableTest : public testing::TestWithParam<BadTable> {};

TEST_P(BadItemTableTest, StopsWithTheTableLineAndColumn) {
  const BadTable& c = GetParam();
  try {
    loadItemTable(c.text, "items.csv");
    // FAIL records the failure and returns; it does not end up in the handler below.
    FAIL() << "loaded a broken table";
  } catch (const TableError& e) {
    EXPECT_EQ(e.table(), "items.csv");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.column(), c.column);
    const std::string message = e.what();
    EXPECT_NE(message.find("items.csv, line " + std::to_string(c.line)), std::string::npos) << message;
    EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
  }
}

// The column is the cell at fault: shortRow has 10 cells, so the 11th is missing, and commaDecimal
// keeps its quoted 0,5 as one cell, the 7th. With a single row the valid item numbers are 1..1,
// which makes item 2 and the predecessor 9 errors.
INSTANTIATE_TEST_SUITE_P(
    Layout, BadItemTableTest,
    testing::Values(
        BadTable{"letterInNumber", std::string(kItemHeader) + "\n1,1,p,n,d,,0,0,0,0,0,0,5x", 2, 13, "\"5x\""},
        BadTable{"commaDecimal", std::string(kItemHeader) + "\n1,1,p,n,d,,\"0,5\",0,0,0,0,0,5", 2, 7, "posX"},
        BadTable{"shortRow", std::string(kItemHeader) + "\n1,1,p,n,d,,0,0,0,0", 2, 11, "missing"},
        BadTable{"trailingLineBreak", std::string(kItemHeader) + "\n1,1,p,n,d,,0,0,0,0,0,0,5\n", 3, 1,
                 "must not end with a line break"},
        BadTable{"itemNoPastTable", std::string(kItemHeader) + "\n2,1,p,n,d,,0,0,0,0,0,0,5", 2, 1, "1..1"},
        BadTable{"prevItemPastTable", std::string(kItemHeader) + "\n1,1,p,n,d,,0,0,0,0,9,0,5", 2, 11,
                 "prevItemNo"}),
    [](const testing::TestParamInfo<BadTable>& p) { return std::string(p.param.name); });

TEST(GameDataTest, MemoryFollowsTheTextAndOversizedTablesAreNamed) {
  // One line of 200000 commas among 19000 short ones: a grid of width x lines cells would need gigabytes.
  const std::string wide = "no,date,text,fonts\n" + std::string(200000, ',') + std::string(19000, '\n');
  // Lines are breaks plus one: 1 after the header and 19000 at the end give 19002. The 200000
  // commas separate 200001 cells.
  const CsvGrid grid = CSVReader::SplitCsvGrid(wide);
  EXPECT_EQ(grid.columns(), 200001u);
  EXPECT_EQ(grid.lines(), 19002u);
  EXPECT_THROW(loadScenarioTable(wide), TableError);

  // The header followed by kMaxTableLines breaks makes one line more than that constant.
  const std::string tooLong = std::string(kItemHeader) + std::string(kMaxTableLines, '\n');
  const std::string tooLarge = std::string(kItemHeader) + "\n" + std::string(kMaxTableBytes, 'x');
  for (const auto& [text, why] : {std::pair{tooLong, "lines"}, std::pair{tooLarge, "bytes"}}) {
    try {
      loadItemTable(text, "tables/items.csv");
      ADD_FAILURE() << "loaded a table of " << text.size() << " bytes";
    } catch (const TableError& e) {
      // Position 0 means the message opens with the table's name.
      EXPECT_EQ(std::string(e.what()).find("tables/items.csv: the table"), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

TEST(GameDataTest, SeriesMustSitOnTheLineOfItsNumber) {
  EXPECT_THROW(loadSeriesTable("no,j\n2,にばん"), TableError);
  // A blank number cell is refused too: the row ends in a comma, so its fonts cell exists but is
  // empty.
  EXPECT_THROW(loadScenarioTable("no,date,text,fonts\n1,きょう,ほんぶん,"), TableError);
}

// One type serves both parsers, as a double holds every 32-bit integer exactly. The value counts
// only where ok is true.
struct NumberCase {
  const char* text;
  bool ok;
  double value;
};

TEST(GameDataTest, NumberCellsFollowTheTableRules) {
  // Outer spaces are skipped, inner ones are not. 2147483648 is one past the largest 32-bit
  // integer, while -2147483648 is the smallest and still fits.
  const NumberCase ints[] = {{" 12 ", true, 12},      {"+3", true, 3},           {"-4", true, -4},
                             {"1.0", false, 0},       {"", false, 0},            {"  ", false, 0},
                             {"+-1", false, 0},       {"2147483648", false, 0},  {"-2147483648", true, -2147483648.0},
                             {"1 2", false, 0}};
  for (const auto& c : ints) {
    std::int32_t v = 0;
    EXPECT_EQ(parseTableInt(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(v, static_cast<std::int32_t>(c.value)) << c.text;
    }
  }
  // 1e99 is refused because it lies beyond the range of a float.
  const NumberCase floats[] = {{"1.5", true, 1.5},  {" -0.25 ", true, -0.25}, {"1e2", true, 100}, {".5", true, 0.5},
                               {"+2", true, 2},     {"1,5", false, 0},        {"inf", false, 0},  {"nan", false, 0},
                               {"0x10", false, 0},  {"1e99", false, 0},       {".", false, 0}};
  for (const auto& c : floats) {
    float v = 0;
    EXPECT_EQ(parseTableFloat(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, static_cast<float>(c.value)) << c.text;
    }
  }
}

TEST(GameDataTest, PictureNamesUseAtLeastThreeDigits) {
  EXPECT_EQ(pictureNumber(7), "007");
  EXPECT_EQ(pictureNumber(0), "000");
  EXPECT_EQ(pictureNumber(123), "123");
  EXPECT_EQ(pictureNumber(1234), "1234");
  // The sign is not counted as a digit: -7 is padded to three digits behind its minus.
  EXPECT_EQ(pictureNumber(-7), "-007");
  EXPECT_EQ(dotsPicture(12), "Dots/012");
  EXPECT_EQ(dotsBasePicture(12), "Dots/012_d");
  EXPECT_EQ(comicPicture(3), "Comic/comic003");
}

}  // namespace
}  // namespace gacha
