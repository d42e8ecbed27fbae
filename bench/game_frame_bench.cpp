// One frame of the real game: the full machine settled in its dome, a full coin tray, the stage's touch
// loop, timers, tweens and scenery, on the headless test platform. `BM_GameSceneFrame` is a first launch
// (the tutorial running); `BM_IdleMachineFrame` a later launch at the machine with nothing to do.

#include <benchmark/benchmark.h>

#include "core/game_controller.h"
#include "core/prefs_codec.h"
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

// A later launch, its tutorial long done, at the filled machine.
struct IdleMachine {
  IdleMachine() {
    PrefsCodec::SetBool(store, "FLAGFIRSTLAUNCH", false);
    store.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    store.setInt("NUMOFGETCAPSULE", 3);  // no pointer to the book
    Platform& platform = driver.scene->platform();
    platform.resources = &resources;
    platform.prefs = &store;
    platform.screen = &screen;
    buildGameScene(*driver.scene);
    driver.seconds(15);  // the short opening over, the machine filled and its capsules at rest
  }
  FolderResources resources{GACHA_ASSET_DIR};
  MemoryStore store;
  FixedScreen screen;
  test::TestDriver driver;
};

void BM_IdleMachineFrame(benchmark::State& state) {
  IdleMachine machine;
  for (auto _ : state) machine.driver.frames(1);
}
BENCHMARK(BM_IdleMachineFrame)->Unit(benchmark::kMicrosecond);

// A finger held still on the stage beside the machine: the touch loop's hit tests run every frame.
void BM_IdleMachineFrameHeld(benchmark::State& state) {
  IdleMachine machine;
  machine.driver.input.press({60, 700});
  machine.driver.frames(1);
  for (auto _ : state) machine.driver.frames(1);
}
BENCHMARK(BM_IdleMachineFrameHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha
