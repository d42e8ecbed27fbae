// Key holders as bodies: they hang from the book on their chains, swing when the book slides in and
// stops, clink only when knocked hard, and a chain torn too hard snaps with its sound and vibration.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "collection/book_fixture.h"
#include "collection/key_holder.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace gacha {
namespace {

// Runs the book's page on real physics. The distances are measured between each plate and the pin
// it hangs from.
class KeyHolderTest : public test::BookFixture {
 protected:
  void buildPage() {
    // The page is chosen before its screen is built. Tests call this themselves, because some must
    // first place the book or set up a camera.
    book->setPage(0);
    book->createCollectScreen();
  }
  /// How far the plate of a slot hangs to the side of its pin, world units.
  float sideways(int slot) const {
    // Positive means to the right. Measuring from the pin cancels the book's own movement, so a
    // sliding book alone does not count as a swing.
    const GameObject& holder = *holders().at(static_cast<std::size_t>(slot));
    return plate(slot).transform().position().x - holder.transform().position().x;
  }
  float largestSwing() const {
    // Covers the 15 slots of a page, and a swing to either side counts.
    float most = 0;
    for (int i = 0; i < 15; ++i) most = std::max(most, std::fabs(sideways(i)));
    return most;
  }
};

TEST_F(KeyHolderTest, OnlyAHardKnockClinks) {
  buildPage();
  driver.frames(1);
  auto& back = *plate(0).getComponent<KeyHolderback>();
  const struct {
    Vec3 relativeVelocity;
    bool clinks;
  } cases[] = {
      {{0.9f, 0.9f, 0}, false}, {{-0.9f, -0.9f, 0}, false}, {{0.3f, 0.2f, 0}, false},
      {{0, -0.91f, 0}, true},   {{0.95f, 0, 0}, true},      {{-2, 0.1f, 0}, true},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the count below is of this knock alone.
    audio.voices.clear();
    Collision hit;
    hit.relativeVelocity = c.relativeVelocity;
    back.onCollisionEnter(hit);
    EXPECT_EQ(timesPlayed("Sound/chain"), c.clinks ? 1 : 0)
        << c.relativeVelocity.x << ", " << c.relativeVelocity.y;
  }
}

TEST_F(KeyHolderTest, PlatesHangUnderTheirPinsAndHoldThere) {
  buildPage();
  driver.seconds(3);
  // Stops the test if holders are missing, because the loop indexes all 15.
  ASSERT_EQ(holders().size(), 15u);
  for (int i = 0; i < 15; ++i) {
    const Vec3 pin = holders()[static_cast<std::size_t>(i)]->transform().position();
    const Vec3 at = plate(i).transform().position();
    EXPECT_LT(at.y, pin.y - 0.5f) << i;
    EXPECT_GT(at.y, pin.y - 1.2f) << i << ": the chain does not stretch";
    EXPECT_NEAR(at.x, pin.x, 0.05f) << i;
  }
  EXPECT_EQ(timesPlayed("Sound/break"), 0);
}

TEST_F(KeyHolderTest, SlidingBookSetsThemSwingingWithoutTearingAChain) {
  book->transform().setPosition({-7, 0.3f, 0});
  buildPage();
  driver.seconds(2);
  // The plates must hang still before the slide starts; otherwise a leftover swing could be taken
  // for its effect.
  ASSERT_LT(largestSwing(), 0.02f);
  // As the camera object slides it: 40 units a second, stopping dead at x = 0.
  for (float x = -7; x < 0;) {
    // The step is cut off at 0, so the book lands exactly there and the loop ends. The 7 units
    // take about 0.175 seconds.
    x = std::min(0.0f, x + 40 * test::TestDriver::kFrame);
    book->transform().setPosition({x, 0.3f, 0});
    driver.frames(1);
  }
  float most = 0;
  // The largest swing over 30 frames is kept, since a single look might catch a plate just passing
  // under its pin.
  for (int f = 0; f < 30; ++f) {
    driver.frames(1);
    most = std::max(most, largestSwing());
  }
  EXPECT_GT(most, 0.1f) << "they run on when the book stops";
  driver.seconds(10);
  EXPECT_LT(largestSwing(), 0.05f) << "and come to rest";
  EXPECT_EQ(timesPlayed("Sound/break"), 0);
  EXPECT_EQ(holders().size(), 15u);
}

TEST_F(KeyHolderTest, ATouchSwingsThePlateAwayFromTheFinger) {
  FixedScreen screen;
  driver.scene->platform().screen = &screen;
  GameObject& eye = driver.scene->create("Main Camera");
  eye.transform().localPosition = {0, 0.3f, -10};
  eye.addComponent<Camera>().isMain = true;
  buildPage();
  driver.seconds(2);
  const Camera& camera = *eye.getComponent<Camera>();
  const Vec3 centre = plate(6).transform().position();
  // The finger comes down 0.2 units left of the plate's middle, for one frame only. The world
  // point is turned into pixels by the same main camera.
  driver.input.press(camera.worldToScreenPoint(centre + Vec3{-0.2f, 0, 0}).xy());
  driver.frames(1);
  driver.input.release();
  float most = 0;
  for (int f = 0; f < 20; ++f) {
    driver.frames(1);
    // The sign is kept, so a swing to the left would not pass the check below.
    most = std::max(most, sideways(6));
  }
  EXPECT_GT(most, 0.05f) << "touched left of its middle, it swings right";
  EXPECT_NEAR(sideways(5), 0, 0.01f) << "its neighbour is left alone";
}

TEST_F(KeyHolderTest, TornChainSnapsFallsAndAsksForOneVibration) {
  buildPage();
  driver.seconds(1);
  auto* body = plate(3).getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->addForce({0, -60, 0}, ForceMode::Impulse);  // far beyond any swing
  // The impulse needs physics steps before it can strain the chain and break it.
  driver.frames(2);
  // More than one break sound is accepted, while the vibration is a single flag on the controller,
  // set however many breaks there are.
  EXPECT_GE(timesPlayed("Sound/break"), 1);
  EXPECT_TRUE(controller->isPlayChainBreakHaptic);
  const float y = plate(3).transform().position().y;
  driver.seconds(1);
  EXPECT_LT(plate(3).transform().position().y, y - 1.0f) << "the loose plate falls";
  EXPECT_NEAR(sideways(2), 0, 0.1f) << "its neighbours keep hanging";
}

// Unlike the knock test, which calls the handler itself, this goes through a real collision: the
// sphere has to fall, touch the plate and arrive faster than the limit.
TEST_F(KeyHolderTest, SomethingDroppedOnAPlateClinks) {
  buildPage();
  driver.seconds(1);
  GameObject& stone = driver.scene->create("stone");
  const Vec3 target = plate(7).transform().position();
  stone.transform().setPosition({target.x, target.y + 1.2f, 0});
  stone.addComponent<Rigidbody>().mass = 0.3f;
  stone.addComponent<SphereCollider>().radius = 0.15f;
  driver.seconds(1);
  EXPECT_GE(timesPlayed("Sound/chain"), 1);
}

}  // namespace
}  // namespace gacha
