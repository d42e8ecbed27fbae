// The store's text form: one KEY<TAB>int|string<TAB>value line per key.

#include <charconv>
#include <string>
#include <system_error>

#include "platform/prefs.h"

namespace gacha {
namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

constexpr char kHex[] = "0123456789abcdef";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes from 0x80 up are not control characters here, so UTF-8 passes through unchanged. With tabs
// and line breaks escaped, a value cannot split its line or add a field. Byte 0x1b becomes \x1b:
// 0x1b >> 4 is 1 and 0x1b & 15 is 11, the digit b.
void appendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (isControl(c)) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
}

// Undoes appendEscaped. On failure `out` holds only the part decoded so far, so it must not be
// used.
bool unescape(std::string_view text, std::string& out, std::string& why) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (isControl(static_cast<unsigned char>(ch))) {
      why = "a raw control character in the value (write it escaped, as \\t or \\xHH)";
      return false;
    }
    if (ch != '\\') {
      out += ch;
      continue;
    }
    if (++i == text.size()) {
      why = "the value ends in a lone backslash";
      return false;
    }
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // A missing digit counts as -1, so a value ending in \x1 is refused without reading past
        // its end.
        const int hi = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          why = "\\x must be followed by two hexadecimal digits";
          return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        // Leaves i on the second digit; the loop's ++i moves past it.
        i += 2;
        break;
      }
      default:
        why = std::string("unknown escape \\") + text[i];
        return false;
    }
  }
  return true;
}

bool parseInt32(std::string_view text, std::int32_t& out) {
  if (text.empty() || (text.size() > 1 && text[0] == '-' && text[1] == '-')) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: 12abc stops early and 2147483648 is out of range, so both are
  // refused.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Keys are written without escaping, so a tab or line break in one would break the line form;
// refusing control characters prevents that. Sizes are in bytes, and a string is measured before
// escaping.
bool acceptsPref(std::string_view key, const PrefValue& value) {
  if (key.empty() || key.size() > kMaxPrefKeyBytes) return false;
  for (char c : key)
    if (isControl(static_cast<unsigned char>(c))) return false;
  const auto* s = std::get_if<std::string>(&value);
  return !s || s->size() <= kMaxPrefStringBytes;
}

std::string formatPrefLine(std::string_view key, const PrefValue& value) {
  std::string line(key);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    line += "\tint\t";
    line += std::to_string(*i);
  } else {
    line += "\tstring\t";
    appendEscaped(line, std::get<std::string>(value));
  }
  return line;
}

std::optional<PrefLine> parsePrefLine(std::string_view line, std::string& why) {
  const std::size_t tab1 = line.find('\t');
  // Without a first tab, npos is passed on; npos + 1 would wrap to 0 and search from the start.
  const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) {
    why = "expected KEY<TAB>int|string<TAB>value";
    return std::nullopt;
  }
  PrefLine out;
  out.key = std::string(line.substr(0, tab1));
  const std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
  const std::string_view text = line.substr(tab2 + 1);
  if (type == "int") {
    std::int32_t value = 0;
    if (!parseInt32(text, value)) {
      // Quotes at most 40 bytes, so a long damaged line cannot flood the message.
      why = "\"" + std::string(text.substr(0, 40)) + "\" is not a 32-bit integer";
      return std::nullopt;
    }
    out.value = value;
  } else if (type == "string") {
    std::string value;
    if (!unescape(text, value, why)) return std::nullopt;
    out.value = std::move(value);
  } else {
    why = "the type must be int or string, not \"" + std::string(type.substr(0, 40)) + "\"";
    return std::nullopt;
  }
  // The same check as in MemoryStore::set, so a line that parses is one the store will take.
  if (!acceptsPref(out.key, out.value)) {
    why = out.key.empty() ? "the key is empty" : "the key or value is not one the store accepts";
    return std::nullopt;
  }
  return out;
}

}  // namespace gacha
