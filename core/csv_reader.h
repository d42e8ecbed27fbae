#pragma once
// Splits the comma-separated table texts that ship with the game into a grid of cells.
//
// The rules are those of the tables as they were first written, and the records rely on them:
// - only a line feed ends a line; a carriage return stays in its line and yields one empty last field;
// - a field is empty (a comma, carriage return or line feed is next), quoted ("a, ""b""" keeps the comma
//   and collapses each doubled quote) or bare (a run up to the next comma or line end);
// - one comma after a field is consumed, so a comma at the very end of a line adds no field and an empty
//   line has no fields at all;
// - a cell its row does not reach stays absent, which is not the same as empty.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gacha {

/// A grid of optional cells addressed [column, row]. It is always one column wider than the widest row
/// and one row longer than the text has lines, so its last column and last row are absent.
class CsvGrid {
 public:
  CsvGrid() = default;
  CsvGrid(std::size_t columns, std::size_t rows) : columns_(columns), rows_(rows), cells_(columns * rows) {}

  std::size_t columns() const { return columns_; }
  std::size_t rows() const { return rows_; }
  /// The number of text lines the grid was made from.
  std::size_t lines() const { return rows_ == 0 ? 0 : rows_ - 1; }

  /// The cell at [column, row]; absent outside the grid too.
  const std::optional<std::string>& operator()(std::size_t column, std::size_t row) const {
    static const std::optional<std::string> kAbsent;
    return column < columns_ && row < rows_ ? cells_[row * columns_ + column] : kAbsent;
  }
  std::optional<std::string>& at(std::size_t column, std::size_t row) { return cells_[row * columns_ + column]; }

 private:
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
  std::vector<std::optional<std::string>> cells_;  // row-major
};

struct CSVReader {
  /// The whole text as a grid; every doubled double quote in a field becomes one.
  static CsvGrid SplitCsvGrid(std::string_view csvText);
  /// The fields of one line, in order, with doubled quotes still doubled.
  static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace gacha
