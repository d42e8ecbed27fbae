/*
 * Turns the story table into a Script, row by row. readScript loads the file and parseScript hands
 * its rows, numbered from 1, to a Reader. Page rows add to the newest page and its newest panel,
 * so their order matters: cast rows before the scenes that use them, a scene before its text.
 * Whole-page rules are checked by closePage, when the next page starts or in finish. The first
 * broken rule throws ScriptError and no script is returned.
 */
#include "script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace comic {

bool Actor::has(const std::string& mod) const { return std::find(mods.begin(), mods.end(), mod) != mods.end(); }

bool Panel::half() const { return std::find(sceneMods.begin(), sceneMods.end(), "half") != sceneMods.end(); }

namespace {

std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  // getline yields nothing for an empty string; one empty part keeps the callers' [0] valid. A
  // separator at the end adds no part, so "a:" gives just "a".
  if (out.empty()) out.emplace_back();
  return out;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

class Reader {
 public:
  explicit Reader(std::string name) : name_(std::move(name)) {}

  void row(const std::string& raw, int rowNo) {
    row_ = rowNo;
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') return;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "cast") {
      std::string key, value;
      // emplace keeps the first entry and reports the clash, so a repeated key is refused, not
      // overwritten.
      if (!(words >> key >> value)) fail("a cast row needs a key and a character");
      if (!script_.cast.emplace(key, value).second) fail("cast key " + key + " given twice");
      return;
    }
    int page = 0, panel = 0;
    std::string who;
    try {
      page = std::stoi(first);
    } catch (const std::exception&) {
      fail("a row starts with its page number or 'cast', not " + first);
    }
    if (!(words >> panel >> who)) fail("expected page, panel, who and what");
    std::string what;
    std::getline(words, what);
    what = trimmed(what);
    if (what.empty()) fail("row without text");
    enterPage(page);
    if (who == "chapter") {
      if (panel != 0) fail("a chapter title goes in panel 0");
      Page& p = script_.pages.back();
      if (!p.panels.empty()) fail("the chapter title comes before the page's panels");
      ++chapter_;
      p.chapter = chapter_;
      p.chapterTitle = what;
      return;
    }
    Page& p = script_.pages.back();
    if (who == "scene") {
      // Accepting just the next number rules out gaps and repeats: with two panels on the page,
      // only 3 passes.
      if (panel != static_cast<int>(p.panels.size()) + 1) fail("panels are numbered 1, 2, 3 ... in order");
      if (panel > kMaxPanels) fail("a page holds at most " + std::to_string(kMaxPanels) + " panels");
      Panel pn;
      std::istringstream parts(what);
      std::string bg;
      parts >> bg;
      // A scene word "x:half:y" becomes background "x" with the mods "half" and "y".
      auto bgParts = splitOn(bg, ':');
      pn.background = bgParts[0];
      pn.sceneMods.assign(bgParts.begin() + 1, bgParts.end());
      std::string token;
      while (parts >> token) {
        auto bits = splitOn(token, ':');
        Actor a{bits[0], {bits.begin() + 1, bits.end()}};
        // This must come before at(), which would throw std::out_of_range without naming the row.
        requireCast(a.key);
        const std::string& figure = script_.cast.at(a.key);
        // Crowd and prop follow from the character in the cast table, not from the key the rows
        // use.
        a.crowd = figure == "crowd";
        a.prop = figure == "ufo" || figure == "machine" || figure == "capsule" || figure == "letter" || figure == "stone" ||
                 figure == "antenna";
        pn.cast.push_back(std::move(a));
      }
      p.panels.push_back(std::move(pn));
      return;
    }
    // Text goes to the newest panel only. The test for an empty list catches panel 0, which would
    // otherwise match a page without panels.
    if (panel != static_cast<int>(p.panels.size()) || p.panels.empty()) fail("text for a panel whose scene row is missing");
    Line l;
    l.row = row_;
    l.text = what;
    if (who == "caption") {
      l.kind = Kind::Caption;
    } else if (who == "sfx" || who.rfind("sfx:", 0) == 0) {
      // "sfx:dog" letters the sound next to the one who makes it.
      l.kind = Kind::Sfx;
      // A bare "sfx" or "sfx:" leaves who empty; "sfx:dog" gives "dog".
      if (who.size() > 4) {
        l.who = who.substr(4);
        requireCast(l.who);
      }
    } else {
      auto bits = splitOn(who, ':');
      l.who = bits[0];
      requireCast(l.who);
      l.kind = Kind::Say;
      if (bits.size() > 2) fail("a speaker takes one manner at most: " + who);
      if (bits.size() == 2) {
        if (bits[1] == "think") l.kind = Kind::Think;
        else if (bits[1] == "shout") l.kind = Kind::Shout;
        else fail("unknown manner of speaking " + bits[1] + " (think or shout)");
      }
    }
    p.panels.back().lines.push_back(std::move(l));
  }

