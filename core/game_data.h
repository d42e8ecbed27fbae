#pragma once
// The game's fixed facts: items, series and story pages, read once from the three tables that ship with the
// game, and the names of the pictures looked up by number.
//
// Record arrays are indexed by line number: element k holds line k of its table, element 0 (the header
// line) stays a default record. Absent string cells read as empty strings in the records.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_reader.h"

namespace gacha {

/// One collectible item (a line of items.csv).
struct ItemData {
  std::int32_t itemNo = 0;  ///< indexes isHaveItem; names the picture inside the opened capsule
  std::int32_t seriesNo = 0;
  std::string picFileName;
  std::string itemName;
  std::string itemDescription;  ///< "#" marks a line break
  std::string rarelyty;         ///< "R", "SR" or "UR"; anything else is a normal item
  float posX = 0;               ///< key-holder slot in the book
  float posY = 0;
  float gapX = 0;
  float gapY = 0;
  std::int32_t prevItemNo = 0;  ///< must be owned before the ordinary draw offers this item; 0 = none
  std::int32_t nextItemNo = 0;  ///< offered next after this one; 0 = none
  std::int32_t shareRate = 0;   ///< percent, 0-100
};

/// One series: a machine with its own items (a line of series.csv). Element k holds series k.
struct SeriesData {
  std::int32_t seriesNo = 0;
  std::string seriesNameJ;
  std::string seriesNameE;
  std::string DirectoryName;
  std::string machieFileName;
  std::string miniMachieFileName;
  std::string titleFileName;
  std::string backPicFileName;
};

/// One page of the story (a line of scenario.csv).
struct ScenarioData {
  std::int32_t scenarioNo = 0;
  std::string scenarioDate;
  std::string scenarioText;
  std::int32_t numOfFonts = 0;
};

/// A table that breaks its layout. Start-up stops on it: the driver prints `what()` and exits non-zero.
/// `line` and `column` count from 1 as an editor does; 0 means the whole table (a missing table).
class TableError : public std::runtime_error {
 public:
  TableError(std::string table, std::size_t line, std::size_t column, std::string field, const std::string& why);

  const std::string& table() const { return table_; }
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }
  const std::string& field() const { return field_; }

 private:
  std::string table_;
  std::size_t line_;
  std::size_t column_;
  std::string field_;
};

/// Largest table text, and most lines, a loader accepts; a larger table is a TableError that names it.
inline constexpr std::size_t kMaxTableBytes = 4u << 20;
inline constexpr std::size_t kMaxTableLines = 20000;

// Each loader reads every line after the header into the record of the same index. `table` names the text
// in error messages. Number cells that are absent or do not parse throw TableError, as do numbers that
// would index past the tables (an itemNo outside 1..lines-1, a series on a line other than its number),
// an itemNo on two lines, and a table larger than the limits above.
std::vector<ItemData> loadItemTable(std::string_view text, std::string_view table = "items.csv");
std::vector<SeriesData> loadSeriesTable(std::string_view text, std::string_view table = "series.csv");
std::vector<ScenarioData> loadScenarioTable(std::string_view text, std::string_view table = "scenario.csv");

/// Throws TableError at the first item whose series is not a line of a series table of `seriesLines`
/// lines.
void checkItemSeries(const std::vector<ItemData>& items, std::size_t seriesLines, std::string_view table);

/// Copies of the items of one series, in table order (the header record never matches a series >= 1).
std::vector<ItemData> itemsOfSeries(const std::vector<ItemData>& itemData, std::int32_t seriesNo);

/// Table number cells: decimal integers with an optional sign and surrounding white space.
bool parseTableInt(std::string_view text, std::int32_t& out);
/// Table number cells: decimal numbers with a point, whatever the locale; optional exponent.
bool parseTableFloat(std::string_view text, float& out);

/// A picture number with at least three digits, zero-padded: 7 gives "007", 1234 gives "1234".
std::string pictureNumber(int number);
/// "Dots/NNN": an item's small picture.
std::string dotsPicture(int number);
/// "Dots/NNN_d": the base layer drawn under it.
std::string dotsBasePicture(int number);
/// "Comic/comicNNN": a story comic page.
std::string comicPicture(int number);

}  // namespace gacha
