// The scenery: which background set a player gets, and the decorations' loops where their timing or their
// bounds matter to what the player sees.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/game_controller.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "services/scenery/back_decorations.h"
#include "services/scenery/back_script.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Builds scenery objects in an empty scene, runs simulated time and compares positions, scales,
// colours and tween counts at chosen moments. Each test gets its own driver and scene from the
// fixture. Decorations are wired up before driver.begin() starts them; after that a test either
// advances the clock or calls a script's method directly, having first cancelled the call the
// script scheduled for itself. Random choices are checked by shares over many draws or by bounds
// over a long run, and pure calculations are called without a scene.
class SceneryTest : public ::testing::Test {
 protected:
  test::TestDriver driver;
  // Bound from driver, so it must stay declared after it: members are initialised in declaration
  // order.
  Scene& scene = *driver.scene;

  SpriteRenderer& sprite(GameObject& go) { return go.addComponent<SpriteRenderer>(); }
};

// ---- The background set ----

struct EligibleCase {
  int lockLevel, setCount, eligible;
};

// The count is the lock level plus one, capped at the number of sets: level 1 of 5 gives 2, level
// 4 gives 5, and level 16 gives 5 of 5 but 17 of 17.
TEST(BackScriptSets, OneMoreSetPerLockLevelUpToAll) {
  const EligibleCase cases[] = {{0, 5, 1}, {1, 5, 2}, {4, 5, 5}, {5, 5, 5}, {16, 5, 5}, {0, 1, 1}, {16, 17, 17}};
  for (const EligibleCase& c : cases)
    EXPECT_EQ(BackScript::eligibleSets(c.lockLevel, c.setCount), c.eligible)
        << "lock level " << c.lockLevel << ", " << c.setCount << " sets";
}

// Wires a BackScript to a controller whose lock level the tests may change. The five sets have
// empty builders because the tests look only at which one was picked and where it was put.
class BackScriptTest : public SceneryTest {
 protected:
  BackScriptTest() {
    GameObject& controller = scene.create("GameController");
    game = &controller.addComponent<GameControllerScript>();
    back = &scene.create("back").addComponent<BackScript>();
    back->gameController = &controller;
    for (const char* name : {"back01", "back02", "back03", "back04", "back07"})
      back->backSets.push_back(Prefab{name, [](GameObject&) {}});
  }

  /// How often each set came up in `draws` start-ups.
  std::map<std::string, int> draws(int count) {
    std::map<std::string, int> seen;
    for (int i = 0; i < count; ++i) {
      back->SetBack();
      // A start-up that leaves no current set is not counted, so the counts can add up to less
      // than the number of draws.
      if (!back->current) continue;
      ++seen[back->current->name];
      scene.destroy(*back->current);
    }
    return seen;
  }

  GameControllerScript* game = nullptr;
  BackScript* back = nullptr;
};

TEST_F(BackScriptTest, NewPlayerAlwaysGetsTheFirstSetUnderTheBackground) {
  const auto seen = draws(200);
  ASSERT_EQ(seen.size(), 1u);
  // The instance carries its set's name with "(Clone)" appended, which is why the keys of the map
  // differ from the names in backSets.
  EXPECT_EQ(seen.begin()->first, "back01(Clone)");
  EXPECT_EQ(back->current->parent(), &back->gameObject());
}

TEST_F(BackScriptTest, LockLevelPastTheListMakesEverySetEquallyLikely) {
  // Any level of 4 or more opens the whole list of five, so the top level also shows that a level
  // beyond the list doesn't index past its end.
  game->lockLevel = kMaxLockLevel;
  const auto seen = draws(1000);
  ASSERT_EQ(seen.size(), 5u) << "every set, the last one included";
  // 1000 draws over five sets give 200 each on average, with a standard deviation of about 12.6,
  // so the tolerance of 50 is roughly four deviations wide.
  for (const auto& [name, n] : seen) EXPECT_NEAR(n, 200, 50) << name;
}

TEST_F(BackScriptTest, WithoutSetsOrControllerItStillBehaves) {
  back->gameController.reset();
  EXPECT_EQ(draws(50).size(), 1u) << "no controller reads as lock level 0";
  back->backSets.clear();
  back->SetBack();
  EXPECT_FALSE(back->current);
}

