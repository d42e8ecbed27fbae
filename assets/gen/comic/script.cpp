/*
 * Turns the story table into a Script, one row at a time, and stops with a ScriptError at the
 * first slip. Reader holds what carries over between rows: the page being filled, the chapter
 * count, the time of day and the moon. Rows must come in story order, with a cast row before the
 * first use of its key. Rules about a whole page are checked when the next page begins, or in
 * finish for the last one.
 */
#include "script.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "vocabulary.h"

namespace comic {

bool Actor::has(const std::string& mod) const { return std::find(mods.begin(), mods.end(), mod) != mods.end(); }

bool Panel::has(const std::string& prop) const {
  return std::any_of(props.begin(), props.end(), [&](const PropUse& p) { return p.what == prop; });
}

namespace {

std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  // Text that is empty yields no parts from getline, so one empty part is added and callers may
  // read the first without asking. An empty part in the middle is kept, but one after a final
  // separator is dropped.
  if (out.empty()) out.emplace_back();
  return out;
}

std::string trimmed(const std::string& s) {
  // The carriage return is included so that files with Windows line ends read the same.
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
      if (!(words >> key >> value)) fail("a cast row needs a key and a character");
      // emplace leaves an existing entry alone and reports it, so a repeated key is refused and
      // cannot quietly change the figure.
      if (!script_.cast.emplace(key, value).second) fail("cast key " + key + " given twice");
      return;
    }
    int page = 0, panel = 0;
    std::string who;
    try {
      page = std::stoi(first);
    } catch (const std::exception&) {
      // stoi throws both for a word and for a number too large for an int; both end in this
      // message.
      fail("a row starts with its page number or 'cast', not " + first);
    }
    if (!(words >> panel >> who)) fail("expected page, panel, who and what");
    std::string what;
    // Takes the rest of the row whole, so spaces inside the text are kept.
    std::getline(words, what);
    what = trimmed(what);
    if (what.empty()) fail("row without text");
    // May append a page and move the others in memory, so references to the last page are taken
    // after this call.
    enterPage(page);
    if (who == "recap") {
      if (panel != 0) fail("a chapter's reminder goes in panel 0");
      Page& p = script_.pages.back();
      if (p.chapterTitle.empty() || !p.panels.empty()) fail("the reminder follows its chapter's title row");
      p.recap = what;
      return;
    }
    if (who == "chapter") {
      if (panel != 0) fail("a chapter title goes in panel 0");
      Page& p = script_.pages.back();
      if (!p.panels.empty()) fail("the chapter title comes before the page's panels");
      ++chapter_;
      // enterPage gave this page the old number when it opened. The page is corrected here, and
      // later pages copy the new number.
      p.chapter = chapter_;
      p.chapterTitle = what;
      return;
    }
    Page& p = script_.pages.back();
    if (who == "scene") {
      // With two panels read, the next scene row must say 3. A gap, a repeat or a step back is
      // refused.
      if (panel != static_cast<int>(p.panels.size()) + 1) fail("panels are numbered 1, 2, 3 ... in order");
      if (panel > kMaxPanels) fail("a page holds at most " + std::to_string(kMaxPanels) + " panels");
      Panel pn;
      pn.row = row_;
      std::istringstream parts(what);
      std::string bg;
      parts >> bg;
      // "park:half:night" gives the background "park" and the modifiers "half" and "night".
      auto bgParts = splitOn(bg, ':');
      pn.background = bgParts[0];
      sceneMods(pn, {bgParts.begin() + 1, bgParts.end()});
      std::string token;
      while (parts >> token) {
        auto bits = splitOn(token, ':');
        // "dog:fall" becomes the key "dog" with the modifier "fall". The modifiers are stored as
        // written, without a check.
        Actor a{bits[0], {bits.begin() + 1, bits.end()}};
        requireCast(a.key);
        const std::string& figure = script_.cast.at(a.key);
        a.figure = figure;
        a.crowd = figure == "crowd";
        // Decided by the figure the key stands for, not by the key, so a renamed cast member keeps
        // its nature.
        a.prop = figure == "ufo" || figure == "machine" || figure == "capsule" || figure == "letter" || figure == "stone" ||
                 figure == "antenna";
        pn.cast.push_back(std::move(a));
      }
      p.panels.push_back(std::move(pn));
      return;
    }
    // Text goes to the newest panel alone. The test for no panels is needed as well, because panel
    // 0 on a page without any would pass the comparison.
    if (panel != static_cast<int>(p.panels.size()) || p.panels.empty()) fail("text for a panel whose scene row is missing");
    if (who == "prop") {
      p.panels.back().props.push_back(propUse(what, p.panels.back()));
      return;
    }
    Line l;
    l.row = row_;
    l.text = what;
    if (who == "caption") {
      l.kind = Kind::Caption;
    } else if (who == "sfx" || who.rfind("sfx:", 0) == 0) {
      // "sfx:dog" letters the sound next to the one who makes it.
      l.kind = Kind::Sfx;
      // "sfx:" is four characters long, so "sfx:dog" leaves "dog". A plain "sfx" or a bare "sfx:"
      // has no maker.
      if (who.size() > 4) {
        l.who = who.substr(4);
        requireCast(l.who);
      }
    } else {
      auto bits = splitOn(who, ':');
      // A speaker must have a cast row but need not be in the panel's own cast, so a voice may
      // come from outside.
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
    closePage();
    if (static_cast<int>(script_.pages.size()) != kPages)
      throw ScriptError(name_ + ": the story has " + std::to_string(script_.pages.size()) + " pages, not " +
                        std::to_string(kPages));
    // The script is moved out, so the reader is spent after this call.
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
    // Counts as 0 before the first page, so the story has to open with page 1.
    const int current = script_.pages.empty() ? 0 : script_.pages.back().no;
    if (page == current) return;
    if (page != current + 1) fail("pages are numbered 1, 2, 3 ... in order");
    if (page > kPages) fail("the story has " + std::to_string(kPages) + " pages");
    closePage();
    Page p;
    p.no = page;
    p.chapter = chapter_;
    script_.pages.push_back(std::move(p));
  }

