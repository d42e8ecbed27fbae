#pragma once
// The icon ads' list: plain text downloaded from the web, one record a line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gacha {

/// One entry of the icon list.
struct IconData {
  std::string text;        ///< the label; "#" stands for a line break
  std::string iconURL;     ///< the picture's address
  std::string iOSURL;      ///< the other platform's store link; not used
  std::string androidURL;  ///< the link a press opens
  bool operator==(const IconData&) const = default;
};

/// The list's records: the first line is a header; every further line with exactly four comma-separated
/// fields is one record (fewer or more: skipped). At most kMaxIconEntries records are read.
std::vector<IconData> parseIconList(std::string_view text);
inline constexpr std::size_t kMaxIconEntries = 100;

}  // namespace gacha
