/*
 * Prepares the house-ad network: its settings come from the advertising settings, and its hooks
 * from the platform. The hooks run later, when the network calls them. The save is looked up
 * through the scene at each call, whereas the share service is held as a plain pointer from the
 * time of connecting.
 */
#include "services/house_ads_setup.h"

#include <memory>
#include <vector>

#include "core/game_data.h"
#include "core/prefs_codec.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/share.h"
#include "services/ad_settings.h"

namespace gacha {

bool applyHouseFailures(HouseAdSettings& settings, std::string_view list) {
  // Collected in locals, so that a bad item can return before the settings are touched. Items must
  // match exactly: a blank after a comma or a trailing comma refuses the whole list.
  bool banner = false, rewarded = false, appOpen = false;
  if (list != "none") {
    while (true) {
      const auto comma = list.find(',');
      // Without a comma `find` gives npos, and `substr` then takes all that is left.
      const std::string_view item = list.substr(0, comma);
      if (item == "banner")
        banner = true;
      else if (item == "rewarded")
        rewarded = true;
      else if (item == "appopen")
        appOpen = true;
      else
        return false;
      if (comma == std::string_view::npos) break;
      list = list.substr(comma + 1);
    }
  }
  // All three are assigned, so a new list replaces the earlier one and "none" clears it.
  settings.failBanners = banner;
  settings.failRewarded = rewarded;
  settings.failAppOpen = appOpen;
  return true;
}

HouseAdSettings houseAdSettings(const AdSettings& settings, const std::string& developerPage) {
  HouseAdSettings s;
  // The structure's own defaults serve as the fallbacks.
  s.loadSeconds = settings.seconds("houseLoadSeconds", s.loadSeconds, 60);
  s.videoSeconds = settings.seconds("houseVideoSeconds", s.videoSeconds, 60);
  const std::string fail = settings.text("houseFail");
  if (!fail.empty() && !applyHouseFailures(s, fail))
    log::error("advertising settings: houseFail names none, banner, rewarded or appopen");
  s.developerPage = developerPage;
  return s;
}

void connectHouseAds(HouseAdNetwork& network, const Platform& platform) {
  network.screen = platform.screen;
  // Shared, so that copies of the hook advance one common turn.
  auto turn = std::make_shared<std::size_t>(0);
  network.featuredCharacter = [turn](const Scene& scene) -> std::string {
    const KeyValueStore* prefs = scene.platform().prefs;
    if (!prefs) return {};
    std::vector<std::int32_t> owned;
    const std::vector<std::int32_t> counts = PrefsCodec::GetIntArray(*prefs, "HAVEITEM");
    // The index is the character's number; entry 0 is passed over.
    for (std::size_t no = 1; no < counts.size(); ++no)
      if (counts[no] > 0) owned.push_back(static_cast<std::int32_t>(no));
    if (owned.empty()) return {};
    // With 2, 5 and 9 owned, successive calls give 2, 5, 9 and 2 again. The remainder uses the
    // current count, so the index stays in range as the collection changes.
    return dotsPicture(owned[(*turn)++ % owned.size()]);
  };
  Share* share = platform.share;
  if (share) network.openAddress = [share](const std::string& address) { share->openURL(address); };
}

}  // namespace gacha
