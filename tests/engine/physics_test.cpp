// The 2D world as the capsules and coins use it: falling and resting, impact velocities for the knock
// sounds, triggers, the touch loop's hit tests, teleports by code, time scale, and objects that die mid-fall.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

constexpr float kG = 9.81f;

/// Writes down every contact, trigger and joint hook its object gets.
struct Recorder : Behaviour {
  std::vector<std::string> hits;  // the other object's name
  std::vector<Vec2> relative;
  std::vector<Collision2D> collisions;
  std::vector<std::string> triggers;
  /// Also written here, for objects that are gone when the test looks.
  std::vector<std::string>* outliving = nullptr;
  void onCollisionEnter2D(const Collision2D& c) override {
    if (outliving) outliving->push_back(gameObject().name + " hit " + c.gameObject->name);
    hits.push_back(c.gameObject->name);
    relative.push_back(c.relativeVelocity);
    collisions.push_back(c);
  }
  void onTriggerEnter2D(Collider2D& other) override { triggers.push_back(other.gameObject().name); }
};

class Physics2DTest : public ::testing::Test {
 protected:
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  Physics2D& physics = scene.system<Physics2D>();

  GameObject& ball(const std::string& name, Vec3 pos, float radius = 0.25f) {
    GameObject& o = scene.create(name);
    o.transform().localPosition = pos;
    o.addComponent<Rigidbody2D>();
    o.addComponent<CircleCollider2D>().radius = radius;
    return o;
  }
  /// A static box (no rigid body).
  GameObject& block(const std::string& name, Vec3 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent);
    o.transform().localPosition = pos;
    o.addComponent<BoxCollider2D>().size = size;
    return o;
  }
  /// A floor whose top is at y = 0.
  GameObject& floor() { return block("floor", {0, -0.5f}, {20, 1}); }
  static float y(const GameObject& o) { return o.transform().position().y; }
};

TEST_F(Physics2DTest, BodyFallsUnderGravityAndComesToRestOnAStaticBox) {
  floor();
  GameObject& b = ball("ball", {0, 3});
  driver.seconds(0.3f);
  // Free fall, read back through the transform: about g t^2 / 2 after 0.3 s.
  EXPECT_NEAR(3 - y(b), 0.5f * kG * 0.09f, 0.05f);
  driver.seconds(3);
  EXPECT_NEAR(y(b), 0.25f, 0.02f) << "rests on the floor, radius above its top";
  EXPECT_NEAR(b.getComponent<Rigidbody2D>()->velocity().y, 0, 0.05f);
}

TEST_F(Physics2DTest, ContactRelativeVelocityIsTheImpactVelocity) {
  struct Case {
    float dropHeight;  // from the ball's lowest point to the floor
  };
  for (Case c : {Case{0.5f}, Case{2}, Case{4.5f}}) {
    SCOPED_TRACE(c.dropHeight);
    test::TestDriver d;
    Scene& s = *d.scene;
    GameObject& ground = s.create("floor");
    ground.transform().localPosition = {0, -0.5f};
    ground.addComponent<BoxCollider2D>().size = {20, 1};
    auto& floorSide = ground.addComponent<Recorder>();
    GameObject& b = s.create("ball");
    b.transform().localPosition = {0, c.dropHeight + 0.25f};
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().radius = 0.25f;
    auto& ballSide = b.addComponent<Recorder>();
    d.seconds(std::sqrt(2 * c.dropHeight / kG) + 0.5f);

    ASSERT_EQ(ballSide.hits, std::vector<std::string>{"floor"}) << "one contact begins, however long it rests";
    ASSERT_EQ(floorSide.hits, std::vector<std::string>{"ball"});
    const float impact = std::sqrt(2 * kG * c.dropHeight);
    // The floor, seen from the falling ball, comes up at the impact speed; the ball, seen from the floor,
    // comes down at it. Measured before the solver stopped the ball.
    EXPECT_NEAR(ballSide.relative[0].y, impact, 0.05f * impact + 0.12f);
    EXPECT_NEAR(ballSide.relative[0].x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(floorSide.relative[0].y, -ballSide.relative[0].y);
    const Collision2D& seen = ballSide.collisions[0];
    EXPECT_EQ(seen.collider, ground.getComponent<Collider2D>());
    EXPECT_EQ(seen.rigidbody, nullptr) << "the floor is static";
    EXPECT_EQ(seen.thisCollider, b.getComponent<Collider2D>());
    ASSERT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.contacts[0].point.y, 0, 0.02f);
    EXPECT_NEAR(seen.contacts[0].normal.y, 1, 1e-3f) << "from the floor towards the ball";
    EXPECT_EQ(floorSide.collisions[0].rigidbody, b.getComponent<Rigidbody2D>());
  }
}

