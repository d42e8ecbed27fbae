// Saving progress: `saveGameData` runs every frame while the tutorial is on, so it must cost microseconds;
// durable writes are coalesced to about one a second, so one may cost a few milliseconds.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/game_controller.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// A full-size item table: 255 items of series 1, the size of the shipped one.
std::string fullItemTable() {
  std::string text = "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share";
  for (int i = 1; i <= 255; ++i)
    text += "\n" + std::to_string(i) + ",1,p,なまえ,せつめい,R,0.5,1.5,0,0,0,0," + std::to_string(i % 101);
  return text;
}

class BenchResources final : public Resources {
 public:
  std::map<std::string, std::string, std::less<>> texts{
      {"tables/items", fullItemTable()},
      {"tables/series", "no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Dots,m,mm,t,b"},
      {"tables/scenario", "no,date,text,fonts\n1,きょう,ほんぶん,22"}};
  std::optional<std::string> text(std::string_view path) const override {
    const auto it = texts.find(path);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<PictureInfo> picture(std::string_view) const override { return std::nullopt; }
};

struct Game {
  MemoryStore prefs;
  BenchResources resources;
  test::TestDriver driver;
  GameControllerScript* controller = nullptr;

  Game() {
    driver.scene->platform().prefs = &prefs;
    driver.scene->platform().resources = &resources;
    controller = &driver.scene->create("GameController").addComponent<GameControllerScript>();
    driver.frames(1);
    for (std::size_t i = 0; i < controller->isHaveItem.size(); i += 3) controller->isHaveItem[i] = 2;
    controller->saveGameData();
  }
};

// The tutorial's case: nothing changed since the last save.
void BM_SaveGameDataUnchanged(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.controller->saveGameData();
}
BENCHMARK(BM_SaveGameDataUnchanged);

// After a capsule opening: counters and the item array changed.
void BM_SaveGameDataChanged(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    ++game.controller->numOfGetCapsule;
    ++game.controller->isHaveItem[7];
    game.controller->saveGameData();
  }
}
BENCHMARK(BM_SaveGameDataChanged);

// One durable write of a whole save: temp file, fsync, backup link, rename, folder fsync.
void BM_DurableWrite(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "gacha-bench-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  {
    Game game;
    FileStore store(folder);
    for (const auto& key : game.prefs.keys()) store.set(key, *game.prefs.get(key));
    std::int32_t coins = 0;
    for (auto _ : state) {
      store.setInt("NUMOFCOIN", ++coins);
      if (!store.flush()) state.SkipWithError("write failed");
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMillisecond);

// The file's text alone, without touching the disk.
void BM_EncodeSaveFile(benchmark::State& state) {
  Game game;
  for (auto _ : state) benchmark::DoNotOptimize(FileStore::encode(game.prefs));
}
BENCHMARK(BM_EncodeSaveFile);

}  // namespace
}  // namespace gacha
