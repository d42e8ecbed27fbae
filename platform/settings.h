#pragma once
// Helpers the game, its services and both drivers share for the settings assets (settings/*.txt): the
// "key value" line reader, and the check every web address passes before it is kept or opened. Only plain
// http and https addresses are accepted: anything else (other schemes, spaces, control characters, quotes)
// is refused, so no address can smuggle in a command.

#include <functional>
#include <string_view>

namespace gacha {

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
