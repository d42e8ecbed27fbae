// The order the frame is drawn in: cameras by depth, then render queue, sorting layer, order in layer,
// distance and scene order; culling masks and inactive objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/render.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Builds small scenes of named sprites and compares the names in the resulting draw list with the
// expected order. The fixture supplies a screen and one camera at z = -10, so a sprite at z = 0 is
// 10 units away. Most tests look at the first pass through drawn(), while those about cameras and
// transforms read the whole list. A list is built from the scene as it stands at the call, so
// layers, masks and positions have to be set before it.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    scene.platform().screen = &screen;
    camera = &scene.create("Main Camera").addComponent<Camera>();
    camera->transform().localPosition = {0, 0, -10};
  }

  SpriteRenderer& sprite(const std::string& name, GameObject* parent = nullptr) {
    auto& renderer = scene.create(name, parent).addComponent<SpriteRenderer>();
    renderer.sprite = "Image/" + name;
    return renderer;
  }

  /// Object names of one pass, in draw order.
  static std::vector<std::string> names(const CameraPass& pass) {
    std::vector<std::string> out;
    for (const auto& item : pass.items) out.push_back(item.renderer->gameObject().name);
    return out;
  }
  std::vector<std::string> drawn() {
    const DrawList list = buildDrawList(scene);
    return list.passes.empty() ? std::vector<std::string>{} : names(list.passes.front());
  }

  // Declared before the driver, so it is destroyed after the scene whose platform points to it.
  FixedScreen screen;
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  Camera* camera = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, QueueBeatsLayerBeatsOrderBeatsDistanceBeatsSceneOrder) {
  // Built in the reverse of the expected order, each pair differing in exactly one key.
  sprite("raised").renderQueue = 4000;
  auto& gui = sprite("gui");
  gui.sortingLayerName = "GUI";
  auto& high = sprite("orderHigh");
  high.sortingOrder = 5;
  // Distance runs from the camera at z = -10, and the farther sprite is drawn first: "far" at 13,
  // the two equal ones at 10, "near" at 9.
  sprite("near").transform().localPosition = {0, 0, -1};
  sprite("sameDistanceA");
  sprite("sameDistanceB");
  sprite("far").transform().localPosition = {0, 0, 3};
  auto& background = sprite("background");
  background.sortingLayerName = "Background";
  // A high order in a low layer: the sprite still comes first, so the order counts only between
  // sprites of one layer.
  background.sortingOrder = 100;

  EXPECT_EQ(drawn(), (Names{"background", "far", "sameDistanceA", "sameDistanceB", "near", "orderHigh", "gui",
                            "raised"}));
}

TEST_F(DrawListTest, SortingLayersFollowTheirDeclaredOrderAndUnknownNamesDrawAsDefault) {
  // "Nonsense" is created before "Default" and both count as the default layer, so scene order
  // puts it first of the two.
  const char* layers[] = {"GUI", "Foreground", "Nonsense", "Default", "Background"};
  for (const char* layer : layers) sprite(layer).sortingLayerName = layer;
  EXPECT_EQ(drawn(), (Names{"Background", "Nonsense", "Default", "Foreground", "GUI"}));
}

TEST_F(DrawListTest, SceneOrderIsDepthFirstWithChildrenAfterTheirParent) {
  auto& a = sprite("a");
  sprite("b");
  // The children are created after "b" but drawn before it, so the hierarchy decides and not the
  // time of creation.
  sprite("a1", &a.gameObject());
  sprite("a2", &a.gameObject());
  EXPECT_EQ(drawn(), (Names{"a", "a1", "a2", "b"}));
}

TEST_F(DrawListTest, SkipsInactiveSubtreesDisabledRenderersAndMaskedLayers) {
  auto& hidden = sprite("hiddenParent");
  sprite("hiddenChild", &hidden.gameObject());
  // Only the parent is switched off; its child must vanish with it though its own flag is
  // untouched.
  hidden.gameObject().setActive(false);
  sprite("disabled").enabled = false;
  sprite("ui").gameObject().layer = kLayerUi;
  sprite("shown");
  camera->cullingMask = ~(1u << kLayerUi);
  EXPECT_EQ(drawn(), (Names{"shown"}));
}

TEST_F(DrawListTest, CamerasDrawByDepthEachWithItsOwnLayers) {
  auto& uiCamera = scene.create("UI Camera").addComponent<Camera>();
  uiCamera.depth = 1;
  uiCamera.cullingMask = 1u << kLayerUi;
  camera->depth = 0;
  camera->cullingMask = 1u << kLayerDefault;
  auto& background = scene.create("Back Camera").addComponent<Camera>();
  background.depth = -1;
  // An empty mask still gives the camera a pass, one without items, whereas the disabled camera
  // below gets no pass at all. That is why three passes are expected from four cameras.
  background.cullingMask = 0;
  scene.create("Off Camera").addComponent<Camera>().enabled = false;
  sprite("stage");
  sprite("button").gameObject().layer = kLayerUi;

  const DrawList list = buildDrawList(scene);
  ASSERT_EQ(list.passes.size(), 3u);
  EXPECT_EQ(list.passes[0].camera, &background);
  EXPECT_TRUE(list.passes[0].items.empty());
  EXPECT_EQ(list.passes[1].camera, camera);
  EXPECT_EQ(names(list.passes[1]), (Names{"stage"}));
  EXPECT_EQ(list.passes[2].camera, &uiCamera);
  EXPECT_EQ(names(list.passes[2]), (Names{"button"}));
}

TEST_F(DrawListTest, ItemsCarryTheirWorldTransformAndTheCameraView) {
  auto& parent = sprite("parent");
  parent.transform().localPosition = {1, 2, 0};
  parent.transform().localScale = {2, 2, 1};
  auto& child = sprite("child", &parent.gameObject());
  child.transform().localPosition = {0.5f, 0, 0};
  camera->transform().localPosition = {0, 0.3f, -10};

  const DrawList list = buildDrawList(scene);
  // The size counts items and not passes: one camera sees two sprites.
  ASSERT_EQ(list.size(), 2u);
  const DrawItem& item = list.passes[0].items[1];
  EXPECT_EQ(item.renderer, &child);
  // The child's offset is scaled by its parent and then moved with it: x = 1 + 2 * 0.5 = 2, and y
  // = 2 + 2 * 0 = 2.
  const Vec3 at = item.world.transformPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 2);
  EXPECT_FLOAT_EQ(item.distance, 10);
  // The view's y is the lower edge and not the centre, so it lies 5.68 below the camera: 0.3 -
  // 5.68 = -5.38.
  EXPECT_NEAR(list.passes[0].view.y, 0.3f - 5.68f, 1e-5f);
}

}  // namespace
}  // namespace gacha
