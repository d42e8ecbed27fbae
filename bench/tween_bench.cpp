// The tween engine alone: one frame of many tweens of both styles, and of looping scenery sequences.

#include <benchmark/benchmark.h>

#include "platform/tween.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Splits n objects evenly over four kinds of tween, 25 of each for n = 100. All of them loop
// without end, so the load does not shrink however many iterations run.
void BM_TweenFrame(benchmark::State& state) {
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& go = scene.create("deco");
    switch (i % 4) {
      case 0: tween::localMoveX(go, 1, 2).loops(-1, LoopType::Yoyo); break;
      case 1: tween::scaleY(go, 0.9f, 1.5f).ease(Ease::InOutQuad).loops(-1, LoopType::Yoyo); break;
      case 2:
        itween::moveTo(go, {.position = Vec3{0, 1, 0}, .time = 3, .looptype = itween::LoopType::pingPong});
        break;
      default:
        itween::valueTo(go, {.from = 0, .to = 1, .time = 2, .easetype = Ease::Linear,
                             .looptype = itween::LoopType::loop});
        break;
    }
  }
  // Keeps the first frame after creation out of the timing.
  driver.frames(1);
  for (auto _ : state) driver.frames(1);
  // Counts one item per tween per frame, so the rates for 100 and 1000 tweens can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Hop-like sequences of a dozen steps each, restarting for ever.
void BM_SequenceFrame(benchmark::State& state) {
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& go = scene.create("back01_i");
    Sequence seq = tween::sequence(go);
    for (int k = 0; k < 4; ++k) {
      // A hop's move starts at t + 0.9 and lasts 4, ending at t + 4.9, just when the next hop
      // begins. The steps overlap: the first squash runs until t + 1.5, after the move has
      // started. Four hops make 12 steps and end at 19.6 s.
      const float t = 4.9f * static_cast<float>(k);
      seq.insert(t, tween::scaleY(go, 0.8f, 1.5f))
          .insert(t + 0.9f, tween::localMove(go, {0.2f, 0.5f, 0}, 4).relative().ease(Ease::InOutBack))
          .insert(t + 2.4f, tween::scaleY(go, 1.0f, 0.5f));
    }
    seq.loops(-1, LoopType::Restart);
  }
  driver.frames(1);
  for (auto _ : state) driver.frames(1);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gacha
