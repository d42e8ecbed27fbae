// One play on the game side: the coins go in, the nearest capsule leaves the machine, the outlet is reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "collection/capsule.h"
#include "core/game_controller.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Fixture with a hand-wired machine: GameControllerScript gets its labels, areas and display parts
// here instead of from a loaded scene. Tests place capsules, set numOfCapsule themselves, call one
// controller method, then read the fields and the fake audio. Whatever a method starts over time
// moves on only when driver.seconds runs frames.
class PlayTest : public ::testing::Test {
 protected:
  // The fakes go into the platform before any component is created, so a component that looks for
  // resources or audio while starting finds them.
  PlayTest() {
    resources.smallTables();
    Scene& scene = *driver.scene;
    scene.platform().resources = &resources;
    scene.platform().audio = &audio;
    scene.create("SoundController").addComponent<SoundController>();
    GameObject& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    // Disabled, the camera serves as a holder for scene and isInPlay, which the tests set
    // directly.
    camera->setEnabled(false);
    controller = &scene.create("GameController").addComponent<GameControllerScript>();
    controller->mainCamera = &cameraObject;
    label = &scene.create("coinLabel").addComponent<Label>();
    label->transform().localScale = {2, 2, 1};
    controller->coinLabel = label;
    controller->capsulesArea = &scene.create("capsulesArea");
    controller->ejectArea = &scene.create("ejectArea");
    controller->ejectArea->transform().localPosition = GameControllerScript::kOutletPosition;
    controller->noCoinSE = "Sound/noCoin";
    controller->bonusCapsule2SE = "Sound/bonusCapsule2";
    controller->bubbleSE = "Sound/bubble";

    // The outlet display as the opening leaves it: shells apart and faded, the item grown.
    GameObject& display = scene.create("ejectedCapsule");
    display.transform().localScale = {1.2f, 1.2f, 1};
    controller->ejectedCapsule = &display;
    auto part = [&](const char* name, GameObject& parent) {
      GameObject& o = scene.create(name, &parent);
      o.addComponent<SpriteRenderer>().color = {0.5f, 0.5f, 0.5f, 0};
      return &o;
    };
    controller->ejectedCapsuleUp = part("ejectedCapsuleUp", display);
    controller->ejectedCapsuleUp->transform().localPosition = {0, 0.5f, 0};
    controller->ejectedCapsuleDown = part("ejectedCapsuleDown", display);
    controller->ejectedCapsuleDown->transform().localPosition = {0, -0.5f, 0};
    controller->ejectedCapsuleInside = part("ejectedCapsuleInside", display);
    controller->ejectedCapsuleInside->transform().localPosition = {0, 0.67f, 0};
    controller->ejectedCapsuleInside->transform().localScale = {0.9f, 0.9f, 1};
    controller->ejectedCapsuleInsideBase = part("ejectedCapsuleInsideBase", *controller->ejectedCapsuleInside);
    // One frame lets start-up work finish before a test begins. The scene is assigned afterwards
    // so that nothing done in that frame can overwrite it.
    driver.frames(1);
    camera->scene = MainCameraScript::CRANE;
  }

  // Adds a capsule as a child of capsulesArea under the name that marks it as still inside.
  // numOfCapsule is not raised, so a test that cares about the count must set it as well.
  GameObject& capsuleAt(Vec3 where, int kind = Capsule::NORMAL) {
    GameObject& o = driver.scene->create("Capsule(Clone)", controller->capsulesArea.get());
    o.transform().localPosition = where;
    o.addComponent<Capsule>().capsleKind = kind;
    return o;
  }
  // Counts exact matches of the clip path, so 0 means the clip was not played and 2 would reveal a
  // doubled sound.
  int played(const std::string& clip) const {
    auto all = audio.played();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }

  test::TestDriver driver;
  test::FakeResources resources;
  test::FakeAudio audio;
  MainCameraScript* camera = nullptr;
  GameControllerScript* controller = nullptr;
  Label* label = nullptr;
};

// The colour the coin label must return to after either flash, blue or red.
constexpr Color kNormal{0.5f, 0.6f, 1, 1};

// A play costs two coins: 3 - 2 = 1. The blue shows before any frame has run, so playGame sets it
// itself, and by 1.05 s the flash is over.
TEST_F(PlayTest, ThreeCoinsPayForAPlayAndLeaveOne) {
  controller->numOfCoin = 3;
  EXPECT_TRUE(controller->playGame());
  EXPECT_EQ(controller->numOfCoin, 1);
  EXPECT_EQ(label->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(played("Sound/noCoin"), 0);
  driver.seconds(1.05f);
  EXPECT_EQ(label->color, kNormal);
}

// One coin is below the price of two, so the purse must stay untouched. The refusal sound and the
// red colour come from within the call, while the scaling needs frames.
TEST_F(PlayTest, RefusedPlayKeepsTheCoinAndFlashesThePurseRed) {
  controller->numOfCoin = 1;
  EXPECT_FALSE(controller->playGame());
  EXPECT_EQ(controller->numOfCoin, 1);
  EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(played("Sound/noCoin"), 1);
  // The label starts at scale 2 and peaks at 3 after 0.5 s. The second wait brings the total to
  // 1.05 s, just past the end of the animation.
  driver.seconds(0.5f);
  EXPECT_NEAR(label->transform().localScale.x, 3, 1e-3) << "it grows";
  driver.seconds(0.55f);
  EXPECT_NEAR(label->transform().localScale.x, 2, 1e-3) << "and settles back";
  EXPECT_EQ(label->color, kNormal);
}

TEST_F(PlayTest, TheCapsuleNearestTheOutletLeavesWhateverItsKind) {
  capsuleAt({1.2f, 0.6f, 0}, Capsule::NORMAL);
  // The outlet's x is -0.25, so this capsule and the next are both 0.05 off sideways at the same
  // height. The next one's depth of 0.12 makes it the farther of the two. The others are 1.45 and
  // 1.05 off sideways.
  GameObject& nearest = capsuleAt({-0.3f, 0.6f, 0}, Capsule::COIN_RARE);
  capsuleAt({-0.2f, 0.6f, 0.12f}, Capsule::RARE);  // as near in the plane, but farther in depth
  capsuleAt({0.8f, 1.8f, 0}, Capsule::SUPER_RARE);
  controller->numOfCapsule = 4;
  // An empty date can't be mistaken for the present time, so the later comparison proves that
  // ejectCapsule wrote the field.
  controller->capsuleSapwnTime = DateTime{};
  controller->ejectCapsule();
  // Name, count, date and sound are checked before any frame runs: ejectCapsule must settle them
  // at once, and only the fall takes time.
  EXPECT_EQ(nearest.name, "Capsule(ejected)");
  EXPECT_EQ(controller->numOfCapsule, 3);
  EXPECT_EQ(controller->capsuleSapwnTime, driver.clock.utc) << "the restock base moves to now";
  EXPECT_EQ(played("Sound/bubble"), 1);
  driver.seconds(0.25f);
  EXPECT_GT(nearest.transform().position().y, -0.6f) << "easing in: slow at first";
  // In all 0.55 s have passed, enough for the whole drop from y 0.6 to -1.6.
  driver.seconds(0.3f);
  const Vec3 at = nearest.transform().position();
  EXPECT_NEAR(at.x, -0.25f, 1e-4);
  EXPECT_NEAR(at.y, -1.6f, 1e-4);
  // Counting by name rather than by number of children gives 3 whether or not the ejected capsule
  // stays under capsulesArea.
  int stillIn = 0;
  for (GameObject* c : controller->capsulesArea->children()) stillIn += c->name == "Capsule(Clone)" ? 1 : 0;
  EXPECT_EQ(stillIn, 3);
}

// Both capsules are 0.5 from x -0.25, and these values are exact in binary floating point, so the
// tie is real. A search that replaced its pick on an equal distance would take the second and
// fail.
TEST_F(PlayTest, OnEqualDistancesTheEarlierCapsuleLeaves) {
  GameObject& first = capsuleAt({-0.75f, 0.6f, 0});
  GameObject& second = capsuleAt({0.25f, 0.6f, 0});  // mirror image about the outlet's x
  controller->ejectCapsule();
  EXPECT_EQ(first.name, "Capsule(ejected)");
  EXPECT_EQ(second.name, "Capsule(Clone)");
  // No frame runs between the two calls, so whatever excludes the first capsule must already be
  // set by the call that ejected it.
  controller->ejectCapsule();
  EXPECT_EQ(second.name, "Capsule(ejected)") << "the one already out is not taken again";
}

TEST_F(PlayTest, EjectingFromAnEmptyMachineChangesNothing) {
  // This capsule lies right at the outlet and would win any search by distance, but its name says
  // it is already out.
  GameObject& waiting = capsuleAt({-0.25f, -1.6f, 0});
  waiting.name = "Capsule(ejected)";
  controller->numOfCapsule = 0;
  const DateTime base = controller->capsuleSapwnTime;
  // Moving the clock separates the present from the stored base; without this, a wrongly restarted
  // wait could go unnoticed.
  driver.clock.advance(TimeSpan::minutes(3));
  controller->ejectCapsule();
  EXPECT_EQ(controller->numOfCapsule, 0);
  EXPECT_EQ(controller->capsuleSapwnTime, base);
  EXPECT_EQ(played("Sound/bubble"), 0);
}

// The fixture leaves the display parts displaced, scaled or transparent, so each check sees a real
// change. No frame runs after the call, hence the values must be assigned directly, not animated.
TEST_F(PlayTest, EndOfPlayResetsTheOutletDisplay) {
  camera->isInPlay = true;
  // With capsules left, the end of play has no restock wait to start, which keeps this test to the
  // display.
  controller->numOfCapsule = 5;
  controller->initEjectCapsule();
  EXPECT_FALSE(controller->ejectedCapsule->activeSelf());
  EXPECT_FALSE(camera->isInPlay);
  EXPECT_EQ(played("Sound/bonusCapsule2"), 1);
  EXPECT_EQ(controller->ejectedCapsule->transform().localScale, Vec3::one());
  EXPECT_EQ(controller->ejectedCapsuleUp->transform().localPosition, Vec3{});
  EXPECT_EQ(controller->ejectedCapsuleDown->transform().localPosition, Vec3{});
  EXPECT_EQ(controller->ejectedCapsuleInside->transform().localPosition, (Vec3{0, 0, 1.618181f}));
  EXPECT_EQ(controller->ejectedCapsuleInside->transform().localScale, (Vec3{0.25f, 0.25f, 1}));
  // The sprites start at alpha 0 with grey 0.5. Expecting the same grey at alpha 1 shows that only
  // the opacity is restored. The loop takes addresses, so the controller's handles are not copied.
  for (const auto* part : {&controller->ejectedCapsuleUp, &controller->ejectedCapsuleDown,
                           &controller->ejectedCapsuleInside, &controller->ejectedCapsuleInsideBase})
    EXPECT_EQ((*part)->getComponent<SpriteRenderer>()->color, (Color{0.5f, 0.5f, 0.5f, 1})) << (*part)->name;
}

// The base moves only when the machine is empty and the scene is not COLLECTION; the last two
// cases each break one of these conditions.
TEST_F(PlayTest, RestockWaitStartsWhenTheLastPlayEndsUnlessTheBookIsOpen) {
  struct Case {
    int capsulesLeft;
    MainCameraScript::SCENE_NAME scene;
    bool baseMoves;
  };
  const Case cases[] = {{0, MainCameraScript::CRANE, true},
                        {0, MainCameraScript::COIN, true},
                        {0, MainCameraScript::COLLECTION, false},
                        {1, MainCameraScript::CRANE, false}};
  for (const Case& c : cases) {
    controller->numOfCapsule = c.capsulesLeft;
    camera->scene = c.scene;
    const DateTime before = controller->capsuleSapwnTime;
    // The cases share one controller, so the base carries over. The extra minute keeps it apart
    // from the present: the second case sets it to minute 2, and at minutes 3 and 4 it must still
    // read minute 2.
    driver.clock.advance(TimeSpan::minutes(1));
    controller->initEjectCapsule();
    EXPECT_EQ(controller->capsuleSapwnTime == driver.clock.utc, c.baseMoves) << c.capsulesLeft << " " << c.scene;
    if (!c.baseMoves) {
      EXPECT_EQ(controller->capsuleSapwnTime, before);
    }
  }
}

// The base is written twice: on ejection, then again at the end of play because the count is 0 and
// the fixture's scene is CRANE. The 20 seconds between them are therefore not taken from the wait.
TEST_F(PlayTest, EjectingTheLastCapsuleEmptiesTheMachineAndStartsTheWait) {
  capsuleAt({0, 0.6f, 0});
  controller->numOfCapsule = 1;
  controller->ejectCapsule();
  EXPECT_EQ(controller->numOfCapsule, 0);
  const DateTime ejected = driver.clock.utc;
  EXPECT_EQ(controller->capsuleSapwnTime, ejected);
  driver.clock.advance(TimeSpan::seconds(20));  // the opening's presentation
  controller->initEjectCapsule();
  EXPECT_EQ(controller->capsuleSapwnTime, ejected + TimeSpan::seconds(20)) << "counted from the end of the play";
}

}  // namespace
}  // namespace gacha
