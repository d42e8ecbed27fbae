// The shipped tables keep their layouts: every table the game reads at start-up parses here first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_controller.h"
#include "core/game_data.h"

namespace gacha {
namespace {

// Reads the game's real CSV tables from the source tree and checks what the core loaders make of
// them. shippedTable returns a file's bytes unchanged, or nothing if it cannot be opened, and the
// tests hand that text to a loader and check the rows. Rows are looked up by number, so the tests
// hold the tables to having row n at index n.
std::optional<std::string> shippedTable(const char* name) {
  std::ifstream in(std::filesystem::path(GACHA_SOURCE_DIR) / "assets" / "tables" / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedTablesTest, SeriesTableHoldsSeriesOne) {
  const auto text = shippedTable("series.csv");
  ASSERT_TRUE(text);
  EXPECT_NE(text->back(), '\n');
  const auto series = loadSeriesTable(*text);
  ASSERT_GE(series.size(), 2u);
  EXPECT_EQ(series[1].seriesNo, 1);
  EXPECT_FALSE(series[1].seriesNameJ.empty());
  EXPECT_FALSE(series[1].DirectoryName.empty());
}

TEST(ShippedTablesTest, ScenarioHasEveryStoryChapter) {
  const auto text = shippedTable("scenario.csv");
  ASSERT_TRUE(text);
  EXPECT_NE(text->back(), '\n');
  const auto pages = loadScenarioTable(*text);
  // The card pages through chapters 1..MAX_PAGE by index.
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(GameControllerScript::MAX_PAGE) + 1);
  // Index 0 counts towards the size but is not a chapter, which keeps chapter p at pages[p].
  for (std::size_t p = 1; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].scenarioNo, static_cast<std::int32_t>(p));
    EXPECT_FALSE(pages[p].scenarioDate.empty()) << p;
    EXPECT_FALSE(pages[p].scenarioText.empty()) << p;
  }
}

TEST(ShippedTablesTest, ItemTableFillsTheBookOfSeriesOne) {
  const auto text = shippedTable("items.csv");
  // Unlike the other two tables, a missing item table skips the test instead of failing it.
  if (!text) GTEST_SKIP() << "items.csv is not there yet";
  EXPECT_NE(text->back(), '\n');
  const auto items = loadItemTable(*text);
  const auto series = loadSeriesTable(shippedTable("series.csv").value_or(""));
  EXPECT_EQ(itemsOfSeries(items, 1).size(), 255u);  // 17 pages of 15
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_GE(items[i].seriesNo, 1) << "line " << i + 1;
    // seriesNo must be a valid index into the series table: with 4 rows loaded, 1 to 3 pass and 4
    // fails.
    EXPECT_LT(static_cast<std::size_t>(items[i].seriesNo), series.size()) << "line " << i + 1;
  }
}

}  // namespace
}  // namespace gacha
