// The story comic as the comic panel loads it, and the table it is drawn from. The panel shows
// Comic/comic001 ... comic110 at the design width and scrolls them, so every page must exist at 640 pixels
// wide and no two may be the same picture. The story table must hold 110 pages of 3 to 5 panels, and the
// layout the generator draws must keep every text inside its balloon, every balloon inside its panel and no
// line starting with a character Japanese forbids at a line's start.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "cast.h"
#include "layout.h"
#include "page.h"
#include "platform/text.h"
#include "script.h"
#include "text.h"

namespace {

const std::string kStory = std::string(GACHA_SOURCE_DIR) + "/assets/gen/comic/story.txt";

std::string pagePath(int no) {
  char name[32];
  std::snprintf(name, sizeof name, "/Comic/comic%03d.png", no);
  return std::string(GACHA_ASSET_DIR) + name;
}

TEST(ComicPages, EveryPageExistsAtTheDesignWidthAndNoTwoAreTheSame) {
  std::set<std::size_t> seen;
  for (int no = 1; no <= comic::kPages; ++no) {
    SDL_Surface* raw = IMG_Load(pagePath(no).c_str());
    ASSERT_NE(raw, nullptr) << "missing " << pagePath(no);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640) << "page " << no;
    EXPECT_GT(s->h, 640) << "page " << no << " is not a tall page";
    std::string pixels;
    for (int y = 0; y < s->h; ++y)
      pixels.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    EXPECT_TRUE(seen.insert(std::hash<std::string>{}(pixels)).second) << "page " << no << " repeats an earlier page";
  }
  EXPECT_FALSE(std::fopen(pagePath(comic::kPages + 1).c_str(), "rb")) << "a page beyond the last";
}

// The real table laid out with the real fonts: what the generator draws.
TEST(ComicStory, EveryPageLaysOutWithItsTextInsideItsBalloons) {
  const comic::Script script = comic::readScript(kStory);
  ASSERT_EQ(script.pages.size(), static_cast<std::size_t>(comic::kPages));
  art::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  const comic::FontMeasure measure(fonts);
  for (const comic::Page& page : script.pages) {
    EXPECT_GE(page.panels.size(), 3u) << "page " << page.no;
    EXPECT_LE(page.panels.size(), 5u) << "page " << page.no;
    const comic::PageLayout layout = comic::layoutPage(page, measure);
    for (const std::string& fault : comic::checkLayout(layout)) ADD_FAILURE() << fault;
    // Breaking a text into lines must not lose or change a character of it.
    for (const comic::PanelLayout& pl : layout.panels) {
      std::size_t b = 0;
      for (const comic::Line& line : pl.panel->lines) {
        if (line.kind == comic::Kind::Sfx) continue;
        ASSERT_LT(b, pl.balloons.size());
        std::string joined;
        for (const comic::TextLine& l : pl.balloons[b].lines) joined += l.text;
        EXPECT_EQ(joined, line.text) << "page " << page.no;
        ++b;
      }
    }
  }
  // Page 4 is the dog's: the panel plays its bark there and animates the dog where the catalog says it
  // stands, alone in the first panel, its picture 192 pixels square at (224, 80).
  const comic::PageLayout four = comic::layoutPage(script.pages[3], measure);
  ASSERT_EQ(four.panels[0].actors.size(), 1u);
  const comic::PlacedActor& dog = four.panels[0].actors[0];
  EXPECT_EQ(script.cast.at(dog.actor->key), "001");
  const int side = 32 * dog.scale * comic::kSaveFactor;
  EXPECT_EQ(side, 192);
  EXPECT_EQ(dog.cx * comic::kSaveFactor - side / 2, 224);
  EXPECT_EQ((dog.footY + 2 * dog.scale) * comic::kSaveFactor - side, 80);
}

TEST(ComicStory, EveryCastMemberAndEveryWayOfBeingCanBeDrawn) {
  const comic::Script script = comic::readScript(kStory);
  EXPECT_NO_THROW(comic::Cast(std::string(GACHA_SOURCE_DIR) + "/assets/gen/characters/characters.txt", script));
}

// Every character the same width, as full-width kana are.
class EvenMeasure : public comic::Measure {
 public:
  float advance(char32_t c, int size) const override { return c < 0x80 ? static_cast<float>(size) / 2 : static_cast<float>(size); }
};

