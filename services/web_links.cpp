/*
 * Load fetches the settings text and parse sorts its lines by key into four addresses; whatever is
 * missing stays an empty string.
 */
#include "services/web_links.h"

#include <optional>

#include "platform/render.h"

namespace gacha {

WebLinks WebLinks::parse(std::string_view text) {
  WebLinks links;
  forEachSettingLine(text, [&](std::string_view key, std::string_view address) {
    // Returning before the assignments means a rejected address cannot clear one that an earlier
    // line set.
    if (!isWebAddress(address)) return;  // a key alone too
    if (key == "developerPage")
      links.developerPage = address;
    else if (key == "moreApps")
      links.moreApps = address;
    else if (key == "privacyPolicy")
      links.privacyPolicy = address;
    else if (key == "reviewPage")
      links.reviewPage = address;
  });
  return links;
}

WebLinks WebLinks::load(const Resources* resources) {
  if (!resources) return {};
  const std::optional<std::string> text = resources->text("settings/links");
  return text ? parse(*text) : WebLinks{};
}

}  // namespace gacha
