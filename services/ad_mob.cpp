/*
 * Owns the ads and decides when each may appear. Banner and rectangle views are created on request
 * and then kept, shown and hidden, while the two full-screen ads are used once and loaded again
 * after closing. Load answers come back through callbacks that hold a `Ref` to this object and,
 * for full-screen ads, a request number, so late or outdated answers are dropped. `awake` has to
 * run before `start`, because it fills in the ad units that the first requests use. `expireTime`
 * is shared by `awake`, `IsAdAvailable` and `ShowOpenAd`, and is saved whenever it changes.
 */
#include "services/ad_mob.h"

#include <utility>

#include "core/binary_date.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "services/ad_settings.h"
#include "stage/main_camera.h"

namespace gacha {

// Registers the methods that can be called by name, as `sendMessage` and button bindings do. A new
// method that has to be reachable that way needs an entry here.
AdMob::AdMob() {
  GACHA_OP(showBanner);
  GACHA_OP(hideBanner);
  GACHA_OP(RequestBanner);
  GACHA_OP(showRect);
  GACHA_OP(hideRect);
  GACHA_OP(RequestRect);
  GACHA_OP(showRect2);
  GACHA_OP(hideRect2);
  GACHA_OP(RequestRect2);
  GACHA_OP(LoadRewardedAd);
  GACHA_OP(PlayRewardBasedVideo);
  GACHA_OP(LoadAppOpenAd);
  GACHA_OP(ShowOpenAd);
  GACHA_OP(Init_Reward);
  GACHA_OP(Init_OpenAd);
}

// May be null on a platform without an ad network, so each caller checks it before use.
Ads* AdMob::ads() const { return scene().platform().ads; }

// Without a clock this gives a default `DateTime`, so callers need no check of their own.
DateTime AdMob::localNow() const {
  const Clock* clock = scene().platform().clock;
  return clock ? clock->now() : DateTime{};
}

void AdMob::saveExpireTime() {
  KeyValueStore* prefs = scene().platform().prefs;
  const Clock* clock = scene().platform().clock;
  // The stored instant is local time, so the clock's offset goes in with it; `awake` passes the
  // offset again when it reads the value back. Without a store or a clock nothing is saved.
  if (prefs && clock) saveDate(*prefs, kOpenAdTimeKey, expireTime, localOffsetOf(*clock));
}

void AdMob::awake() {
  const AdSettings settings = AdSettings::load(scene().platform().resources);
  Android_BannerID = settings.adUnit("Android_BannerID");
  Android_RectID = settings.adUnit("Android_RectID");
  Android_RectID2 = settings.adUnit("Android_RectID2");
  Android_MovieID = settings.adUnit("Android_MovieID");
  Android_OpenADID = settings.adUnit("Android_OpenADID");
  iOS_BannerID = settings.adUnit("iOS_BannerID");
  iOS_rectID = settings.adUnit("iOS_rectID");
  iOS_rectID2 = settings.adUnit("iOS_rectID2");
  iOS_MovieID = settings.adUnit("iOS_MovieID");
  iOS_OpenADID = settings.adUnit("iOS_OpenADID");
  testBannerID = settings.adUnit("testBannerID");
  testMovieID = settings.adUnit("testMovieID");
  testOpenADID = settings.adUnit("testOpenADID");
  isTestMode = settings.flag("isTestMode", false);

  // The app-open timing survives restarts: a first run waits three minutes, a start after the stored
  // instant five seconds, and one before it waits for it.
  const DateTime now = localNow();
  const KeyValueStore* prefs = scene().platform().prefs;
  const Clock* clock = scene().platform().clock;
  const std::string stored = prefs ? prefs->getString(kOpenAdTimeKey, "") : std::string();
  std::optional<DateTime> instant;
  if (!stored.empty() && clock) {
    instant = parseBinaryDateText(stored, localOffsetOf(*clock));
    // A damaged value counts as a first run: no app-open ad comes sooner for it.
    if (!instant) log::error("OPENADTIME holds no date: the app-open ad waits as on a first run");
  }
  // With a start at 12:00:00, no stored instant gives 12:03:00, a stored 11:00 gives 12:00:05, and
  // a stored 15:00 stays 15:00. A stored instant equal to now takes the last branch and counts as
  // reached at once, because `IsAdAvailable` compares with `>=`.
  if (!instant)
    expireTime = now + TimeSpan::seconds(kFirstRunWaitSeconds);
  else if (now > *instant)
    expireTime = now + TimeSpan::seconds(kLateStartWaitSeconds);
  else
    expireTime = DateTime{instant->ticks, DateTimeKind::Local};
  // Saving at once lets a wait carry on over a restart: a first run at 12:00 stores 12:03, and a
  // restart at 12:01 keeps 12:03 instead of waiting three minutes anew. It also replaces a damaged
  // value.
  saveExpireTime();
}

void AdMob::start() {
  RequestRect();
  // The request leaves the pointer null when there is no network or no view could be made, hence
  // the check. Hiding comes after the request because there is no view before it.
  if (rectView) rectView->hide();
  RequestRect2();
  if (rectView2) rectView2->hide();
  LoadRewardedAd();
  LoadAppOpenAd();
}

void AdMob::onApplicationPause(bool paused) {
  if (!paused) ShowOpenAd();
}

// ---- Banner and rectangles ----

void AdMob::showBanner() {
  // The main camera's script holds the permission flag. With no camera, no script or the flag off,
  // the call does nothing, and no banner is requested either.
  const auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr;
  if (!camera || !camera->isBannershow) return;
  // The first permitted call creates and loads the banner; later calls show the view that was
  // kept.
  if (bannerView)
    bannerView->show();
  else
    RequestBanner();
}

void AdMob::hideBanner() {
  if (bannerView) bannerView->hide();
}

void AdMob::RequestBanner() {
  Ads* network = ads();
  const Screen* screen = scene().platform().screen;
  if (!network || !screen) return;
  const Rect safe = screen->safeArea();
  // An empty safe area falls back to the full screen width.
  const float widthPixels = safe.width > 0 ? safe.width : static_cast<float>(screen->width());
  const float scale = network->deviceScale();
  // The network takes the width in density-independent units: 1080 pixels at a scale of 2.5 give
  // 432. The fraction is cut off, and a scale of zero or less leaves the width in pixels, which
  // avoids dividing by zero.
  const int widthDp = scale > 0 ? static_cast<int>(widthPixels / scale) : static_cast<int>(widthPixels);
  const AdSize size = network->anchoredAdaptiveBannerSize(widthDp);
  // The assignment releases a banner held before, so at most one exists.
  bannerView = network->createBannerView(scene(), bannerUnit(), size, AdPosition::Bottom);
  if (bannerView) bannerView->loadAd();
}

void AdMob::showRect() {
  const auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr;
  if (!camera || !camera->isRectshow) return;
  if (rectView)
    rectView->show();
  else
    RequestRect();
}

void AdMob::hideRect() { hideReloading(rectView); }

void AdMob::RequestRect() { requestRectangle(rectView, rectUnit(), AdPosition::Bottom); }

// Unlike `showRect`, this asks no camera flag, and it calls `show` even on a view it has just
// requested.
void AdMob::showRect2() {
  if (!rectView2) RequestRect2();
  if (rectView2) rectView2->show();
}

void AdMob::hideRect2() { hideReloading(rectView2); }

void AdMob::RequestRect2() { requestRectangle(rectView2, rect2Unit(), AdPosition::Center); }

void AdMob::requestRectangle(std::unique_ptr<BannerView>& view, const std::string& unit, AdPosition position) {
  Ads* network = ads();
  if (!network) return;
  // Assigning releases the previous view. If creation gives null, the pointer stays empty and the
  // next show call requests again.
  view = network->createBannerView(scene(), unit, kMediumRectangle, position);
  if (view) view->loadAd();
}

void AdMob::hideReloading(const std::unique_ptr<BannerView>& view) {
  if (!view) return;
  // A fresh ad for the next showing.
  view->loadAd();
  // Hiding comes last, so the view ends up hidden after the reload has been started.
  view->hide();
}

// ---- Rewarded video ----

void AdMob::LoadRewardedAd() {
  // The old video goes first, even if no network is there to replace it. Until the new one
  // arrives, `isPreparedMovieReward` is false.
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd.reset();
  }
  Ads* network = ads();
  if (!network) return;
  // Only the latest request's answer counts.
  const int request = ++rewardedRequest_;
  // If request 2 starts while request 1 is pending, answer 1 finds the counter at 2 and is
  // discarded along with its ad. The `Ref` reads empty once this object is gone, so an answer
  // arriving after that does nothing.
  network->loadRewardedAd(scene(), movieUnit(), [self = Ref<AdMob>(this), request](std::unique_ptr<FullScreenAd> ad,
                                                                                   const std::string&) {
    // A failed load leaves no video: none is offered for the rest of the run.
    if (self && self->rewardedRequest_ == request && ad) self->rewardedAd = std::move(ad);
  });
}

