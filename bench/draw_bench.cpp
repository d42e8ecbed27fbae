// Drawing one frame of a busy scene offscreen at 640 x 1136 with SDL's software renderer: the game's
// machine view at the end of the first launch's opening (the story panel still fading off the screen) or
// after it, plus a few hundred capsules and coins, some turned, and the draw list alone.

#ifdef GACHA_HAS_DESKTOP

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/resources/folder_resources.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scene/game_scene.h"
#include "sdl/game_screen.h"
#include "sdl/scene_renderer.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// The platform a benchmark's game scene runs on: a screen, the packaged pictures, a fresh save, and a clock and
// dice of its own; nothing heard or touched.
Platform benchPlatform(Screen& screen, Resources& resources, KeyValueStore& store, Clock& clock, Random& random) {
  Platform platform;
  platform.screen = &screen;
  platform.resources = &resources;
  platform.prefs = &store;
  platform.clock = &clock;
  platform.random = &random;
  return platform;
}

struct BusyFrame {
  BusyFrame(int extraSprites, bool turned, float seconds = 50)
      : target(SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(target)),
        resources(GACHA_ASSET_DIR), random(1) {
    screen.fit(640, 1136);
    scene = std::make_unique<Scene>(benchPlatform(screen, resources, store, clock, random));
    buildGameScene(*scene);
    const char* pictures[] = {"Capsule/red", "Capsule/blue", "Coin/yellow", "Capsule/green", "Effect/star0"};
    for (int i = 0; i < extraSprites; ++i) {
      GameObject& o = scene->create("busy");
      o.transform().localPosition = {-3.0f + static_cast<float>(i % 20) * 0.3f, -5.0f + static_cast<float>(i / 20) * 0.6f};
      if (turned) o.transform().localEulerAngles = {0, 0, static_cast<float>(i * 17 % 360)};
      auto& r = o.addComponent<SpriteRenderer>();
      r.sprite = pictures[i % 5];
      r.sortingOrder = i % 7;
    }
    scene->begin();
    // 50 s: the machine is live and the opening's story panel is halfway through its fade-out (48 to 52 s);
    // the opening is gone by 55 s.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) scene->frame(1.0f / 30);
    drawer = std::make_unique<sdl::SceneRenderer>(renderer, resources, target);
    drawer->draw(*scene, screen);  // loads every texture and glyph once, outside the timing
  }
  ~BusyFrame() {
    drawer.reset();
    scene.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }

  SDL_Surface* target;
  SDL_Renderer* renderer;
  FolderResources resources;
  MemoryStore store;
  test::ManualClock clock;
  SeededRandom random;
  sdl::GameScreen screen;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<sdl::SceneRenderer> drawer;
};

void BM_DrawFrame(benchmark::State& state) {
  BusyFrame frame(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) frame.drawer->draw(*frame.scene, frame.screen);
  state.counters["items"] = static_cast<double>(frame.drawer->lastList().size());
}
BENCHMARK(BM_DrawFrame)->ArgNames({"sprites", "turned"})->Args({0, 0})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

void BM_DrawFrameAfterOpening(benchmark::State& state) {
  BusyFrame frame(0, false, 60);
  for (auto _ : state) frame.drawer->draw(*frame.scene, frame.screen);
  state.counters["items"] = static_cast<double>(frame.drawer->lastList().size());
}
BENCHMARK(BM_DrawFrameAfterOpening)->Unit(benchmark::kMillisecond);

// The first frame of a first launch, cold: the scene built, one step, and a drawing by a renderer that has
// read no picture yet. Only the publisher's logo is on screen then; "pictures" counts those decoded.
void BM_FirstFrame(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  FolderResources resources(GACHA_ASSET_DIR);
  sdl::GameScreen screen;
  screen.fit(640, 1136);
  double pictures = 0;
  for (auto _ : state) {
    MemoryStore store;
    test::ManualClock clock;
    SeededRandom random(1);
    Scene scene(benchPlatform(screen, resources, store, clock, random));
    buildGameScene(scene);
    scene.begin();
    scene.frame(1.0f / 30);
    sdl::SceneRenderer drawer(renderer, resources, target);
    drawer.draw(scene, screen);
    pictures = static_cast<double>(drawer.texturesLoaded());
  }
  state.counters["pictures"] = pictures;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  BusyFrame frame(static_cast<int>(state.range(0)), false);
  DrawList list;
  for (auto _ : state) {
    buildDrawList(*frame.scene, list);
    benchmark::DoNotOptimize(list.passes.data());
  }
}
BENCHMARK(BM_BuildDrawList)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha

#endif  // GACHA_HAS_DESKTOP
