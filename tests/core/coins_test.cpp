// The purse, the coin tray's timer, filling the machine and its restock, and the pending reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/capsule.h"
#include "collection/coin.h"
#include "collection/mes_window.h"
#include "core/binary_date.h"
#include "core/prefs_codec.h"
#include "core/game_controller.h"
#include "engine/store/memory_store.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Answers named operations of behaviours that other concerns provide, noting each call and value.
class Recorder final : public Behaviour {
 public:
  // Holds the names in call order, for both forms of an operation. `values` grows only for the
  // form with a number, so the two lists need not line up.
  std::vector<std::string> calls;
  std::vector<float> values;
  // Registers each name twice, without and with a float, so that either way of calling it is
  // noted. The lambdas copy `name` because the vector is gone once the constructor returns.
  explicit Recorder(std::vector<std::string> names) {
    for (auto& name : names) {
      op(name, [this, name] { calls.push_back(name); });
      op(name, [this, name](float v) {
        calls.push_back(name);
        values.push_back(v);
      });
    }
  }
  int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

// A returning player: the save says how the tray and the machine stood when the app was closed.
struct Game {
  // Only builds the scene and the save. Nothing is loaded until `launch` runs the first frame, so
  // a test can still change the store or hide objects after construction.
  Game() {
    resources.smallTables();
    Scene& scene = *driver.scene;
    scene.platform().resources = &resources;
    scene.platform().prefs = &store;
    scene.platform().audio = &audio;
    scene.create("SoundController").addComponent<SoundController>();

    GameObject& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    camera->setEnabled(false);  // only its state is needed here
    cameraCalls = &cameraObject.addComponent<Recorder>(std::vector<std::string>{"closeGameFeatWindow"});

    GameObject& object = scene.create("GameController");
    controller = &object.addComponent<GameControllerScript>();
    ownCalls = &object.addComponent<Recorder>(std::vector<std::string>{"bonusBacklFade"});
    // Stand-ins for the operations of later concerns, on the controller itself.
    for (const char* name : {"startFeverMode", "openPresentBox"})
      controller->op(name, [this, name] { ownCalls->calls.push_back(name); });
    // The operations registered just above add to `ownCalls->calls` but never to `values`, so
    // `values` there holds only the numbers passed to `bonusBacklFade`.
    controller->mainCamera = &cameraObject;
    controller->coinLabel = &scene.create("coinLabel").addComponent<Label>();
    controller->remainLabelGF = &scene.create("remainLabelGF").addComponent<Label>();
    controller->capsulesArea = &scene.create("capsulesArea");
    controller->coinArea = &scene.create("coinArea");
    controller->coinTemplate = {"Coin", [](GameObject& o) { o.addComponent<Coin>(); }};
    controller->capsuleTemplate = {"Capsule", [](GameObject& o) { o.addComponent<Capsule>(); }};
    // The panel and the blocker start hidden, so finding them active later means that a reward
    // ceremony has begun.
    controller->bonusPanel = &scene.create("bonusPanel");
    controller->bonusPanel->setActive(false);
    controller->buttonBlocker = &scene.create("buttonBlocker");
    controller->buttonBlocker->setActive(false);
    GameObject& mes = scene.create("MesWindow");
    mes.transform().localScale = MesWindow::kClosedScale;
    mesWindow = &mes.addComponent<MesWindow>();
    // The recorder sits beside the real window on one object: tests count the announcements here
    // and drive the window itself through `mesWindow`.
    mesCalls = &mes.addComponent<Recorder>(std::vector<std::string>{"showBonusCapsuleMessage"});
    controller->mesWindow = &mes;
    controller->fb = &scene.create("fb");
    controller->fb->setActive(false);
    controller->coinSpawnSE = "Sound/coinSpawn";
    controller->bubbleSE = "Sound/bubble";
    controller->ShareBonusSE = "Sound/shareBonus";

    PrefsCodec::SetBool(store, "FLAGFIRSTLAUNCH", false);
    store.setInt("TUTORIALSTAGE", 100);  // the tutorial is long over
    // A stock above zero keeps a restock from being due at launch. It is only a count: launching
    // makes no capsule objects, and the tests that look at the machine's children rely on that.
    store.setInt("NUMOFCAPSULE", 12);
  }

  /// The save's tray: `coins` lying there, the drop timer's base `ago` before launch.
  void trayInSave(int coins, TimeSpan ago) {
    // Must run before `launch`, which reads these keys. A negative `ago` puts the timer's base
    // after the clock, as the test with the wrong clock needs.
    store.setInt("NUMOFDROPCOIN", coins);
    saveDate(store, "LASTDATETIME", driver.clock.utc - ago);
  }
  /// The first frame: the save is loaded and the tray's coins are put back.
  void launch() {
    driver.frames(1);
    // Set after the loading frame, so the tray's timer stays idle until a test switches the scene
    // to `COIN`.
    camera->scene = MainCameraScript::CRANE;
  }
  /// `dropCoin` calls waiting, as seconds from now.
  std::vector<double> pendingDrops() const {
    std::vector<double> out;
    for (const auto& call : driver.scene->pendingCalls())
      if (call.owner == controller && call.name == "dropCoin") out.push_back(call.due - driver.scene->time().time);
    return out;
  }
  int trayObjects() const { return static_cast<int>(controller->coinArea->children().size()); }
  int machineCapsules() const { return static_cast<int>(controller->capsulesArea->children().size()); }
  int played(const std::string& clip) const {
    auto all = audio.played();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  /// Empties the machine with the restock base `ago` before now.
  void emptyMachineSince(TimeSpan ago) {
    // Changes the running controller and not the save, so it belongs after `launch`; loading would
    // overwrite both values.
    controller->numOfCapsule = 0;
    controller->capsuleSapwnTime = driver.clock.utc - ago;
  }

  test::TestDriver driver;
  test::FakeResources resources;
  test::FakeAudio audio;
  MemoryStore store;
  MainCameraScript* camera = nullptr;
  GameControllerScript* controller = nullptr;
  Recorder* cameraCalls = nullptr;
  Recorder* ownCalls = nullptr;
  Recorder* mesCalls = nullptr;
  MesWindow* mesWindow = nullptr;
};

// The tests use the inherited `Game` directly. Those that go through a table build a new `Game`
// for each row, because a save can be launched only once per scene.
class CoinsTest : public ::testing::Test, protected Game {};

// ---- Coin-drop timer ----

TEST_F(CoinsTest, TrayTimerPaysWholePeriodsUpToTheFreePlacesAndRestartsNow) {
  // The tray holds ten coins. With a period of 60 s, 5.5 minutes are 330 s and pay five whole
  // periods; an hour would pay 60, but three coins already lie there and only seven fit.
  struct Case {
    TimeSpan since;
    std::vector<double> delays;
  };
  const std::vector<Case> cases{
      {TimeSpan::minutes(5.5), {0.1, 0.2, 0.3, 0.4, 0.5}},       // the 30 s short of a sixth coin are lost
      {TimeSpan::hours(1), {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},  // 60 owed, 7 places free
  };
  for (const Case& c : cases) {
    Game fixture;  // a fresh launch per case
    fixture.trayInSave(3, c.since);
    fixture.launch();
    // The period has to be set before the scene changes to `COIN`, because the first frame with
    // the tray shown already pays what is owed.
    fixture.controller->COIN_RESPAWN_TIME = 60;
    fixture.camera->scene = MainCameraScript::COIN;
    fixture.driver.frames(1);
    const auto delays = fixture.pendingDrops();
    ASSERT_EQ(delays.size(), c.delays.size()) << c.since.totalSeconds();
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], c.delays[i], 1e-4);
    EXPECT_EQ(fixture.controller->lastDateTime, fixture.driver.clock.utc) << "the base restarts from now";

    // The last drop is due after 0.7 s, so one second lets the whole series land. Count, objects,
    // sounds and save must then agree.
    fixture.driver.seconds(1);
    EXPECT_EQ(fixture.controller->numOfDropingCoin, 3 + static_cast<int>(c.delays.size()));
    EXPECT_EQ(fixture.trayObjects(), 3 + static_cast<int>(c.delays.size()));
    EXPECT_EQ(fixture.played("Sound/coinSpawn"), static_cast<int>(c.delays.size()));
    EXPECT_EQ(fixture.store.getInt("NUMOFDROPCOIN", -1), fixture.controller->numOfDropingCoin);
  }
}

TEST_F(CoinsTest, TimeAwayFromTheTrayCountsOnceTheTrayIsShown) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  controller->COIN_RESPAWN_TIME = 60;
  const DateTime base = controller->lastDateTime;
  // Moves the clock without running frames, which is how time away is imitated.
  driver.clock.advance(TimeSpan::minutes(2));
  driver.frames(3);
  EXPECT_TRUE(pendingDrops().empty()) << "the timer only runs while the tray is shown";
  EXPECT_EQ(controller->lastDateTime, base);
  camera->scene = MainCameraScript::COIN;
  driver.frames(1);
  // Two minutes at one coin a minute: the whole stretch is paid in the first frame of the tray,
  // since the base had not moved.
  EXPECT_EQ(pendingDrops().size(), 2u);
}