  // Checks what can be known only when a page is complete. The messages name the page instead of
  // the row, because by now the reader already stands on a later row.
  void closePage() {
    if (script_.pages.empty()) return;
    const Page& p = script_.pages.back();
    const auto n = static_cast<int>(p.panels.size());
    if (n < kMinPanels)
      throw ScriptError(name_ + ": page " + std::to_string(p.no) + " has " + std::to_string(n) + " panels, not " +
                        std::to_string(kMinPanels) + " to " + std::to_string(kMaxPanels));
    if (p.chapter == 0) throw ScriptError(name_ + ": page " + std::to_string(p.no) + " comes before the first chapter");
    if (!p.chapterTitle.empty() && p.recap.empty())
      throw ScriptError(name_ + ": page " + std::to_string(p.no) + " opens a chapter without its reminder row");
    for (std::size_t i = 0; i < p.panels.size(); ++i) {
      if (p.panels[i].shape != Shape::Tall) continue;
      // Both neighbours must exist and be whole panels, so a tall panel can be no later than third
      // from the end.
      const bool stack = i + 2 < p.panels.size() && p.panels[i + 1].shape == Shape::Full && p.panels[i + 2].shape == Shape::Full;
      if (!stack)
        throw ScriptError(name_ + ": page " + std::to_string(p.no) + ": a tall panel stands beside the next two whole panels");
    }
    bool unpaired = false;
    int run = 0;  // half panels in a row so far
    for (const Panel& pn : p.panels) {
      if (pn.half()) {
        ++run;
      } else {
        // A whole panel ends the run, and an odd run means a half without a partner. Half, full,
        // half fails although there are two halves, while four halves in a row pass as two pairs.
        unpaired = unpaired || run % 2 != 0;
        run = 0;
      }
    }
    // The last run has no whole panel after it to end it, so it is tested here.
    if (unpaired || run % 2 != 0)
      throw ScriptError(name_ + ": page " + std::to_string(p.no) + ": half panels come in side-by-side pairs");
  }

