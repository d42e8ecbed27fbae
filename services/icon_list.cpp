/*
 * Cuts the downloaded text into lines and fields as views of the caller's buffer, and copies
 * characters only when a record is stored.
 */
#include "services/icon_list.h"

#include <utility>

namespace gacha {
namespace {

constexpr std::size_t kLongestLine = 4096;

std::string_view withoutCarriageReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

std::vector<IconData> parseIconList(std::string_view text) {
  std::vector<IconData> out;
  bool header = true;
  while (!text.empty() && out.size() < kMaxIconEntries) {
    const auto end = text.find('\n');
    const std::string_view line = withoutCarriageReturn(text.substr(0, end));
    // A last line without a newline is still read; the emptied view then ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // On the first line exchange returns true and clears the flag, so the header is skipped
    // whatever its length.
    if (std::exchange(header, false) || line.size() > kLongestLine) continue;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
      const auto comma = line.find(',', start);
      // Empty fields count: "a,,b,c" has four.
      fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    // A field cannot hold a comma, so a line of any other count cannot be read for certain.
    if (fields.size() != 4) continue;
    out.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
  }
  return out;
}

}  // namespace gacha
