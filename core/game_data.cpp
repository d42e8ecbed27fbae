/*
 * Turns the text of the game's CSV tables into typed records and stops with a TableError that
 * names the table, line and column of a bad cell. Each loader hands `loadTable` a function that
 * fills one record from a RowReader; the item loader then checks its numbers across the whole
 * table. Record k comes from line k + 1, and record 0 stands for the heading line and stays blank,
 * which is why loops here start at 1. The number parsers accept or refuse a whole cell, and the
 * last functions build picture paths from numbers.
 */
#include "core/game_data.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace gacha {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, so a
// cell ending in a stray carriage return still parses.
bool isTableSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a narrower view of the same characters, so the result lives only as long as the caller's
// text.
std::string_view trimSpace(std::string_view s) {
  while (!s.empty() && isTableSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTableSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts the cell at 40 bytes so that a stray quote swallowing half a table cannot flood the error
// message.
std::string quoted(std::string_view cell) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  out += cell.substr(0, kShown);
  if (cell.size() > kShown) out += "...";
  out += '"';
  return out;
}

// Reads the cells of one record row, turning every bad number cell into a TableError that names it.
class RowReader {
 public:
  // Holds a reference and a view, not copies, so a reader must not outlive the grid and table name
  // of the `loadTable` call that made it.
  RowReader(const CsvGrid& grid, std::string_view table, std::size_t row) : grid_(grid), table_(table), row_(row) {}

  std::int32_t int32(std::size_t column, const char* field) const {
    std::int32_t value = 0;
    // `cell` throws when there is no cell, so by the time the message is built the grid entry is
    // known to exist and can be dereferenced.
    if (!parseTableInt(cell(column, field), value))
      fail(column, field, quoted(*grid_(column, row_)) + " is not a whole number");
    return value;
  }
  float float32(std::size_t column, const char* field) const {
    float value = 0;
    if (!parseTableFloat(cell(column, field), value))
      fail(column, field, quoted(*grid_(column, row_)) + " is not a decimal number");
    return value;
  }
  // Unlike the number readers, a missing text cell is no error and reads as an empty string, so
  // trailing text columns may be left out of a line.
  std::string text(std::size_t column) const { return std::string(grid_(column, row_).value_or(std::string_view())); }

  [[noreturn]] void fail(std::size_t column, const char* field, const std::string& why) const {
    throw TableError(std::string(table_), row_ + 1, column + 1, field, why);
  }

 private:
  std::string_view cell(std::size_t column, const char* field) const {
    const auto value = grid_(column, row_);
    if (!value) {
      // A first cell means the line has content but is too short. Without one the line is empty,
      // and on the last row that points to a trailing line break.
      if (grid_(0, row_))
        fail(column, field, "the cell is missing");
      else if (row_ + 1 == grid_.lines())
        fail(column, field, "the line is empty (the table must not end with a line break)");
      else
        fail(column, field, "the line is empty");
    }
    return *value;
  }

  const CsvGrid& grid_;
  std::string_view table_;
  std::size_t row_;
};

// Calls `fill(reader, row, record)` once for each line after the heading. The first bad cell
// throws out of the loop, so callers get a complete table or none.
template <class Record, class Fill>
std::vector<Record> loadTable(std::string_view text, std::string_view table, Fill fill) {
  // Bounded before anything is made: the records take far more memory per line than the text does.
  if (text.size() > kMaxTableBytes)
    throw TableError(std::string(table), 0, 0, "",
                     "the table is " + std::to_string(text.size()) + " bytes, more than the " +
                         std::to_string(kMaxTableBytes) + " a table may have");
  // Lines are line breaks plus one: "a\nb" has one break and two lines, and a final break counts
  // as one more.
  if (const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1; lines > kMaxTableLines)
    throw TableError(std::string(table), 0, 0, "",
                     "the table has " + std::to_string(lines) + " lines, more than the " +
                         std::to_string(kMaxTableLines) + " a table may have");
  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  // Sized to the grid's line count, heading included, so that a record's index equals its row and
  // error lines can be worked out from it.
  std::vector<Record> records(grid.lines());
  for (std::size_t row = 1; row < records.size(); ++row) fill(RowReader(grid, table, row), row, records[row]);
  return records;
}

}  // namespace

TableError::TableError(std::string table, std::size_t line, std::size_t column, std::string field,
                       const std::string& why)
    : std::runtime_error(table + (line ? ", line " + std::to_string(line) : std::string()) +
                         (column ? ", column " + std::to_string(column) + " (" + field + ")" : std::string()) +
                         ": " + why),
      table_(std::move(table)),
      line_(line),
      column_(column),
      field_(std::move(field)) {}