TEST_F(CoinsTest, FullTrayKeepsResettingTheBaseSoNothingIsOwedLater) {
  trayInSave(10, TimeSpan::minutes(30));
  launch();
  EXPECT_EQ(trayObjects(), 10) << "the saved coins are put back";
  EXPECT_EQ(played("Sound/coinSpawn"), 0) << "putting coins back is silent";
  controller->COIN_RESPAWN_TIME = 60;
  camera->scene = MainCameraScript::COIN;
  driver.frames(1);
  EXPECT_TRUE(pendingDrops().empty());
  EXPECT_EQ(controller->lastDateTime, driver.clock.utc);

  driver.clock.advance(TimeSpan::minutes(10));
  driver.frames(1);
  EXPECT_EQ(controller->lastDateTime, driver.clock.utc) << "a full tray still moves the base";
  // Frees three places. If the ten minutes were still owed, all three would be filled on the next
  // frame.
  for (int i = 0; i < 3; ++i) controller->getCoin();
  driver.frames(1);
  EXPECT_TRUE(pendingDrops().empty()) << "the ten minutes at a full tray are not owed";
  driver.clock.advance(TimeSpan::seconds(60));
  driver.frames(1);
  // Three places are free, yet one period pays one coin.
  EXPECT_EQ(pendingDrops().size(), 1u);
}

TEST_F(CoinsTest, DroppingIntoAFullTrayOnlySaves) {
  trayInSave(10, TimeSpan::seconds(0));
  launch();
  // The purse serves as a marker: 42 can reach the store only through the save inside `dropCoin`,
  // and the default of -1 would show a key that was never written.
  controller->numOfCoin = 42;  // a change the save has not seen yet
  controller->dropCoin();
  EXPECT_EQ(controller->numOfDropingCoin, 10);
  EXPECT_EQ(trayObjects(), 10);
  EXPECT_EQ(played("Sound/coinSpawn"), 0);
  EXPECT_EQ(store.getInt("NUMOFCOIN", -1), 42);
}

TEST_F(CoinsTest, DroppedCoinsLandInTheTrayAsPlainCoins) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  // Ten calls fill the empty tray exactly, so none is refused and ten positions are held against
  // the borders of the drop area.
  for (int i = 0; i < 10; ++i) controller->dropCoin();
  for (GameObject* coin : controller->coinArea->children()) {
    EXPECT_EQ(coin->name, "Coin(Clone)");
    EXPECT_EQ(coin->getComponent<Coin>()->coinKind, 0);
    const Vec3 p = coin->transform().position();
    EXPECT_GE(p.x, -1.7f);
    EXPECT_LE(p.x, 1.7f);
    EXPECT_GE(p.y, -7.8f);
    EXPECT_LE(p.y, -5.0f);
  }
}

// ---- Purse ----

