// One frame of the real game: the full machine settled in its dome, a full coin tray, the stage's touch
// loop, timers, tweens and scenery, on the headless test platform.

#include <benchmark/benchmark.h>

#include "core/game_controller.h"
#include "engine/resources/folder_resources.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "scene/game_scene.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

void BM_GameSceneFrame(benchmark::State& state) {
  FolderResources resources(GACHA_ASSET_DIR);
  MemoryStore store;
  FixedScreen screen;
  test::TestDriver driver;
  Platform& platform = driver.scene->platform();
  platform.resources = &resources;
  platform.prefs = &store;
  platform.screen = &screen;
  buildGameScene(*driver.scene);
  driver.seconds(50);  // past the first launch's opening: the machine is filled
  if (auto* controller = driver.scene->findObjectOfType<GameControllerScript>())
    for (int i = 0; i < controller->numOfDropingCoinMax; ++i) controller->dropCoin();
  driver.seconds(3);  // capsules and coins at rest
  for (auto _ : state) driver.frames(1);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha
