// The ad adapter against a recording network: the app-open ad's timing across returns and restarts, the
// rewarded-video exchange with the game controller, and the settings it reads its units from.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/binary_date.h"
#include "core/game_controller.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "services/ad_mob.h"
#include "services/ad_settings.h"
#include "stage/main_camera.h"
#include "support/fake_ads.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Tests the ad adapter with a clock moved by hand and a network that records requests until the
// test answers them. A Launch links adapter, camera and controller, with the last two disabled so
// that what the adapter tells them stays readable. Calls go in through the controller, the camera
// or the adapter itself, and results are read from those objects and from the network's record. An
// ad can be shown only after answerLoads has delivered it, so tests answer the loads first and
// again after a close. The settings below give the placements separate units in normal mode and
// test units for test mode.
constexpr const char* kSettings =
    "# units\nAndroid_BannerID ca-app-pub-1234567890123456/1111111111\n"
    "Android_RectID ca-app-pub-1234567890123456/2222222222\nAndroid_RectID2 ca-app-pub-1234567890123456/3333333333\n"
    "Android_MovieID ca-app-pub-1234567890123456/4444444444\nAndroid_OpenADID ca-app-pub-1234567890123456/5555555555\n"
    "testBannerID ca-app-pub-3940256099942544/6300978111\ntestMovieID ca-app-pub-3940256099942544/5224354917\n"
    "testOpenADID ca-app-pub-3940256099942544/9257395921\nisTestMode false\n";

// One launch of the game on a save that outlives it: the adapter, the camera object and the controller.
struct Launch {
  // The clock is copied into the driver, so time spent in this launch does not reach the caller's
  // clock; a test that restarts the game later must copy it back. With a null clock the driver's
  // own start time is kept.
  explicit Launch(MemoryStore& store, test::ManualClock* clock = nullptr, std::string settings = kSettings) {
    resources.smallTables(15);
    resources.texts["settings/ads"] = std::move(settings);
    if (clock) driver.clock = *clock;
    Platform& p = driver.scene->platform();
    p.resources = &resources;
    p.prefs = &store;
    p.ads = &ads;
    p.audio = &audio;
    p.screen = &screen;
    Scene& scene = *driver.scene;
    GameObject& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    camera->setEnabled(false);  // its ad flags and operations only
    GameObject& gc = scene.create("GameController");
    controller = &gc.addComponent<GameControllerScript>();
    controller->setEnabled(false);  // the reward is looked at, not paid
    controller->mainCamera = &cameraObject;
    GameObject& adapter = scene.create("AdMob");
    admob = &adapter.addComponent<AdMob>();
    admob->mainCamera = &cameraObject;
    admob->gameController = &gc;
    // The camera and the controller reach the adapter through these two links, and it reaches them
    // through the fields above; all are in place before begin.
    camera->admob = &adapter;
    controller->admob = &adapter;
    driver.begin();
    driver.frames(1);
  }
  /// The app goes away for `seconds` and comes back.
  void returnAfter(double seconds) {
    // No frame runs in this helper, so an app-open ad seen right after it was shown by the resume
    // itself.
    driver.scene->applicationPause(true);
    driver.clock.advance(TimeSpan::seconds(seconds));
    driver.scene->applicationPause(false);
  }
  bool appOpenShown() const {
    // Rewarded videos take the same full screen, so the kind has to be told apart; null means
    // nothing is showing.
    const test::FakeAds::FullScreen* ad = ads.onScreen();
    return ad && !ad->rewarded;
  }
  void closeOnScreen() {
    if (test::FakeAds::FullScreen* ad = ads.onScreen()) ad->close();
    // Closing an ad asks for the next one, and answering that request here has it ready for the
    // next return. Waiting loads are answered even when nothing was on screen.
    ads.answerLoads();
  }

  test::FakeResources resources;
  test::FakeAds ads;
  test::FakeAudio audio;
  FixedScreen screen;
  test::TestDriver driver;
  MainCameraScript* camera = nullptr;
  GameControllerScript* controller = nullptr;
  AdMob* admob = nullptr;
};

// ---- The app-open ad ----

