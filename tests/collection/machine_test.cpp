// The machine and the tray as built for the game, run on the real physics: capsules settle in the dome,
// the ejected one comes to rest at the outlet, coins stay in the tray, and no tilt spills anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/capsule.h"
#include "collection/coin.h"
#include "core/game_controller.h"
#include "platform/physics.h"
#include "scene/scene_parts.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"
#include "stage_bodies_fixture.h"

namespace gacha {
namespace {

// The limits below are for a capsule's centre, not its edge, so each wall is moved inwards by the
// capsule's radius of 0.35.
constexpr Vec2 kDomeCentre{0, 1.5f};
constexpr float kDomeRoom = 2.0f - 0.35f;  // the glass's inner radius less a capsule's
// The floor's top at 0.24 plus the radius gives 0.59, the lowest height a centre can rest at.
constexpr float kCapsuleFloor = 0.24f + 0.35f;
constexpr float kTolerance = 0.05f;  // Box2D lets shapes sink into each other by about a centimetre

class MachineTest : public test::StageBodiesTest {
 protected:
  MachineTest() {
    Scene& scene = *driver.scene;
    // The machine and the tray are both built into the same parts before the first frame, because
    // the controller drops its coins into the tray during that frame.
    buildMachine(scene, parts);
    buildTray(scene, parts);
    driver.frames(1);  // a first launch: ten coins are put into the tray
  }