std::vector<ItemData> loadItemTable(std::string_view text, std::string_view table) {
  auto records = loadTable<ItemData>(text, table, [&](const RowReader& r, std::size_t, ItemData& d) {
    d.itemNo = r.int32(0, "itemNo");
    d.seriesNo = r.int32(1, "seriesNo");
    d.picFileName = r.text(2);
    d.itemName = r.text(3);
    d.itemDescription = r.text(4);
    d.rarelyty = r.text(5);
    d.posX = r.float32(6, "posX");
    d.posY = r.float32(7, "posY");
    d.gapX = r.float32(8, "gapX");
    d.gapY = r.float32(9, "gapY");
    d.prevItemNo = r.int32(10, "prevItemNo");
    d.nextItemNo = r.int32(11, "nextItemNo");
    d.shareRate = r.int32(12, "shareRate");
  });
  const std::size_t lines = records.size();
  // Item numbers index the per-item counters, which have one entry per line; keep them inside.
  for (std::size_t row = 1; row < lines; ++row) {
    const auto& d = records[row];
    // The limit is the line count with the heading: a table of 5 lines has 4 items and allows
    // numbers 1 to 4.
    const auto limit = static_cast<std::int64_t>(lines);
    auto check = [&](std::int32_t value, std::size_t column, const char* field, bool zeroAllowed) {
      if ((value == 0 && zeroAllowed) || (value >= 1 && value < limit)) return;
      throw TableError(std::string(table), row + 1, column + 1, field,
                       std::to_string(value) + " is not an item number of this table (1.." +
                           std::to_string(limit - 1) + ")");
    };
    check(d.itemNo, 0, "itemNo", false);
    // Zero is accepted for the two links, meaning no linked item, but never for an item's own
    // number.
    check(d.prevItemNo, 10, "prevItemNo", true);
    check(d.nextItemNo, 11, "nextItemNo", true);
  }
  // Two lines with one number would share one saved counter.
  std::vector<std::size_t> lineOf(lines, 0);
  for (std::size_t row = 1; row < lines; ++row) {
    std::size_t& first = lineOf[static_cast<std::size_t>(records[row].itemNo)];
    if (first != 0)
      throw TableError(std::string(table), row + 1, 1, "itemNo",
                       "item " + std::to_string(records[row].itemNo) + " is already on line " + std::to_string(first + 1));
    first = row;
  }
  return records;
}

// `seriesLines` counts the heading record too, so 4 lines allow series 1 to 3. Series 0 is refused
// because that record is blank.
void checkItemSeries(const std::vector<ItemData>& items, std::size_t seriesLines, std::string_view table) {
  for (std::size_t row = 1; row < items.size(); ++row) {
    const std::int32_t series = items[row].seriesNo;
    if (series >= 1 && static_cast<std::size_t>(series) < seriesLines) continue;
    throw TableError(std::string(table), row + 1, 2, "seriesNo",
                     "series " + std::to_string(series) + " is not in the series table (1.." +
                         std::to_string(seriesLines > 0 ? seriesLines - 1 : 0) + ")");
  }
}

std::vector<SeriesData> loadSeriesTable(std::string_view text, std::string_view table) {
  return loadTable<SeriesData>(text, table, [](const RowReader& r, std::size_t row, SeriesData& d) {
    d.seriesNo = r.int32(0, "seriesNo");
    // Series are looked up by number, so line k must hold series k.
    if (d.seriesNo < 0 || static_cast<std::size_t>(d.seriesNo) != row)
      r.fail(0, "seriesNo", "series " + std::to_string(d.seriesNo) + " must be on line " +
                                std::to_string(d.seriesNo + 1) + " (series k on line k + 1)");
    d.seriesNameJ = r.text(1);
    d.seriesNameE = r.text(2);
    d.DirectoryName = r.text(3);
    d.machieFileName = r.text(4);
    d.miniMachieFileName = r.text(5);
    d.titleFileName = r.text(6);
    d.backPicFileName = r.text(7);
  });
}

std::vector<ScenarioData> loadScenarioTable(std::string_view text, std::string_view table) {
  return loadTable<ScenarioData>(text, table, [](const RowReader& r, std::size_t, ScenarioData& d) {
    d.scenarioNo = r.int32(0, "scenarioNo");
    d.scenarioDate = r.text(1);
    d.scenarioText = r.text(2);
    d.numOfFonts = r.int32(3, "numOfFonts");
  });
}

// Copies the matching records in table order, so later changes to the list do not reach the full
// table. Starting at 1 keeps the blank heading record out.
std::vector<ItemData> itemsOfSeries(const std::vector<ItemData>& itemData, std::int32_t seriesNo) {
  std::vector<ItemData> out;
  for (std::size_t i = 1; i < itemData.size(); ++i)
    if (itemData[i].seriesNo == seriesNo) out.push_back(itemData[i]);
  return out;
}

// `from_chars` does not take a leading plus, so it is removed first, and "+-5" is refused rather
// than read as -5. The whole cell must be used up: "12a" fails, though `out` already holds 12, so
// callers must not use it after false. A value beyond 32 bits fails as well.
bool parseTableInt(std::string_view text, std::int32_t& out) {
  text = trimSpace(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseTableFloat(std::string_view text, float& out) {
  text = trimSpace(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  // Plain decimal notation only: no "inf", "nan" or hexadecimal forms.
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
      return false;
  }
  // Text made only of signs, points or exponent letters, such as "-" or ".e", passes the filter
  // above and is refused here.
  if (!digit) return false;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
#else
  // Standard libraries without floating-point from_chars (the browser build's): the C parser, which reads
  // the same plain decimal forms in the "C" locale the game never leaves.
  const std::string copy(text);
  // `strtof` needs terminated text, hence the copy, and reports range errors only through `errno`,
  // which it never clears; an old error left there would make a good cell fail.
  char* end = nullptr;
  errno = 0;
  out = std::strtof(copy.c_str(), &end);
  return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(out);
#endif
}

// Pads to at least three digits and puts the sign outside the padding: 7 gives "007", -7 gives
// "-007" and 1234 stays as it is. Widening before the negation keeps the lowest int from
// overflowing.
std::string pictureNumber(int number) {
  std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return number < 0 ? "-" + digits : digits;
}

std::string dotsPicture(int number) { return "Dots/" + pictureNumber(number); }
// The base picture shares the number of its dots picture: 7 gives "Dots/007_d" beside "Dots/007".
std::string dotsBasePicture(int number) { return dotsPicture(number) + "_d"; }
std::string comicPicture(int number) { return "Comic/comic" + pictureNumber(number); }

}  // namespace gacha
