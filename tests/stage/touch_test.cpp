// The stage's hit tests and the coin pick-up: a 2D hit needs a collider under the point before the ray
// down picks one, coins are collected only in the tray scene, one per frame.

#include <gtest/gtest.h>

#include "collection/coin.h"
#include "platform/physics.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

class TouchTest : public StageTest {
 protected:
  // The camera rests over the tray in a scene that does not move it, so screen points stay put.
  TouchTest() {
    toMachine();
    camera->scene = MainCameraScript::GFWINDOW;
    camera->transform().localPosition.y = MainCameraScript::kTrayY;
  }
  GameObject& coin(Vec3 at) {
    GameObject& o = make("Coin(Clone)", at);
    o.addComponent<CircleCollider2D>().radius = 0.3f;
    o.addComponent<Coin>();
    return o;
  }
};

TEST_F(TouchTest, The2DTestNeedsAColliderUnderThePointThenTakesTheFirstOneDown) {
  GameObject& low = coin({0, -7.5f});
  GameObject& high = coin({1, -7});
  driver.frames(1);
  EXPECT_EQ(camera->hitTest2D(screenOf({0, -5})), nullptr) << "nothing under the point: a ray down is not cast";
  EXPECT_EQ(camera->hitTest2D(screenOf({0, -7.5f})), &low);
  EXPECT_EQ(camera->hitTest2D(screenOf({1.1f, -7.1f})), &high);
  EXPECT_EQ(camera->hitTest3D(screenOf({0, -7.5f})), nullptr) << "coins are not in the planar 3D world";
}

TEST_F(TouchTest, ASlideCollectsOneCoinPerFrameOnlyInTheTray) {
  controller->numOfDropingCoin = 3;
  const std::int32_t purse = controller->numOfCoin;
  Ref<GameObject> a = coin({0, -7.5f});
  coin({0.2f, -7.5f});  // overlapping: the next frame takes it
  coin({1.5f, -7.5f});
  driver.frames(1);

  press({0, -7.5f});
  driver.frames(2);
  EXPECT_EQ(controller->numOfDropingCoin, 3) << "outside the tray scene, coins under the finger stay";

  camera->scene = MainCameraScript::COIN;
  driver.frames(1);
  EXPECT_FALSE(a) << "the coin under the finger is picked up and gone by the frame's end";
  EXPECT_EQ(controller->numOfDropingCoin, 2) << "one per frame";
  driver.frames(1);
  EXPECT_EQ(controller->numOfDropingCoin, 1);
  moveTo({1.5f, -7.5f});
  driver.frames(1);
  EXPECT_EQ(controller->numOfDropingCoin, 0);
  EXPECT_EQ(controller->numOfCoin, purse + 3);
  EXPECT_EQ(haptics.played, (std::vector<std::string>(3, "preset light")));
  driver.frames(1);
  EXPECT_TRUE(scene().findAll("Coin(Clone)").empty());
}

}  // namespace
}  // namespace gacha::test
