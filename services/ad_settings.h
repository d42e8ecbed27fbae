#pragma once
// The advertising settings, read from the text asset "settings/ads": the ad units and test mode of the ad
// adapter, the house-ad network's behaviour on the desktop, and the icon ads' addresses. One "key value"
// pair a line ("#" starts a comment; a key alone has an empty value).
//
// Values are checked where they are read: an ad unit must have the network's form, an address must be a
// plain http(s) one (see isWebAddress); anything else reads as empty, with a log line.

#include <map>
#include <string>
#include <string_view>

namespace gacha {

class Resources;

/// "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool isAdUnitId(std::string_view id);

class AdSettings {
 public:
  static AdSettings parse(std::string_view text);
  /// The settings asset; empty settings, with a log line, when it is missing.
  static AdSettings load(const Resources* resources);

  /// The value as written, or "" when the key is absent.
  std::string text(std::string_view key) const;
  /// "true" or "false"; `fallback` when absent or anything else.
  bool flag(std::string_view key, bool fallback) const;
  /// A finite number from 0 to `max`; `fallback` when absent or anything else.
  float seconds(std::string_view key, float fallback, float max) const;
  /// An ad unit identifier of the network's form, else "".
  std::string adUnit(std::string_view key) const;
  /// A plain http(s) address, else "".
  std::string address(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace gacha
