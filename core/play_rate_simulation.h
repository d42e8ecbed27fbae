#pragma once
// The developer's estimate of how the economy plays out: many simulated collections with a simplified draw,
// averaged into two log lines. Used to tune the duplicate rate, the comic rate and the level thresholds.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system.h"

namespace gacha {

struct PlayRateInputs {
  int maxItem = 0;                           ///< items of the current series
  std::vector<std::int32_t> numOfUnlockExp;  ///< level thresholds: entry k, opened capsules to reach level k
  int sameRate = 20;
  int demoRate = 15;
  int collections = 1000;
  int comics = 110;  ///< story comics there are to unlock
};

struct PlayRateResult {
  std::int64_t capsulesSum = 0, duplicatesSum = 0, ownedSum = 0;
  int minComics = 0;
  int comicsFirst = 0;  ///< collections that unlocked every comic before completing the series
  std::string header;   ///< first log line
  std::string summary;  ///< second log line
};

/// Plays the simulated collections and composes the two log lines. `seed` seeds the simulation's own fast
/// generator, so the same seed gives the same figures.
PlayRateResult simulatePlayRate(const PlayRateInputs& inputs, Random& seed);

}  // namespace gacha
