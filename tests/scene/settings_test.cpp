// The settings window as a player uses it: the volumes and switches take effect at once, are saved with
// the progress and come back at the next launch; the stage takes no touches under the window; and fewer
// effects removes the fireworks and the shaking without changing a single capsule that follows.

#include <gtest/gtest.h>

#include "collection/settings_panel.h"
#include "scene/scene_fixture.h"
#include "support/fake_notifications.h"

namespace gacha::test {
namespace {

// Works the settings window by touch and compares what the controller, the audio voices and the
// store hold afterwards. The fixture prepares a save past the first launch and the tutorial with
// 10 coins; a Launch builds one whole game on such a save, with taps going through the UI camera
// and stage presses through the main camera. Tests start a second Launch on the same store to see
// what was saved, or use copies of it to compare runs from an equal start. The two points below
// are the coin slot and the lever on the stage.
constexpr Vec3 kSlot{1.28f, -0.52f, 0};
constexpr Vec3 kLever{1.28f, -1.56f, 0};

// One launch of the game on a save shared between launches.
struct Launch : TestDevices {
  // The caller owns resources, prefs and notifications and must keep them alive longer than the
  // Launch, whose scene uses them. A null notifications stands for a device without the service.
  Launch(FolderResources& resources, MemoryStore& prefs, std::uint32_t seed = 1, Notifications* notifications = nullptr)
      : driver(seed) {
    Platform& p = driver.scene->platform();
    p.notifications = notifications;
    wire(p, resources, prefs);
    driver.input.state().acceleration = {0, -1, 0};
    buildGameScene(*driver.scene);
    driver.frames(1);
    driver.seconds(4.6f);  // a later launch's short opening, up to the machine
  }
  Scene& scene() { return *driver.scene; }
  GameControllerScript& controller() { return *scene().find("GameController")->getComponent<GameControllerScript>(); }
  MainCameraScript& camera() { return *scene().find("Main Camera")->getComponent<MainCameraScript>(); }
  // A failed ASSERT leaves just this helper, not the test that called it, so the test goes on to
  // its later checks.
  void tap(const std::string& name) {
    GameObject* button = scene().find(name);
    ASSERT_NE(button, nullptr) << name;
    const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
    driver.input.press(ui->worldToScreenPoint(button->transform().position()).xy());
    // The press gets a frame of its own before the release, so the scene can see the finger down
    // and then up.
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }
  void pressStage(Vec3 world) {
    driver.input.press(Camera::main(scene())->worldToScreenPoint(world).xy());
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }
  /// The volume of the latest voice of a clip.
  float lastVolume(const std::string& clip) const {
    // Later matches overwrite earlier ones, so the last voice in the list wins; -1 marks a clip
    // that was not played and fails a check for a volume above 0.
    float volume = -1;
    for (const auto& v : audio.voices)
      if (v.clip == clip) volume = v.volume;
    return volume;
  }
  int count(const std::string& name) { return static_cast<int>(scene().findAll(name).size()); }

