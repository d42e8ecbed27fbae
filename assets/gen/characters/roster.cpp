/*
 * Turns the text file of characters into entries and draws an entry through the kind table.
 * readCharacters splits each line at its first bar, reads number and kind, then hands the
 * key=value words to the parsers above it. A fault exits the program with file and line, so
 * callers get either a full list or nothing. The kind is checked while reading, which lets
 * drawEntry look it up later without a test of its own.
 */
#include "roster.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "kinds.h"

namespace chars {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "characters: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

const std::map<std::string, const char*>& namedColours() {
  static const std::map<std::string, const char*> m = {
      {"white", "#fbf7f2"},  {"cream", "#fff0d2"},    {"black", "#3a3040"},  {"charcoal", "#54505e"},
      {"grey", "#b8b4c4"},   {"silver", "#dcdfe8"},   {"brown", "#b07a4a"},  {"chocolate", "#7a4a32"},
      {"tan", "#e6b682"},    {"orange", "#f2994a"},   {"ginger", "#e8843a"}, {"yellow", "#ffd84a"},
      {"lemon", "#fff07a"},  {"gold", "#ffcf33"},     {"pink", "#ffb4cc"},   {"hotpink", "#ff6fa0"},
      {"red", "#e8455a"},    {"coral", "#ff8a7a"},    {"peach", "#ffcaa8"},  {"lavender", "#cbb4f4"},
      {"purple", "#9a6ad0"}, {"blue", "#5cb0f6"},     {"sky", "#ace0ff"},    {"navy", "#3e4c8e"},
      {"mint", "#a8f0d0"},   {"green", "#6cc04a"},    {"lime", "#c4e864"},   {"teal", "#40b8b0"},
  };
  return m;
}

// A leading '#' means hex digits, otherwise the text must match a palette name exactly; empty text
// goes to the names and fails there. Zero alpha counts as a bad colour, so the file cannot ask for
// a transparent one.
Rgba parseColour(const std::string& text, const std::string& where) {
  if (!text.empty() && text[0] == '#') {
    const Rgba c = gen::hex(text.c_str());
    if (c.a == 0) fail(where, "bad colour " + text);
    return c;
  }
  const auto it = namedColours().find(text);
  if (it == namedColours().end()) fail(where, "unknown colour " + text);
  return gen::hex(it->second);
}

Eyes parseEyes(const std::string& v, const std::string& where) {
  static const std::map<std::string, Eyes> m = {
      {"shiny", Eyes::Shiny}, {"dot", Eyes::Dot},         {"big", Eyes::Big},       {"happy", Eyes::Happy},
      {"content", Eyes::Content}, {"sleepy", Eyes::Sleepy}, {"wink", Eyes::Wink},  {"line", Eyes::Line},
      {"bean", Eyes::Bean},   {"cross", Eyes::Cross},     {"heart", Eyes::Heart},   {"star", Eyes::Star},
      {"goggle", Eyes::Goggle}, {"sparkle", Eyes::Sparkle}};
  const auto it = m.find(v);
  if (it == m.end()) fail(where, "unknown eyes " + v);
  return it->second;
}

Mouth parseMouth(const std::string& v, const std::string& where) {
  static const std::map<std::string, Mouth> m = {
      {"none", Mouth::None}, {"cat", Mouth::Cat},   {"smile", Mouth::Smile}, {"wide", Mouth::Wide},
      {"open", Mouth::Open}, {"tongue", Mouth::Tongue}, {"small", Mouth::Small}, {"o", Mouth::O},
      {"fang", Mouth::Fang}, {"flat", Mouth::Flat}, {"wavy", Mouth::Wavy}};
  const auto it = m.find(v);
  if (it == m.end()) fail(where, "unknown mouth " + v);
  return it->second;
}

}  // namespace

// One character a line: "NNN kind key=value ... | name". Lines starting with '#' are comments.
std::vector<Entry> readCharacters(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail(file, "cannot open");
  std::vector<Entry> out;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blank lines are skipped, so messages give the real line.
    ++lineNo;
    const std::string where = file + ":" + std::to_string(lineNo);
    if (line.empty() || line[0] == '#') continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos) fail(where, "missing '| name'");
    Entry e;
    e.name = line.substr(bar + 1);
    while (!e.name.empty() && e.name.front() == ' ') e.name.erase(0, 1);
    std::istringstream words(line.substr(0, bar));
    // The number is read as decimal despite leading zeros: "010" gives 10.
    if (!(words >> e.no >> e.kind)) fail(where, "expected number and kind");
    std::string word;
    while (words >> word) {
      const auto eq = word.find('=');
      if (eq == std::string::npos) fail(where, "expected key=value: " + word);
      const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
      // A colour, eyes or mouth key given twice keeps the last value. Any cheeks value but "on"
      // turns them off, while leaving the key out keeps the default passed to Sprite::face.
      if (key == "c1") e.look.c1 = parseColour(value, where);
      else if (key == "c2") e.look.c2 = parseColour(value, where);
      else if (key == "c3") e.look.c3 = parseColour(value, where);
      else if (key == "eyes") e.look.eyes = parseEyes(value, where);
      else if (key == "mouth") e.look.mouth = parseMouth(value, where);
      else if (key == "cheeks") e.look.cheeks = value == "on";
      else if (key == "v") e.look.variant = value;
      else if (key == "acc") {
        // acc=a:red+b gives a with red and b with no colour. Items are appended, so a second acc
        // key adds to the first.
        std::istringstream items(value);
        std::string item;
        while (std::getline(items, item, '+')) {
          const auto colon = item.find(':');
          if (colon == std::string::npos) e.look.accessories.emplace_back(item, std::nullopt);
          else e.look.accessories.emplace_back(item.substr(0, colon), parseColour(item.substr(colon + 1), where));
        }
      } else {
        fail(where, "unknown key " + key);
      }
    }
    if (!kinds().count(e.kind)) fail(where, "unknown kind " + e.kind);
    // With three entries stored the next must be 4; a gap, a repeat or a swap stops the run.
    if (e.no != static_cast<int>(out.size()) + 1) fail(where, "characters must be numbered 1, 2, 3 ... in order");
    out.push_back(std::move(e));
  }
  return out;
}

// at() throws for a kind missing from the table, so an Entry built by hand needs a valid kind.
Sprite drawEntry(const Entry& e) {
  Sprite s;
  kinds().at(e.kind)(s, e.look);
  return s;
}

}  // namespace chars