// A valid table of 110 three-panel pages, with `change` applied to its rows before parsing.
std::string table(const std::function<void(std::vector<std::string>&)>& change = {}) {
  std::vector<std::string> rows = {"cast mil mil", "cast dog 001"};
  for (int p = 1; p <= comic::kPages; ++p) {
    if (p == 1) rows.push_back("1 0 chapter はじめ");
    for (int k = 1; k <= 3; ++k) {
      rows.push_back(std::to_string(p) + " " + std::to_string(k) + " scene room mil dog:happy");
      rows.push_back(std::to_string(p) + " " + std::to_string(k) + " mil こんにちは。");
    }
  }
  if (change) change(rows);
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

TEST(ComicStory, TheTableReaderRejectsBrokenTables) {
  EXPECT_NO_THROW(comic::parseScript(table(), "fixture"));
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> change;
    const char* message;
  };
  auto replace = [](const std::string& from, const std::string& to) {
    return [=](std::vector<std::string>& rows) {
      for (std::string& r : rows)
        if (r == from) r = to;
    };
  };
  const Case cases[] = {
      {"a page missing", [](std::vector<std::string>& rows) { std::erase_if(rows, [](const std::string& r) { return r.rfind("7 ", 0) == 0; }); },
       "in order"},
      {"too few pages", [](std::vector<std::string>& rows) { std::erase_if(rows, [](const std::string& r) { return r.rfind("110 ", 0) == 0; }); },
       "109 pages"},
      {"too few panels", [](std::vector<std::string>& rows) { std::erase_if(rows, [](const std::string& r) { return r.rfind("5 3 ", 0) == 0; }); },
       "page 5 has 2 panels"},
      {"an unknown speaker", replace("3 2 mil こんにちは。", "3 2 cat にゃあ。"), "no cast member called cat"},
      {"an unknown actor", replace("3 2 scene room mil dog:happy", "3 2 scene room mil fox"), "no cast member called fox"},
      {"text before its scene", replace("3 2 scene room mil dog:happy", "3 2 mil もしもし。"), "scene row is missing"},
      {"panels out of order", replace("3 2 scene room mil dog:happy", "3 4 scene room mil dog:happy"), "in order"},
      {"a half panel without its pair", replace("3 2 scene room mil dog:happy", "3 2 scene room:half mil dog:happy"),
       "side-by-side pairs"},
      {"an unknown manner of speaking", replace("3 2 mil こんにちは。", "3 2 mil:sing らら。"), "unknown manner"},
      {"a row without text", replace("3 2 mil こんにちは。", "3 2 mil"), "row without text"},
  };
  for (const Case& c : cases) {
    try {
      comic::parseScript(table(c.change), "fixture");
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const comic::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(ComicLayout, LongTextWrapsInsideItsBalloonAndTailsPointAtTheSpeaker) {
  const std::string longLine = "ねえ、ミルくん。わたし、カプセルから出たとき、すごくこわかったんだ。でも、あけてくれた手のひらが、とってもあったかかったの。";
  const comic::Script script = comic::parseScript(table([&](std::vector<std::string>& rows) {
    for (std::string& r : rows) {
      if (r == "2 1 scene room mil dog:happy") r = "2 1 scene room:half mil";
      if (r == "2 2 scene room mil dog:happy") r = "2 2 scene room:half dog";
      if (r == "2 1 mil こんにちは。") r = "2 1 mil " + longLine;
      if (r == "2 2 mil こんにちは。") r = "2 2 dog ワン！";
    }
    const auto at = std::find(rows.begin(), rows.end(), "2 3 mil こんにちは。");
    rows.insert(at + 1, {"2 3 caption " + longLine, "2 3 dog " + longLine, "2 3 sfx ワンワン"});
  }), "fixture");
  const EvenMeasure measure;
  const comic::PageLayout layout = comic::layoutPage(script.pages[1], measure);
  EXPECT_TRUE(comic::checkLayout(layout).empty());
  ASSERT_EQ(layout.panels.size(), 3u);
  // The two half panels share their row and their height.
  EXPECT_EQ(layout.panels[0].box.y, layout.panels[1].box.y);
  EXPECT_EQ(layout.panels[0].box.h, layout.panels[1].box.h);
  EXPECT_GT(layout.panels[0].balloons[0].lines.size(), 3u);
  for (const comic::PanelLayout& pl : layout.panels)
    for (const comic::Balloon& b : pl.balloons) {
      if (!b.tail) continue;
      bool atSpeaker = false;
      for (const comic::PlacedActor& a : pl.actors) atSpeaker = atSpeaker || (a.cx == b.tailX && b.tailY > b.box.bottom());
      EXPECT_TRUE(atSpeaker) << "a tail that misses its speaker";
    }
  // The sound effect was placed (clear of the balloons, which the check above confirms).
  ASSERT_EQ(layout.panels[2].sfx.size(), 1u);
}

TEST(ComicLayout, TheCheckFindsTextOutsideItsBalloon) {
  const comic::Script script = comic::parseScript(table(), "fixture");
  const EvenMeasure measure;
  comic::PageLayout layout = comic::layoutPage(script.pages[0], measure);
  ASSERT_TRUE(comic::checkLayout(layout).empty());
  comic::Balloon& b = layout.panels[0].balloons[0];
  b.lines[0].box.w = b.inner.w + 3;
  ASSERT_EQ(comic::checkLayout(layout).size(), 1u);
  EXPECT_NE(comic::checkLayout(layout)[0].find("outside its balloon"), std::string::npos);
  b.lines[0].box.w = 1;
  b.lines.push_back({"ー、", {b.inner.x, b.inner.y, 1, 1}});
  EXPECT_NE(comic::checkLayout(layout).at(0).find("may begin with"), std::string::npos);
}

}  // namespace
