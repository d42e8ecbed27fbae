// The effect-spawn routine: where the effect appears, how it is drawn, and how a looping one ends.

#include "collection/effect_spawn.h"

#include <gtest/gtest.h>

#include "platform/particles.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Spawns a small particle effect at a body and checks its place, its drawing layer and its end.
// The builder captures the looping flag by value, so the prefab can be run after this function has
// returned. The child system shows whether the spawn reaches below the root.
Prefab effect(bool looping) {
  return {"effect", [looping](GameObject& o) {
            auto& system = o.addComponent<ParticleSystem>();
            system.looping = looping;
            system.duration = 1;
            system.rateOverTime = 20;
            system.startLifetime = 0.6f;
            GameObject& child = o.scene().create("trail", &o);
            // Switched off here, so finding it active after the spawn proves that spawnEffect
            // turned it on.
            child.setActive(false);
            child.addComponent<ParticleSystem>().startLifetime = 0.6f;
          }};
}

class EffectSpawnTest : public ::testing::Test {
 protected:
  EffectSpawnTest() {
    body = &driver.scene->create("body");
    // Three different values away from the origin, so an effect left at its default place or
    // missing an axis can't match.
    body->transform().localPosition = {0.7f, -6.2f, 0.5f};
    driver.frames(1);
  }
  test::TestDriver driver;
  GameObject* body = nullptr;
};

TEST_F(EffectSpawnTest, AppearsAtTheBodyOnTheTopLayerAndStaysWhenTheBodyMoves) {
  GameObject* made = spawnEffect(effect(false), *body);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), body->transform().position());
  EXPECT_EQ(made->parent(), nullptr) << "never parented to the body";
  EXPECT_EQ(made->getComponent<ParticleSystem>()->renderer().sortingLayerName, "GUI");
  GameObject* trail = made->find("trail");
  EXPECT_TRUE(trail->activeSelf());
  EXPECT_EQ(trail->getComponent<ParticleSystem>()->renderer().sortingLayerName, "GUI");
  body->transform().localPosition = {3, 3, 0};
  driver.frames(1);
  EXPECT_EQ(made->transform().position(), (Vec3{0.7f, -6.2f, 0.5f}));
  EXPECT_EQ(made->getComponent<EffectAutoStop>(), nullptr) << "an effect that ends by itself gets no kit";
  EXPECT_EQ(made->getComponent<EffectAutoDestroy>(), nullptr);
  EXPECT_EQ(spawnEffect(Prefab{}, *body), nullptr);
}

TEST_F(EffectSpawnTest, LoopingEffectStopsAfterTwoAndAHalfSecondsAndThenRemovesItself) {
  GameObject* made = spawnEffect(effect(true), *body);
  auto* system = made->getComponent<ParticleSystem>();
  // Tells whether the object still exists; the plain pointers must not be used once it has removed
  // itself.
  Ref<GameObject> alive = made;
  driver.seconds(2.4f);
  EXPECT_TRUE(system->isEmitting());
  driver.seconds(0.2f);
  EXPECT_FALSE(system->isEmitting());
  EXPECT_FALSE(made->find("trail")->getComponent<ParticleSystem>()->isEmitting()) << "children stop too";
  EXPECT_TRUE(alive) << "its last particles still fly";
  // Emission ends at 2.5 s and the last particles at about 3.1 s. The next check comes by 3.6 s,
  // and this wait reaches 3.8 s.
  driver.seconds(1.2f);  // the last particles live 0.6 s; the check comes every 0.5 s
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace gacha
