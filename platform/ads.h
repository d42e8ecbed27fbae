#pragma once
// Advertising as the game sees it: an ad network's SDK with banner-type views, rewarded videos and
// app-open ads.
//
// Views are made by the game and load an ad on request; a view becomes visible by itself once its ad has
// arrived (unless it was hidden meanwhile), and a view whose load failed simply stays empty. Full-screen
// ads are loaded first and handed over in the load callback; showing one reports its events. Every call
// comes from the game thread, and every callback is delivered on it, during a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gacha {

class Scene;

/// Where a banner-type view sits: across the bottom of the safe area, or in the centre of the screen.
enum class AdPosition { Bottom, Center };

/// A view's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};

/// The medium rectangle format.
inline constexpr AdSize kMediumRectangle{300, 250};

/// The strip across the bottom of the safe area that the banner takes, in design pixels (the UI's 640-wide
/// space). Layouts keep their controls above it.
inline constexpr float kBannerStripHeight = 100;

/// A banner or rectangle view. It lives until its owner lets it go.
class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Requests a new ad into the view; the view shows it once it has arrived, unless hidden.
  virtual void loadAd() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  /// On screen: shown, not hidden since, and holding a loaded ad.
  virtual bool isVisible() const = 0;
};

/// The events of a full-screen ad as it is shown. Any may be left empty.
struct FullScreenAdEvents {
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> closed;
  std::function<void(const std::string& error)> failedToOpen;
  /// Value in micro-units of the currency, and its code.
  std::function<void(std::int64_t valueMicros, const std::string& currency)> paid;
};

/// What a rewarded ad reports as earned.
struct AdReward {
  std::string type;
  double amount = 0;
};

/// A loaded rewarded video or app-open ad.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  /// The ad may be shown now (loaded, not shown yet, not destroyed).
  virtual bool canShowAd() const = 0;
  /// Shows it over everything. `earned` is called for a rewarded video once its reward is earned.
  virtual void show(FullScreenAdEvents events, std::function<void(const AdReward&)> earned = {}) = 0;
  /// Takes it off the screen if it is there (no events) and frees it; it can never be shown again.
  virtual void destroy() = 0;
  /// The network's description of the response that filled it, for log lines.
  virtual std::string responseInfo() const = 0;
};

/// The answer to a full-screen load: the ad, or nothing and the network's error text.
using FullScreenAdLoaded = std::function<void(std::unique_ptr<FullScreenAd> ad, const std::string& error)>;

class Ads {
 public:
  virtual ~Ads() = default;
  /// Makes a view in `scene` for the unit; it starts empty and hidden until `loadAd`.
  virtual std::unique_ptr<BannerView> createBannerView(Scene& scene, const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  /// The anchored adaptive banner size for a width of the current orientation.
  virtual AdSize anchoredAdaptiveBannerSize(int widthDp) const = 0;
  /// Screen pixels per density-independent pixel.
  virtual float deviceScale() const = 0;
  /// Starts loading a rewarded video; `done` is called once, on a later frame.
  virtual void loadRewardedAd(Scene& scene, const std::string& unitId, FullScreenAdLoaded done) = 0;
  /// Starts loading an app-open ad; `done` is called once, on a later frame.
  virtual void loadAppOpenAd(Scene& scene, const std::string& unitId, FullScreenAdLoaded done) = 0;
};

}  // namespace gacha
