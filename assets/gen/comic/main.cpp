// Draws the story comic: Comic/comic001.png ... Comic/comic110.png, one tall page each, 640 pixels wide,
// from the story table and the characters file. Pages are independent, so they are drawn on a few threads;
// each thread has its own fonts, and every page's randomness comes from its own number, so the pictures
// are the same on every run.
//
// Usage: gacha_comic <story.txt> <characters.txt> <asset-dir>
//        gacha_comic --sheet <asset-dir> <sheet.png>   (a contact sheet of the drawn pages)
//        gacha_comic --proof <story.txt>               (every balloon's text as it is broken into lines)

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cast.h"
#include "layout.h"
#include "page.h"
#include "script.h"
#include "vocabulary.h"

namespace {

std::string pagePath(const std::string& dir, int no) {
  char name[32];
  std::snprintf(name, sizeof name, "/Comic/comic%03d.png", no);
  return dir + name;
}

// The words checked against the word list and the pictures: slips stop the build before anything is drawn.
bool wordsAgree(const comic::Script& script) {
  std::vector<std::string> faults = comic::checkWording(script);
  for (const comic::Page& p : script.pages)
    for (const std::string& f : comic::checkProps(p)) faults.push_back(f);
  for (const std::string& f : faults) std::fprintf(stderr, "gacha_comic: %s\n", f.c_str());
  return faults.empty();
}

int drawAll(const std::string& storyFile, const std::string& charactersFile, const std::string& dir) {
  const comic::Script script = comic::readScript(storyFile);
  if (!wordsAgree(script)) return 1;
  const comic::Cast cast(charactersFile, script);
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::unique_ptr<art::Fonts>> fonts;
  for (unsigned i = 0; i < workers; ++i) {
    fonts.push_back(std::make_unique<art::Fonts>());
    if (!fonts.back()->ok()) {
      std::fprintf(stderr, "gacha_comic: the M+ font is needed for the lettering\n");
      return 1;
    }
    // Every size the pages letter in, opened here so the threads only ever use open faces.
    fonts.back()->preload({9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
  }
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::string> faults(script.pages.size());
  auto work = [&](unsigned w) {
    art::Fonts& f = *fonts[w];
    const comic::FontMeasure measure(f);
    for (int i = next++; i < static_cast<int>(script.pages.size()) && !failed; i = next++) {
      const comic::Page& page = script.pages[static_cast<std::size_t>(i)];
      try {
        const comic::PageLayout layout = comic::layoutPage(page, measure);
        for (const std::string& fault : comic::checkLayout(layout)) faults[static_cast<std::size_t>(i)] += fault + "\n";
        if (!faults[static_cast<std::size_t>(i)].empty()) {
          failed = true;
          break;
        }
        const art::Canvas pic = comic::drawPage(layout, cast, f).scaled(comic::kSaveFactor);
        if (!pic.savePng(pagePath(dir, page.no))) failed = true;
      } catch (const std::exception& e) {
        faults[static_cast<std::size_t>(i)] = std::string(e.what()) + "\n";
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work, w);
  work(0);
  for (std::thread& t : threads) t.join();
  for (const std::string& f : faults)
    if (!f.empty()) std::fprintf(stderr, "gacha_comic: %s", f.c_str());
  if (failed) return 1;
  std::printf("gacha_comic: %zu pages\n", script.pages.size());
  return 0;
}

const char* timeName(comic::TimeOfDay t) {
  switch (t) {
    case comic::TimeOfDay::Morning: return "morning";
    case comic::TimeOfDay::Day: return "day";
    case comic::TimeOfDay::Evening: return "evening";
    case comic::TimeOfDay::Night: return "night";
  }
  return "";
}

// The story's words as the pages set them, one balloon a line with its breaks shown as " / ", each panel
// headed by its place, time of day and props, for proofreading; then what the word list finds.
int proof(const std::string& storyFile) {
  const comic::Script script = comic::readScript(storyFile);
  art::Fonts fonts;
  const comic::FontMeasure measure(fonts);
  for (const comic::Page& page : script.pages) {
    const comic::PageLayout layout = comic::layoutPage(page, measure);
    if (!page.recap.empty()) std::printf("%d.0 [第%d話 %s] %s\n", page.no, page.chapter, page.chapterTitle.c_str(), page.recap.c_str());
    for (std::size_t i = 0; i < layout.panels.size(); ++i) {
      const comic::Panel& pn = *layout.panels[i].panel;
      std::string props;
      for (const comic::PropUse& u : pn.props) props += " +" + u.what;
      std::printf("%d.%zu (%s, %s%s)\n", page.no, i + 1, pn.background.c_str(), timeName(pn.time), props.c_str());
      for (const comic::Balloon& b : layout.panels[i].balloons) {
        std::string text;
        for (const comic::TextLine& l : b.lines) text += (text.empty() ? "" : " / ") + l.text;
        std::printf("%d.%zu %s\n", page.no, i + 1, text.c_str());
      }
    }
    for (const std::string& f : comic::checkLayout(layout)) std::printf("FAULT %s\n", f.c_str());
  }
  return wordsAgree(script) ? 0 : 1;
}

// Loads a drawn page back as a canvas.
bool load(const std::string& path, art::Canvas& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out = art::Canvas(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) out.set(x, y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
  }
  SDL_FreeSurface(s);
  return true;
}

// Every page at an eighth of its size, eleven to a row, numbered, on grey.
int contactSheet(const std::string& dir, const std::string& outFile) {
  constexpr int kShrink = 8, kCols = 11, kCellW = 640 / kShrink + 8;
  std::vector<art::Canvas> thumbs;
  int tallest = 0;
  for (int no = 1; no <= comic::kPages; ++no) {
    art::Canvas page(1, 1);
    if (!load(pagePath(dir, no), page)) {
      std::fprintf(stderr, "gacha_comic: page %d is missing in %s\n", no, dir.c_str());
      return 1;
    }
    art::Canvas t(page.width() / kShrink, page.height() / kShrink);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        int r = 0, g = 0, b = 0;
        for (int j = 0; j < kShrink; ++j)
          for (int i = 0; i < kShrink; ++i) {
            const art::Rgba p = page.at(x * kShrink + i, y * kShrink + j);
            r += p.r, g += p.g, b += p.b;
          }
        constexpr int n = kShrink * kShrink;
        t.set(x, y, {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255});
      }
    tallest = std::max(tallest, t.height());
    thumbs.push_back(std::move(t));
  }
  art::Fonts fonts;
  const int cellH = tallest + 22;
  const int rows = (comic::kPages + kCols - 1) / kCols;
  art::Canvas sheet(kCols * kCellW + 8, rows * cellH + 8, art::rgb(0x8a8494));
  for (int i = 0; i < comic::kPages; ++i) {
    const int x = 8 + (i % kCols) * kCellW, y = 8 + (i / kCols) * cellH;
    sheet.draw(thumbs[static_cast<std::size_t>(i)], x, y + 14);
    if (fonts.ok()) sheet.draw(fonts.render(std::to_string(i + 1), 12, art::pal::white, art::Face::Bold), x, y);
  }
  if (!sheet.savePng(outFile)) return 1;
  std::printf("gacha_comic: contact sheet %s\n", outFile.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  if (argc == 4 && std::string(argv[1]) == "--sheet") return contactSheet(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "--proof") {
    try {
      return proof(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "gacha_comic: %s\n", e.what());
      return 1;
    }
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <story.txt> <characters.txt> <asset-dir>\n       %s --sheet <asset-dir> <sheet.png>\n",
                 argv[0], argv[0]);
    return 2;
  }
  try {
    return drawAll(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gacha_comic: %s\n", e.what());
    return 1;
  }
}
