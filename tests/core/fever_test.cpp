// The fever offer and its button, fever mode's conversions and additions with their 0.14 s rhythm, and
// bonus capsules added by a scene binding.

#include <gtest/gtest.h>

#include <functional>

#include "core/binary_date.h"
#include "core/fever_button_manager.h"
#include "core/reward_fixture.h"

namespace gacha {
namespace {

// Inherits the running game, so tests use its controller, camera, driver and store by bare name.
// The harness builds a new fixture for each test, so no capsule, saved key or clock time carries
// over from one test to the next.
class FeverTest : public ::testing::Test, protected test::RewardGame {
 protected:
  void SetUp() override {
    launch();
    // A capacity of 6 keeps the sums small: with 3 capsules in the machine there are 3 free
    // places.
    controller->NUM_OF_CAPSULE_MAX = 6;
    // Left true, this flag would hold back the offer, and adding a bonus capsule would open the
    // explaining window.
    controller->isFirstBonusCapsule = false;
    // The lambda reads movieReady when it is called, so a test can flip the member later without
    // binding again.
    camera->isPreparedMovieReward = [this] { return movieReady; };
  }
  /// Fills the machine with `count` capsules, the first `bonus` of them shining.
  void fill(int count, int bonus) {
    // Set before the respawn, which takes from it how many capsules shine, and again afterwards,
    // so that a test starts from exactly this count whatever the respawn did to it.
    controller->numOfBonusCapsule = bonus;
    controller->respawnCapsule(count);
    controller->numOfBonusCapsule = bonus;
  }
  GameObject& feverButton() { return *controller->feverButton; }
  bool pressable() { return feverButton().getComponent<Button>()->isEnabled; }
  bool movieReady = true;
};

// Rows two to six each spoil one condition of the first row. With a capacity of 6, the limits lie
// between 5 and 6 capsules and between 2 and 3 bonus capsules; the last row shows that an empty
// machine still gets the offer.
TEST_F(FeverTest, OfferComesOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    bool firstBonusStillToCome, movieReady, feverOK;
    int capsules, bonus;
    bool offered;
  };
  const Case cases[] = {
      {"all hold", false, true, true, 5, 2, true},
      {"no bonus capsule met yet", true, true, true, 5, 2, false},
      {"no video ready", false, false, true, 5, 2, false},
      {"offer switched off in the scene", false, true, false, 5, 2, false},
      {"machine still too full", false, true, true, 6, 2, false},
      {"enough bonus capsules already", false, true, true, 5, 3, false},
      {"empty machine", false, true, true, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An update does not hide a button that is already showing, so without this reset an offer
    // made in one row would leak into the next.
    feverButton().setActive(false);
    controller->isFirstBonusCapsule = c.firstBonusStillToCome;
    movieReady = c.movieReady;
    controller->isFeverOK = c.feverOK;
    // The two counters are set directly, without making capsules to match, because the offer is
    // decided from the counters.
    controller->numOfCapsule = c.capsules;
    controller->numOfBonusCapsule = c.bonus;
    camera->updateFeverOffer();
    EXPECT_EQ(feverButton().activeSelf(), c.offered);
  }
}

// Twenty capsules and no ready video would both refuse a new offer, yet a button already on show
// stays.
TEST_F(FeverTest, OfferIsNeverTakenBackByTheStage) {
  controller->numOfCapsule = 4;
  camera->updateFeverOffer();
  ASSERT_TRUE(feverButton().activeSelf());
  controller->numOfCapsule = 20;
  movieReady = false;
  camera->updateFeverOffer();
  EXPECT_TRUE(feverButton().activeSelf());
}

// The press acts in two stages. The scene change, the sound, the flags and the saved time come at
// once; the video is asked for only after the button has faded and been switched off.
TEST_F(FeverTest, PressInTheTrayGoesBackToTheMachineAndTheVideoFollowsASecondLater) {
  feverButton().setActive(true);
  camera->scene = MainCameraScript::COIN;
  controller->pushFeverBtn();
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE) << "back at the machine before the video";
  EXPECT_EQ(played("Sound/feverBtn"), 1);
  EXPECT_FALSE(pressable());
  EXPECT_FALSE(controller->isFeverOK);
  EXPECT_TRUE(controller->isCoupsuleReward);
  EXPECT_EQ(controller->feverSpanTime, driver.clock.utc);
  EXPECT_EQ(loadDate(store, "FEVERSPANTIME", DateTime{}), driver.clock.utc) << "saved with the press";
  EXPECT_EQ(called("ShowMovieRiwerd"), 0);

