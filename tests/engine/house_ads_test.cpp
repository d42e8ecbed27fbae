// The house-ad network as the game meets it: views that fill after the load delay (or never, when told to
// fail) in their places on any screen, and full-screen ads that take the touches, tell the app it paused,
// and pay a rewarded video only once its countdown has run out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/house_ads.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Notes the pause signals and the pointer the game sees.
class AppWatcher : public Behaviour {
 public:
  std::vector<bool> pauses;
  int pressesSeen = 0;
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  // Counts frames in which the pointer reports a press, so a touch the overlay takes leaves the
  // count as it was.
  void update() override { pressesSeen += scene().input().pointer.pressed ? 1 : 0; }
};

// Sets up a UI camera, a watcher standing in for the game, and a network with short, known times.
// The network and the scene's platform share one screen, so a resize reaches both. The members
// that the scene points to come before the driver and so outlive it.
struct HouseAdsTest : ::testing::Test {
  HouseAdsTest() {
    Platform& p = driver.scene->platform();
    p.resources = &resources;
    p.screen = &screen;
    p.input = &driver.input;
    network.screen = &screen;
    // The waits below are built around these two values: 1.1 s is just past a load, and 5.1 s just
    // past a video.
    network.settings.loadSeconds = 1;
    network.settings.videoSeconds = 5;
    GameObject& ui = driver.scene->create("UI Camera");
    ui.transform().localPosition = {0, 0, -10};
    auto& camera = ui.addComponent<Camera>();
    camera.cullingMask = 1u << kLayerUi;
    camera.orthographicSize = 5.68f;
    camera.depth = 1;
    watcher = &driver.scene->create("watcher").addComponent<AppWatcher>();
    driver.begin();
  }
  // Returns the loaded ad, or null when the load failed. The callback writes into a local
  // variable, so the answer has to arrive before this method returns; the 1.1 s driven here cover
  // the load time of 1 s.
  std::unique_ptr<FullScreenAd> loadRewarded() {
    std::unique_ptr<FullScreenAd> loaded;
    network.loadRewardedAd(*driver.scene, "unit", [&](std::unique_ptr<FullScreenAd> ad, const std::string&) {
      loaded = std::move(ad);
    });
    driver.seconds(1.1f);
    return loaded;
  }
  /// A touch on the named object where the UI camera shows it.
  void tap(const char* name) {
    GameObject* o = driver.scene->find(name);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_NE(o, nullptr) << name;
    const Camera* camera = driver.scene->find("UI Camera")->getComponent<Camera>();
    const Vec3 at = camera->worldToScreenPoint(o->transform().position());
    // The press and the release each get a frame of their own, so the press is seen before it
    // ends.
    driver.input.press({at.x, at.y});
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }

  test::FakeResources resources;
  FixedScreen screen;
  HouseAdNetwork network;
  test::TestDriver driver;
  AppWatcher* watcher = nullptr;
};

TEST_F(HouseAdsTest, AViewFillsAfterTheLoadDelayInItsPlaceOnEveryScreenAndStaysEmptyWhenLoadsFail) {
  // Places are in design pixels, with the width fixed at 640. A 1136 by 640 screen is therefore
  // 640 * 640 / 1136 = 360.6 high, and its lower edge lies 180.3 below the centre. Half the ad's
  // height is added because the position is the ad's middle: 50 for a banner, 125 for the
  // rectangle.
  struct Case {
    int w, h;
    AdSize size;
    AdPosition position;
    const char* name;
    float y;  // design pixels from the screen's centre
  } cases[] = {{640, 1136, {640, 100}, AdPosition::Bottom, "bannerAd", -568 + 50},
               {640, 1400, {640, 100}, AdPosition::Bottom, "bannerAd", -700 + 50},
               {1136, 640, {640, 100}, AdPosition::Bottom, "bannerAd", -180.3f + 50},
               {640, 1136, kMediumRectangle, AdPosition::Bottom, "rectAdBottom", -568 + 125},
               {640, 1136, kMediumRectangle, AdPosition::Center, "rectAdCenter", 0}};
  for (const Case& c : cases) {
    screen.resize(c.w, c.h);
    auto view = network.createBannerView(*driver.scene, "unit", c.size, c.position);
    view->loadAd();
    driver.seconds(0.9f);
    EXPECT_FALSE(view->isVisible()) << c.name << " still loading";
    EXPECT_EQ(driver.scene->find(c.name), nullptr);
    // Brings the wait to 1.1 s, just past the load time.
    driver.seconds(0.2f);
    EXPECT_TRUE(view->isVisible()) << c.name;
    GameObject* shown = driver.scene->find(c.name);
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_NEAR(shown->transform().localPosition.y, c.y, 0.5f) << c.name << " on " << c.w << "x" << c.h;
    view->hide();
    EXPECT_EQ(driver.scene->find(c.name), nullptr);
    // Hiding only keeps find() from returning the object. It is destroyed here so that the next
    // case, which may look for the same name, starts without it.
    driver.scene->destroy(*shown);
    driver.frames(1);
  }
  // Every screen is 640 dp wide to the network, and a banner of that width makes the strip.
  screen.resize(1136, 640);
  EXPECT_FLOAT_EQ(network.deviceScale(), 1136.0f / 640);
  EXPECT_EQ(network.anchoredAdaptiveBannerSize(640).height, static_cast<int>(kBannerStripHeight));

  network.settings.failBanners = true;
  auto failing = network.createBannerView(*driver.scene, "unit", {320, 50}, AdPosition::Bottom);
  failing->loadAd();
  driver.seconds(2);
  EXPECT_FALSE(failing->isVisible());
}

TEST_F(HouseAdsTest, ARewardedVideoPaysOnlyAfterItsCountdownAndTakesEveryTouchMeanwhile) {
  // The first pass closes the video early and the second watches it to the end, both on the same
  // network and scene.
  for (const bool watched : {false, true}) {
    watcher->pauses.clear();
    std::unique_ptr<FullScreenAd> video = loadRewarded();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->canShowAd());
    int earned = 0, closed = 0;
    FullScreenAdEvents events;
    events.closed = [&] { ++closed; };
    video->show(std::move(events), [&](const AdReward&) { ++earned; });
    EXPECT_FALSE(video->canShowAd()) << "shown once";
    driver.frames(2);
    EXPECT_EQ(watcher->pauses, std::vector<bool>{true}) << "the app is told it went away";
    ASSERT_NE(driver.scene->find(HouseAdNetwork::kRewardedName), nullptr);

    // Counts are compared with this one because presses add up over both passes.
    const int before = watcher->pressesSeen;
    driver.input.press({320, 300});  // on the stage behind the video
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
    EXPECT_EQ(watcher->pressesSeen, before) << "the game sees no touch while the video is up";

    // Four frames have already run since the video opened, about 0.13 s. The totals are thus about
    // 2.1 s and 5.2 s, on either side of the 5 s countdown.
    driver.seconds(watched ? 5.1f : 2.0f);
    EXPECT_EQ(earned, watched ? 1 : 0);
    tap(HouseAdNetwork::kCloseButtonName);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, watched ? 1 : 0) << "closing early earns nothing";
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    // The overlay's object is looked for a frame after the close, once the scene has had time to
    // remove it.
    driver.frames(1);
    EXPECT_EQ(driver.scene->find(HouseAdNetwork::kRewardedName), nullptr);
    driver.input.press({320, 300});
    driver.frames(1);
    driver.input.release();
    // Exactly one more press also shows that the tap on the close button did not reach the game.
    EXPECT_EQ(watcher->pressesSeen, before + 1) << "touches reach the game again";
    video->destroy();
  }
}

TEST_F(HouseAdsTest, LoadsFailWhenToldAndADestroyedAdCannotOpen) {
  network.settings.failRewarded = true;
  std::string error;
  bool answered = false;
  // A failed load still calls back, with a null ad and a message, so the caller is not left
  // waiting.
  network.loadRewardedAd(*driver.scene, "unit", [&](std::unique_ptr<FullScreenAd> ad, const std::string& e) {
    answered = true;
    EXPECT_EQ(ad, nullptr);
    error = e;
  });
  driver.seconds(1.1f);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(error.empty());

  // The same network loads again once the setting is cleared, so an earlier failure does not
  // stick.
  network.settings.failRewarded = false;
  std::unique_ptr<FullScreenAd> video = loadRewarded();
  ASSERT_NE(video, nullptr);
  video->destroy();
  EXPECT_FALSE(video->canShowAd());
  std::string failed;
  FullScreenAdEvents events;
  events.failedToOpen = [&](const std::string& e) { failed = e; };
  // No frame is driven after this call, so the failure has to be reported before show() returns.
  video->show(std::move(events));
  EXPECT_FALSE(failed.empty());
  EXPECT_EQ(driver.scene->find(HouseAdNetwork::kRewardedName), nullptr);
}

}  // namespace
}  // namespace gacha