TEST_F(Physics2DTest, TriggerReportsEntryOnBothSidesAndLetsTheBodyThrough) {
  floor();
  GameObject& area = block("GetArea", {0, 2}, {2, 1});
  area.getComponent<BoxCollider2D>()->isTrigger = true;
  auto& areaSide = area.addComponent<Recorder>();
  GameObject& b = ball("Capsule(Clone)", {0, 4});
  auto& ballSide = b.addComponent<Recorder>();
  driver.seconds(2);
  EXPECT_EQ(areaSide.triggers, std::vector<std::string>{"Capsule(Clone)"});
  EXPECT_EQ(ballSide.triggers, std::vector<std::string>{"GetArea"});
  EXPECT_TRUE(areaSide.hits.empty());
  EXPECT_EQ(ballSide.hits, std::vector<std::string>{"floor"}) << "fell through the trigger onto the floor";
  EXPECT_NEAR(y(b), 0.25f, 0.02f);
}

TEST_F(Physics2DTest, PointOverlapPicksTheColliderNearestTheCameraAndTheDownwardRayStartsInsideIt) {
  floor();
  GameObject& back = block("machine", {0, 1, 0}, {4, 4});
  GameObject& capsule = block("Capsule(ejected)", {0, 1, -1}, {0.5f, 0.5f});
  driver.frames(1);

  EXPECT_EQ(physics.overlapPoint({0, 1}), capsule.getComponent<Collider2D>());
  const auto all = physics.overlapPointAll({0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], back.getComponent<Collider2D>());
  EXPECT_EQ(physics.overlapPoint({5, 5}), nullptr);

  // The touch loop's second step: a ray down from the touched point.
  const RaycastHit2D hit = physics.raycast({0, 1}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), &capsule);
  EXPECT_EQ(hit.distance, 0);
  const auto along = physics.raycastAll({0, 1}, {0, -1});
  ASSERT_EQ(along.size(), 3u);
  EXPECT_EQ(along[1].gameObject(), &back) << "the machine box holds the origin too";
  EXPECT_EQ(along[2].gameObject()->name, "floor");
  EXPECT_NEAR(along[2].distance, 1, 1e-4f);
  EXPECT_NEAR(along[2].normal.y, 1, 1e-4f);

  // From outside anything: the first surface below, at its distance; a short ray misses it.
  const RaycastHit2D fromAbove = physics.raycast({0, 5}, {0, -2});
  ASSERT_TRUE(fromAbove);
  EXPECT_EQ(fromAbove.gameObject(), &back);
  EXPECT_NEAR(fromAbove.distance, 2, 1e-4f);
  EXPECT_NEAR(fromAbove.point.y, 3, 1e-4f);
  EXPECT_FALSE(physics.raycast({0, 5}, {0, -1}, 1.5f));
}

TEST_F(Physics2DTest, HitTestsSeeTheSceneAsItIsNow) {
  GameObject& coin = block("Coin(Clone)", {0, 0}, {0.5f, 0.5f});
  driver.frames(1);
  ASSERT_EQ(physics.overlapPoint({0, 0}), coin.getComponent<Collider2D>());

  coin.transform().localPosition = {3, 0};  // moved by code, no step since
  EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
  EXPECT_EQ(physics.overlapPoint({3, 0}), coin.getComponent<Collider2D>());

  coin.setActive(false);
  EXPECT_EQ(physics.overlapPoint({3, 0}), nullptr) << "inactive objects are not hit";
  coin.setActive(true);
  coin.getComponent<Collider2D>()->setEnabled(false);
  EXPECT_EQ(physics.overlapPoint({3, 0}), nullptr) << "nor disabled colliders";
  coin.getComponent<Collider2D>()->setEnabled(true);
  EXPECT_NE(physics.overlapPoint({3, 0}), nullptr);

  coin.layer = 5;
  EXPECT_EQ(physics.overlapPoint({3, 0}, 1u << 0), nullptr);
  EXPECT_NE(physics.overlapPoint({3, 0}, 1u << 5), nullptr);
  EXPECT_TRUE(coin.getComponent<Collider2D>()->overlapPoint({3.2f, 0.2f}));
}

TEST_F(Physics2DTest, MovingATransformByCodeTeleportsItsBody) {
  struct Case {
    const char* name;
    bool moveParent;
  };
  for (Case c : {Case{"object itself", false}, Case{"its parent", true}}) {
    SCOPED_TRACE(c.name);
    test::TestDriver d;
    Scene& s = *d.scene;
    GameObject& ground = s.create("floor");
    ground.transform().localPosition = {0, -0.5f};
    ground.addComponent<BoxCollider2D>().size = {40, 1};
    GameObject& area = s.create("capsuleArea");
    GameObject& b = s.create("Capsule(Clone)", &area);
    b.transform().localPosition = {0, 0.25f};
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().radius = 0.25f;
    d.seconds(1);
    ASSERT_NEAR(b.transform().position().y, 0.25f, 0.02f);

    if (c.moveParent)
      area.transform().localPosition = {5, 2};
    else
      b.transform().setPosition({5, 2.25f});
    b.transform().localEulerAngles.z = 30;
    d.frames(1);
    const Vec2 p = b.getComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(p.x, 5, 0.01f);
    EXPECT_GT(p.y, 2.1f) << "starts falling from where it was put, not from its old place";
    EXPECT_NEAR(b.getComponent<Rigidbody2D>()->rotation(), 30, 0.5f);
    d.seconds(1.5f);
    EXPECT_NEAR(b.transform().position().x, 5, 0.05f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
  }
}

TEST_F(Physics2DTest, TimeScaleZeroFreezesTheWorldAndSevenRunsItSevenTimesAsFar) {
  GameObject& b = ball("ball", {0, 100});
  driver.frames(3);
  const float before = y(b);
  const Vec2 velocity = b.getComponent<Rigidbody2D>()->velocity();
  scene.time().timeScale = 0;
  driver.frames(10);
  EXPECT_EQ(y(b), before);
  EXPECT_EQ(b.getComponent<Rigidbody2D>()->velocity(), velocity) << "and it falls on as it was once time runs";

  // Free fall over 6 frames at 7x equals 42 frames at 1x: the catch-up cap keeps up with a skip.
  test::TestDriver slow, fast;
  GameObject* balls[2];
  test::TestDriver* drivers[2] = {&slow, &fast};
  for (int i = 0; i < 2; ++i) {
    GameObject& o = drivers[i]->scene->create("ball");
    o.transform().localPosition = {0, 100};
    o.addComponent<Rigidbody2D>();
    o.addComponent<CircleCollider2D>();
    balls[i] = &o;
  }
  slow.frames(42);
  fast.begin();
  fast.scene->time().timeScale = 7;
  fast.frames(6);
  EXPECT_NEAR(y(*balls[1]), y(*balls[0]), 1e-3f);
}

TEST_F(Physics2DTest, ObjectsDestroyedMidSimulationGetNoContactsAndLeaveNothingBehind) {
  // The frame in which a ball dropped from this height first touches the floor.
  const int landing = [] {
    test::TestDriver probe;
    GameObject& ground = probe.scene->create("floor");
    ground.transform().localPosition = {0, -0.5f};
    ground.addComponent<BoxCollider2D>().size = {20, 1};
    auto& heard = ground.addComponent<Recorder>();
    GameObject& b = probe.scene->create("ball");
    b.transform().localPosition = {0, 1.25f};
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().radius = 0.25f;
    for (int frame = 1; frame < 60; ++frame) {
      probe.frames(1);
      if (!heard.hits.empty()) return frame;
    }
    return -1;
  }();
  ASSERT_GT(landing, 1);

  GameObject& ground = floor();
  auto& floorSide = ground.addComponent<Recorder>();
  std::vector<std::string> heardByTheDead;
  GameObject& doomed = ball("doomed", {-2, 1.25f});
  doomed.addComponent<Recorder>().outliving = &heardByTheDead;
  GameObject& survivor = ball("survivor", {2, 1.25f});
  // Destroys the doomed ball in the update of the frame in which it would land.
  struct Killer : Behaviour {
    GameObject* target = nullptr;
    int frame = 0;
    void update() override {
      if (scene().time().frameCount == frame) scene().destroy(target);
    }
  };
  auto& killer = scene.create("killer").addComponent<Killer>();
  killer.target = &doomed;
  killer.frame = landing;
  // Its first behaviour destroys the object on contact; the second must not hear of it.
  struct DestroyOnContact : Behaviour {
    void onCollisionEnter2D(const Collision2D&) override { scene().destroy(gameObject()); }
  };
  GameObject& popper = ball("popper", {0, 1.25f});
  popper.addComponent<DestroyOnContact>();
  popper.addComponent<Recorder>().outliving = &heardByTheDead;

  driver.frames(landing + 3);
  EXPECT_THAT(heardByTheDead, testing::IsEmpty());
  EXPECT_THAT(floorSide.hits, testing::UnorderedElementsAre("survivor", "popper"))
      << "the doomed ball never touched the floor; the popper's contact began before it died";
  EXPECT_EQ(scene.find("doomed"), nullptr);
  EXPECT_EQ(scene.find("popper"), nullptr);

  // Destroying the floor under a resting (sleeping) body drops it; the floor is gone from hit tests.
  driver.seconds(1);
  ASSERT_TRUE(survivor.getComponent<Rigidbody2D>()->isSleeping());
  scene.destroy(ground);
  driver.seconds(0.5f);
  EXPECT_LT(y(survivor), -0.5f);
  EXPECT_EQ(physics.overlapPoint({0, -0.5f}), nullptr);
}

TEST_F(Physics2DTest, BodySettingsDecideWhatMovesIt) {
  struct Case {
    const char* name;
    void (*setUp)(Rigidbody2D&);
    float expectedY;  // after 1 s from y = 0
  };
  const Case cases[] = {
      {"dynamic", [](Rigidbody2D&) {}, -0.5f * kG},
      {"no gravity", [](Rigidbody2D& rb) { rb.gravityScale = 0; }, 0},
      {"kinematic with a velocity", [](Rigidbody2D& rb) { rb.setKinematic(true), rb.setVelocity({0, 2}); }, 2},
      {"not simulated", [](Rigidbody2D& rb) { rb.simulated = false; }, 0},
      {"half gravity", [](Rigidbody2D& rb) { rb.gravityScale = 0.5f; }, -0.25f * kG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver d;
    GameObject& o = d.scene->create("body");
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<CircleCollider2D>();
    d.begin();
    c.setUp(rb);
    d.seconds(1);
    EXPECT_NEAR(o.transform().position().y, c.expectedY, 0.05f * std::fabs(c.expectedY) + 1e-3f);
  }
}

TEST_F(Physics2DTest, KinematicMovePositionCarriesItsVelocityIntoContacts) {
  floor();
  GameObject& b = ball("ball", {1, 0.25f});
  auto& heard = b.addComponent<Recorder>();
  // A paddle pushed 0.1 to the right every frame (3 units per second), for 20 frames.
  struct Pusher : Behaviour {
    int frames = 20;
    void update() override {
      auto* rb = gameObject().getComponent<Rigidbody2D>();
      if (frames-- > 0) rb->movePosition(rb->position() + Vec2{0.1f, 0});
    }
  };
  GameObject& paddle = block("paddle", {-1, 0.5f}, {0.2f, 1});
  paddle.addComponent<Rigidbody2D>().setKinematic(true);
  paddle.addComponent<Pusher>();
  driver.frames(30);
  const auto& rb = *paddle.getComponent<Rigidbody2D>();
  EXPECT_NEAR(rb.position().x, 1, 1e-4f) << "each move arrived where it was sent";
  EXPECT_EQ(rb.velocity(), Vec2{}) << "and left no velocity behind";
  ASSERT_EQ(heard.hits, (std::vector<std::string>{"floor", "paddle"})) << "it lay on the floor when it was hit";
  EXPECT_NEAR(heard.relative[1].x, 3, 0.01f);
  EXPECT_GT(b.transform().position().x, 1.3f) << "the ball was pushed";
}

TEST_F(Physics2DTest, ChildCollidersMoveWithTheBodyAboveThem) {
  floor();
  GameObject& body = scene.create("body");
  body.transform().localPosition = {0, 2};
  auto& rb = body.addComponent<Rigidbody2D>();
  rb.freezeRotation = true;
  auto& bodySide = body.addComponent<Recorder>();
  GameObject& foot = block("foot", {0, -1}, {1, 0.5f}, &body);  // its bottom is 1.25 below the body
  auto& footSide = foot.addComponent<Recorder>();
  driver.seconds(2);
  EXPECT_EQ(foot.getComponent<Collider2D>()->attachedRigidbody(), &rb);
  EXPECT_NEAR(y(body), 1.25f, 0.02f) << "the body rests on its child's collider";
  EXPECT_EQ(footSide.hits, std::vector<std::string>{"floor"});
  EXPECT_EQ(bodySide.hits, std::vector<std::string>{"floor"}) << "the body's object hears its colliders' contacts";
}

TEST_F(Physics2DTest, ConcaveOutlineHoldsABallInItsHollowAndLandsAsOneCollider) {
  // A cup: a U of 2 wide and 1 deep with 0.2 thick walls, split into several pieces inside.
  const std::vector<Vec2> cupOutline{{-1, 0}, {1, 0}, {1, 1}, {0.8f, 1}, {0.8f, 0.2f}, {-0.8f, 0.2f}, {-0.8f, 1}, {-1, 1}};
  GameObject& cup = scene.create("cup");
  cup.addComponent<PolygonCollider2D>().points = cupOutline;
  GameObject& b = ball("ball", {0, 2}, 0.2f);
  // The same cup as a body, dropped flat onto a floor: all its bottom pieces touch at once.
  block("floor", {10, -0.5f}, {20, 1});
  GameObject& falling = scene.create("fallingCup");
  falling.transform().localPosition = {10, 1};
  falling.addComponent<Rigidbody2D>().freezeRotation = true;
  falling.addComponent<PolygonCollider2D>().points = cupOutline;
  auto& heard = falling.addComponent<Recorder>();
  driver.seconds(2);
  EXPECT_NEAR(y(b), 0.4f, 0.02f) << "rests on the cup's floor, not on a lid over its hull";
  EXPECT_NEAR(y(falling), 0, 0.02f);
  EXPECT_EQ(heard.hits, std::vector<std::string>{"floor"}) << "one contact per pair of colliders";
}

TEST_F(Physics2DTest, ScaleAppliesToCollidersAndFollowsTheTransform) {
  GameObject& ground = floor();
  ground.transform().localScale = {1, 2, 1};  // now 2 thick: top at y = 0.5
  GameObject& b = ball("ball", {0, 2});
  b.transform().localScale = {2, 2, 1};  // radius 0.5
  auto& heard = b.addComponent<Recorder>();
  driver.seconds(2);
  EXPECT_NEAR(y(b), 1.0f, 0.02f);
  ASSERT_TRUE(b.getComponent<Rigidbody2D>()->isSleeping());
  ground.transform().localScale = {1, 1, 1};
  driver.seconds(1);
  EXPECT_NEAR(y(b), 0.5f, 0.02f) << "the floor shrank back under the ball";
  // A pop tween on a resting body: it grows and shrinks while it keeps touching the floor.
  const std::size_t contactsSoFar = heard.hits.size();  // it landed twice
  for (float s : {2.2f, 2.4f, 2.6f, 2.4f, 2.2f, 2.0f}) {
    b.transform().localScale = {s, s, 1};
    driver.frames(1);
  }
  EXPECT_EQ(heard.hits.size(), contactsSoFar) << "a contact that never ended does not begin again";
}

TEST_F(Physics2DTest, ACollidersOwnValuesChangedAfterItWasBuiltReshapeIt) {
  // Each case its own floor (top at y = 0) and resting ball, side by side; then one value changes. A sync
  // that skips colliders whose values it thinks unchanged leaves one of them at its old height.
  struct Case {
    const char* what;
    std::function<void(GameObject& floor, GameObject& ball)> change;
    float restingY;
  };
  const std::vector<Case> cases = {
      {"ball radius", [](GameObject&, GameObject& b) { b.getComponent<CircleCollider2D>()->radius = 0.5f; }, 0.5f},
      {"ball offset", [](GameObject&, GameObject& b) { b.getComponent<CircleCollider2D>()->offset = {0, 0.25f}; },
       0.0f},
      {"box size", [](GameObject& f, GameObject&) { f.getComponent<BoxCollider2D>()->size = {1, 2}; }, 0.75f},
      {"box offset", [](GameObject& f, GameObject&) { f.getComponent<BoxCollider2D>()->offset = {0, 0.5f}; }, 0.75f},
      {"polygon points",
       [](GameObject& f, GameObject&) {
         f.getComponent<PolygonCollider2D>()->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 1}, {-0.5f, 1}};
       },
       0.75f},
      {"edge points",
       // A thin line: raised only a little, or it would pass through the ball.
       [](GameObject& f, GameObject&) { f.getComponent<EdgeCollider2D>()->points = {{-0.5f, 0.6f}, {0.5f, 0.6f}}; },
       0.35f},
      // The collider's frame within its body, which the game changes through transforms.
      {"ball scale", [](GameObject&, GameObject& b) { b.transform().localScale = {2, 2, 1}; }, 0.5f},
      {"child collider moved in its body",
       [](GameObject&, GameObject& b) { b.child(0)->transform().localPosition = {0, 0.25f, 0}; }, 0.0f},
      {"child collider scaled in its body",
       [](GameObject&, GameObject& b) { b.child(0)->transform().localScale = {2, 2, 1}; }, 0.5f},
  };
  std::vector<std::pair<GameObject*, GameObject*>> made;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const float x = 3.0f * static_cast<float>(i);
    GameObject* f = nullptr;
    if (std::string(cases[i].what).starts_with("polygon")) {
      f = &scene.create("floor");
      f->transform().localPosition = {x, -0.5f, 0};
      f->addComponent<PolygonCollider2D>();
    } else if (std::string(cases[i].what).starts_with("edge")) {
      f = &scene.create("floor");
      f->transform().localPosition = {x, -0.5f, 0};
      f->addComponent<EdgeCollider2D>().points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    } else {
      f = &block("floor", {x, -0.5f}, {1, 1});
    }
    if (std::string(cases[i].what).starts_with("child")) {
      GameObject& b = scene.create("ball");
      b.transform().localPosition = {x, 0.5f, 0};
      b.addComponent<Rigidbody2D>();
      scene.create("collider", &b).addComponent<CircleCollider2D>().radius = 0.25f;
      made.emplace_back(f, &b);
    } else {
      made.emplace_back(f, &ball("ball", {x, 0.5f}));
    }
  }
  driver.seconds(2);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(y(*made[i].second), 0.25f, 0.02f) << cases[i].what;
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i].change(*made[i].first, *made[i].second);
  driver.seconds(2);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_NEAR(y(*made[i].second), cases[i].restingY, 0.02f) << cases[i].what;
}

