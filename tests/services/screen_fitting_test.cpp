// Fitting the camera to the screen and raising effects above the UI.

#include <gtest/gtest.h>

#include "platform/render.h"
#include "services/render_above_ui.h"
#include "services/scale_2d_camera.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Checks the size formula on its own, then lets frames run to see which camera the fitting script
// writes to and which renderers the effect script raises. The formula cases include heights that
// fall exactly on half a pixel, where the rounding rule shows. Both scripts act as frames run, so
// a resize or a late child takes effect after the next frame.
struct SizeCase {
  int width, height;
  float orthographicSize;
};

class Scale2dCameraSizes : public ::testing::TestWithParam<SizeCase> {};

// The virtual height is 640 * height / width, rounded to a whole pixel; half of it over 100 is the
// size. For 1080 x 1920 that is 1137.78, then 1138, then 5.69.
TEST_P(Scale2dCameraSizes, VirtualHeightRoundsToWholePixelsTiesToEven) {
  const SizeCase c = GetParam();
  EXPECT_FLOAT_EQ(Scale2dCamera::orthographicSizeFor(640, 100, c.width, c.height), c.orthographicSize)
      << c.width << " x " << c.height;
}

INSTANTIATE_TEST_SUITE_P(Screens, Scale2dCameraSizes,
                         ::testing::Values(SizeCase{1080, 1920, 5.69f},   // 1137.78 -> 1138
                                           SizeCase{640, 1136, 5.68f},    // exactly the design screen
                                           SizeCase{1280, 2273, 5.68f},   // 1136.5 -> 1136 (even)
                                           SizeCase{1280, 2275, 5.69f},   // 1137.5 -> 1138 (even)
                                           SizeCase{405, 720, 5.69f},     // the desktop window
                                           SizeCase{768, 1024, 4.265f},   // a wide tablet: 853.33 -> 853
                                           SizeCase{1125, 2436, 6.93f}));  // a tall phone: 1385.81 -> 1386

class ScreenFittingTest : public ::testing::Test {
 protected:
  ScreenFittingTest() { driver.scene->platform().screen = &screen; }
  // Declared before driver so that it outlives the scene, whose platform keeps a pointer to it.
  FixedScreen screen{1080, 1920};
  test::TestDriver driver;
  Scene& scene = *driver.scene;
};

TEST_F(ScreenFittingTest, SizesItsOwnCameraAndFollowsAResize) {
  auto& object = scene.create("Main Camera");
  auto& camera = object.addComponent<Camera>();
  object.addComponent<Scale2dCamera>();
  driver.frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5.69f);
  // The width follows from the rounded height: 2 * 5.69 * 1080 / 1920 is 6.401, slightly more than
  // 6.4.
  EXPECT_NEAR(camera.viewRect().width, 6.4f, 0.01f) << "640 virtual pixels across, within one";

  screen.resize(640, 1136);
  driver.frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5.68f);
}

TEST_F(ScreenFittingTest, SizesTheCameraTheSceneNamesNotItsOwn) {
  auto& other = scene.create("Other").addComponent<Camera>();
  auto& object = scene.create("Fitter");
  auto& own = object.addComponent<Camera>();
  auto& fitter = object.addComponent<Scale2dCamera>();
  fitter.targetCamera = &other;
  fitter.targetWidth = 320;
  driver.frames(1);
  EXPECT_FLOAT_EQ(other.orthographicSize, 2.845f);  // 568.89 -> 569
  // Fitting this camera to the default width would have given 5.69 on this screen, so 5.68 shows
  // that it was left alone.
  EXPECT_FLOAT_EQ(own.orthographicSize, 5.68f) << "untouched";
}

TEST_F(ScreenFittingTest, RaisesOwnAndDirectChildRenderersOnly) {
  auto& effect = scene.create("effect");
  auto& own = effect.addComponent<SpriteRenderer>();
  effect.addComponent<RenderAboveUi>();
  auto& child = scene.create("spark", &effect).addComponent<SpriteRenderer>();
  scene.create("holder", &effect);  // a child without a renderer is skipped
  // Hangs below the spark, two levels under the effect, to show that the search stops at direct
  // children.
  auto& grandchild = scene.create("deep", &child.gameObject()).addComponent<SpriteRenderer>();
  auto& sibling = scene.create("window").addComponent<SpriteRenderer>();
  driver.frames(1);
  EXPECT_EQ(own.renderQueue, 4000);
  EXPECT_EQ(child.renderQueue, 4000);
  EXPECT_EQ(grandchild.renderQueue, kQueueTransparent);
  EXPECT_EQ(sibling.renderQueue, kQueueTransparent);

  // A child added later is raised on the next frame.
  auto& late = scene.create("late", &effect).addComponent<SpriteRenderer>();
  EXPECT_EQ(late.renderQueue, kQueueTransparent);
  driver.frames(1);
  EXPECT_EQ(late.renderQueue, 4000);
}

}  // namespace
}  // namespace gacha