bool AdMob::isPreparedMovieReward() const { return rewardedAd && rewardedAd->canShowAd(); }

void AdMob::PlayRewardBasedVideo() {
  if (!isPreparedMovieReward()) return;
  // Set before the show, so the flag is already up when the app returns to the foreground and
  // `ShowOpenAd` looks at it.
  isRewardedAdShown = true;
  FullScreenAdEvents events;
  events.closed = [self = Ref<AdMob>(this)] {
    if (self) self->onRewardedClosed();
  };
  // The amount and type the network reports are not the game's business: the reward is the game's own.
  rewardedAd->show(std::move(events), [self = Ref<AdMob>(this)](const AdReward&) {
    if (self) self->tellController("MovieRewardCallbackFinishedPlaying");
  });
}

// The controller hears of the close first, then vibration and full master volume are restored. The
// reload comes last because it destroys the ad that has just closed.
void AdMob::onRewardedClosed() {
  tellController("MovieRewardCallbackAdClose");
  const Platform& platform = scene().platform();
  if (platform.haptics && platform.haptics->enabled()) platform.haptics->initialize();
  if (platform.audio) platform.audio->setMasterVolume(1.0f);
  LoadRewardedAd();
}

void AdMob::tellController(const char* operation) {
  // A missing controller and a missing operation end in the same log line.
  if (!gameController || !gameController->sendMessage(operation))
    log::error(std::string("AdMob: the game controller has no operation '") + operation + "'");
}

