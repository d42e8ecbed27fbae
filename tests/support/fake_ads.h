#pragma once
// An ad network that records what the game asks of it. Banner-type views fill at once when loaded; full-screen
// loads wait until the test answers them (`answerLoads`), and a shown ad waits for the test to earn its reward
// and close it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace gacha::test {

class FakeAds final : public Ads {
 public:
  /// A banner-type view as the network sees it.
  struct View {
    std::string unit;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool shown = true;  // a new view shows itself once filled
    int loads = 0;
    bool visible() const { return loads > 0 && shown; }
  };
  /// A full-screen ad as the network sees it.
  struct FullScreen {
    bool rewarded = false;
    std::string unit;
    bool shown = false;
    bool destroyed = false;
    bool closed = false;
    FullScreenAdEvents events;
    std::function<void(const AdReward&)> earned;
    /// The network reports the reward; a rewarded video only.
    void earn() {
      if (earned) earned(AdReward{"coin", 10});
    }
    void close() {
      closed = true;
      if (events.closed) events.closed();
    }
  };
  struct Load {
    bool rewarded = false;
    std::string unit;
    FullScreenAdLoaded done;
  };

  std::vector<std::unique_ptr<View>> views;  // in creation order
  std::vector<std::shared_ptr<FullScreen>> ads;
  std::vector<Load> loads;  // waiting for an answer

  /// The latest view of the banner (kind 0), the bottom rectangle (1) or the centre rectangle (2).
  View* view(int kind) const {
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
      const bool rect = (*it)->size == kMediumRectangle;
      const int k = !rect ? 0 : (*it)->position == AdPosition::Bottom ? 1 : 2;
      if (k == kind) return it->get();
    }
    return nullptr;
  }
  bool visible(int kind) const {
    const View* v = view(kind);
    return v && v->visible();
  }
  /// The full-screen ad now on screen (shown, not closed), or null.
  FullScreen* onScreen() const {
    for (const auto& a : ads)
      if (a->shown && !a->closed && !a->destroyed) return a.get();
    return nullptr;
  }
  /// Answers every waiting load: filled, or failed with `error`.
  void answerLoads(bool fill = true, const std::string& error = "No fill.") {
    std::vector<Load> waiting = std::move(loads);
    loads.clear();
    for (Load& load : waiting) {
      if (!fill) {
        load.done(nullptr, error);
        continue;
      }
      auto record = std::make_shared<FullScreen>();
      record->rewarded = load.rewarded;
      record->unit = load.unit;
      ads.push_back(record);
      load.done(std::make_unique<Ad>(record), "");
    }
  }
  int waitingLoads(bool rewarded) const {
    int n = 0;
    for (const Load& l : loads) n += l.rewarded == rewarded;
    return n;
  }

  std::unique_ptr<BannerView> createBannerView(Scene&, const std::string& unitId, AdSize size,
                                               AdPosition position) override {
    views.push_back(std::make_unique<View>(View{unitId, size, position}));
    return std::make_unique<ViewHandle>(*views.back());
  }
  AdSize anchoredAdaptiveBannerSize(int widthDp) const override { return {widthDp, 50}; }
  float deviceScale() const override { return 2; }
  void loadRewardedAd(Scene&, const std::string& unitId, FullScreenAdLoaded done) override {
    loads.push_back({true, unitId, std::move(done)});
  }
  void loadAppOpenAd(Scene&, const std::string& unitId, FullScreenAdLoaded done) override {
    loads.push_back({false, unitId, std::move(done)});
  }

 private:
  class ViewHandle final : public BannerView {
   public:
    explicit ViewHandle(View& v) : v_(v) {}
    void loadAd() override { ++v_.loads; }
    void show() override { v_.shown = true; }
    void hide() override { v_.shown = false; }
    bool isVisible() const override { return v_.visible(); }

   private:
    View& v_;
  };

  class Ad final : public FullScreenAd {
   public:
    explicit Ad(std::shared_ptr<FullScreen> r) : r_(std::move(r)) {}
    bool canShowAd() const override { return !r_->shown && !r_->destroyed; }
    void show(FullScreenAdEvents events, std::function<void(const AdReward&)> earned) override {
      r_->shown = true;
      r_->events = std::move(events);
      r_->earned = std::move(earned);
      if (r_->events.opened) r_->events.opened();
    }
    void destroy() override { r_->destroyed = true; }
    std::string responseInfo() const override { return "fake response for " + r_->unit; }

   private:
    std::shared_ptr<FullScreen> r_;
  };
};

}  // namespace gacha::test
