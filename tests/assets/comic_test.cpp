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

#include "backgrounds.h"
#include "cast.h"
#include "layout.h"
#include "page.h"
#include "platform/text.h"
#include "script.h"
#include "text.h"
#include "vocabulary.h"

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
    if (p == 1) rows.insert(rows.end(), {"1 0 chapter はじめ", "1 0 recap ミルのおはなし。"});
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
      {"a chapter without its reminder",
       [](std::vector<std::string>& rows) { std::erase_if(rows, [](const std::string& r) { return r.rfind("1 0 recap", 0) == 0; }); },
       "without its reminder"},
      {"an unknown prop", replace("3 2 mil こんにちは。", "3 2 prop teapot"), "no prop called teapot"},
      {"a prop held by someone not there", replace("3 2 mil こんにちは。", "3 2 prop bone:cat"), "not cat"},
      {"an unknown scene modifier", replace("3 2 scene room mil dog:happy", "3 2 scene room:dusky mil"), "cannot be 'dusky'"},
      {"a tall panel without two beside it", replace("3 3 scene room mil dog:happy", "3 3 scene room:tall mil"),
       "beside the next two"},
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

// The time of day and the moon carry over from panel to panel until a scene names another; the night and
// festival places are night themselves.
TEST(ComicStory, TheTimeOfDayCarriesOverUntilTheTableChangesIt) {
  const comic::Script script = comic::parseScript(table([](std::vector<std::string>& rows) {
    for (std::string& r : rows) {
      if (r == "2 2 scene room mil dog:happy") r = "2 2 scene room:night:fullmoon mil";
      if (r == "3 1 scene room mil dog:happy") r = "3 1 scene night mil";
      if (r == "3 3 scene room mil dog:happy") r = "3 3 scene room:morning mil";
    }
  }), "fixture");
  using comic::TimeOfDay;
  const auto& p = script.pages;
  EXPECT_EQ(p[1].panels[0].time, TimeOfDay::Day);
  EXPECT_EQ(p[1].panels[1].time, TimeOfDay::Night);
  EXPECT_EQ(p[1].panels[2].time, TimeOfDay::Night);
  EXPECT_EQ(p[1].panels[2].moon, comic::MoonPhase::Full);
  EXPECT_EQ(p[2].panels[1].time, TimeOfDay::Night);
  EXPECT_EQ(p[2].panels[2].time, TimeOfDay::Morning);
  EXPECT_EQ(p[3].panels[0].time, TimeOfDay::Morning);
}

// What the words name, the pictures show: a panel that says メロンパン draws the melon bread.
TEST(ComicStory, EveryPropTheWordsNameIsDrawn) {
  const comic::Script script = comic::readScript(kStory);
  for (const comic::Page& page : script.pages)
    for (const std::string& fault : comic::checkProps(page)) ADD_FAILURE() << fault;
  const auto named = [](const std::string& extra) {
    return comic::parseScript(table([&](std::vector<std::string>& rows) {
      for (std::string& r : rows)
        if (r == "5 2 mil こんにちは。") r = "5 2 mil はい、メロンパン。" + extra;
    }), "fixture");
  };
  const comic::Script bare = named("");
  const auto faults = comic::checkProps(bare.pages[4]);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("panel 2"), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("melonpan"), std::string::npos) << faults[0];
  const comic::Script drawn = comic::parseScript(table([](std::vector<std::string>& rows) {
    const auto at = std::find(rows.begin(), rows.end(), "5 2 mil こんにちは。");
    *at = "5 2 mil はい、メロンパン。";
    rows.insert(at, "5 2 prop melonpan:mil");
  }), "fixture");
  EXPECT_TRUE(comic::checkProps(drawn.pages[4]).empty());
  // A sound effect is a noise, not a name.
  const comic::Script noise = comic::parseScript(table([](std::vector<std::string>& rows) {
    for (std::string& r : rows)
      if (r == "5 2 mil こんにちは。") r = "5 2 sfx はなび";
  }), "fixture");
  EXPECT_TRUE(comic::checkProps(noise.pages[4]).empty());
}

