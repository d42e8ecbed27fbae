// Particle effects: bursts and rates, the end of a cycle, self-removal, simulation space, and randomness kept
// apart from the game's own draws.

#include <gtest/gtest.h>

#include <vector>

#include "platform/particles.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Drives particle systems by whole frames or by chosen steps and checks how many particles they
// hold, when they end and where they are drawn. The fixture's effects emit from a point and live
// for 100 s, so unless a test shortens that, no particle dies and a count equals what was emitted.
// Tests set an effect up before the first frame, because it starts playing on awake. Those that
// need a clean clock or their own seed build a driver of their own.
class ParticlesTest : public ::testing::Test {
 protected:
  ParticleSystem& effect(const char* name, GameObject* parent = nullptr) {
    auto& ps = scene.create(name, parent).addComponent<ParticleSystem>();
    ps.shape.shape = EmitterShape::Point;
    ps.startLifetime = 100;
    return ps;
  }

  test::TestDriver driver;
  Scene& scene = *driver.scene;
};

TEST_F(ParticlesTest, BurstsAndRateEmitTheRightCountsEvenOverLongSteps) {
  struct Case {
    const char* name;
    bool looping;
    float duration, startDelay, rate;
    std::vector<Burst> bursts;
    int maxParticles;
    std::vector<float> steps;
    int expected;
  };
  // A looping system stepped by 2.5 s starts cycles at 0, 1 and 2 s, so a burst of 10 gives 30,
  // while a rate of 10 per second gives 25. Without looping, emission ends with the cycle: 45
  // frames last 1.5 s, but a rate of 30 over a duration of 1 s gives 30. With a start delay of 0.5
  // s, a step of 0.4 s emits nothing and the next 0.2 s reach the burst.
  const Case cases[] = {
      {"a burst at 0 on the first frame", false, 1, 0, 0, {{0, 30}}, 1000, {1.0f / 30}, 30},
      {"two bursts of one cycle", false, 1, 0, 0, {{0, 30}, {0.5f, 5}}, 1000, std::vector<float>(60, 1.0f / 30), 35},
      {"looping: every cycle a step covers fires its burst once", true, 1, 0, 0, {{0, 10}}, 1000, {2.5f}, 30},
      {"the burst waits for the start delay", false, 1, 0.5f, 0, {{0, 10}}, 1000, {0.4f}, 0},
      {"and comes after it", false, 1, 0.5f, 0, {{0, 10}}, 1000, {0.4f, 0.2f}, 10},
      {"capped by maxParticles", false, 1, 0, 0, {{0, 50}}, 20, {0.1f}, 20},
      {"rate over one cycle in one step", false, 1, 0, 10, {}, 1000, {1.0f}, 10},
      {"rate over one cycle in frames", false, 1, 0, 30, {}, 1000, std::vector<float>(45, 1.0f / 30), 30},
      {"rate over a long step of a looping system", true, 1, 0, 10, {}, 1000, {2.5f}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver d;
    auto& ps = d.scene->create("effect").addComponent<ParticleSystem>();
    ps.shape.shape = EmitterShape::Point;
    ps.startLifetime = 100;
    ps.looping = c.looping;
    ps.duration = c.duration;
    ps.startDelay = c.startDelay;
    ps.rateOverTime = c.rate;
    ps.bursts = c.bursts;
    ps.maxParticles = c.maxParticles;
    d.begin();  // plays on awake
    // Steps the system directly and not through frames, so that a step can be longer than the
    // cycle.
    for (float dt : c.steps) ps.simulate(dt);
    EXPECT_EQ(ps.particleCount(), c.expected);
  }
}

TEST_F(ParticlesTest, OneShotStopsEmittingAfterItsDurationAndPlaysUntilItsParticlesAreGone) {
  ParticleSystem& ps = effect("puffParticle");
  ps.looping = false;
  ps.duration = 0.5f;
  ps.rateOverTime = 20;
  ps.startLifetime = 1;
  driver.seconds(0.4f);
  EXPECT_TRUE(ps.isEmitting());
  // At 0.6 s the cycle of 0.5 s is over, but the particles live for 1 s, so the system counts as
  // playing without emitting.
  driver.seconds(0.2f);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  const int count = ps.particleCount();
  driver.seconds(0.3f);
  EXPECT_LE(ps.particleCount(), count) << "nothing new after the cycle";
  // Now 1.9 s in, past the 1.5 s at which the last possible particle dies.
  driver.seconds(1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticlesTest, StoppedLoopingEffectRemovesItselfWhenItsLastParticleDies) {
  // A looping effect with a longer-lived child, as the spawn routine makes them: stop, then self-removal once
  // neither it nor its child has a particle left.
  ParticleSystem& ps = effect("starParticle(Clone)");
  ps.rateOverTime = 20;
  ps.startLifetime = 1;
  ps.stopAction = StopAction::Destroy;
  ParticleSystem& child = effect("sparkle", &ps.gameObject());
  child.rateOverTime = 10;
  child.startLifetime = 2;
  // The handle tests false once the object is destroyed, so it can be asked safely where the plain
  // reference could not.
  Ref<GameObject> object(ps.gameObject());

  driver.seconds(1);
  EXPECT_GT(ps.particleCount(), 0);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(child.isPlaying()) << "stopped with its children";
  EXPECT_TRUE(ps.isAlive());
  const int left = ps.particleCount() + child.particleCount();
  driver.frames(1);
  EXPECT_LE(ps.particleCount() + child.particleCount(), left) << "no emission after stop";

  // A little over 1.3 s after the stop: the parent's particles lived for 1 s and are gone, the
  // child's newest live for 2 s and are not. One more second outlasts those too.
  driver.seconds(1.3f);
  ASSERT_TRUE(object) << "its child's particles still live";
  EXPECT_EQ(ps.particleCount(), 0);
  // The argument says whether children count: the system alone is finished, but with its child it
  // is still alive, and that holds back the removal.
  EXPECT_FALSE(ps.isAlive(false));
  EXPECT_TRUE(ps.isAlive(true));
  driver.seconds(1);
  EXPECT_FALSE(object) << "removed once the last particle died";
}

TEST_F(ParticlesTest, NeverPlayedSystemIsNotRemovedByItsStopAction) {
  ParticleSystem& ps = effect("unlockParticle");
  // Without a first play the system has no particles either, so being empty must not be enough to
  // trigger the stop action.
  ps.playOnAwake = false;
  ps.stopAction = StopAction::Destroy;
  Ref<GameObject> object(ps.gameObject());
  driver.frames(3);
  EXPECT_TRUE(object);
}

TEST_F(ParticlesTest, WorldSpaceParticlesStayBehindAndLocalOnesFollowTheEmitter) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
    test::TestDriver d;
    auto& ps = d.scene->create("effect").addComponent<ParticleSystem>();
    ps.shape.shape = EmitterShape::Point;
    ps.startSpeed = 0;
    ps.rateOverTime = 0;
    ps.startLifetime = 10;
    ps.bursts = {{0, 1}};
    ps.simulationSpace = space;
    ps.colorOverLifetime.keys = {{0, Color::white()}, {1, Color::clear()}};
    ps.sizeOverLifetime.keys = {{0, 1}, {1, 3}};
    ps.gameObject().transform().localPosition = {1, 2, 0};
    d.frames(1);
    // The single particle was born at x = 1 in the frame before. Moving the emitter now separates
    // the two spaces: a world particle stays at 1, a local one is drawn at 4.
    ps.gameObject().transform().localPosition = {4, 2, 0};
    // With the frame already driven this makes 5 s, half of the 10 s lifetime. Alpha is then
    // halfway from 1 to 0, and size halfway from 1 to 3, which is 2.
    d.seconds(5 - 1.0f / 30);
    const auto drawn = ps.drawList();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].position.x, space == SimulationSpace::World ? 1.0f : 4.0f, 1e-4f);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-3f) << "half its life";
    EXPECT_NEAR(drawn[0].size, 2.0f, 1e-3f);
  }
}