  // At 0.6 s the button and feverNyanko are fully transparent but the button object is still
  // active. By 1.1 s it is inactive and the video has been asked for once.
  driver.seconds(0.6f);
  EXPECT_FLOAT_EQ(feverButton().getComponent<GroupAlpha>()->alpha, 0);
  EXPECT_FLOAT_EQ(controller->feverNyanko->getComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_TRUE(feverButton().activeSelf());
  driver.seconds(0.5f);
  EXPECT_FALSE(feverButton().activeSelf());
  EXPECT_EQ(called("ShowMovieRiwerd"), 1);

  camera->updateFeverOffer();  // the offer is used up for this run of the app
  EXPECT_FALSE(feverButton().activeSelf());
}

// Running out ends the offer as a press does, with the flag cleared and the time saved, but asks
// for no video. The manager is given its controller by hand because the component is added here in
// the test.
TEST_F(FeverTest, OfferRunningOutUsesItUpThroughTheButtonsManager) {
  feverButton().setActive(true);
  auto& manager = feverButton().addComponent<FeverButtonManager>();
  manager.gameController = &controller->gameObject();
  ASSERT_TRUE(feverButton().sendMessage("disappearFeverButton"));
  EXPECT_FALSE(feverButton().activeSelf());
  EXPECT_FALSE(controller->isFeverOK);
  EXPECT_EQ(loadDate(store, "FEVERSPANTIME", DateTime{}), driver.clock.utc);
  EXPECT_EQ(called("ShowMovieRiwerd"), 0);
}

// Starts with one shining capsule at place 0 and three free places, so the expected end is 1 + 2
// turned + 3 added = 6 shining capsules.
TEST_F(FeverTest, FeverTurnsOrdinaryCapsulesByTheirPlaceAndAddsTheRestAtTheSameRhythm) {
  fill(3, 1);  // children: bonus, ordinary, ordinary
  controller->startFeverMode();
  EXPECT_EQ(played("Sound/fever"), 1);
  EXPECT_EQ(pending("showFeverFireworks"), (std::vector<double>{0, 1, 2})) << "over the machine, where they are seen";
  EXPECT_TRUE(controller->isFeverRound) << "the banner's round has begun";
  // Two ordinary capsules (places 1 and 2) are turned at 0.14 and 0.28 s; the three free places follow on
  // from the count of turned ones: 2, 3, 4 times 0.14 s.
  const auto adds = pending("addFlashCapsule");
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_NEAR(adds[0], 0.28, 1e-6);
  EXPECT_NEAR(adds[1], 0.42, 1e-6);
  EXPECT_NEAR(adds[2], 0.56, 1e-6);

  driver.seconds(0.2f);
  EXPECT_EQ(bonusCapsules(), 2) << "the capsule at place 1 shines after 0.14 s";
  // This brings the time to 0.7 s, past the last addition at 0.56 s.
  driver.seconds(0.5f);
  EXPECT_EQ(bonusCapsules(), 6);
  EXPECT_EQ(controller->numOfBonusCapsule, 6);
  EXPECT_EQ(controller->numOfCapsule, 6) << "turned capsules are counted once; added ones raise the count";
  EXPECT_EQ(static_cast<int>(capsules().size()), 6);
  // Two turned and three added capsules make five sounds; the one that already shone makes none.
  EXPECT_EQ(played("Sound/capsuleSpawn"), 5);
}

// Capsules added later by fever never push the machine past its capacity, whatever filled it meanwhile.
TEST_F(FeverTest, AddedCapsulesNeverOverfillTheMachine) {
  struct Case {
    const char* name;
    int before;
    std::function<void()> meanwhile;
  };
  // Without a check at the moment of adding, the first row would reach 2 + 4 + 4 = 10 capsules and
  // the second 6 + 6 = 12, against a capacity of 6.
  const Case cases[] = {
      {"a second fever before the first has added its capsules", 2, [this] { controller->startFeverMode(); }},
      {"the empty machine's restock before they come", 0, [this] { fill(controller->NUM_OF_CAPSULE_MAX, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one game, so capsules left by the row before are destroyed and a frame is run
    // before the machine is filled again.
    for (Capsule* capsule : capsules()) driver.scene->destroy(capsule->gameObject());
    driver.frames(1);
    fill(c.before, 0);
    controller->startFeverMode();
    c.meanwhile();
    driver.seconds(2);
    EXPECT_LE(static_cast<int>(capsules().size()), controller->NUM_OF_CAPSULE_MAX);
    EXPECT_LE(controller->numOfCapsule, controller->NUM_OF_CAPSULE_MAX);
  }
}

// There is nothing to turn and no free place, so no addition is scheduled, but the three fireworks
// still come.
TEST_F(FeverTest, FullMachineOfBonusCapsulesGetsFireworksAndNothingElse) {
  fill(6, 6);
  controller->startFeverMode();
  EXPECT_EQ(pending("showFeverFireworks").size(), 3u);
  EXPECT_TRUE(pending("addFlashCapsule").empty());
  driver.seconds(1);
  EXPECT_EQ(controller->numOfCapsule, 6);
  EXPECT_EQ(controller->numOfBonusCapsule, 6);
  EXPECT_EQ(played("Sound/capsuleSpawn"), 0);
}

// Four ordinary capsules are due at 0, 0.14, 0.28 and 0.42 s, and two additions follow. Destroying
// the object directly does not lower numOfCapsule, so the counter still goes from 4 to 6 although
// five capsules remain.
TEST_F(FeverTest, CapsuleGoneBeforeItsTurnIsLeftAlone) {
  fill(4, 0);
  controller->startFeverMode();
  // The capsule at place 3 is ejected and opened before its 0.42 s.
  driver.scene->destroy(*controller->capsulesArea->child(3));
  driver.seconds(1);
  EXPECT_EQ(controller->numOfBonusCapsule, 3 + 2) << "three turned, two added";
  EXPECT_EQ(controller->numOfCapsule, 6);
}

// Changing the name is the only thing done to the capsule, so it is the name that makes fever pass
// it over.
TEST_F(FeverTest, EjectedCapsuleIsNotTurned) {
  fill(2, 0);
  controller->capsulesArea->child(0)->name = "Capsule(ejected)";
  controller->startFeverMode();
  driver.seconds(1);
  EXPECT_FALSE(capsules()[0]->isBonusCapsule);
}

// The kind is set as a finished video would leave it, and the next frame picks it up. It returns
// to 0 so that the same reward does not start fever again.
TEST_F(FeverTest, CapsuleRewardOfAVideoStartsFeverOnTheNextFrame) {
  fill(6, 0);
  controller->rewardKind = 2;
  driver.frames(1);
  EXPECT_EQ(controller->rewardKind, 0);
  EXPECT_EQ(played("Sound/fever"), 1);
}

TEST_F(FeverTest, BonusCapsulesFromABindingAreNewWithRoomElseOrdinaryOnesShine) {
  struct Case {
    const char* name;
    int capsules, bonus, val;
    int capsulesAfter, bonusAfter;
  };
  // Room is judged for the whole request: 3 + 3 = 6 fits, so three new capsules come. 4 + 3 = 7
  // does not, so none is added and three ordinary ones turn. In the last row only 5 - 3 = 2 are
  // ordinary, so the bonus count stops at 5.
  const Case cases[] = {
      {"room for all", 3, 1, 3, 6, 4},
      {"one place short: turned instead", 4, 1, 3, 4, 4},
      {"short, fewer ordinary than asked", 5, 3, 3, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A game of its own per row keeps the sound count at one and the store free of the row before.
    test::RewardGame game;
    game.launch();
    game.controller->NUM_OF_CAPSULE_MAX = 6;
    game.controller->isFirstBonusCapsule = false;
    game.controller->numOfBonusCapsule = c.bonus;
    game.controller->respawnCapsule(c.capsules);
    game.controller->numOfBonusCapsule = c.bonus;
    game.controller->addBonusCapsule(c.val);
    EXPECT_EQ(game.controller->numOfCapsule, c.capsulesAfter);
    EXPECT_EQ(static_cast<int>(game.capsules().size()), c.capsulesAfter);
    EXPECT_EQ(game.controller->numOfBonusCapsule, c.bonusAfter);
    EXPECT_EQ(game.bonusCapsules(), c.bonusAfter);
    EXPECT_EQ(game.played("Sound/capsuleSpawn"), 1) << "one sound for the lot";
    EXPECT_EQ(game.store.getInt("NUMOFBUNUSCAPSULE"), c.bonusAfter);
  }
}

TEST_F(FeverTest, FirstBonusCapsuleFromABindingIsExplainedOnce) {
  fill(2, 0);
  controller->isFirstBonusCapsule = true;
  controller->addBonusCapsule(1);
  EXPECT_TRUE(mesWindow->isWindowShowing);
  EXPECT_FALSE(controller->isFirstBonusCapsule);
  // Long enough for the first window to close, so a window showing after the second call could
  // only be a new one.
  driver.seconds(7);
  controller->addBonusCapsule(1);
  EXPECT_FALSE(mesWindow->isWindowShowing);
}

}  // namespace
}  // namespace gacha