  // The scene row's modifiers: the panel's shape and shot, the time of day and the moon (both carried over
  // from the panel before), weather.
  void sceneMods(Panel& pn, const std::vector<std::string>& mods) {
    static const std::map<std::string, Shape> shapes = {{"half", Shape::Half}, {"tall", Shape::Tall}, {"splash", Shape::Splash}};
    static const std::map<std::string, Shot> shots = {{"wide", Shot::Wide}, {"close", Shot::Close}, {"insert", Shot::Insert}};
    static const std::map<std::string, TimeOfDay> times = {
        {"morning", TimeOfDay::Morning}, {"day", TimeOfDay::Day}, {"evening", TimeOfDay::Evening}, {"night", TimeOfDay::Night}};
    static const std::map<std::string, MoonPhase> moons = {
        {"crescent", MoonPhase::Crescent}, {"halfmoon", MoonPhase::Half}, {"fullmoon", MoonPhase::Full}, {"nomoon", MoonPhase::None}};
    // Places that are a time of day themselves.
    if (pn.background == "night" || pn.background == "festival") time_ = TimeOfDay::Night;
    // Set before the modifiers are read, so "dusk:night" ends as night.
    if (pn.background == "dusk") time_ = TimeOfDay::Evening;
    for (const std::string& m : mods) {
      // Each word is tried as shape, shot, time, moon and weather in turn. Where two of the same
      // kind are given, the later one wins, but weather words add up.
      if (auto s = shapes.find(m); s != shapes.end()) pn.shape = s->second;
      else if (auto h = shots.find(m); h != shots.end()) pn.shot = h->second;
      else if (auto t = times.find(m); t != times.end()) time_ = t->second;
      else if (auto o = moons.find(m); o != moons.end()) moon_ = o->second;
      else if (m == "snowing" || m == "blizzard") pn.sceneMods.push_back(m);
      else fail("a place cannot be '" + m + "'");
    }
    // Copied from the reader's state, which no new page or chapter resets: after a festival panel,
    // a park without a time is still at night.
    pn.time = time_;
    pn.moon = moon_;
  }

  // "melonpan:chick:small": the prop, where it goes, how big.
  PropUse propUse(const std::string& what, const Panel& pn) const {
    const auto bits = splitOn(what, ':');
    PropUse u;
    u.what = bits[0];
    u.row = row_;
    if (!knownProp(u.what)) fail("no prop called " + u.what);
    static const std::vector<std::string> places = {"left", "centre", "right", "sky", "skyleft", "skyright", "front"};
    static const std::vector<std::string> sizes = {"small", "big", "huge", "fill"};
    // Words may come in any order, as in "kite:sky:big". Sizes and places are tried before cast
    // keys, so a cast member called "left" could not be named here.
    for (std::size_t i = 1; i < bits.size(); ++i) {
      const std::string& b = bits[i];
      if (std::find(sizes.begin(), sizes.end(), b) != sizes.end()) {
        u.size = b;
      } else if (std::find(places.begin(), places.end(), b) != places.end()) {
        u.where = b;
      } else if (std::any_of(pn.cast.begin(), pn.cast.end(), [&](const Actor& a) { return a.key == b; })) {
        u.where = b;
      } else {
        fail("a prop goes left, centre, right, sky, skyleft, skyright, front or by someone in the panel, not " + b);
      }
    }
    // A place or size not given keeps the default from PropUse.
    return u;
  }

  std::string name_;
  int row_ = 0;
  int chapter_ = 0;
  // The time and moon for the story's first panels, until a row changes them.
  TimeOfDay time_ = TimeOfDay::Day;
  MoonPhase moon_ = MoonPhase::Crescent;
  Script script_;
};

}  // namespace

Script parseScript(const std::string& text, const std::string& name) {
  Reader r(name);
  std::istringstream in(text);
  std::string line;
  // Blank rows and remarks are counted too, so the number in a message matches the line in the
  // file.
  int rowNo = 0;
  while (std::getline(in, line)) r.row(line, ++rowNo);
  return r.finish();
}

Script readScript(const std::string& file) {
  std::ifstream in(file);
  // Checked here because a file that failed to open would otherwise read as empty and be reported
  // as a story with no pages.
  if (!in) throw ScriptError(file + ": cannot open");
  std::stringstream all;
  all << in.rdbuf();
  return parseScript(all.str(), file);
}

}  // namespace comic