TEST(AppOpenAd, AFirstRunShowsNoneForThreeMinutesThenOneEveryFourHours) {
  MemoryStore store;
  Launch game(store);
  game.ads.answerLoads();
  // Three returns of 50 s reach 150 s, still under 180; the 40 s that follow make it 190.
  for (int i = 0; i < 3; ++i) {
    game.returnAfter(50);
    EXPECT_FALSE(game.appOpenShown()) << "return " << i + 1 << " within the first 180 s";
  }
  game.returnAfter(40);  // 190 s after the start
  ASSERT_TRUE(game.appOpenShown());
  game.closeOnScreen();
  EXPECT_EQ(game.ads.ads.back()->rewarded, false) << "the next app-open ad loaded after the close";
  // Four hours are 14400 s, counted from the last showing: 14390 falls short, and 20 more make
  // 14410, past it.
  game.returnAfter(14390);
  EXPECT_FALSE(game.appOpenShown()) << "ten seconds short of the interval";
  game.returnAfter(20);
  EXPECT_TRUE(game.appOpenShown());
}

TEST(AppOpenAd, TheStoredInstantDecidesTheFirstOneAfterAStart) {
  test::ManualClock clock;
  const TimeSpan offset = clock.localOffset;
  struct Case {
    const char* what;
    std::optional<double> storedFromNow;  // seconds; nothing: no stored value
    double eligibleAfter;                 // seconds after the start
  } cases[] = {{"a stored instant in the past", -3600, 5},
               {"a stored instant in the future", 1000, 1000},
               {"nothing stored", std::nullopt, 180}};
  for (const Case& c : cases) {
    MemoryStore store;
    // Saved against the same clock the Launch copies, so the distance to the stored instant is
    // known exactly at the start.
    if (c.storedFromNow) saveDate(store, "OPENADTIME", clock.now() + TimeSpan::seconds(*c.storedFromNow), offset);
    Launch game(store, &clock);
    game.ads.answerLoads();
    // Probes 2 s before and 1 s after the expected moment: at 3 s and 6 s for a past instant, at
    // 998 s and 1001 s for the future one, at 178 s and 181 s with nothing stored.
    game.returnAfter(c.eligibleAfter - 2);
    EXPECT_FALSE(game.appOpenShown()) << c.what;
    game.returnAfter(3);
    EXPECT_TRUE(game.appOpenShown()) << c.what;
  }
}

TEST(AppOpenAd, AFutureInstantHoldsAcrossRestartsAndADamagedOneCountsAsAFirstRun) {
  test::ManualClock clock;
  MemoryStore store;
  const DateTime due = clock.now() + TimeSpan::seconds(2000);
  saveDate(store, "OPENADTIME", due, clock.localOffset);
  {
    Launch first(store, &clock);
    first.driver.clock.advance(TimeSpan::seconds(1000));
    // Carries the 1000 s over to the next launch, which therefore has 1000 of the 2000 s left: no
    // ad at 990 s, one at 1010 s.
    clock = first.driver.clock;
  }
  Launch second(store, &clock);
  second.ads.answerLoads();
  EXPECT_EQ(second.admob->expireTime, DateTime(due.ticks, DateTimeKind::Local)) << "kept, not moved to now + 5 s";
  second.returnAfter(990);
  EXPECT_FALSE(second.appOpenShown());
  second.returnAfter(20);
  EXPECT_TRUE(second.appOpenShown());

  MemoryStore damaged;
  damaged.setString("OPENADTIME", "not a date");
  Launch third(damaged, &clock);
  // The test's clock has stood still since the second launch took its copy, so the third one
  // starts at this same instant and the expected time can be computed from it.
  EXPECT_EQ(third.admob->expireTime, clock.now() + TimeSpan::seconds(180));
  EXPECT_NE(damaged.getString("OPENADTIME"), "not a date") << "written back as a date";
}

