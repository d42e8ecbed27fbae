// The scene's main camera: the one marked main among enabled cameras on active objects, else the first of
// them in hierarchy order. The scene keeps its list of cameras between calls, so every change that could
// leave that list behind is made here while it is held.

#include <gtest/gtest.h>

#include "platform/render.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

class MainCameraTest : public ::testing::Test {
 protected:
  Camera& camera(const char* name, bool isMain = false, GameObject* parent = nullptr) {
    auto& c = scene.create(name, parent).addComponent<Camera>();
    c.isMain = isMain;
    return c;
  }
  const char* mainName() const {
    const Camera* c = Camera::main(scene);
    return c ? c->gameObject().name.c_str() : "none";
  }

  test::TestDriver driver;
  Scene& scene = *driver.scene;
};

TEST_F(MainCameraTest, FollowsEveryChangeOfTheScenesCamerasWhileItsListIsKept) {
  EXPECT_STREQ(mainName(), "none");
  Camera& ui = camera("ui");
  Camera& stage = camera("stage", true);
  driver.begin();
  EXPECT_STREQ(mainName(), "stage") << "the marked one, though it comes second";

  // Flags that are plain fields, read on every call.
  stage.isMain = false;
  EXPECT_STREQ(mainName(), "ui") << "unmarked: the first in hierarchy order";
  ui.enabled = false;
  EXPECT_STREQ(mainName(), "stage");
  stage.gameObject().setActive(false);
  EXPECT_STREQ(mainName(), "none") << "one disabled, the other's object inactive";
  ui.enabled = true;
  stage.gameObject().setActive(true);
  stage.isMain = true;
  EXPECT_STREQ(mainName(), "stage");

  // A camera made, and its object destroyed.
  Camera& later = camera("later", true);
  EXPECT_STREQ(mainName(), "stage") << "the first marked one in hierarchy order";
  stage.isMain = false;
  EXPECT_STREQ(mainName(), "later");
  scene.destroy(later.gameObject());
  driver.frames(1);
  EXPECT_STREQ(mainName(), "ui");
  stage.isMain = true;

  // A camera added to an object that had none, then removed on its own.
  GameObject& plain = scene.create("plain");
  EXPECT_STREQ(mainName(), "stage");
  stage.isMain = false;
  ui.enabled = false;
  Camera& added = plain.addComponent<Camera>();
  stage.enabled = false;
  EXPECT_STREQ(mainName(), "plain");
  scene.destroy(added);
  driver.frames(1);
  EXPECT_STREQ(mainName(), "none");

  // Hierarchy order changes when an object moves, and a camera below an inactive parent does not count.
  ui.enabled = stage.enabled = true;
  EXPECT_STREQ(mainName(), "ui");
  GameObject& holder = scene.create("holder");
  ui.gameObject().setParent(&holder);
  EXPECT_STREQ(mainName(), "stage") << "ui now comes after stage";
  stage.gameObject().setParent(&holder);
  EXPECT_STREQ(mainName(), "ui");
  holder.setActive(false);
  EXPECT_STREQ(mainName(), "none");
  holder.setActive(true);
  Camera& nested = camera("nested", true, &ui.gameObject());
  EXPECT_STREQ(mainName(), "nested");
  ui.gameObject().setActive(false);
  EXPECT_STREQ(mainName(), "stage") << "below an inactive parent";
  (void)nested;
}

}  // namespace
}  // namespace gacha
