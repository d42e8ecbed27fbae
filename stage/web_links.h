#pragma once
// The web addresses the promotion and information buttons open, read from the text asset "settings/links".
// Only plain http and https addresses are accepted: anything else (other schemes, spaces, control
// characters, quotes) is dropped when read and refused when opened, so no address can smuggle in a command.

#include <functional>
#include <string>
#include <string_view>

namespace gacha {

class Resources;

struct WebLinks {
  std::string developerPage;  ///< the publisher's page of the app store (its apps)
  std::string moreApps;       ///< a second developer page, shown in the book
  std::string privacyPolicy;  ///< the maker's privacy policy
  std::string reviewPage;     ///< where a player rates the game, for platforms without a rating dialog

  /// Reads "key address" lines ("#" starts a comment); unknown keys and unsafe addresses are skipped.
  static WebLinks parse(std::string_view text);
  /// The settings asset, or empty addresses when it is missing.
  static WebLinks load(const Resources* resources);
};

/// True for "http://host..." or "https://host..." made only of printable ASCII without spaces, quotes,
/// backslashes or angle brackets, at most 2048 characters long.
bool isWebAddress(std::string_view address);

/// `s` without the spaces, tabs and carriage returns at either end.
std::string_view trimBlanks(std::string_view s);

/// Calls `use(key, value)` for each line of a settings asset written as "key value": blank lines and lines
/// starting with "#" are skipped; the value is the rest of the line, trimmed, and "" for a key alone.
void forEachSettingLine(std::string_view text,
                        const std::function<void(std::string_view key, std::string_view value)>& use);

}  // namespace gacha