  Script finish() {
    // enterPage closes a page only when another follows, so the last one is checked here.
    closePage();
    if (static_cast<int>(script_.pages.size()) != kPages)
      throw ScriptError(name_ + ": the story has " + std::to_string(script_.pages.size()) + " pages, not " +
                        std::to_string(kPages));
    return std::move(script_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(name_ + ":" + std::to_string(row_) + ": " + what);
  }

  void requireCast(const std::string& key) const {
    if (!script_.cast.count(key)) fail("no cast member called " + key);
  }

  void enterPage(int page) {
    const int current = script_.pages.empty() ? 0 : script_.pages.back().no;
    // After page 4, a row may say 4 to go on with it or 5 to open the next.
    if (page == current) return;
    if (page != current + 1) fail("pages are numbered 1, 2, 3 ... in order");
    if (page > kPages) fail("the story has " + std::to_string(kPages) + " pages");
    closePage();
    Page p;
    p.no = page;
    // A page without a chapter row belongs to the chapter already running.
    p.chapter = chapter_;
    script_.pages.push_back(std::move(p));
  }

  void closePage() {
    if (script_.pages.empty()) return;
    const Page& p = script_.pages.back();
    const auto n = static_cast<int>(p.panels.size());
    // Only the lower limit is tested, as row refuses a panel above kMaxPanels when it comes. These
    // errors name the page and not the row, since the reader may already be on the next page's
    // first row.
    if (n < kMinPanels)
      throw ScriptError(name_ + ": page " + std::to_string(p.no) + " has " + std::to_string(n) + " panels, not " +
                        std::to_string(kMinPanels) + " to " + std::to_string(kMaxPanels));
    if (p.chapter == 0) throw ScriptError(name_ + ": page " + std::to_string(p.no) + " comes before the first chapter");
    bool unpaired = false;
    int run = 0;  // half panels in a row so far
    for (const Panel& pn : p.panels) {
      if (pn.half()) {
        ++run;
      } else {
        // A panel that is not half ends the run, which must then be even: half, half, full passes,
        // while half, full leaves run at 1 and fails.
        unpaired = unpaired || run % 2 != 0;
        run = 0;
      }
    }
    // A run that reaches the end of the page has no full panel after it, so it is tested here.
    if (unpaired || run % 2 != 0)
      throw ScriptError(name_ + ": page " + std::to_string(p.no) + ": half panels come in side-by-side pairs");
  }

  std::string name_;
  int row_ = 0;
  int chapter_ = 0;
  Script script_;
};

}  // namespace

Script parseScript(const std::string& text, const std::string& name) {
  Reader r(name);
  std::istringstream in(text);
  std::string line;
  int rowNo = 0;
  while (std::getline(in, line)) r.row(line, ++rowNo);
  return r.finish();
}

Script readScript(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ScriptError(file + ": cannot open");
  std::stringstream all;
  all << in.rdbuf();
  return parseScript(all.str(), file);
}

}  // namespace comic
