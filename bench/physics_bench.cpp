// The physics of one game frame: a full machine and tray in the 2D world, an open book of key-holder chains
// in the planar world, and the touch loop's hit tests.

#include <benchmark/benchmark.h>

#include "platform/physics.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Builds the 2D half of the load: 20 capsules above a walled floor and 10 coins above an open one.
// Walls get a collider but no body; only capsules and coins get a Rigidbody2D.
void buildMachineAndTray(Scene& scene) {
  auto wall = [&](const char* name, Vec3 pos, Vec2 size) {
    GameObject& o = scene.create(name);
    o.transform().localPosition = pos;
    o.addComponent<BoxCollider2D>().size = size;
  };
  wall("domeFloor", {0, 0.5f, 0}, {2, 0.2f});
  wall("domeLeft", {-1, 1.5f, 0}, {0.2f, 2});
  wall("domeRight", {1, 1.5f, 0}, {0.2f, 2});
  wall("trayFloor", {0, -8, 0}, {4, 0.2f});
  GameObject& area = scene.create("capsuleArea");
  for (int i = 0; i < 20; ++i) {
    GameObject& capsule = scene.create("Capsule(Clone)", &area);
    // Five columns by four rows, 0.3 apart; with a diameter of 0.28 the capsules start close but
    // not overlapping.
    capsule.transform().localPosition = {-0.6f + static_cast<float>(i % 5) * 0.3f, 1.5f + static_cast<float>(i / 5) * 0.3f, 0};
    capsule.transform().localEulerAngles.z = static_cast<float>(i * 37 % 360);
    capsule.addComponent<Rigidbody2D>();
    capsule.addComponent<CircleCollider2D>().radius = 0.14f;
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& coin = scene.create("Coin(Clone)");
    coin.transform().localPosition = {-1.5f + static_cast<float>(i) * 0.3f, -6, 0};
    coin.addComponent<Rigidbody2D>();
    coin.addComponent<CircleCollider2D>().radius = 0.12f;
  }
}

// Builds 15 chains of three hinged parts, 45 joints in all. Each part is both the child of the
// previous one and jointed to its body, while the first part is jointed to the book, since the
// holder has no body.
void buildBook(Scene& scene) {
  GameObject& book = scene.create("CollectWindow");
  auto& bookBody = book.addComponent<Rigidbody>();
  // Kinematic, so the book stays put and carries the chains instead of falling with them.
  bookBody.isKinematic = true;
  for (int i = 0; i < 15; ++i) {
    GameObject& holder = scene.create("KeyHolder(Clone)", &book);
    // The row uses integer division: holder 7 lands in column 2, row 1, at (0, 1).
    holder.transform().localPosition = {-2 + static_cast<float>(i % 5), 3 - static_cast<float>(i / 5) * 2, 0};
    Rigidbody* above = &bookBody;
    GameObject* parent = &holder;
    for (const char* name : {"chainBase", "chain", "KeyHolderBack"}) {
      GameObject& part = scene.create(name, parent);
      part.transform().localPosition = {0, -0.3f, 0};
      auto& body = part.addComponent<Rigidbody>();
      part.addComponent<BoxCollider>().size = {0.1f, 0.3f, 0};
      auto& hinge = part.addComponent<HingeJoint>();
      // Half the part's height of 0.3, so the hinge sits at its top edge. With parts 0.3 apart,
      // that is also the bottom edge of the part above.
      hinge.anchor = {0, 0.15f, 0};
      hinge.connectedBody = above;
      hinge.breakForce = 1000;
      above = &body;
      parent = &part;
    }
  }
}

void BM_PhysicsFrame(benchmark::State& state) {
  test::TestDriver driver;
  buildMachineAndTray(*driver.scene);
  buildBook(*driver.scene);
  driver.frames(90);  // settled: capsules in a heap, chains hanging
  for (auto _ : state) driver.frames(1);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// Times queries only; no frame is stepped inside the loop, so each pass asks about the same
// settled scene. The 2D raycast counts only if a collider covers the queried point.
void BM_TouchHitTests(benchmark::State& state) {
  test::TestDriver driver;
  buildMachineAndTray(*driver.scene);
  buildBook(*driver.scene);
  driver.frames(90);
  auto& physics2D = driver.scene->system<Physics2D>();
  auto& physics = driver.scene->system<Physics>();
  for (auto _ : state) {
    // What the touch loop asks in a frame with the pointer held and pressed.
    if (physics2D.overlapPoint({0, 1.6f})) benchmark::DoNotOptimize(physics2D.raycast({0, 1.6f}, {0, -1}));
    // Aimed at the top middle chain: its holder is at y = 3, so its last part is placed at 2.1 and
    // spans 1.95 to 2.25.
    benchmark::DoNotOptimize(physics.raycast({{0, 2, -10}, {0, 0, 1}}));
  }
}
BENCHMARK(BM_TouchHitTests)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha
