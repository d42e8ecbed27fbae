// The planar "3D" world as the key holders, the lever and the coin slot use it: hinge chains that hold or
// break, the camera's hit test, contacts between colliders at the same depth only.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/render.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Builds small scenes of bodies, hinges and box colliders, steps them with a TestDriver and checks
// where things end up and which callbacks arrived. A Recorder on an object collects its contacts,
// triggers and joint breaks, and the tests read it after the run. The chain tests hang links from
// hinges, the ray tests turn a world point into a pointer position and cast from the camera, and
// the last test drops a plate at several depths. Each test or table case has its own driver, so no
// world state carries over.
constexpr float kG = 9.81f;

// A contact adds one entry to hits and one to relative, so the same index in both describes the
// same contact.
struct Recorder : Behaviour {
  std::vector<std::string> hits;
  std::vector<Vec3> relative;
  std::vector<std::string> triggers;
  std::vector<float> breaks;
  void onCollisionEnter(const Collision& c) override {
    hits.push_back(c.gameObject->name);
    relative.push_back(c.relativeVelocity);
  }
  void onTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name); }
  void onJointBreak(float breakForce) override { breaks.push_back(breakForce); }
};

/// A link of 1 x 0.2 hanging from a hinge at its top; its centre starts 0.5 below the hinge.
GameObject& link(Scene& scene, const std::string& name, Vec3 hinge, float breakForce, GameObject* parent = nullptr) {
  // The position is local, so hinge is a world point only for a link without a parent, as in the
  // calls below.
  GameObject& o = scene.create(name, parent);
  o.transform().localPosition = hinge - Vec3{0, 0.5f, 0};
  o.addComponent<Rigidbody>();
  o.addComponent<BoxCollider>().size = {0.2f, 1, 0.2f};
  auto& joint = o.addComponent<HingeJoint>();
  // The anchor is measured from the link's centre and must undo the offset above: with the hinge
  // at y = -1 the centre is at -1.5, and 0.5 above it is -1 again.
  joint.anchor = {0, 0.5f, 0};
  joint.breakForce = breakForce;
  o.addComponent<Recorder>();
  return o;
}

float y(const GameObject& o) { return o.transform().position().y; }

TEST(Physics3DTest, HingeHoldsWhatItCanCarryAndBreaksOnceUnderMore) {
  struct Case {
    float breakForce;
    float mass;      // kg hanging on it: the hinge carries mass x g
    bool breaks;
  };
  // One kilogram pulls with 9.81 N, over 5 but under 15 and 50. Three kilograms pull with 29.4 N,
  // over 15.
  const Case cases[] = {{5, 1, true}, {50, 1, false}, {15, 1, false}, {15, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "break force " << c.breakForce << ", mass " << c.mass);
    test::TestDriver d;
    GameObject& o = link(*d.scene, "chain", {0, 0, 0}, c.breakForce);
    o.getComponent<Rigidbody>()->mass = c.mass;
    // The joint goes away when it breaks, so a plain pointer would dangle. The Ref turns empty and
    // can still be asked.
    Ref<HingeJoint> joint(o.getComponent<HingeJoint>());
    d.seconds(2);
    const auto& breaks = o.getComponent<Recorder>()->breaks;
    if (c.breaks) {
      EXPECT_EQ(breaks, std::vector<float>{c.breakForce}) << "reported once, with the joint's break force";
      EXPECT_FALSE(joint) << "a broken hinge is removed";
      // Two seconds of free fall are about 19.6, so -10 leaves room for the time before the break.
      EXPECT_LT(y(o), -10) << "and the link falls";
    } else {
      EXPECT_TRUE(breaks.empty());
      EXPECT_TRUE(joint);
      EXPECT_NEAR(y(o), -0.5f, 0.02f) << "hangs from its hinge";
      EXPECT_NEAR(o.getComponent<HingeJoint>()->angle(), 0, 0.5f);
    }
  }
}

TEST(Physics3DTest, ChainBreaksAtTheLinkThatCarriesTooMuch) {
  test::TestDriver d;
  Scene& scene = *d.scene;
  GameObject& board = scene.create("CollectWindow");
  auto& boardBody = board.addComponent<Rigidbody>();
  boardBody.isKinematic = true;
  // The upper hinge carries both links (6 kg, 59 N), the lower one 5 kg (49 N).
  GameObject& upper = link(scene, "upper", {0, 0, 0}, 100);
  // The hinges of the single links above have no connected body and hold to a fixed point in the
  // world. Here the upper link hangs from the board, and the lower one from the upper.
  upper.getComponent<HingeJoint>()->connectedBody = &boardBody;
  GameObject& lower = link(scene, "lower", {0, -1, 0}, 30);
  lower.getComponent<HingeJoint>()->connectedBody = upper.getComponent<Rigidbody>();
  // The upper link keeps its mass of 1, so its hinge bears 59 N of its 100 while the lower one
  // bears 49 N against 30. Only the lower may give way.
  lower.getComponent<Rigidbody>()->mass = 5;
  d.seconds(2);
  EXPECT_TRUE(upper.getComponent<Recorder>()->breaks.empty());
  EXPECT_EQ(lower.getComponent<Recorder>()->breaks, std::vector<float>{30});
  EXPECT_NEAR(y(upper), -0.5f, 0.02f);
  EXPECT_LT(y(lower), -10);
  EXPECT_NEAR(y(board), 0, 1e-6f) << "a kinematic board is not dragged down";
}

TEST(Physics3DTest, KeyHolderBuiltSwitchedOffHangsWhereItWasPlaced) {
  test::TestDriver d;
  Scene& scene = *d.scene;
  GameObject& book = scene.create("CollectWindow");
  book.transform().localPosition = {-7, 0, 0};
  auto& bookBody = book.addComponent<Rigidbody>();
  bookBody.isKinematic = true;
  const Prefab keyHolder{"KeyHolder", [&](GameObject& root) {
                           GameObject& chain = scene.create("chainBase", &root);
                           chain.transform().localPosition = {0, -5, 0};
                           chain.addComponent<Rigidbody>();
                           chain.addComponent<BoxCollider>().size = {2, 10, 1};
                           // The anchor is 5 above a centre that is 5 below the root, so the pin
                           // lies at the root's own origin.
                           chain.addComponent<HingeJoint>().anchor = {0, 5, 0};
                         }};
  d.frames(1);
  GameObject& holder = scene.instantiate(keyHolder);
  // Parent, connected body, scale and place are all set while the holder is off. The pin expected
  // below is the final place, not the one where the prefab was instantiated.
  holder.setActive(false);
  holder.setParent(&book);
  holder.find("chainBase")->getComponent<HingeJoint>()->connectedBody = &bookBody;
  // The scale shrinks the chain from 10 to 1 long, and its centre from 5 to 0.5 below the pin. The
  // zero flattens its depth, which the hinge has to survive.
  holder.transform().localScale = {0.1f, 0.1f, 0};
  holder.transform().localPosition = {1, 2, 0};
  holder.setActive(true);
  d.seconds(1);
  // The pin is at (-6, 2); the chain's centre hangs 0.5 below it.
  const Vec3 chain = holder.find("chainBase")->transform().position();
  EXPECT_NEAR(chain.x, -6, 0.02f);
  EXPECT_NEAR(chain.y, 1.5f, 0.02f);
}

class CameraRayTest : public ::testing::Test {
 protected:
  // The members below are initialised from this one in order of declaration, so the driver has to
  // stay first.
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  Physics& physics = scene.system<Physics>();
  Camera* camera = nullptr;

  void SetUp() override {
    GameObject& cam = scene.create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    camera = &cam.addComponent<Camera>();
    camera->isMain = true;
  }
  GameObject& area(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
    GameObject& o = scene.create(name);
    o.transform().localPosition = pos;
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  // Takes the pointer's place as a world point and returns null when the ray hits nothing.
  GameObject* pick(Vec3 world) {
    const Vec3 screen = camera->worldToScreenPoint(world);
    return physics.raycast(screenPointToRay(*camera, screen.xy())).gameObject();
  }
};

TEST_F(CameraRayTest, PicksTheColliderNearestTheCameraUnderThePointer) {
  GameObject& plate = area("KeyHolderBack", {1, 1, 0});
  plate.transform().localScale = {1, 1, 0};  // the plates are flat
  // The plate spans 0.5 to 1.5 in x and y, the lever area 0.7 to 1.7. So 1.1 lies in both and 0.6
  // in the plate alone. The lever's front is at z = -1.5, which is 8.5 from the camera.
  GameObject& lever = area("LeverArea", {1.2f, 1.2f, -1});
  lever.getComponent<BoxCollider>()->isTrigger = true;  // a touch area collides with nothing
  area("behindTheCamera", {1, 1, -20});
  driver.frames(1);

  EXPECT_EQ(pick({1.1f, 1.1f, 0}), &lever);
  const auto all = physics.raycastAll(screenPointToRay(*camera, camera->worldToScreenPoint({1.1f, 1.1f, 0}).xy()));
  ASSERT_EQ(all.size(), 2u) << "nothing behind the camera";
  EXPECT_EQ(all[1].gameObject(), &plate);
  EXPECT_NEAR(all[1].distance, 10, 1e-3f);
  EXPECT_NEAR(all[0].distance, 8.5f, 1e-3f) << "the lever area's front face";

  EXPECT_EQ(pick({0.6f, 0.6f, 0}), &plate) << "only the plate lies under this point";
  lever.setActive(false);
  // No frame runs after the lever is switched off, so the ray must see the change at once.
  EXPECT_EQ(pick({1.1f, 1.1f, 0}), &plate);
  EXPECT_EQ(pick({3, 3, 0}), nullptr);
  EXPECT_FALSE(physics.raycast({{1, 1, -10}, {1, 0, 0}})) << "the plane has no answer for a sideways ray";
}

TEST(Physics3DTest, BodiesCollideOnlyWithCollidersAtTheirDepth) {
  struct Case {
    float z;
    bool lands;
  };
  // The plate is 0.2 deep. At 0.55 it spans 0.45 to 0.65 and overlaps the floor's depth by 0.05,
  // at 3 it is clear of it.
  for (Case c : {Case{0, true}, Case{0.55f, true}, Case{3, false}}) {
    SCOPED_TRACE(c.z);
    test::TestDriver d;
    Scene& scene = *d.scene;
    GameObject& ground = scene.create("floor");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.addComponent<BoxCollider>().size = {20, 1, 1};  // depth -0.5 .. 0.5
    GameObject& plate = scene.create("plate");
    plate.transform().localPosition = {0, 2, c.z};
    plate.addComponent<Rigidbody>();
    plate.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.2f};
    auto& seen = plate.addComponent<Recorder>();
    d.seconds(1.5f);
    EXPECT_EQ(plate.transform().position().z, c.z) << "bodies keep their depth";
    if (c.lands) {
      ASSERT_EQ(seen.hits, std::vector<std::string>{"floor"});
      // The plate's underside falls from 1.75 to 0 and arrives at about 5.9. The sign is positive
      // because the floor, seen from the plate, comes up.
      EXPECT_NEAR(seen.relative[0].y, std::sqrt(2 * kG * 1.75f), 0.2f);
      EXPECT_NEAR(y(plate), 0.25f, 0.02f);
    } else {
      EXPECT_TRUE(seen.hits.empty());
      EXPECT_LT(y(plate), -3);
    }
  }
}

}  // namespace
}  // namespace gacha