TEST(ComicStory, TheWordsFollowTheWordList) {
  EXPECT_TRUE(comic::checkWording(comic::readScript(kStory)).empty()) << comic::checkWording(comic::readScript(kStory)).front();
  struct Case {
    const char* text;
    bool sound;
  };
  const Case cases[] = {
      {"あさになっちゃう！", false},     {"朝になっちゃう！", true},
      {"はるがきた。", false},           {"とけないうちに、おどろう！", true},
      {"はなびっていうんだよ！", false}, {"はなびって言うんだよ！", true},
      {"おつきさま、ありがとう。", false}, {"六月。まいにち、雨。", false},
      {"6月。まいにち、雨。", true},     {"十五夜。", true},
      {"ただいまって、かえってくる！", false}, {"「ただいま」って、かえってくる！", true},
      {"た、ただいま……。", true},       {"いってきます！", true},
      {"あした、いってきますする。", false},
  };
  for (const Case& c : cases) {
    const comic::Script script = comic::parseScript(table([&](std::vector<std::string>& rows) {
      for (std::string& r : rows)
        if (r == "9 1 mil こんにちは。") r = std::string("9 1 mil ") + c.text;
    }), "fixture");
    EXPECT_EQ(comic::checkWording(script).empty(), c.sound) << c.text;
  }
}

// Lines never break inside a name or between の and its noun, even in a narrow balloon; a balloon broken so
// by hand is caught by the check.
TEST(ComicLayout, NamesAndTheirNounsStayWholeOnALine) {
  const comic::Script script = comic::parseScript(table([](std::vector<std::string>& rows) {
    for (std::string& r : rows) {
      if (r == "2 1 scene room mil dog:happy") r = "2 1 scene room:half mil";
      if (r == "2 2 scene room mil dog:happy") r = "2 2 scene room:half dog";
      if (r == "2 1 mil こんにちは。") r = "2 1 mil ママのスープと、パパのスープと、しばいぬくんのほね。";
      if (r == "2 3 mil こんにちは。") r = "2 3 mil ぼくはミル。ほんとうは、ミルミル・ポポロン・ピピルン・ネア。";
    }
  }), "fixture");
  const EvenMeasure measure;
  comic::PageLayout layout = comic::layoutPage(script.pages[1], measure);
  EXPECT_TRUE(comic::checkLayout(layout).empty()) << comic::checkLayout(layout).front();
  for (int panel : {0, 2}) {
    const comic::Balloon& b = layout.panels[static_cast<std::size_t>(panel)].balloons.at(0);
    EXPECT_GT(b.lines.size(), 1u);
    for (std::size_t i = 0; i + 1 < b.lines.size(); ++i) {
      EXPECT_FALSE(b.lines[i].text.ends_with("の")) << b.lines[i].text;
      const std::u32string line = gacha::text::decodeUtf8(b.lines[i].text);
      const std::u32string next = gacha::text::decodeUtf8(b.lines[i + 1].text);
      EXPECT_TRUE(comic::mayBreakBefore(line + next, line.size())) << b.lines[i].text << " / " << b.lines[i + 1].text;
    }
  }
  EXPECT_TRUE(std::any_of(layout.panels[2].balloons[0].lines.begin(), layout.panels[2].balloons[0].lines.end(),
                          [](const comic::TextLine& l) { return l.text.find("ミルミル・ポポロン・ピピルン・ネア") != std::string::npos; }));
  comic::Balloon& b = layout.panels[2].balloons[0];
  b.lines = {{"ほんとうは、ミルミル・ポポロン・", b.lines[0].box}, {"ピピルン・ネア。", b.lines[0].box}};
  const auto faults = comic::checkLayout(layout);
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) { return f.find("inside a name") != std::string::npos; }));
}

// Every balloon's tail keeps clear of the other balloons: three speakers in a row, each balloon placed
// below the one before, as on the goodbye page.
TEST(ComicLayout, EveryTailStaysVisible) {
  const comic::Script script = comic::parseScript(table([](std::vector<std::string>& rows) {
    rows.insert(rows.end() - 1, {"110 3 dog ミルくん、またね！", "110 3 mil 手紙、書くからね！", "110 3 dog ……げんきでね、ミル。"});
  }), "fixture");
  const EvenMeasure measure;
  comic::PageLayout layout = comic::layoutPage(script.pages[109], measure);
  EXPECT_TRUE(comic::checkLayout(layout).empty());
  const comic::PanelLayout& pl = layout.panels[2];
  ASSERT_EQ(pl.balloons.size(), 4u);
  for (std::size_t i = 0; i < pl.balloons.size(); ++i)
    for (std::size_t j = 0; j < pl.balloons.size(); ++j) {
      if (i == j) continue;
      EXPECT_FALSE(pl.balloons[i].tailBox.overlaps(pl.balloons[j].box)) << i << " over " << j;
    }
  comic::PageLayout moved = layout;
  moved.panels[2].balloons[1].box = moved.panels[2].balloons[0].tailBox;
  const auto faults = comic::checkLayout(moved);
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) { return f.find("tail of another") != std::string::npos; }));
}