// ---- Who of a group is shown ----

struct ShareCase {
  // The percentage of groups that show nobody; zero and negative values are replaced by 10.
  int naRate;
  double lowest, highest;  // share of groups showing a character
};

TEST_F(SceneryTest, CharSetShowsAtMostOneAndNoneAtTheRateGiven) {
  // naRate 0 in the scene falls back to 10: a character nine times in ten; 100 never shows one.
  const ShareCase cases[] = {{0, 0.85, 0.95}, {-5, 0.85, 0.95}, {50, 0.43, 0.57}, {100, 0, 0}};
  // With 600 groups a share of 0.9 has a standard deviation of about 0.012 and a share of 0.5
  // about 0.02, so the bounds leave more than three deviations on either side.
  constexpr int kGroups = 600;
  for (const ShareCase& c : cases) {
    std::vector<CharSetScript*> groups;
    for (int i = 0; i < kGroups; ++i) {
      GameObject& group = scene.create("chars");
      for (int k = 0; k < 4; ++k) scene.create("char", &group);
      auto& set = group.addComponent<CharSetScript>();
      set.naRate = c.naRate;
      groups.push_back(&set);
    }
    driver.begin();
    driver.frames(1);
    int showing = 0;
    for (CharSetScript* set : groups) {
      int visible = 0;
      for (GameObject* child : set->gameObject().children()) visible += child->activeSelf() ? 1 : 0;
      // At most one visible child per group is also what lets the sum in showing stand for the
      // number of groups that show somebody.
      ASSERT_LE(visible, 1);
      showing += visible;
      EXPECT_EQ(set->chars.size(), 4u);
      // The fallback is written back to the script's own field, so 0 and -5 both read as 10 once
      // it has started.
      EXPECT_EQ(set->naRate, c.naRate <= 0 ? 10 : c.naRate);
      // Clears this case's groups away before the next case builds another 600.
      scene.destroy(set->gameObject());
    }
    const double share = static_cast<double>(showing) / kGroups;
    EXPECT_GE(share, c.lowest) << "naRate " << c.naRate;
    EXPECT_LE(share, c.highest) << "naRate " << c.naRate;
  }
}

// ---- Replaying scene-made tweens ----

TEST_F(SceneryTest, RestartWithEqualDelaysIsImmediate) {
  GameObject& go = scene.create("flag");
  auto& restart = go.addComponent<RestartAnimation>();
  // autoKill(false) keeps the tween after it has finished; without it there would be nothing left
  // to replay once the two seconds below have passed.
  restart.animations.push_back(tween::localMoveX(go, 5, 1).ease(Ease::Linear).autoKill(false));
  driver.begin();
  driver.seconds(2);
  ASSERT_FLOAT_EQ(go.transform().localPosition.x, 5);

  // Equal delays leave no range to draw from, so even 5 and 5 mean no wait: the animations restart
  // inside the call and nothing is scheduled.
  restart.delay1 = restart.delay2 = 5;
  restart.RestartAnims();
  EXPECT_FALSE(restart.isInvoking("RestartAnims"));
  driver.frames(3);
  // A tween left at its end would still read 5. Below 1 means that less than a fifth of the linear
  // one-second move has been played.
  EXPECT_LT(go.transform().localPosition.x, 1) << "playing again from the start";
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ(restart.anims.size(), 1u);

  // Different delays make the same method schedule itself under its own name instead of restarting
  // at once.
  restart.delay1 = 2;
  restart.delay2 = 3;
  driver.seconds(2);
  restart.RestartAnims();
  EXPECT_TRUE(restart.isInvoking("RestartAnims")) << "a range waits";
}

// ---- Decorations ----

struct StepCase {
  float x, draw, step;
};