  // Looks through direct children only and needs the exact name. The ejected capsule is named
  // differently from those in the dome, which keeps the two groups apart. The list is a snapshot,
  // so ask again after anything changes.
  std::vector<GameObject*> named(GameObject* parent, const std::string& name) const {
    std::vector<GameObject*> out;
    for (GameObject* c : parent->children())
      if (c->name == name) out.push_back(c);
    return out;
  }
  static bool inDome(const GameObject& capsule) {
    const Vec2 p = capsule.transform().position().xy();
    // Two limits together: the centre lies within 1.7 of the dome's centre and no lower than 0.54,
    // tolerance included. The floor cuts off the bottom of the circle.
    return distance(p, kDomeCentre) <= kDomeRoom + kTolerance && p.y >= kCapsuleFloor - kTolerance;
  }
  static bool inTray(const GameObject& coin) {
    const Vec2 p = coin.transform().position().xy();
    // With a coin's radius of 0.3 and the tolerance, the centre may lie from -1.9 to 1.9 across
    // and from -7.95 to -4.6 in height.
    return p.x >= -2.15f + 0.3f - kTolerance && p.x <= 2.15f - 0.3f + kTolerance &&
           p.y >= -8.2f + 0.3f - kTolerance && p.y <= -4.35f - 0.3f + kTolerance;
  }
};

TEST_F(MachineTest, TwentyCapsulesSettleInsideTheDome) {
  controller->respawnCapsule(20);
  driver.seconds(6);
  const auto capsules = named(parts.capsulesArea, "Capsule(Clone)");
  // Without this count, the loops below would pass on an empty dome.
  ASSERT_EQ(capsules.size(), 20u);
  // Starts above any place in the dome, so the first capsule replaces it.
  float lowest = 10;
  for (GameObject* c : capsules) {
    EXPECT_TRUE(inDome(*c)) << c->transform().position().x << ", " << c->transform().position().y;
    EXPECT_LT(c->getComponent<Rigidbody2D>()->velocity().length(), 0.05f) << "at rest";
    lowest = std::min(lowest, c->transform().position().y);
    for (GameObject* other : capsules) {
      if (other == c) continue;
      // Two radii make 0.7, so touching capsules are allowed and overlapping ones are not, beyond
      // the tolerance.
      EXPECT_GE(distance(c->transform().position(), other->transform().position()), 0.7f - kTolerance)
          << "they pushed apart from where they appeared";
    }
  }
  EXPECT_NEAR(lowest, kCapsuleFloor, kTolerance) << "the bottom row lies on the floor";
}

TEST_F(MachineTest, TheEjectedCapsuleComesToRestAtTheOutletAndStaysThere) {
  controller->respawnCapsule(20);
  driver.seconds(6);
  controller->ejectCapsule();
  const auto ejected = named(parts.capsulesArea, "Capsule(ejected)");
  ASSERT_EQ(ejected.size(), 1u);
  GameObject& capsule = *ejected.front();
  // The way out takes at most 0.6 seconds; by then the capsule is at the outlet and has its new
  // drawing order.
  driver.seconds(0.6f);
  EXPECT_NEAR(capsule.transform().position().x, -0.25f, kTolerance);
  EXPECT_NEAR(capsule.transform().position().y, -1.6f, kTolerance);
  EXPECT_EQ(capsule.getComponent<SpriteRenderer>()->sortingOrder, Capsule::kSortAtOutlet) << "drawn in the outlet";

  driver.seconds(3);
  EXPECT_NEAR(capsule.transform().position().x, -0.25f, kTolerance) << "it lies in the outlet's cup";
  EXPECT_NEAR(capsule.transform().position().y, -1.6f, kTolerance);
  // The body is still moved by physics, so it stays because the cup holds it and not because it
  // was fixed in place.
  EXPECT_FALSE(capsule.getComponent<Rigidbody2D>()->isKinematic());

  // The touch loop finds it there with the 2D test: under the point, then straight down.
  auto& physics = driver.scene->system<Physics2D>();
  Collider2D* hit = physics.overlapPoint({-0.25f, -1.55f});
  ASSERT_NE(hit, nullptr);
  // The ray starts inside the capsule, 0.05 above its centre, and must still report it.
  EXPECT_EQ(physics.raycast({-0.25f, -1.55f}, {0, -1}).gameObject(), &capsule);

  for (GameObject* c : named(parts.capsulesArea, "Capsule(Clone)")) EXPECT_TRUE(inDome(*c));
}

TEST_F(MachineTest, CoinsStayInTheTray) {
  // These ten drops add nothing: the tray already holds its ten, and the count below must still be
  // 10.
  for (int i = 0; i < 10; ++i) controller->dropCoin();  // a full tray on top of the ten put back
  driver.seconds(5);
  const auto coins = named(parts.coinArea, "Coin(Clone)");
  EXPECT_EQ(coins.size(), 10u) << "the tray was full after the first launch";
  for (GameObject* c : coins)
    EXPECT_TRUE(inTray(*c)) << c->transform().position().x << ", " << c->transform().position().y;
}

TEST_F(MachineTest, NoTiltLosesACapsuleOrACoin) {
  controller->respawnCapsule(20);
  // Full rest is not needed here, since the tilts below stir everything up again.
  driver.seconds(4);
  controller->ejectCapsule();
  driver.seconds(1);
  GameObject* ejected = named(parts.capsulesArea, "Capsule(ejected)").front();
  auto& physics = driver.scene->system<Physics2D>();
  // Gravity points right, up, left and then down again, two seconds each, so the contents are
  // thrown against every side in turn.
  for (Vec2 g : {Vec2{9.8f, 0}, Vec2{0, 9.8f}, Vec2{-9.8f, 0}, Vec2{0, -9.8f}}) {
    physics.gravity = g;
    driver.seconds(2);
    for (GameObject* c : named(parts.capsulesArea, "Capsule(Clone)")) EXPECT_TRUE(inDome(*c)) << g.x << "," << g.y;
    for (GameObject* c : named(parts.coinArea, "Coin(Clone)")) EXPECT_TRUE(inTray(*c)) << g.x << "," << g.y;
    // The ejected capsule may roll about a little in its cup, but no further than half a unit.
    EXPECT_LT(distance(ejected->transform().position().xy(), Vec2{-0.25f, -1.6f}), 0.5f);
  }
}

TEST_F(MachineTest, SlotAndLeverAreasAnswerTheCamerasHitTest) {
  auto& physics = driver.scene->system<Physics>();
  // The ray starts at the camera's depth and runs straight into the scene. These areas belong to
  // the 3D physics, while capsules and coins are found with the 2D one.
  const Ray slot{{1.28f, -0.52f, -10}, {0, 0, 1}};
  ASSERT_TRUE(physics.raycast(slot));
  EXPECT_EQ(physics.raycast(slot).gameObject()->name, "CoinInsertArea");
  const Ray lever{{1.5f, -1.7f, -10}, {0, 0, 1}};
  EXPECT_FALSE(physics.raycast(lever)) << "the lever answers only once a coin is in";
  // The lever's area is built inactive, and an inactive object is not hit. The test turns it on by
  // hand in place of an inserted coin, and the same ray then finds it.
  parts.leverRoteteArea->setActive(true);
  ASSERT_TRUE(physics.raycast(lever));
  EXPECT_EQ(physics.raycast(lever).gameObject()->name, "LeverArea");
}

}  // namespace
}  // namespace gacha