TEST_F(CoinsTest, PurseStaysWithinZeroAndItsCapacity) {
  trayInSave(4, TimeSpan::seconds(0));
  launch();
  controller->numOfCoin = 97;
  // 97 and 5 make 102, which is cut to the capacity of 99. Spending 120 from there stops at zero
  // and does not go to -21.
  controller->addCoin(5);
  EXPECT_EQ(controller->numOfCoin, 99);
  EXPECT_EQ(store.getInt("NUMOFCOIN", -1), 99) << "adding saves";
  controller->useCoin(120);
  EXPECT_EQ(controller->numOfCoin, 0);
  EXPECT_EQ(store.getInt("NUMOFCOIN", -1), 99) << "spending this way does not save";
  // Takes a coin off the tray, 4 to 3, and saves that count. It does not pay the purse, which is
  // why the label still reads 0 a frame later.
  controller->getCoin();
  EXPECT_EQ(controller->numOfDropingCoin, 3);
  EXPECT_EQ(store.getInt("NUMOFDROPCOIN", -1), 3);
  driver.frames(1);
  EXPECT_EQ(controller->coinLabel->text, "0");
}

TEST_F(CoinsTest, ClockBehindTheTimersTakesThemBackToNowWithoutPayingAnything) {
  // Back a day, or right again after running ten years ahead (the stored times are then ten years in the
  // future): each timer starts over from now, and neither stalls nor pays early.
  const TimeSpan tenYears = TimeSpan::hours(24 * 3653);
  struct Case {
    const char* name;
    TimeSpan storedAhead;  // how far the save's timer bases lie after the clock
  };
  const Case cases[] = {{"clockBackOneDay", TimeSpan::hours(24)}, {"clockRightAfterTenYearsAhead", tenYears}};
  for (const Case& c : cases) {
    Game game;
    game.store.setInt("NUMOFCAPSULE", 0);
    saveDate(game.store, "CAPSULESPAWNTIME", game.driver.clock.utc + c.storedAhead);
    // `trayInSave` subtracts its span from the clock, so the minus sign turns "ahead" into a base
    // that lies in the future.
    game.trayInSave(0, -c.storedAhead);
    game.launch();
    game.controller->COIN_RESPAWN_TIME = 60;
    game.camera->scene = MainCameraScript::COIN;
    game.driver.frames(1);
    const DateTime now = game.driver.clock.utc;
    // Both timers are held to the same rule. The second of slack allows for a base that was reset
    // on the launch frame, shortly before `now`.
    for (const DateTime base : {game.controller->lastDateTime, game.controller->capsuleSapwnTime}) {
      EXPECT_LE(base, now) << c.name;
      EXPECT_LT(now - base, TimeSpan::seconds(1)) << c.name;
    }
    EXPECT_TRUE(game.pendingDrops().empty()) << c.name << ": nothing is gained";
    game.driver.clock.advance(TimeSpan::seconds(60));
    game.driver.frames(1);
    EXPECT_EQ(game.pendingDrops().size(), 1u) << c.name << ": a coin one period later";
    EXPECT_EQ(game.controller->numOfCapsule, 0) << c.name;
    // 60 s and 540 s make the 600 s of the restock period, counted from the reset and not from the
    // stored time.
    game.driver.clock.advance(TimeSpan::seconds(540));
    game.driver.frames(1);
    EXPECT_EQ(game.controller->numOfCapsule, 20) << c.name << ": restocked one waiting period later";
  }
}

// ---- Restock ----

