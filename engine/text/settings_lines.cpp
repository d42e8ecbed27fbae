/*
 * Reads settings text line by line into name and value pairs, and checks whether a value is usable
 * as a web address. Lines are handed to the callback as views into the caller's text, so nothing
 * is copied and a callback that keeps one must not outlive that text.
 */
#include "platform/settings.h"

namespace gacha {
namespace {

constexpr std::size_t kLongestAddress = 2048;

// Only `s` is folded to lower case, so `prefix` must be given in lower case.
bool hasPrefixIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view trimBlanks(std::string_view s) {
  // Trimming the carriage return lets files with Windows line ends read the same.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

void forEachSettingLine(std::string_view text, const std::function<void(std::string_view, std::string_view)>& use) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    // The first blank ends the name: "size  10 20" gives "size" and "10 20", while a lone "size"
    // gives an empty value.
    const auto gap = line.find_first_of(" \t");
    use(line.substr(0, gap), gap == std::string_view::npos ? std::string_view{} : trimBlanks(line.substr(gap)));
  }
}

bool isWebAddress(std::string_view address) {
  if (address.empty() || address.size() > kLongestAddress) return false;
  std::size_t rest = 0;
  if (hasPrefixIgnoringCase(address, "https://"))
    rest = 8;
  else if (hasPrefixIgnoringCase(address, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;  // a host must follow
  for (const char c : address) {
    // Unsigned, so that bytes of 0x80 and up fail the upper bound instead of turning negative
    // where char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
    if (c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  }
  return true;
}

}  // namespace gacha
