// A frame of the real game scene at the machine with a still pointer (an idle frame, which keeps its last UI
// hit test) and with a pointer that moves every frame (a hit test each time).

#include <benchmark/benchmark.h>

#include "engine/resources/folder_resources.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "scene/game_scene.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

struct MachineScene {
  MachineScene() {
    Platform& platform = driver.scene->platform();
    platform.resources = &resources;
    platform.prefs = &store;
    platform.screen = &screen;
    buildGameScene(*driver.scene);
    driver.seconds(50);  // past the first launch's opening
  }
  FolderResources resources{GACHA_ASSET_DIR};
  MemoryStore store;
  FixedScreen screen;
  test::TestDriver driver;
};

void BM_GameSceneFramePointer(benchmark::State& state) {
  MachineScene machine;
  const bool moving = state.range(0) != 0;
  float x = 100;
  for (auto _ : state) {
    if (moving) x = x > 500 ? 100 : x + 1;
    machine.driver.input.moveTo({x, 300});
    machine.driver.frames(1);
  }
}
BENCHMARK(BM_GameSceneFramePointer)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha
