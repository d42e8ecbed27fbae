#include "core/play_rate_simulation.h"

#include <algorithm>

namespace gacha {

PlayRateResult simulatePlayRate(const PlayRateInputs& in, Random& random) {
  PlayRateResult r;
  r.minComics = in.comics;
  const int collections = std::max(in.collections, 1);
  const int demoRate = std::max(in.demoRate, 1);
  std::vector<char> owned;
  for (int game = 0; game < collections; ++game) {
    owned.assign(static_cast<std::size_t>(std::max(in.maxItem, 0)), 0);
    std::int64_t have = 0, duplicates = 0, capsules = 0;
    int level = 0;
    if (in.maxItem >= 1) {
      for (std::int64_t k = 0;; ++k) {
        const int d = random.range(0, 101);
        if (d < in.sameRate) {
          ++duplicates;
        } else {
          // A level never reaches past the items there are, and a missing threshold means the top level.
          const int range = std::min((level + 1) * 15, in.maxItem);
          const int c = random.range(0, range);
          if (owned[static_cast<std::size_t>(c)]) {
            ++duplicates;
          } else {
            owned[static_cast<std::size_t>(c)] = 1;
            ++have;
          }
          const auto next = static_cast<std::size_t>(level + 1);
          if (next < in.numOfUnlockExp.size() && in.numOfUnlockExp[next] <= k) ++level;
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
