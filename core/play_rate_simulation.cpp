#include "core/play_rate_simulation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gacha {
namespace {

// The simulation wants the statistics of many collections, not the game's own sequence, so it draws from a
// small generator of its own that inlines into the loop: xoshiro256** seeded from the game's generator. Each
// 64-bit draw gives two 32-bit halves, and a half is mapped to a range by Lemire's multiply-and-shift with
// its rejection step, so every value of a range stays equally likely.
class FastRandom {
 public:
  explicit FastRandom(Random& seedFrom) {
    for (auto& word : s_)
      word = (static_cast<std::uint64_t>(seedFrom.range(0, 1 << 30)) << 33) ^
             (static_cast<std::uint64_t>(seedFrom.range(0, 1 << 30)) << 2) ^ 0x9e3779b97f4a7c15ull;
  }
  /// From a to b - 1.
  int range(int a, int b) {
    if (a >= b) return a;
    const auto span = static_cast<std::uint32_t>(b - a);
    std::uint64_t m = static_cast<std::uint64_t>(half()) * span;
    if (static_cast<std::uint32_t>(m) < span) {
      const std::uint32_t threshold = (0u - span) % span;
      while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(half()) * span;
    }
    return a + static_cast<int>(m >> 32);
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint32_t half() {
    if (spare_) {
      spare_ = false;
      return static_cast<std::uint32_t>(word_ >> 32);
    }
    word_ = next();
    spare_ = true;
    return static_cast<std::uint32_t>(word_);
  }
  std::uint64_t next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
  }
  std::uint64_t s_[4];
  std::uint64_t word_ = 0;
  bool spare_ = false;
};

}  // namespace

PlayRateResult simulatePlayRate(const PlayRateInputs& in, Random& seed) {
  FastRandom random(seed);
  PlayRateResult r;
  r.minComics = in.comics;
  const int collections = std::max(in.collections, 1);
  const int demoRate = std::max(in.demoRate, 1);
  std::vector<char> owned;
  // Capsules at which level `next` is reached; past the table's end there is no next level.
  auto thresholdOf = [&](int next) -> std::int64_t {
    const auto k = static_cast<std::size_t>(next);
    return k < in.numOfUnlockExp.size() ? in.numOfUnlockExp[k] : std::numeric_limits<std::int64_t>::max();
  };
  for (int game = 0; game < collections; ++game) {
    owned.assign(static_cast<std::size_t>(std::max(in.maxItem, 0)), 0);
    std::int64_t have = 0, duplicates = 0, capsules = 0;
    int level = 0;
    std::int64_t nextLevelAt = thresholdOf(1);
    if (in.maxItem >= 1) {
      // A level never reaches past the items there are, and a missing threshold means the top level.
      int range = std::min(15, in.maxItem);
      // Branch-free: both numbers are drawn for every capsule (a forced duplicate just ignores its pick),
      // since the two random outcomes would otherwise be mispredicted branches on every other capsule.
      for (std::int64_t k = 0;; ++k) {
        const bool forced = random.range(0, 101) < in.sameRate;
        const int c = random.range(0, range);
        char& slot = owned[static_cast<std::size_t>(c)];
        const bool duplicate = forced | (slot != 0);
        duplicates += duplicate;
        have += !duplicate;
        slot = static_cast<char>(slot | !forced);
        if (k >= nextLevelAt && !forced) {
          ++level;
          nextLevelAt = thresholdOf(level + 1);
          range = std::min((level + 1) * 15, in.maxItem);
        }
        capsules = k + 1;
        if (k > 99998 || have >= in.maxItem) break;
      }
    }
    const auto comics = static_cast<int>(duplicates / demoRate);
    if (comics >= in.comics) ++r.comicsFirst;
    r.minComics = std::min(r.minComics, comics);
    r.ownedSum += have;
    r.duplicatesSum += duplicates;
    r.capsulesSum += capsules;
  }

  r.header = "＝＝ 平均　＝＝＝＝＝＝＝＝＝＝＝＝";
  std::string& s = r.summary;
  s = "ダブりが出る確率：" + std::to_string(in.sameRate) + "%　デモ解放レート：" + std::to_string(in.demoRate) +
      "個　アンロックレベル：";
  for (auto exp : in.numOfUnlockExp) s += std::to_string(exp) + "/";
  const std::int64_t averageDuplicates = r.duplicatesSum / collections;
  s += "\n総カプセル数平均：" + std::to_string(r.capsulesSum / collections) + "　ダブりアイテム数平均：" +
       std::to_string(averageDuplicates) + "　デモ解放数平均：" + std::to_string(averageDuplicates / demoRate) + "/" +
       std::to_string(in.comics) + "　最小デモ解放数：" + std::to_string(r.minComics) +
       "　デモが先に集まった回数：" + std::to_string(r.comicsFirst) + "　集めたアイテム数：" +
       std::to_string(r.ownedSum / collections) + "/" + std::to_string(in.maxItem);
  return r;
}

}  // namespace gacha
