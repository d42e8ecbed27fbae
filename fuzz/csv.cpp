// Tables: any text splits into a grid of the promised shape, and loading either gives records or a
// TableError, never a crash; items that pass the series check all belong to a line of the series table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/csv_reader.h"
#include "core/game_data.h"
#include "fuzz.h"

using namespace gacha;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  FUZZ_CHECK(grid.columns() >= 1);
  FUZZ_CHECK(grid.rows() >= 2);
  for (std::size_t row = 0; row < grid.rows(); ++row) FUZZ_CHECK(!grid(grid.columns() - 1, row));
  for (std::size_t column = 0; column < grid.columns(); ++column) FUZZ_CHECK(!grid(column, grid.rows() - 1));
  // A row's cells are present from column 0 up to its field count, absent after.
  for (std::size_t row = 0; row < grid.lines(); ++row) {
    bool absentSeen = false;
    for (std::size_t column = 0; column < grid.columns(); ++column) {
      if (!grid(column, row)) absentSeen = true;
      else FUZZ_CHECK(!absentSeen);
    }
  }
  try {
    const auto items = loadItemTable(text);
    FUZZ_CHECK(items.size() == grid.lines());
    for (std::size_t i = 1; i < items.size(); ++i)
      FUZZ_CHECK(items[i].itemNo >= 1 && static_cast<std::size_t>(items[i].itemNo) < items.size());
  } catch (const TableError&) {
  }
  try {
    const auto series = loadSeriesTable(text);
    // The same text as both tables: the series check either names an item line or holds for every item.
    const auto items = loadItemTable(text);
    checkItemSeries(items, series.size(), "items.csv");
    for (std::size_t i = 1; i < items.size(); ++i)
      FUZZ_CHECK(items[i].seriesNo >= 1 && static_cast<std::size_t>(items[i].seriesNo) < series.size());
  } catch (const TableError& e) {
    FUZZ_CHECK(e.line() <= grid.lines());
  }
  try {
    loadScenarioTable(text);
  } catch (const TableError&) {
  }
  return 0;
}