TEST_F(CoinsTest, EmptyMachineCountsDownAndRestocksWhenThePeriodIsOver) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  // Opened by hand so that the restock has a window to close.
  camera->isGFWindowOpend = true;
  // The frame that follows moves the clock by 1/30 s, so that much is taken off in advance.
  // Exactly 65 s then remain and the label reads "1:05"; otherwise 64.97 s would be cut to "1:04".
  emptyMachineSince(TimeSpan::seconds(600 - 65) - TimeSpan::seconds(1.0 / 30));
  driver.frames(1);
  EXPECT_EQ(controller->remainLabelGF->text, "1:05");
  EXPECT_EQ(machineCapsules(), 0);

  driver.clock.advance(TimeSpan::seconds(65));
  driver.frames(1);
  EXPECT_EQ(machineCapsules(), 20);
  EXPECT_EQ(controller->numOfCapsule, 20);
  EXPECT_EQ(controller->remainLabelGF->text, "入荷済み");
  EXPECT_FALSE(controller->isCapselNeedRespawn);
  EXPECT_FALSE(camera->isGFWindowOpend);
  EXPECT_EQ(cameraCalls->count("closeGameFeatWindow"), 1);
  // One sound for the whole filling, although twenty capsules are made.
  EXPECT_EQ(played("Sound/bubble"), 1);
}

TEST_F(CoinsTest, MachineLeftEmptyRestocksAtOnceAfterALongAbsence) {
  store.setInt("NUMOFCAPSULE", 0);
  saveDate(store, "CAPSULESPAWNTIME", driver.clock.utc - TimeSpan::hours(2));
  trayInSave(0, TimeSpan::seconds(0));
  // Hidden before the first frame, so the restock found due while loading cannot run yet and its
  // flag is still up after `launch`.
  controller->capsulesArea->setActive(false);  // hidden while the opening runs
  launch();
  EXPECT_TRUE(controller->isCapselNeedRespawn);
  controller->capsulesArea->setActive(true);
  driver.frames(1);
  EXPECT_EQ(controller->numOfCapsule, 20);
  EXPECT_EQ(machineCapsules(), 20);
  EXPECT_FALSE(controller->isCapselNeedRespawn) << "the opening's fill must not add the loaded count again";
}

TEST_F(CoinsTest, RestockWaitsWhileTheCapsuleAreaIsHidden) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  // Five hours cover thirty periods of ten minutes, yet the machine is filled once, to twenty, and
  // not once per period.
  emptyMachineSince(TimeSpan::hours(5));  // a long absence
  controller->capsulesArea->setActive(false);
  driver.frames(2);
  EXPECT_EQ(controller->numOfCapsule, 0);
  controller->capsulesArea->setActive(true);
  driver.frames(1);
  EXPECT_EQ(controller->numOfCapsule, 20) << "restocked on the first frame the machine is shown";
}

// The bonus count is capped by what the player still lacks: 14 of 15 owned leaves room for one, 15
// for none. A pending reward brings it to zero even though all 15 are missing.
TEST_F(CoinsTest, RestockBonusCapsulesNeverExceedTheMissingItems) {
  struct Case {
    int owned;          // of the 15 reachable items
    int rewardKind;     // pending, not yet paid
    int expectedBonus;  // with 3 bonus capsules already counted before the draw
  };
  // With 3 counted beforehand every draw outcome lands at 1..3, so the caps decide alone.
  const Case cases[] = {{14, 0, 1}, {15, 0, 0}, {0, 1, 0}, {0, 3, 0}};
  for (const Case& c : cases) {
    Game fixture;
    fixture.trayInSave(0, TimeSpan::seconds(0));
    fixture.launch();
    // Item numbers start at 1, so index 0 is left alone.
    for (int item = 1; item <= c.owned; ++item) fixture.controller->isHaveItem[static_cast<std::size_t>(item)] = 1;
    fixture.controller->rewardKind = c.rewardKind;
    fixture.controller->numOfBonusCapsule = 3;
    fixture.emptyMachineSince(TimeSpan::hours(1));
    fixture.driver.frames(1);
    EXPECT_EQ(fixture.controller->numOfBonusCapsule, c.expectedBonus) << c.owned << " owned, reward " << c.rewardKind;
    // The counter and the capsules are checked apart: as many capsules must carry the bonus mark
    // as `numOfBonusCapsule` says.
    int shining = 0;
    for (GameObject* capsule : fixture.controller->capsulesArea->children())
      shining += capsule->getComponent<Capsule>()->isBonusCapsule ? 1 : 0;
    EXPECT_EQ(shining, c.expectedBonus);
    EXPECT_EQ(fixture.controller->rewardKind, c.rewardKind) << "the reward waits for the opening to end";
  }
}