TEST_F(ParticlesTest, EffectsDrawFromTheirOwnGeneratorsNotTheGames) {
  auto run = [](std::uint32_t gameSeed, std::vector<int>* gameDraws) {
    test::TestDriver d(gameSeed);
    auto make = [&](const char* name) -> ParticleSystem& {
      auto& ps = d.scene->create(name).addComponent<ParticleSystem>();
      ps.shape.shape = EmitterShape::Cone;
      // Speed, size and color are ranges and the shape is a cone, so each particle needs random
      // numbers; with fixed values the test would prove little.
      ps.startSpeed = {1, 3};
      ps.startSize = {0.1f, 0.4f};
      ps.startColor = {Color::white(), Color{1, 0, 0, 1}};
      ps.rateOverTime = 0;
      ps.bursts = {{0, 5}};
      return ps;
    };
    ParticleSystem& a = make("fireworksParticle(Clone)");
    ParticleSystem& b = make("fireworksParticle(Clone)");
    // The effects run before the game draws, so any number they took from the game's generator
    // would shift the draws below.
    d.frames(10);
    for (int i = 0; i < 5; ++i) gameDraws->push_back(d.random.range(0, 1000000));
    std::vector<float> xs;
    for (const ParticleSystem* ps : {&a, &b})
      for (const Particle& p : ps->particles()) xs.push_back(p.position.x);
    return xs;
  };
  std::vector<int> withEffects, other;
  const auto first = run(7, &withEffects);
  const auto again = run(99, &other);

  // A generator with the same seed that no effect has been near gives the sequence to compare
  // with.
  SeededRandom fresh(7);
  for (int drawn : withEffects) EXPECT_EQ(drawn, fresh.range(0, 1000000)) << "the game's sequence is untouched";
  EXPECT_EQ(first, again) << "effects look the same whatever the game's seed";
  ASSERT_EQ(first.size(), 10u);
  // Each burst gives 5 particles, so the first five positions belong to one effect and the rest to
  // the other. Both have the same name and settings, so neither of these can be all that seeds
  // them.
  EXPECT_NE(std::vector<float>(first.begin(), first.begin() + 5), std::vector<float>(first.begin() + 5, first.end()))
      << "two instances of one template do not look alike";
}

}  // namespace
}  // namespace gacha
