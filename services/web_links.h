#pragma once
// The web addresses the promotion and information buttons open, read from the text asset "settings/links".
// An address that is not a plain web address (platform/settings.h) is dropped when read and refused when
// opened.

#include <string>
#include <string_view>

#include "platform/settings.h"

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

}  // namespace gacha
