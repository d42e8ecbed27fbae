#include "core/csv_reader.h"

#include <algorithm>

namespace gacha {
namespace {

bool endsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A quoted field starting at `open` (a double quote): the position of its closing quote, or npos. The body
// is one or more units, each any character but a quote or a doubled quote, taken greedily; if no quote
// follows the longest run, shorter runs are tried, so the first quote of a doubled pair may close it.
std::size_t closingQuote(std::string_view line, std::size_t open) {
  std::vector<std::size_t> unitEnds;
  std::size_t q = open + 1;
  while (q < line.size()) {
    if (line[q] != '"') {
      ++q;
    } else if (q + 1 < line.size() && line[q + 1] == '"') {
      q += 2;
    } else {
      break;
    }
    unitEnds.push_back(q);
  }
  for (auto it = unitEnds.rbegin(); it != unitEnds.rend(); ++it)
    if (*it < line.size() && line[*it] == '"') return *it;
  return std::string_view::npos;
}

std::string collapseDoubledQuotes(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t p = 0;
  const std::size_t n = line.size();
  while (p < n) {
    const char c = line[p];
    if (endsField(c)) {
      // Empty field. A comma is consumed with it; at a carriage return nothing is, and the search moves on.
      fields.emplace_back();
      ++p;
      continue;
    }
    std::size_t end = std::string_view::npos;
    if (c == '"') {
      const std::size_t close = closingQuote(line, p);
      if (close != std::string_view::npos) {
        fields.emplace_back(line.substr(p + 1, close - p - 1));
        end = close + 1;
      }
    }
    if (end == std::string_view::npos) {
      end = p;
      while (end < n && !endsField(line[end])) ++end;
      fields.emplace_back(line.substr(p, end - p));
    }
    p = end;
    if (p < n && line[p] == ',') ++p;
  }
  return fields;
}

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> lines) : lines_(std::move(lines)) {
  std::size_t width = 0;
  for (const auto& fields : lines_) width = std::max(width, fields.size());
  columns_ = width + 1;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = csvText.find('\n', start);
    auto fields = SplitCsvLine(csvText.substr(start, lf == std::string_view::npos ? lf : lf - start));
    for (auto& field : fields) field = collapseDoubledQuotes(field);
    lines.push_back(std::move(fields));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return CsvGrid(std::move(lines));
}

}  // namespace gacha