TEST_F(CoinsTest, FirstBonusCapsulesAreTheFirstMadeAndOnlyTheVeryFirstIsExplained) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  ASSERT_TRUE(controller->isFirstBonusCapsule);
  // Two bonus capsules among five: the first two made get the mark and the other three stay plain,
  // while the message is called once and not twice.
  controller->numOfBonusCapsule = 2;
  controller->respawnCapsule(5);
  const auto& made = controller->capsulesArea->children();
  ASSERT_EQ(made.size(), 5u);
  for (std::size_t i = 0; i < made.size(); ++i) {
    const auto* capsule = made[i]->getComponent<Capsule>();
    EXPECT_EQ(capsule->isBonusCapsule, i < 2) << i;
    EXPECT_GE(capsule->capsleKind, 0);
    EXPECT_LT(capsule->capsleKind, Capsule::kKindCount);
  }
  EXPECT_EQ(mesCalls->count("showBonusCapsuleMessage"), 1);
  EXPECT_FALSE(controller->isFirstBonusCapsule);
  EXPECT_EQ(controller->numOfBonusCapsule, 2) << "the count is what the machine holds, not used up by making";

  // The bonus count still stands at 2, but `isFirstBonusCapsule` has dropped, so the second
  // filling is not announced.
  controller->respawnCapsule(3);
  EXPECT_EQ(mesCalls->count("showBonusCapsuleMessage"), 1);
}

TEST_F(CoinsTest, FillingWithNothingOnlySetsTheCount) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  for (int val : {0, -2}) {
    // The value replaces the loaded count of 12, even when it is negative, and the loop that makes
    // capsules does not run.
    controller->respawnCapsule(val);
    EXPECT_EQ(machineCapsules(), 0);
    EXPECT_EQ(controller->numOfCapsule, val);
  }
}

TEST(RemainTextTest, MinutesAndTwoDigitSecondsWithoutHours) {
  // Fractions are cut, not rounded: 59.9 s reads "0:59". Minutes wrap at the hour, so 3665 s,
  // which is 61 minutes and 5 seconds, reads "1:05".
  const std::pair<double, const char*> cases[] = {
      {245, "4:05"}, {600, "10:00"}, {59.9, "0:59"}, {0, "0:00"}, {3600 + 65, "1:05"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameControllerScript::remainText(TimeSpan::seconds(seconds)), text);
}

// ---- Pending reward ----

TEST_F(CoinsTest, RewardWaitsForTheOpeningAndTheMessageWindow) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  controller->rewardKind = 1;
  driver.frames(2);
  EXPECT_EQ(controller->rewardKind, 1) << "still in the opening";
  // Ends the opening at once, whatever the delay for the object, so from here on only the message
  // window can hold the reward back.
  controller->DelayObjActive(3);
  mesWindow->showBonusCapsuleMessage();  // up for 6 s, and half a second more while it folds
  // The window is up for 6.5 s in all. 6.4 s falls just short of that and the next 0.2 s pass it,
  // which pins the payment to the moment the flag drops.
  driver.seconds(6.4f);
  EXPECT_EQ(controller->rewardKind, 1) << "held back while the message shows";
  driver.seconds(0.2f);
  EXPECT_EQ(controller->rewardKind, 0);
  EXPECT_TRUE(controller->bonusPanel->activeSelf());
}

