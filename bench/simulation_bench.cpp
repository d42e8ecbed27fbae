// The play-rate simulation: 1000 collections of the shipped 255 items and level table.

#include <benchmark/benchmark.h>

#include "core/play_rate_simulation.h"

namespace gacha {
namespace {

void BM_PlayRateSimulation(benchmark::State& state) {
  const PlayRateInputs inputs{.maxItem = 255,
                              .numOfUnlockExp = {0, 30, 80, 130, 190, 250, 320, 390, 460, 540, 620, 700, 790, 880,
                                                 970, 1060, 1150, 10000}};
  SeededRandom random(7);
  for (auto _ : state) benchmark::DoNotOptimize(simulatePlayRate(inputs, random).capsulesSum);
}
BENCHMARK(BM_PlayRateSimulation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gacha
