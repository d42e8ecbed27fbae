#pragma once
// The house-ad network: an ad network of our own that serves every placement from the game's own art,
// where no real network can be reached. From the game's side it behaves like one: every load takes a
// moment (and fails when told to), banner-type views show themselves once filled, a rewarded "video" plays
// full screen with a countdown and a close button and reports its reward only when the countdown has run
// out, and an app-open ad shows likewise without a countdown.
//
// Its views and panels are objects on the UI layer of the scene that asked for them, under a root named
// "HouseAds", so scripts and tests see them by name (kBannerName ...). While a full-screen ad is up it takes
// every touch of that scene for itself (the game beneath sees no pointer) and, as a phone does when an ad
// covers the app, the scene is told the app paused, and resumed when the ad closes.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace gacha {

class Screen;

struct HouseAdSettings {
  float loadSeconds = 1;      ///< real seconds every load takes
  float videoSeconds = 5;     ///< length of a rewarded video, real seconds
  bool failBanners = false;   ///< banner and rectangle loads fail: the views stay empty
  bool failRewarded = false;  ///< rewarded video loads fail
  bool failAppOpen = false;   ///< app-open ad loads fail
  std::string developerPage;  ///< the page the project's own house ad opens when tapped (http or https)
};

/// One house ad: a picture, a headline and a line below it; a tap opens `address` when it has one.
struct HouseCreative {
  std::string picture;
  std::string headline;
  std::string line;
  std::string address;
};

class HouseAdNetwork final : public Ads {
 public:
  static constexpr const char* kRootName = "HouseAds";
  static constexpr const char* kBannerName = "bannerAd";          ///< the bottom banner
  static constexpr const char* kBottomRectName = "rectAdBottom";  ///< a medium rectangle at the bottom
  static constexpr const char* kCenterRectName = "rectAdCenter";  ///< a medium rectangle in the centre
  static constexpr const char* kRewardedName = "rewardedAd";      ///< the full-screen video
  static constexpr const char* kAppOpenName = "appOpenAd";        ///< the full-screen app-open ad
  static constexpr const char* kCloseButtonName = "adCloseButton";
  static constexpr const char* kCountdownName = "adCountdown";
  /// The line under a rewarded video's countdown, up until the reward is earned.
  static constexpr const char* kCloseWarningName = "adCloseWarning";
  static constexpr const char* kCloseWarningText = "いま とじると ごほうびは もらえないよ";

  explicit HouseAdNetwork(HouseAdSettings settings = {});

  /// Read at every load and show, so scripts and tests may change them at any time.
  HouseAdSettings settings;
  /// The picture of the character a full-screen ad features (the driver picks one the player owns); empty
  /// or unset: the first character.
  std::function<std::string(const Scene& scene)> featuredCharacter;
  /// The screen the ads are laid out on (device scale); unset: the design screen.
  const Screen* screen = nullptr;
  /// Opens a tapped house ad's page; unset: the ad is not tappable.
  std::function<void(const std::string& address)> openAddress;

  std::unique_ptr<BannerView> createBannerView(Scene& scene, const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  AdSize anchoredAdaptiveBannerSize(int widthDp) const override;
  float deviceScale() const override;
  void loadRewardedAd(Scene& scene, const std::string& unitId, FullScreenAdLoaded done) override;
  void loadAppOpenAd(Scene& scene, const std::string& unitId, FullScreenAdLoaded done) override;

  /// The creatives in serving order; each fill takes the next.
  const std::vector<HouseCreative>& creatives() const { return creatives_; }
  /// The next creative to serve, moving the turn on.
  const HouseCreative& nextCreative();
  /// The picture a full-screen ad in `scene` features.
  std::string featuredPicture(const Scene& scene) const;
  /// The width the network takes the screen to be, in density-independent pixels: one per design pixel,
  /// so a medium rectangle leaves the item card and the restock window readable around it.
  static constexpr int kScreenWidthDp = 640;

 private:
  void loadFullScreen(Scene& scene, bool rewarded, const std::string& unitId, FullScreenAdLoaded done);
  std::vector<HouseCreative> creatives_;
  std::size_t next_ = 0;
  int served_ = 0;
};

}  // namespace gacha