// From 1 outwards the step is -0.4 and from -1 outwards it is 0.4, whatever the draw. Between the
// edges a draw above 50 goes right and 50 itself goes left; the cases at 0.9 and -0.9 show the
// draw still deciding just inside the edge.
TEST(Back03dStep, TurnsBackAtTheEdgesAndTossesBetween) {
  const StepCase cases[] = {{1, 99, -0.4f},   {1.3f, 0, -0.4f}, {-1, 0, 0.4f},   {-1.2f, 99, 0.4f},
                            {0, 50.5f, 0.4f}, {0, 50, -0.4f},   {0.9f, 0, -0.4f}, {-0.9f, 100, 0.4f}};
  for (const StepCase& c : cases)
    EXPECT_FLOAT_EQ(back03_d::stepFrom(c.x, c.draw), c.step) << "x " << c.x << ", draw " << c.draw;
}

TEST_F(SceneryTest, ChickPlacedInsideStaysWithinItsSpot) {
  GameObject& chick = scene.create("back03_d");
  chick.transform().localPosition = {0.9f, 0, 0};
  sprite(chick);
  chick.addComponent<back03_d>();
  driver.begin();
  float lowest = 0, highest = 0;
  // The walk is random, so it is followed frame by frame for 18000 frames, which also catches
  // extremes in the middle of a step.
  for (int f = 0; f < 30 * 600; ++f) {
    driver.frames(1);
    const float x = chick.transform().localPosition.x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  // A step may start just short of 1 and add 0.4, hence the limit of 1.4. From 0.9 one step right
  // ends at 1.3, past the turning point, and the next must lead back.
  EXPECT_GE(lowest, -1.4f - 1e-3f);
  EXPECT_LE(highest, 1.4f + 1e-3f);
  EXPECT_GT(highest, 1.0f) << "it does reach past the turning point";
}

TEST_F(SceneryTest, BluebirdCrossesTurnsAndStartsOverWhereItBegan) {
  GameObject& bird = scene.create("back01_a");
  bird.transform().localPosition = {9, 4.9f, 0};
  sprite(bird);
  bird.addComponent<back01_a>();
  driver.begin();
  // The checks fall at 61, 62.5, 121.5 and 122.5 s on the running clock. The first finds the bird
  // at the far side, 18 units from its start, and still facing the way it came.
  driver.seconds(1 + 60);
  EXPECT_NEAR(bird.transform().localPosition.x, -9, 0.01f);
  EXPECT_NEAR(bird.transform().localScale.x, 1, 0.01f) << "turns only when it starts back";
  driver.seconds(1.5f);
  EXPECT_NEAR(bird.transform().localScale.x, -1, 0.01f);
  driver.seconds(59);  // 121.5 s: home, and the turn held until the round ends
  EXPECT_NEAR(bird.transform().localPosition.x, 9, 0.05f);
  EXPECT_NEAR(bird.transform().localScale.x, -1, 0.01f);
  driver.seconds(1);  // the second round has begun
  EXPECT_NEAR(bird.transform().localScale.x, 1, 0.01f);
  EXPECT_LT(bird.transform().localPosition.x, 9);
}

TEST_F(SceneryTest, SheepWalksSixUnitsAMinuteTurnsAndComesBack) {
  GameObject& sheep = scene.create("back02_k");
  sheep.transform().localPosition = {2.8f, -10.6f, 0};
  sprite(sheep);
  sheep.addComponent<back02_k>();
  driver.begin();
  // Six units a minute is 0.1 a second, so 30 s take the sheep 3 units to the left.
  driver.seconds(30);
  EXPECT_NEAR(sheep.transform().localPosition.x, 2.8f - 3.0f, 0.05f) << "incremental loops keep going";
  // The extra 0.2 s lets the turn finish. The way back covers at most 0.02 units in that time,
  // well inside the tolerance of 0.05.
  driver.seconds(30.2f);
  EXPECT_NEAR(sheep.transform().localPosition.x, 2.8f - 6.0f, 0.05f);
  EXPECT_NEAR(sheep.transform().localScale.x, -1, 1e-3f);
  driver.seconds(60);
  EXPECT_NEAR(sheep.transform().localPosition.x, 2.8f, 0.05f);
  EXPECT_NEAR(sheep.transform().localScale.x, 1, 1e-3f);
  driver.seconds(30);
  EXPECT_LT(sheep.transform().localPosition.x, 2.0f) << "and off again";
}

TEST_F(SceneryTest, BushSquishesMayOverlap) {
  GameObject& bush = scene.create("back02_g");
  sprite(bush);
  auto& squish = bush.addComponent<back02_g>();
  driver.begin();
  driver.frames(1);
  // Starting the script schedules a squish of its own; cancelling it leaves just the two started
  // by hand, so the tween counts are exact.
  squish.cancelInvoke("anim");
  squish.anim();
  driver.seconds(1);
  squish.anim();
  squish.cancelInvoke("anim");  // no third squish, whatever the seed draws
  EXPECT_EQ(scene.system<TweenSystem>().count(), 2) << "the first cycle is not replaced";
  // The squishes start at 0 s and 1 s. At 4.1 s the first is over while the second is 3.1 s old,
  // and at 5.1 s both are gone.
  driver.seconds(3.1f);  // past the first one's end; the second still runs
  EXPECT_EQ(scene.system<TweenSystem>().count(), 1);
  driver.seconds(1.0f);
  EXPECT_EQ(scene.system<TweenSystem>().count(), 0);
  EXPECT_NEAR(bush.transform().localScale.y, 1, 1e-3f);
}

TEST_F(SceneryTest, PersimmonFallsFadesGrowsBackAndSwingsAgain) {
  GameObject& branch = scene.create("back07_e_branch");
  GameObject& fruit = scene.create("persimmon", &branch);
  // The picture is a child of the fruit: the fall moves the parent while the fade changes the
  // child's colour, so the two are checked on different objects.
  auto& picture = sprite(scene.create("back07_e", &fruit));
  auto& swing = branch.addComponent<back07_e>();
  swing.persimmon = &fruit;
  swing.isCanFall = true;
  swing.fallPos = -7.6f;
  driver.begin();
  driver.frames(1);
  ASSERT_TRUE(swing.isInvoking("FallDown"));
  EXPECT_TRUE(swing.tweener.isPlaying());
  // The scheduled fall would come at a time of its own choosing; replacing it with a direct call
  // makes the times below count from a known start.
  swing.cancelInvoke("FallDown");

  swing.FallDown();
  EXPECT_TRUE(swing.isInvoking("FallDown")) << "the next fall is counted from this one";
  EXPECT_FALSE(swing.tweener.isPlaying());
  // The fruit lands fully opaque, is back at height 0 only once it is invisible, and the branch
  // swings again when the fruit has faded in.
  driver.seconds(4.1f);
  EXPECT_NEAR(fruit.transform().localPosition.y, -7.6f, 1e-3f);
  EXPECT_FLOAT_EQ(picture.color.a, 1);
  driver.seconds(3.0f);  // 7.1 s
  EXPECT_NEAR(fruit.transform().localPosition.y, 0, 1e-3f);
  EXPECT_NEAR(picture.color.a, 0, 1e-3f);
  EXPECT_FALSE(swing.tweener.isPlaying());
  driver.seconds(5.0f);  // 12.1 s
  EXPECT_NEAR(picture.color.a, 1, 1e-3f);
  EXPECT_TRUE(swing.tweener.isPlaying());
}

TEST_F(SceneryTest, LanternColourWrapsRoundItsGradient) {
  GameObject& lantern = scene.create("back04_h");
  auto& glow = sprite(lantern);
  auto& colours = lantern.addComponent<back04_h>();
  // Both keys have alpha 1, so an alpha of 0.7 can come only from fade. A quarter of the way from
  // red to blue gives red 0.75 and blue 0.25.
  colours.grad.keys = {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}};
  colours.val = 0.75f;
  colours.fade = 0.7f;
  const Color wrapped = colours.colourAt(0.5f);  // phase 1.25 -> 0.25
  EXPECT_NEAR(wrapped.r, 0.75f, 1e-4f);
  EXPECT_NEAR(wrapped.b, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(wrapped.a, 0.7f) << "alpha is the fade, not the gradient's";

  driver.begin();
  driver.seconds(2);
  EXPECT_GE(colours.fade, 0.7f - 1e-4f);
  EXPECT_LE(colours.fade, 1.0f + 1e-4f);
  // The sprite must carry the fade value of the same frame, not that of the frame before.
  EXPECT_FLOAT_EQ(glow.color.a, colours.fade);
}

}  // namespace
}  // namespace gacha
