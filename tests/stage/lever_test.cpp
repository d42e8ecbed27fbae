// The coin slot and the lever: what a tap on the slot takes and arms, the lever's 20 degrees per held
// frame with its three clicks, a turn released half way, and the haptics of each moment.

#include <gtest/gtest.h>

#include <functional>

#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

// Presses, moves and releases a simulated finger on the stage and compares the lever's angle, the
// sounds and the haptics frame by frame. A turn needs a coin first: a tap on the slot starts the
// play, and the lever can be turned once the coin has slid in. Each press on the lever spends one
// frame taking hold, so n held frames make n - 1 steps of 20 degrees. The angle counts down from
// 360 and reads 0 both at rest and after a full turn.
class LeverTest : public StageTest {
 protected:
  LeverTest() { toMachine(); }

  /// Holds the finger on the lever for n frames, starting a new press.
  std::vector<float> holdLever(int frames) {
    press(kLever);
    std::vector<float> angles;
    for (int i = 0; i < frames; ++i) {
      driver.frames(1);
      angles.push_back(camera->leverAngle());
    }
    // The finger is still down on return, so a test can go on turning by running more frames and
    // must release by itself.
    return angles;
  }
};

TEST_F(LeverTest, ATapOnTheSlotTakesTheCoinsAndArmsTheLeverAfterTheCoinSlidesIn) {
  press(kSlot);
  driver.frames(1);
  release();
  EXPECT_TRUE(camera->isInPlay);
  EXPECT_EQ(controller->numOfCoin, 8);
  EXPECT_FALSE(camera->coinInsertArea->activeSelf()) << "no second coin";
  EXPECT_EQ(timesPlayed("Sound/gachaCoin"), 1);

  // The checks come 0.25, 0.55 and 0.75 s after the tap: the coin has faded in, then slid inside,
  // and only then is the lever armed, together with the first haptic.
  driver.seconds(0.25f);
  EXPECT_FLOAT_EQ(leverCoin->color.a, 1.0f) << "faded in over 0.2 s";
  EXPECT_FALSE(camera->leverRoteteArea->activeSelf());
  driver.seconds(0.3f);
  EXPECT_FLOAT_EQ(leverCoin->transform().localPosition.y, MainCameraScript::kLeverCoinInsideY);
  EXPECT_TRUE(haptics.played.empty());
  driver.seconds(0.2f);
  EXPECT_TRUE(camera->leverRoteteArea->activeSelf()) << "armed 0.7 s after the coin";
  EXPECT_EQ(haptics.played, std::vector<std::string>{"clip coinInsert 0.4 0.4"});
}

