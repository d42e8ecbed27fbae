// The story comic is drawn on every fresh build, so its generator must stay quick: the whole of it should
// take a few seconds. One page laid out and drawn, and all 110 pages laid out, with the real table, fonts and
// characters.

#include <benchmark/benchmark.h>

#include <string>

#include "cast.h"
#include "layout.h"
#include "page.h"
#include "script.h"

namespace {

const std::string kSource = GACHA_SOURCE_DIR;

struct Comic {
  comic::Script script = comic::readScript(kSource + "/assets/gen/comic/story.txt");
  comic::Cast cast{kSource + "/assets/gen/characters/characters.txt", script};
  art::Fonts fonts;
};

Comic& comicData() {
  static Comic c;
  return c;
}

void BM_ComicDrawOnePage(benchmark::State& state) {
  Comic& c = comicData();
  const comic::FontMeasure measure(c.fonts);
  const comic::Page& page = c.script.pages[static_cast<std::size_t>(state.range(0)) - 1];
  for (auto _ : state) {
    const comic::PageLayout layout = comic::layoutPage(page, measure);
    benchmark::DoNotOptimize(comic::drawPage(layout, c.cast, c.fonts).scaled(comic::kSaveFactor));
  }
}
BENCHMARK(BM_ComicDrawOnePage)->Arg(4)->Arg(110)->Unit(benchmark::kMillisecond);

void BM_ComicLayOutEveryPage(benchmark::State& state) {
  Comic& c = comicData();
  const comic::FontMeasure measure(c.fonts);
  for (auto _ : state)
    for (const comic::Page& page : c.script.pages) benchmark::DoNotOptimize(comic::layoutPage(page, measure));
}
BENCHMARK(BM_ComicLayOutEveryPage)->Unit(benchmark::kMillisecond);

}  // namespace