TEST_F(Physics2DTest, AColliderMovesWithTheBodyItHasNowAsBodiesComeAndGoAndItChangesParent) {
  floor();
  GameObject& crate = block("crate", {0, 2}, {1, 1});
  driver.seconds(1);
  EXPECT_NEAR(y(crate), 2, 1e-4f) << "no body: it stands where it is";
  auto& body = crate.addComponent<Rigidbody2D>();
  driver.seconds(2);
  EXPECT_NEAR(y(crate), 0.5f, 0.02f) << "a body added later carries it down to the floor";
  scene.destroy(body);
  driver.frames(1);
  crate.transform().localPosition = {0, 3, 0};
  driver.seconds(1);
  EXPECT_NEAR(y(crate), 3, 1e-4f) << "its body gone, it stands again";
  EXPECT_EQ(physics.overlapPoint({0, 3}), crate.getComponent<Collider2D>());

  GameObject& carrier = ball("carrier", {4, 2});
  GameObject& rider = block("rider", {4, 5}, {0.5f, 0.5f});
  driver.frames(1);
  rider.setParent(&carrier);
  const float apart = y(rider) - y(carrier);
  driver.seconds(2);
  EXPECT_NEAR(y(carrier), 0.25f, 0.02f);
  EXPECT_NEAR(y(rider) - y(carrier), apart, 1e-3f) << "moved below a body, it falls with it";
  EXPECT_EQ(rider.getComponent<Collider2D>()->attachedRigidbody(), carrier.getComponent<Rigidbody2D>());
}