  // A member is destroyed before the base class, so the driver goes while the TestDevices wired
  // into its platform still exist.
  TestDriver driver;
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    PrefsCodec::SetBool(prefs, "FLAGFIRSTLAUNCH", false);
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    prefs.setInt("NUMOFCOIN", 10);
  }
  FolderResources resources{GACHA_ASSET_DIR};
  MemoryStore prefs;
};

TEST_F(SettingsTest, ChangesTakeEffectAtOnceAreSavedAndComeBackAtTheNextLaunch) {
  {
    // The inner block ends this launch before the store is read, with no call to applicationQuit,
    // so the settings must have been saved without one.
    Launch game(resources, prefs);
    const float fullMusic = game.lastVolume("Music/BGM_NORMAL");
    ASSERT_GT(fullMusic, 0) << "the machine's music plays";
    game.tap("settingsButton");
    // A press moves a volume by 10 of 100: two take the music to 80, one takes the effects to 90.
    game.tap("musicDown");
    game.tap("musicDown");
    game.tap("effectDown");
    game.tap("tiltSwitch");
    game.tap("fewerEffectsSwitch");
    EXPECT_NEAR(game.audio.voices.back().volume, 0.9f, 1e-4f) << "the effect volume is heard as it is set";
    // The music's voice follows the setting at once.
    int musicVoice = 0;
    // The search keeps the last match. The starting index 0 does not stand in for a missing voice,
    // since the ASSERT above already found the clip played.
    for (std::size_t v = 0; v < game.audio.voices.size(); ++v)
      if (game.audio.voices[v].clip == "Music/BGM_NORMAL") musicVoice = static_cast<int>(v);
    EXPECT_NEAR(game.audio.voices[static_cast<std::size_t>(musicVoice)].volume, fullMusic * 0.8f, 1e-4f);
    EXPECT_FALSE(game.controller().isGEnable);
    game.tap("settingsCloseButton");
  }
  EXPECT_EQ(prefs.getInt("MUSICVOLUME"), 80);
  EXPECT_EQ(prefs.getInt("SEVOLUME"), 90);
  EXPECT_TRUE(PrefsCodec::GetBool(prefs, "FLAGFEWEFFECTS"));
  // The default of true makes a missing key fail here, so the false must really be stored.
  EXPECT_FALSE(PrefsCodec::GetBool(prefs, "FLAGGENABLE", true));

  Launch again(resources, prefs);
  EXPECT_EQ(again.controller().settings.musicVolume, 80);
  EXPECT_TRUE(again.controller().isFewerEffects());
  EXPECT_FALSE(again.controller().isGEnable);
  again.tap("settingsButton");
  EXPECT_NEAR(again.lastVolume("Sound/buttonPush"), 0.9f, 1e-4f) << "effects come back at the saved volume";
}

TEST_F(SettingsTest, VolumesStayWithinTheirRangeAndADamagedValueIsBroughtIn) {
  // 250 comes down to 100 and -40 up to 0 when the game reads them; one more press outward at
  // either end then changes nothing.
  prefs.setInt("MUSICVOLUME", 250);
  prefs.setInt("SEVOLUME", -40);
  Launch game(resources, prefs);
  EXPECT_EQ(game.controller().settings.musicVolume, 100);
  EXPECT_EQ(game.controller().settings.effectVolume, 0);
  game.tap("settingsButton");
  game.tap("musicUp");
  game.tap("effectDown");
  EXPECT_EQ(game.controller().settings.musicVolume, 100);
  EXPECT_EQ(game.controller().settings.effectVolume, 0);
}

TEST_F(SettingsTest, NotificationsSwitchKeepsThePlayersAnswerAndOnlyShowsWhereThereAreNotifications) {
  {
    Launch game(resources, prefs);
    game.tap("settingsButton");
    EXPECT_EQ(game.scene().find("notificationsSwitch"), nullptr) << "no notification service, no switch";
  }
  // Declared before the Launch that points to it, so it is destroyed after it.
  FakeNotifications service;
  Launch game(resources, prefs, 1, &service);
  game.tap("settingsButton");
  game.tap("notificationsSwitch");
  EXPECT_EQ(service.answer, NotificationPermission::Allowed);
  EXPECT_TRUE(game.controller().isNotificationAsked) << "answered here, never asked again";
  EXPECT_TRUE(PrefsCodec::GetBool(prefs, "FLAGNOTIFICATION"));
  game.tap("notificationsSwitch");
  EXPECT_EQ(service.answer, NotificationPermission::Denied);
}

TEST_F(SettingsTest, TheStageTakesNoTouchesUnderAnOpenWindow) {
  Launch game(resources, prefs);
  for (const char* window : {"settingsButton", "oddsButton"}) {
    game.tap(window);
    game.pressStage(kSlot);
    EXPECT_EQ(game.controller().numOfCoin, 10) << window << ": the coin slot lies under the window";
    EXPECT_FALSE(game.camera().isInPlay);
    game.tap(std::string(window) == "settingsButton" ? "settingsCloseButton" : "oddsCloseButton");
  }
  // The press that did nothing under both windows now pays PLAY_COST, which shows that it was
  // aimed at the slot all along.
  game.pressStage(kSlot);
  EXPECT_EQ(game.controller().numOfCoin, 10 - GameControllerScript::PLAY_COST) << "closed again, the slot takes coins";
}

TEST_F(SettingsTest, FewerEffectsRemovesFireworksButNotTheCapsulesThatFollow) {
  prefs.setInt("NUMOFGETCAPSULE", 40);  // past the fixed first capsules: the draw is random
  std::vector<std::int32_t> draws[2];
  int fireworks[2] = {};
  for (int fewer = 0; fewer < 2; ++fewer) {
    // A copy for each run keeps the first play's coins and capsules out of the second run's
    // starting point.
    MemoryStore save = prefs;
    PrefsCodec::SetBool(save, "FLAGFEWEFFECTS", fewer == 1);
    Launch game(resources, save, 7);
    GameControllerScript& c = game.controller();
    for (int burst = 0; burst < 3; ++burst) c.showFireworks();
    game.driver.frames(1);
    fireworks[fewer] = game.count("fireworksParticle(Clone)");
    // A whole play: the opened capsule shakes before its item comes out.
    game.pressStage(kSlot);
    game.driver.seconds(0.8f);
    game.driver.input.press(Camera::main(game.scene())->worldToScreenPoint(kLever).xy());
    // One frame for the press and 18 for the full turn of the lever.
    game.driver.frames(19);
    game.driver.input.release();
    game.driver.seconds(1.5f);
    ASSERT_NE(game.scene().find("Capsule(ejected)"), nullptr);
    game.pressStage(game.scene().find("Capsule(ejected)")->transform().position());
    game.driver.seconds(3);
    draws[fewer].push_back(c.gettingItemNoInSeries);
    for (int k = 0; k < 5; ++k) {
      c.setGettingItemNo(false);
      draws[fewer].push_back(c.gettingItemNoInSeries);
    }
    // A raw draw at the end compares how far the two generators have come, which equal capsules
    // alone would not prove. Each list thus holds 1 + 5 + 1 = 7 values.
    draws[fewer].push_back(game.driver.random.range(0, 1 << 30));
  }
  EXPECT_EQ(fireworks[0], 3);
  EXPECT_EQ(fireworks[1], 0);
  EXPECT_EQ(draws[0], draws[1]) << "the same seed gives the same capsules with or without effects";
}

TEST_F(SettingsTest, FewerEffectsKeepsTheSeriesChangeWithoutItsFlashAndBurst) {
  for (bool fewer : {false, true}) {
    MemoryStore save = prefs;
    PrefsCodec::SetBool(save, "FLAGFEWEFFECTS", fewer);
    Launch game(resources, save);
    ASSERT_TRUE(game.camera().playSeriesChange(1));
    game.driver.frames(3);
    EXPECT_EQ(game.count("machineChangeEffect(Clone)"), fewer ? 0 : 1) << "fewer effects " << fewer;
    // A red part below 1 is the flash's tint on the machine, expected exactly when fewer effects
    // is off.
    EXPECT_EQ(game.camera().machine->color.r < 1.0f, !fewer) << "fewer effects " << fewer;
    game.driver.seconds(3);
    EXPECT_EQ(game.controller().seriesNo, 1) << "the change itself happens either way";
    EXPECT_GT(game.lastVolume("Music/BGM_NORMAL"), 0) << "and the music comes back";
  }
}

}  // namespace
}  // namespace gacha::test