TEST(AppOpenAd, TheReturnFromARewardedVideoBringsNoneAndAMissingAdLeavesTheFlagForTheNextReturn) {
  MemoryStore store;
  Launch game(store);
  game.ads.answerLoads();
  game.driver.clock.advance(TimeSpan::seconds(200));  // app-open ads are due

  // Showing the video sets isRewardedAdShown; the first return on which an app-open ad is due
  // clears the flag instead of showing the ad.
  game.controller->ShowMovieRiwerd();
  ASSERT_NE(game.ads.onScreen(), nullptr);
  game.closeOnScreen();
  game.returnAfter(1);  // the video's return
  EXPECT_FALSE(game.appOpenShown());
  EXPECT_FALSE(game.admob->isRewardedAdShown);
  game.returnAfter(1);
  EXPECT_TRUE(game.appOpenShown()) << "the following return";
  game.closeOnScreen();

  // The next video's return comes while no app-open ad is due: the flag is kept and swallows the first
  // return that would have shown one.
  game.controller->ShowMovieRiwerd();
  game.closeOnScreen();
  game.returnAfter(1);
  EXPECT_TRUE(game.admob->isRewardedAdShown);
  // Counted from the last app-open ad, none is due at 1 s and the flag stays; at 14401 s one is
  // due but the flag takes its place; at 14402 s the ad shows.
  game.returnAfter(14400);
  EXPECT_FALSE(game.appOpenShown());
  game.returnAfter(1);
  EXPECT_TRUE(game.appOpenShown());
}

// ---- The rewarded video ----

TEST(RewardedVideo, OnlyAVideoWatchedToItsEndPaysAndItsKindFollowsTheButton) {
  struct Case {
    bool fever, earned;
    int rewardKind;
  } cases[] = {{false, true, 1}, {true, true, 2}, {false, false, 0}, {true, false, 0}};
  // A rewardKind of 0 means no reward, 1 comes from an ordinary video and 2 from one started with
  // isCoupsuleReward set. A fresh store and launch for each case keep an earlier reward from
  // showing through.
  for (const Case& c : cases) {
    MemoryStore store;
    Launch game(store);
    game.ads.answerLoads();
    // The banner has to be up before the video, or its hiding and return could not be observed.
    game.camera->showBannerAD();
    ASSERT_TRUE(game.ads.visible(0));
    game.controller->isCoupsuleReward = c.fever;
    game.controller->ShowMovieRiwerd();
    test::FakeAds::FullScreen* video = game.ads.onScreen();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->rewarded);
    EXPECT_FALSE(game.ads.visible(0)) << "the banner goes while the video plays";
    // Earning and closing are separate events: a close without the first leaves rewardKind at 0.
    if (c.earned) video->earn();
    video->close();
    EXPECT_EQ(game.controller->rewardKind, c.rewardKind) << "fever " << c.fever << ", earned " << c.earned;
    EXPECT_TRUE(game.ads.visible(0)) << "the banner comes back in every case";
    EXPECT_TRUE(video->destroyed);
    // The load has been asked for but not answered, so the video is not yet offered; the checks on
    // both sides of answerLoads show that readiness follows the answer, not the request.
    EXPECT_EQ(game.ads.waitingLoads(true), 1) << "the next video starts loading";
    EXPECT_FALSE(game.controller->isPreparedMovieReward());
    game.ads.answerLoads();
    EXPECT_TRUE(game.controller->isPreparedMovieReward());
  }
}

TEST(RewardedVideo, AVideoThatFailedToLoadIsNeverOfferedAndThePressDoesNothing) {
  MemoryStore store;
  Launch game(store);
  // Fails the loads that are waiting, the app-open ad's among them.
  game.ads.answerLoads(false);
  game.camera->showBannerAD();
  EXPECT_FALSE(game.controller->isPreparedMovieReward());
  game.controller->ShowMovieRiwerd();
  EXPECT_EQ(game.ads.onScreen(), nullptr);
  EXPECT_TRUE(game.ads.visible(0)) << "the banner stays";
  // An empty list shows that neither the failure nor the press asked for another load.
  EXPECT_TRUE(game.ads.loads.empty()) << "nothing retries";
}

TEST(RewardedVideo, ClosingRestoresTheSoundAndOnlyTheLatestLoadCounts) {
  MemoryStore store;
  Launch game(store);
  // The start has already asked for a video and an app-open ad, so this video is the third request
  // and its answer lands at index 2.
  game.admob->LoadRewardedAd();  // a second request before the first answered
  game.ads.answerLoads();
  ASSERT_TRUE(game.controller->isPreparedMovieReward());
  ASSERT_EQ(game.ads.ads.size(), 3u) << "both videos and the app-open ad came back, in the order asked";
  // A value other than 1 lets a restored volume be told from one left alone.
  game.audio.master = 0.2f;
  game.controller->ShowMovieRiwerd();
  ASSERT_NE(game.ads.onScreen(), nullptr);
  EXPECT_EQ(game.ads.onScreen(), game.ads.ads[2].get()) << "the answer to the latest request is the one shown";
  game.ads.onScreen()->close();
  EXPECT_FLOAT_EQ(game.audio.master, 1.0f);
}