TEST_F(Physics2DTest, NestedBodiesMoveOnTheirOwn) {
  // A floating body below a moving one: the parent's motion must not drag it along. The child is made
  // first, so the parent's body comes second in the world.
  GameObject& rider = ball("rider", {0, -2});
  GameObject& carrier = scene.create("carrier");
  auto& carrierBody = carrier.addComponent<Rigidbody2D>();
  carrierBody.setKinematic(true);
  carrier.addComponent<CircleCollider2D>();
  rider.setParent(&carrier);
  rider.getComponent<Rigidbody2D>()->gravityScale = 0;
  driver.begin();
  carrierBody.setVelocity({1, 0});
  driver.seconds(1);
  EXPECT_NEAR(carrier.transform().position().x, 1, 0.02f);
  EXPECT_NEAR(rider.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(rider.transform().localPosition.x, -1, 0.02f);
}

TEST_F(Physics2DTest, NewGravityWakesRestingBodies) {
  floor();
  GameObject& b = ball("ball", {0, 0.25f});
  driver.seconds(3);
  ASSERT_TRUE(b.getComponent<Rigidbody2D>()->isSleeping());
  physics.gravity = {9.8f, -0.5f};  // the phone tilted to the right
  driver.seconds(0.5f);
  EXPECT_GT(b.transform().position().x, 0.3f);
}

}  // namespace
}  // namespace gacha