// ---- App-open ad ----

void AdMob::LoadAppOpenAd() {
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd.reset();
  }
  Ads* network = ads();
  if (!network) return;
  const int request = ++appOpenRequest_;
  network->loadAppOpenAd(scene(), openAdUnit(), [self = Ref<AdMob>(this), request](std::unique_ptr<FullScreenAd> ad,
                                                                                  const std::string& error) {
    // Outdated answers are dropped before the error is looked at, so a failure is logged only for
    // the current request. After such a failure no ad is held until `LoadAppOpenAd` runs again.
    if (!self || self->appOpenRequest_ != request) return;
    if (!ad) {
      log::error("app open ad failed to load an ad with error : " + error);
      return;
    }
    log::info("App open ad loaded with response : " + ad->responseInfo());
    self->appOpenAd = std::move(ad);
  });
}

bool AdMob::IsAdAvailable() const { return appOpenAd && localNow() >= expireTime && appOpenAd->canShowAd(); }

void AdMob::ShowOpenAd() {
  if (!IsAdAvailable()) return;
  // The return from a rewarded video never brings an app-open ad.
  if (isRewardedAdShown) {
    // Leaving here keeps the loaded ad and `expireTime` as they are, so the next return to the
    // foreground can show the ad.
    isRewardedAdShown = false;
    return;
  }
  FullScreenAdEvents events;
  events.paid = [](std::int64_t micros, const std::string& currency) {
    log::info("App open ad paid " + std::to_string(micros) + " " + currency + ".");
  };
  events.impression = [] { log::info("App open ad recorded an impression."); };
  events.clicked = [] { log::info("App open ad was clicked."); };
  events.opened = [] { log::info("App open ad full screen content opened."); };
  events.closed = [self = Ref<AdMob>(this)] {
    log::info("App open ad full screen content closed.");
    if (self) self->LoadAppOpenAd();
  };
  events.failedToOpen = [self = Ref<AdMob>(this)](const std::string& error) {
    log::error("App open ad failed to open full screen content with error : " + error);
    if (self) self->LoadAppOpenAd();
  };
  appOpenAd->show(std::move(events));
  // The interval runs from the call to show, not from the close: with 14400 seconds, an ad shown
  // at 12:00 allows the next at 16:00. Saving it keeps the wait across restarts.
  expireTime = localNow() + TimeSpan::seconds(intervalSeconds);
  saveExpireTime();
}

}  // namespace gacha
