// The browser builds the game scene a part at a time: the parts in steps make the very scene the one-go
// build makes, and only the last step says there is nothing left.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene_fixture.h"

namespace gacha::test {
namespace {

// Every object's path from its root, in the scene's order.
std::vector<std::string> objectPaths(const Scene& scene) {
  std::vector<std::string> out;
  std::function<void(const GameObject&, const std::string&)> walk = [&](const GameObject& o, const std::string& at) {
    const std::string path = at + "/" + o.name;
    out.push_back(path);
    for (const GameObject* child : o.children()) walk(*child, path);
  };
  for (const GameObject* root : scene.roots()) walk(*root, "");
  return out;
}

class SceneBuilderTest : public GameSceneTest {};

TEST_F(SceneBuilderTest, BuiltInStepsTheSceneIsTheOneBuiltAtOnce) {
  launch(true);
  const std::vector<std::string> whole = objectPaths(scene());

  TestDriver stepped;
  MemoryStore prefs2;
  wire(stepped.scene->platform(), resources, prefs2);
  GameSceneBuilder builder(*stepped.scene);
  std::size_t steps = 1;
  while (builder.step()) ++steps;
  EXPECT_EQ(steps, GameSceneBuilder::steps());
  EXPECT_EQ(builder.done(), GameSceneBuilder::steps());
  EXPECT_FALSE(builder.step()) << "nothing is built twice";
  stepped.frames(1);
  EXPECT_EQ(objectPaths(*stepped.scene), whole);
}

}  // namespace
}  // namespace gacha::test