TEST_F(CoinsTest, ProgressThatCannotBeSavedIsToldOnceAfterTheOpening) {
  // A store whose every write fails, as in a read-only data folder.
  struct FailingStore final : MemoryStore {
    // Only the report of trouble is replaced; reading and writing work as in memory, so the game
    // loads normally.
    std::optional<WriteTrouble> writeTrouble() const override {
      return WriteTrouble{"/home/player/.local/share/milnea-gacha", "Read-only file system"};
    }
  } failing;
  driver.scene->platform().prefs = &failing;
  // The shared setup gives the window no label, and this test needs one to read the text.
  mesWindow->messageLabel = &driver.scene->create("messageLabel").addComponent<Label>();
  launch();
  driver.frames(2);
  EXPECT_FALSE(mesWindow->isWindowShowing) << "not over the opening";
  controller->DelayObjActive(0);
  driver.frames(1);
  EXPECT_TRUE(mesWindow->isWindowShowing);
  // The home folder is shortened to an ellipsis, so the player's account name does not appear in
  // the window.
  EXPECT_EQ(mesWindow->messageLabel->text, MesWindow::saveFailedText("…/.local/share/milnea-gacha"));
  // The extra second covers the half second in which the window folds. The store goes on reporting
  // its trouble afterwards, yet the window must stay closed.
  driver.seconds(MesWindow::kSaveFailedSeconds + 1);
  EXPECT_FALSE(mesWindow->isWindowShowing);
  driver.seconds(2);
  EXPECT_FALSE(mesWindow->isWindowShowing) << "once a run";
}

TEST_F(CoinsTest, CoinRewardStartsThePresentCeremony) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  controller->DelayObjActive(0);
  controller->rewardKind = 1;
  driver.frames(1);
  // Kind 1 pays a fixed eight coins. They wait in `numOfRewardCoin`, and the purse keeps its 10
  // until the box is opened.
  EXPECT_EQ(controller->numOfRewardCoin, 8);
  EXPECT_TRUE(controller->bonusPanel->activeSelf());
  EXPECT_TRUE(controller->buttonBlocker->activeSelf());
  EXPECT_EQ(played("Sound/shareBonus"), 1);
  EXPECT_EQ(controller->numOfCoin, 10) << "the coins come with the present box, not now";

  driver.seconds(0.1f);
  EXPECT_TRUE(ownCalls->values.empty()) << "the dimming starts after 0.2 s";
  // Now 0.8 s after the reward began: the dimming has reached its final 0.7, and the box must
  // still be shut. The next quarter second, to 1.05 s, has to open it.
  driver.seconds(0.7f);
  ASSERT_FALSE(ownCalls->values.empty());
  EXPECT_FLOAT_EQ(ownCalls->values.back(), 0.7f);
  EXPECT_EQ(ownCalls->count("openPresentBox"), 0);
  driver.seconds(0.25f);
  EXPECT_EQ(ownCalls->count("openPresentBox"), 1);
}

TEST_F(CoinsTest, RewardKindsPayCoinsOrFever) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  controller->DelayObjActive(0);
  controller->rewardKind = 2;
  driver.frames(1);
  // Kind 2 starts the fever directly, with no panel and no coins, and is cleared so that it is not
  // paid again on the next frame.
  EXPECT_EQ(ownCalls->count("startFeverMode"), 1);
  EXPECT_FALSE(controller->bonusPanel->activeSelf());
  EXPECT_EQ(controller->rewardKind, 0);

  std::vector<int> presents;
  // Kind 3 is a draw, so 300 samples are taken: each must be 2, 4 or 10, and 2 must come up more
  // often than 4. Kind 1 stays at eight without a draw.
  for (int i = 0; i < 300; ++i) presents.push_back(controller->rewardCoins(3));
  for (int amount : presents) EXPECT_TRUE(amount == 2 || amount == 4 || amount == 10) << amount;
  EXPECT_GT(std::count(presents.begin(), presents.end(), 2), std::count(presents.begin(), presents.end(), 4));
  EXPECT_EQ(controller->rewardCoins(1), 8);
}

TEST_F(CoinsTest, OpeningDoneAtOnceAndTheObjectShownLater) {
  trayInSave(0, TimeSpan::seconds(0));
  launch();
  controller->DelayObjActive(3);
  EXPECT_TRUE(controller->isOpeninngDone);
  // The flag rises with the call, but `fb` follows after the given 3 s: still hidden at 2.9 s and
  // shown by 3.1 s.
  driver.seconds(2.9f);
  EXPECT_FALSE(controller->fb->activeSelf());
  driver.seconds(0.2f);
  EXPECT_TRUE(controller->fb->activeSelf());
}

}  // namespace
}  // namespace gacha