// A voice from far away speaks through the star stone: its tail points at the stone, not off the panel.
TEST(ComicLayout, AVoiceThroughTheStoneHasItsTailAtTheStone) {
  const comic::Script script = comic::parseScript(table([](std::vector<std::string>& rows) {
    rows.insert(rows.begin(), {"cast mama mama", "cast stone stone"});
    for (std::string& r : rows) {
      if (r == "4 1 scene room mil dog:happy") r = "4 1 scene dark stone:glow";
      if (r == "4 1 mil こんにちは。") r = "4 1 mama ミル、きこえる？";
    }
  }), "fixture");
  const EvenMeasure measure;
  const comic::PageLayout layout = comic::layoutPage(script.pages[3], measure);
  const comic::PanelLayout& pl = layout.panels[0];
  ASSERT_EQ(pl.actors.size(), 1u);
  ASSERT_EQ(pl.balloons.size(), 1u);
  EXPECT_EQ(pl.balloons[0].tailX, pl.actors[0].cx);
  EXPECT_GT(pl.balloons[0].tailY, pl.balloons[0].box.bottom());
}

// A night panel is dark whatever its place; a day panel of the same place is not, so the bar means something.
TEST(ComicStory, EveryNightPanelIsDark) {
  const comic::Script script = comic::readScript(kStory);
  int nights = 0;
  for (const comic::Page& page : script.pages)
    for (const comic::Panel& pn : page.panels) {
      if (pn.time != comic::TimeOfDay::Night) continue;
      ++nights;
      art::Canvas bg(152, 66);
      comic::drawBackground(bg, pn.background, 58, static_cast<std::uint64_t>(page.no), {pn.time, pn.moon});
      EXPECT_LT(comic::brightness(bg), 0.4f) << "page " << page.no << " row " << pn.row << ": a night " << pn.background << " too light";
    }
  EXPECT_GT(nights, 80);
  for (const char* place : {"room", "glass", "town", "kaki", "sky", "pink", "burst"}) {
    art::Canvas day(152, 66), night(152, 66);
    comic::drawBackground(day, place, 58, 1, {comic::TimeOfDay::Day});
    comic::drawBackground(night, place, 58, 1, {comic::TimeOfDay::Night});
    EXPECT_GT(comic::brightness(day), 0.6f) << place;
    EXPECT_LT(comic::brightness(night), 0.4f) << place;
  }
}

// Hats sit above the eyes and scarves below the mouth: the face's pixels (those that change from one face
// to another) are the same with every accessory the table puts on a character as without it.
TEST(ComicCast, AccessoriesNeverHideEyesOrMouth) {
  const comic::Script script = comic::readScript(kStory);
  const comic::Cast cast(std::string(GACHA_SOURCE_DIR) + "/assets/gen/characters/characters.txt", script);
  std::set<std::pair<std::string, std::string>> worn;
  for (const comic::Page& page : script.pages)
    for (const comic::Panel& pn : page.panels)
      for (const comic::Actor& a : pn.cast)
        for (const std::string& m : a.mods)
          if (m.size() > 1 && m[0] == '+' && m != "+glasses") worn.insert({a.key, m});  // glasses frame the eyes by design
  ASSERT_FALSE(worn.empty());
  // Pictures are aligned at their feet: a hat makes the picture taller above.
  auto at = [](const art::Canvas& c, int x, int yFromFoot) { return c.at(x, c.height() - 1 - yFromFoot); };
  // Two faces that keep the arms and the antenna as they are, so what differs is the eyes and the mouth.
  int checked = 0;
  for (const auto& [key, accessory] : worn) {
    const art::Canvas happy = cast.picture({key, {"think"}}), sad = cast.picture({key, {"sad"}});
    const art::Canvas happyWorn = cast.picture({key, {"think", accessory}}), sadWorn = cast.picture({key, {"sad", accessory}});
    int facePixels = 0, hidden = 0;
    for (int y = 0; y < happy.height(); ++y)
      for (int x = 0; x < happy.width(); ++x) {
        if (at(happy, x, y) == at(sad, x, y)) continue;
        ++facePixels;
        if (at(happyWorn, x, y) != at(happy, x, y) || at(sadWorn, x, y) != at(sad, x, y)) ++hidden;
      }
    if (facePixels == 0) continue;  // a face that never changes (the robot's screen)
    ++checked;
    EXPECT_EQ(hidden, 0) << key << " wearing " << accessory << " hides " << hidden << " of " << facePixels << " face pixels";
  }
  EXPECT_GT(checked, 10);
}

}  // namespace
