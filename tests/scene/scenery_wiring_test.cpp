// What the game scene gives its shared scenery and screen-fitting classes to do: the background sets use
// every shared helper of the decorations, and the series change's burst of light is drawn above the UI.

#include <gtest/gtest.h>

#include <functional>

#include "scene/build_scenery.h"
#include "scene/scene_fixture.h"
#include "services/render_above_ui.h"
#include "services/scenery/back_script.h"

namespace gacha::test {
namespace {

// Checks how the scene uses its shared pieces: that the background sets carry the decoration
// helpers, that those helpers take nothing from the game's random sequence, and that the series
// change's effect sorts above the widgets. anyCarries walks an object and its descendants in
// search of one component type; the first test applies it to freshly instantiated sets without
// running a frame, while the other two run the scene and then inspect the result.
template <class T>
bool anyCarries(const GameObject& o) {
  if (o.getComponent<T>()) return true;
  for (const GameObject* child : o.children())
    if (anyCarries<T>(*child)) return true;
  return false;
}

TEST(BackgroundSets, EverySharedHelperServesSomeDecoration) {
  TestDriver driver;
  std::vector<GameObject*> sets;
  for (const Prefab& set : backgroundSets()) sets.push_back(&driver.scene->instantiate(set));
  // std::function gives the differently typed instantiations of anyCarries one common type, so a
  // single table can hold them by name.
  const std::pair<const char*, std::function<bool(const GameObject&)>> helpers[] = {
      {"BackAnimScript", anyCarries<BackAnimScript>},   {"CharAnimScript", anyCarries<CharAnimScript>},
      {"CharSetScript", anyCarries<CharSetScript>},     {"backCharManager", anyCarries<backCharManager>},
      {"BackCharFader", anyCarries<BackCharFader>},     {"RestartAnimation", anyCarries<RestartAnimation>},
  };
  for (const auto& [name, carries] : helpers) {
    bool used = false;
    for (const GameObject* set : sets) used = used || carries(*set);
    EXPECT_TRUE(used) << name;
  }
}

TEST(BackgroundSets, TheSharedHelpersLeaveTheGamesDrawsAlone) {
  TestDriver driver(7);
  Scene& scene = *driver.scene;
  GameObject& spot = scene.create("spot");
  spot.addComponent<CharSetScript>();
  for (int i = 0; i < 3; ++i) scene.create("friend", &spot).addComponent<CharAnimScript>();
  GameObject& folk = scene.create("folk");
  for (int i = 0; i < 3; ++i) scene.create("far", &folk).addComponent<BackCharFader>();
  folk.addComponent<backCharManager>();
  auto& bob = scene.create("bob").addComponent<BackAnimScript>();
  bob.animObj = {&spot, &folk};
  auto& replay = scene.create("bird").addComponent<RestartAnimation>();
  replay.delay1 = 1;
  replay.delay2 = 2;
  driver.begin();
  for (int k = 0; k < 5; ++k) {
    replay.RestartAnims();
    driver.seconds(30);
  }
  // A second generator with the driver's seed 7 is the reference: a draw taken by a helper during
  // the 5 x 30 s above would shift the driver's sequence, and the pairs would no longer agree.
  SeededRandom untouched(7);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(driver.random.range(0, 1000000), untouched.range(0, 1000000)) << k;
}

class ChangeEffectTest : public GameSceneTest {};

TEST_F(ChangeEffectTest, TheBurstOfLightIsDrawnAboveEveryWidget) {
  launch(false);
  // The short opening is over at 4.5 s, so the change is asked for at the machine.
  until(4.6);
  ASSERT_TRUE(camera().playSeriesChange(1));
  driver.frames(2);
  GameObject* effect = scene().find("machineChangeEffect(Clone)");
  ASSERT_TRUE(effect);
  const auto* above = effect->getComponent<RenderAboveUi>();
  ASSERT_TRUE(above);
  EXPECT_GT(above->rQueue, kQueueUi + 999) << "above the deepest widget";
  // The effect and its direct children are checked, not deeper levels.
  std::vector<const GameObject*> parts{effect};
  for (const GameObject* child : effect->children()) parts.push_back(child);
  for (const GameObject* part : parts) {
    EXPECT_EQ(part->layer, kLayerUi) << part->name << ": the UI camera draws it, after the stage";
    const auto* renderer = part->getComponent<Renderer>();
    ASSERT_TRUE(renderer) << part->name;
    EXPECT_EQ(renderer->renderQueue, above->rQueue) << part->name;
  }
}

}  // namespace
}  // namespace gacha::test
