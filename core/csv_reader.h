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
///
/// Each row keeps only the cells its line has: the memory follows the text's size, never width x lines
/// (a single long line of commas in a long table would otherwise ask for gigabytes).
class CsvGrid {
 public:
  CsvGrid() = default;
  /// The grid of these lines' fields (with doubled quotes already collapsed).
  explicit CsvGrid(std::vector<std::vector<std::string>> lines);

  std::size_t columns() const { return columns_; }
  std::size_t rows() const { return lines_.size() + 1; }
  /// The number of text lines the grid was made from.
  std::size_t lines() const { return lines_.size(); }

  /// The cell at [column, row]; absent where the row does not reach and outside the grid.
  std::optional<std::string_view> operator()(std::size_t column, std::size_t row) const {
    if (row >= lines_.size() || column >= lines_[row].size()) return std::nullopt;
    return std::string_view(lines_[row][column]);
  }

 private:
  std::size_t columns_ = 1;
  std::vector<std::vector<std::string>> lines_;
};

struct CSVReader {
  /// The whole text as a grid; every doubled double quote in a field becomes one.
  static CsvGrid SplitCsvGrid(std::string_view csvText);
  /// The fields of one line, in order, with doubled quotes still doubled.
  static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace gacha