TEST_F(LeverTest, TheSlotRefusesInEveryBlockingState) {
  struct Case {
    const char* what;
    std::function<void(Stage&)> arrange;
  };
  const Case cases[] = {
      {"empty machine", [](Stage& t) { t.scene().destroy(*t.capsulesArea); }},
      {"capsule at the outlet", [](Stage& t) { t.capsulesArea->children()[0]->name = "Capsule(ejected)"; }},
      {"play in progress", [](Stage& t) { t.camera->isInPlay = true; }},
      {"one coin", [](Stage& t) { t.controller->numOfCoin = 1; }},
      {"restock window up", [](Stage& t) { t.camera->scene = MainCameraScript::GFWINDOW; }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh stage, so one blocking state can't be hidden by another left over
    // from before.
    Stage t;
    t.toMachine();
    c.arrange(t);
    t.driver.frames(1);
    // One case starts with a play already running, so the flag is compared with its earlier value
    // and not with false.
    const bool wasInPlay = t.camera->isInPlay;
    const std::int32_t coins = t.controller->numOfCoin;
    t.press(kSlot);
    t.driver.frames(1);
    t.release();
    // Longer than the 0.7 s the lever needs to be armed, so a coin taken by mistake would show.
    t.driver.seconds(1);
    EXPECT_EQ(t.camera->isInPlay, wasInPlay) << c.what;
    EXPECT_EQ(t.controller->numOfCoin, coins) << c.what;
    EXPECT_FALSE(t.camera->leverRoteteArea->activeSelf()) << c.what;
    EXPECT_EQ(t.timesPlayed("Sound/gachaCoin"), 0) << c.what;
  }
}

TEST_F(LeverTest, AFullTurnTakesEighteenHeldFramesWithThreeClicksAndDropsTheNearestCapsule) {
  insertCoin();
  // One frame to take hold and 18 steps of 20 degrees make 360.
  const std::vector<float> angles = holdLever(19);
  // The first frame on the lever only takes hold; then 20 degrees clockwise per frame.
  std::vector<float> expected{0};
  // Steps 1 to 17 read 340 down to 20; the eighteenth completes the turn and reads 0, not 360.
  for (int k = 1; k <= 17; ++k) expected.push_back(360.0f - 20.0f * static_cast<float>(k));
  expected.push_back(0);
  ASSERT_EQ(angles.size(), expected.size());
  for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f) << "frame " << i;

  const std::vector<std::string> clicks{"Sound/gacha1", "Sound/gacha2", "Sound/gacha3"};
  std::vector<std::string> heard;
  // The coin's sound shares the prefix of the clicks and has to be left out by name.
  for (auto& clip : playedClips())
    if (clip.starts_with("Sound/gacha") && clip != "Sound/gachaCoin") heard.push_back(clip);
  EXPECT_EQ(heard, clicks);
  EXPECT_EQ(haptics.played, (std::vector<std::string>{"clip coinInsert 0.4 0.4", "clip lever1 0.5 0.02",
                                                       "clip lever2 0.7 0.7", "clip lever3 0.7 0.7"}));
  EXPECT_TRUE(camera->isFinish);
  // The click counter is back at 0, ready for the next turn.
  EXPECT_EQ(camera->seStat, 0);
  EXPECT_TRUE(camera->coinInsertArea->activeSelf());
  EXPECT_FALSE(camera->leverRoteteArea->activeSelf());
  EXPECT_FLOAT_EQ(leverCoin->color.a, 0.0f);
  EXPECT_FLOAT_EQ(leverCoin->transform().localPosition.y, MainCameraScript::kLeverCoinRestY);
  EXPECT_TRUE(camera->isInPlay) << "the play goes on until the capsule's presentation ends";
  // The capsule nearest the outlet (the first, at x 0) leaves the machine.
  EXPECT_EQ(capsulesArea->children()[0]->name, "Capsule(ejected)");
  EXPECT_EQ(controller->numOfCapsule, 19);

  // The finish flag holds while the finger stays down and clears on the first frame after the
  // release.
  release();
  driver.frames(1);
  EXPECT_FALSE(camera->isFinish);
  EXPECT_TRUE(camera->mouseIsUp);
}

TEST_F(LeverTest, ClicksComeAtTheirAnglesFromRest) {
  insertCoin();
  press(kLever);
  // Spends the frame that only takes hold, so the 18 frames of the loop are one step each.
  driver.frames(1);
  std::vector<std::pair<float, int>> clickAngles;  // angle, which click
  int before = 0;
  for (int i = 0; i < 18; ++i) {
    driver.frames(1);
    // Each click has its own clip, so the total number heard also tells which click came last.
    const int heard = timesPlayed("Sound/gacha1") + timesPlayed("Sound/gacha2") + timesPlayed("Sound/gacha3");
    if (heard != before) clickAngles.push_back({camera->leverAngle(), heard});
    before = heard;
  }
  ASSERT_EQ(clickAngles.size(), 3u);
  // Steps of 20 never land on 310 or 90: 320 is still above the first mark, so 300 clicks, and 100
  // is above the second, so 80 does.
  EXPECT_NEAR(clickAngles[0].first, 300, 1e-3f) << "the first angle at or below 310";
  EXPECT_NEAR(clickAngles[1].first, 80, 1e-3f) << "the first angle at or below 90";
  EXPECT_NEAR(clickAngles[2].first, 0, 1e-3f) << "on the frame of the finish";
}

TEST_F(LeverTest, ATurnReleasedHalfWayResumesFromWhereItStopped) {
  insertCoin();
  // 360 - 10 * 20 is 160, past the first click at 300 but short of the second at 80.
  holdLever(11);  // takes hold, then 10 steps: 160 degrees
  EXPECT_NEAR(camera->leverAngle(), 160, 1e-3f);
  EXPECT_TRUE(camera->isRotated);
  release();
  driver.frames(3);
  EXPECT_NEAR(camera->leverAngle(), 160, 1e-3f) << "the lever keeps its angle";
  EXPECT_FALSE(camera->isRotated);
  EXPECT_EQ(camera->seStat, 1) << "the first click is behind it";

  // The first of the eight frames takes hold again and the other seven turn by 140 degrees, which
  // leaves 20.
  const std::vector<float> angles = holdLever(8);
  EXPECT_NEAR(angles[0], 160, 1e-3f) << "the new press takes hold first";
  EXPECT_NEAR(angles[1], 140, 1e-3f);
  EXPECT_NEAR(angles[7], 20, 1e-3f);
  EXPECT_FALSE(camera->isFinish);
  driver.frames(1);
  EXPECT_TRUE(camera->isFinish) << "the half-turn mark is found again from the current angle";
  // One of each over both presses: resuming neither repeats the first click nor loses the later
  // two.
  EXPECT_EQ(timesPlayed("Sound/gacha1"), 1);
  EXPECT_EQ(timesPlayed("Sound/gacha2"), 1);
  EXPECT_EQ(timesPlayed("Sound/gacha3"), 1);
}

TEST_F(LeverTest, APressThatSlidesOntoTheLeverTurnsIt) {
  insertCoin();
  // The press begins away from the lever, so the first two frames must not turn it.
  press({0, -4});
  driver.frames(2);
  EXPECT_NEAR(camera->leverAngle(), 0, 1e-3f);
  moveTo(kLever);
  // One frame to take hold and two steps of 20 degrees: 360 - 40 is 320.
  driver.frames(3);
  EXPECT_NEAR(camera->leverAngle(), 320, 1e-3f);
  moveTo({0, -4});  // sliding off stops the turn
  driver.frames(3);
  EXPECT_NEAR(camera->leverAngle(), 320, 1e-3f);
}

TEST_F(LeverTest, DevicesWithoutTheAdvancedHapticsVibrateByAmplitudeAndDuration) {
  haptics.advanced = false;
  insertCoin();
  holdLever(19);
  // Four entries in the order of the clips on advanced devices: the coin first, then the three
  // clicks.
  EXPECT_EQ(haptics.played, (std::vector<std::string>{"constant 0.1 0.1 0.03", "constant 0.2 0.1 0.02",
                                                       "constant 0.2 0.1 0.01", "constant 0.2 0.2 0.03"}));
}

TEST(LeverHapticsSetUp, OutputLevelByDeviceKind) {
  struct Case {
    bool supported, advanced;
    float level;
    bool on;
  };
  // The level of 0.1 belongs to devices that are supported but lack the advanced haptics; an
  // unsupported one reads 0.2 but has its output switched off.
  for (const Case c : {Case{true, true, 0.2f, true}, Case{true, false, 0.1f, true}, Case{false, false, 0.2f, false}}) {
    // Declared before the driver so that it outlives the scene that points to it.
    FakeHaptics haptics;
    haptics.supported = c.supported;
    haptics.advanced = c.advanced;
    TestDriver driver;
    driver.scene->platform().haptics = &haptics;
    driver.scene->create("Main Camera").addComponent<MainCameraScript>();
    driver.begin();
    EXPECT_FLOAT_EQ(haptics.level, c.level);
    EXPECT_EQ(haptics.on, c.on);
    EXPECT_EQ(haptics.initializeCount, 1);
  }
}

}  // namespace
}  // namespace gacha::test