// ---- Placements ----

TEST(AdPlacements, RectanglesAreMadeAndHiddenAtOnceTheBannerOnlyWhenFirstWantedInTheUnitsOfTheMode) {
  for (const bool testMode : {false, true}) {
    MemoryStore store;
    std::string settings = kSettings;
    // The settings already hold false for this key, so the appended line counts on the later one
    // winning.
    if (testMode) settings += "isTestMode true\n";
    Launch game(store, nullptr, settings);
    ASSERT_NE(game.ads.view(1), nullptr);
    ASSERT_NE(game.ads.view(2), nullptr);
    EXPECT_FALSE(game.ads.view(1)->shown);
    EXPECT_FALSE(game.ads.view(2)->shown);
    EXPECT_EQ(game.ads.view(0), nullptr);
    // Without an earlier wish from the camera this call makes no view; showBannerAD below
    // expresses the wish and the banner is then created and shown.
    game.admob->showBanner();
    EXPECT_EQ(game.ads.view(0), nullptr) << "not wanted yet";
    game.camera->showBannerAD();
    ASSERT_NE(game.ads.view(0), nullptr);
    EXPECT_TRUE(game.ads.visible(0));
    const char* banner = testMode ? "ca-app-pub-3940256099942544/6300978111" : "ca-app-pub-1234567890123456/1111111111";
    EXPECT_EQ(game.ads.view(0)->unit, banner);
    // The second rectangle takes the banner's unit in test mode, where the settings name none for
    // rectangles.
    EXPECT_EQ(game.ads.view(2)->unit, testMode ? banner : "ca-app-pub-1234567890123456/3333333333");
    EXPECT_EQ(game.ads.view(0)->size, (AdSize{320, 50})) << "640 pixels at two per dp";
    // The rewarded video's request is the oldest one waiting, hence front.
    EXPECT_EQ(game.ads.loads.front().unit,
              testMode ? "ca-app-pub-3940256099942544/5224354917" : "ca-app-pub-1234567890123456/4444444444");

    game.camera->PlayMovieNative();
    EXPECT_TRUE(game.ads.visible(2));
    game.camera->HideMovieNative();
    EXPECT_FALSE(game.ads.visible(2));
    // One load belongs to the rectangle's creation and the second to its hiding, so the next
    // showing has a new ad.
    EXPECT_EQ(game.ads.view(2)->loads, 2) << "hidden with a fresh ad";
  }
}

TEST(AdSettings, UnitsAndAddressesOfTheWrongFormReadAsEmpty) {
  // b has 15 digits where 16 are needed, c a dash in place of the slash, and d a letter among the
  // last ten digits.
  const AdSettings s = AdSettings::parse(
      "a ca-app-pub-1234567890123456/1234567890\nb ca-app-pub-123456789012345/1234567890\n"
      "c ca-app-pub-1234567890123456-1234567890\nd ca-app-pub-1234567890123456/123456789x\n"
      "web https://example.org/list.txt  # the list\nbad javascript:alert(1)\nalone\nt true\nn 1.5\nneg -2\n");
  EXPECT_EQ(s.adUnit("a"), "ca-app-pub-1234567890123456/1234567890");
  for (const char* key : {"b", "c", "d"}) EXPECT_EQ(s.adUnit(key), "") << key;
  // The blanks and the remark after the value are not part of what is read.
  EXPECT_EQ(s.address("web"), "https://example.org/list.txt");
  EXPECT_EQ(s.address("bad"), "");
  // A key with no value after it reads as empty text.
  EXPECT_EQ(s.text("alone"), "");
  EXPECT_TRUE(s.flag("t", false));
  EXPECT_FLOAT_EQ(s.seconds("n", 0, 60), 1.5f);
  // A negative duration is refused, and the fallback of 7 given by the caller comes back.
  EXPECT_FLOAT_EQ(s.seconds("neg", 7, 60), 7);
}

}  // namespace
}  // namespace gacha
