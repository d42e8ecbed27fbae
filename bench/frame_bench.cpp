// One frame of game logic on a busy scene: behaviours updating, tweens running and bodies in contact.

#include <benchmark/benchmark.h>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

struct Spinner : Behaviour {
  void update() override { transform().localEulerAngles.z += 1.0f; }
};

// A machine's worth of capsules in a box, a tray of coins, and a few hundred decorated objects with tweens.
void buildBusyScene(Scene& scene) {
  auto wall = [&](const char* name, Vec3 pos, Vec2 size) {
    GameObject& o = scene.create(name);
    o.transform().localPosition = pos;
    o.addComponent<BoxCollider2D>().size = size;
  };
  wall("floor", {0, -2, 0}, {6, 0.5f});
  wall("left", {-3, 1, 0}, {0.5f, 6});
  wall("right", {3, 1, 0}, {0.5f, 6});
  for (int i = 0; i < 60; ++i) {
    GameObject& capsule = scene.create("Capsule(Clone)");
    capsule.transform().localPosition = {-2.5f + static_cast<float>(i % 10) * 0.5f, static_cast<float>(i / 10) * 0.5f, 0};
    capsule.addComponent<Rigidbody2D>();
    capsule.addComponent<CircleCollider2D>().radius = 0.22f;
    capsule.addComponent<SpriteRenderer>().sprite = "Capsule/red";
  }
  for (int i = 0; i < 300; ++i) {
    GameObject& deco = scene.create("deco");
    deco.transform().localPosition = {static_cast<float>(i % 20) * 0.3f - 3, static_cast<float>(i / 20) * 0.3f - 6, 0};
    deco.addComponent<SpriteRenderer>().sprite = "Image/star";
    if (i % 3 == 0) deco.addComponent<Spinner>();
    if (i % 2 == 0) tween::localMoveX(deco, deco.transform().localPosition.x + 0.5f, 2).loops(-1, LoopType::Yoyo);
    else itween::scaleTo(deco, {.scale = Vec3{1.2f, 1.2f, 1}, .time = 3, .looptype = itween::LoopType::pingPong});
  }
}

void BM_GameFrame(benchmark::State& state) {
  test::TestDriver driver;
  buildBusyScene(*driver.scene);
  driver.frames(60);  // let the bodies settle into steady contact
  for (auto _ : state) driver.frames(1);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha
