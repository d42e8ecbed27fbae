#pragma once
// The ad network of the desktop and the browser: the house-ad network, set up from the advertising
// settings, featuring the player's own characters and opening its pages through the share service.

#include <string>
#include <string_view>

#include "engine/ads/house_ads.h"

namespace gacha {

class AdSettings;
struct Platform;

/// The house network's behaviour from the settings (houseLoadSeconds, houseVideoSeconds, houseFail) and the
/// developer page of the link settings.
HouseAdSettings houseAdSettings(const AdSettings& settings, const std::string& developerPage);

/// What `houseFail` names: "none", or any of "banner", "rewarded", "appopen" separated by commas. False
/// (and nothing changed) for anything else.
bool applyHouseFailures(HouseAdSettings& settings, std::string_view list);

/// Features an owned character (from the save of the scene showing the ad, in turn) and opens pages through `platform.share`.
/// The platform's services must outlive the network's use.
void connectHouseAds(HouseAdNetwork& network, const Platform& platform);

}  // namespace gacha
