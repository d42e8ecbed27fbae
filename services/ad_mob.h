#pragma once
// AdMob: the advertising adapter, one scene object that owns every ad-network object (the banner, the two
// rectangles, the rewarded video, the app-open ad) and the app-open timing.
//
// Hooks:
// - `awake` (creation): the ad units and test mode are read from the settings; the app-open timing is read
//   from "OPENADTIME" (first run: 180 s from now; a stored instant in the past: 5 s from now) and written back.
// - `start` (first frame): both rectangles are made and hidden at once, the first rewarded video and the
//   first app-open ad start loading. The banner waits for its first `showBanner`.
// - `onApplicationPause(false)` (back in the foreground): `ShowOpenAd`.
//
// The network's callbacks arrive on the game thread. The rewarded video's reward reaches the game only
// through the game controller (`MovieRewardCallbackFinishedPlaying`, `MovieRewardCallbackAdClose`).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/system.h"

namespace gacha {

class AdMob : public Behaviour {
 public:
  AdMob();

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;

  // Ad units (settings); only the Android ones are read.
  std::string Android_BannerID, iOS_BannerID;
  std::string Android_RectID, iOS_rectID;
  std::string Android_RectID2, iOS_rectID2;
  std::string Android_MovieID, iOS_MovieID;
  std::string Android_OpenADID, iOS_OpenADID;
  /// The network's published test units, used instead in test mode (banner-type views share the first).
  std::string testBannerID, testMovieID, testOpenADID;
  bool isTestMode = false;

  Ref<GameObject> mainCamera, gameController;

  std::unique_ptr<BannerView> bannerView, rectView, rectView2;
  std::unique_ptr<FullScreenAd> rewardedAd, appOpenAd;
  bool isRewardedAdShown = false;  ///< a rewarded video was shown since the last app-open check
  std::int32_t intervalSeconds = 14400;
  DateTime expireTime;             ///< local: the earliest moment of the next app-open ad

  /// The saved key of `expireTime`, and the waits of a first run and of a start past the stored instant.
  static constexpr const char* kOpenAdTimeKey = "OPENADTIME";
  static constexpr double kFirstRunWaitSeconds = 180, kLateStartWaitSeconds = 5;

  void showBanner();
  void hideBanner();
  void RequestBanner();
  void showRect();
  void hideRect();
  void RequestRect();
  void showRect2();
  void hideRect2();
  void RequestRect2();
  void LoadRewardedAd();
  bool isPreparedMovieReward() const;
  void PlayRewardBasedVideo();
  void LoadAppOpenAd();
  bool IsAdAvailable() const;
  void ShowOpenAd();
  void Init_Reward() { LoadRewardedAd(); }
  void Init_OpenAd() { LoadAppOpenAd(); }

  /// The unit asked for: the test unit in test mode, else the Android one.
  const std::string& bannerUnit() const { return isTestMode ? testBannerID : Android_BannerID; }
  const std::string& rectUnit() const { return isTestMode ? testBannerID : Android_RectID; }
  const std::string& rect2Unit() const { return isTestMode ? testBannerID : Android_RectID2; }
  const std::string& movieUnit() const { return isTestMode ? testMovieID : Android_MovieID; }
  const std::string& openAdUnit() const { return isTestMode ? testOpenADID : Android_OpenADID; }

 private:
  Ads* ads() const;
  DateTime localNow() const;
  void saveExpireTime();
  /// A medium rectangle of `unit` at `position` into `view`, loading; `view` is kept without the network.
  void requestRectangle(std::unique_ptr<BannerView>& view, const std::string& unit, AdPosition position);
  /// Hides a rectangle and loads a fresh ad for its next showing.
  static void hideReloading(const std::unique_ptr<BannerView>& view);
  /// A named operation of the game controller; a missing one is logged.
  void tellController(const char* operation);
  void onRewardedClosed();
  int rewardedRequest_ = 0;
  int appOpenRequest_ = 0;
};

}  // namespace gacha
