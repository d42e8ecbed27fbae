// Writes the collectible characters: Dots/NNN.png with its base layer Dots/NNN_d.png for every line of the
// characters file, and the alien's card picture Image/alien.png. Rarity comes from the item table, so
// the sparkles always match what the game says about an item.
//
// Usage: gacha_characters <characters.txt> <items.csv> <asset-dir>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kinds.h"
#include "sprite.h"

namespace chars {
namespace {

constexpr int kScale = 4;

struct Entry {
  int no = 0;
  std::string kind;
  Look look;
  std::string name;
};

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

// One character a line: "NNN kind key=value ... | name". Lines starting with '#' are comments.
std::vector<Entry> readCharacters(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail(file, "cannot open");
  std::vector<Entry> out;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = file + ":" + std::to_string(lineNo);
    if (line.empty() || line[0] == '#') continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos) fail(where, "missing '| name'");
    Entry e;
    e.name = line.substr(bar + 1);
    while (!e.name.empty() && e.name.front() == ' ') e.name.erase(0, 1);
    std::istringstream words(line.substr(0, bar));
    if (!(words >> e.no >> e.kind)) fail(where, "expected number and kind");
    std::string word;
    while (words >> word) {
      const auto eq = word.find('=');
      if (eq == std::string::npos) fail(where, "expected key=value: " + word);
      const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
      if (key == "c1") e.look.c1 = parseColour(value, where);
      else if (key == "c2") e.look.c2 = parseColour(value, where);
      else if (key == "c3") e.look.c3 = parseColour(value, where);
      else if (key == "eyes") e.look.eyes = parseEyes(value, where);
      else if (key == "mouth") e.look.mouth = parseMouth(value, where);
      else if (key == "cheeks") e.look.cheeks = value == "on";
      else if (key == "v") e.look.variant = value;
      else if (key == "acc") {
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
    if (e.no != static_cast<int>(out.size()) + 1) fail(where, "characters must be numbered 1, 2, 3 ... in order");
    out.push_back(std::move(e));
  }
  return out;
}

// Rarity code of every item number (column 5), from the item table's lines 1 onwards.
std::vector<std::string> readRarities(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail(file, "cannot open");
  std::vector<std::string> out(1);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream fields(line);
    while (std::getline(fields, cell, ',')) cells.push_back(cell);
    out.push_back(cells.size() > 5 ? cells[5] : std::string());
  }
  return out;
}

enum class Rarity { Normal, R, SR, UR };

Rarity rarityOf(const std::string& code) {
  if (code == "R") return Rarity::R;
  if (code == "SR") return Rarity::SR;
  if (code == "UR") return Rarity::UR;
  return Rarity::Normal;
}

Mask sparkleMask(int cx, int cy, bool big) {
  return big ? bitmap(cx - 2, cy - 2, {"..#..", "..#..", "#####", "..#..", "..#.."})
             : bitmap(cx - 1, cy - 1, {".#.", "###", ".#."});
}

// Rarer characters are more ornate: R twinkles, SR twinkles brighter in a pink rim, UR shines in gold.
void decorate(Sprite& s, Rarity r, int no) {
  if (r == Rarity::Normal) return;
  if (r != Rarity::R) {
    const Mask rim = s.opaque().ring();
    s.fill(rim, r == Rarity::UR ? rgb("#ffc832") : rgb("#ffa8dc"));
  }
  static const std::array<std::array<int, 2>, 10> spots = {
      {{4, 5}, {27, 5}, {3, 24}, {28, 25}, {27, 14}, {4, 14}, {8, 2}, {23, 2}, {3, 29}, {28, 29}}};
  const int want = r == Rarity::R ? 2 : r == Rarity::SR ? 3 : 4;
  const Mask taken = s.opaque().grown(1);
  int placed = 0;
  for (std::size_t i = 0; i < spots.size() && placed < want; ++i) {
    // Rotate the start so neighbours in the book do not all sparkle in the same corner.
    const auto& [x, y] = spots[(i + static_cast<std::size_t>(no)) % spots.size()];
    const bool big = placed == 0 && r != Rarity::R;
    const Mask m = sparkleMask(x, y, big);
    if (!(m & taken).empty() || m.count() < (big ? 9 : 5)) continue;
    const Rgba c = r == Rarity::SR && placed == 1 ? rgb("#ff8ad0") : rgb("#ffd83a");
    s.fill(m, c);
    s.px(x, y, kWhite);
    ++placed;
  }
}

gen::Canvas makeBase(const Sprite& s, Rarity r) {
  static const char* fills[] = {"#fffaf2", "#f0f8ff", "#fff0fa", "#fff8d8"};
  static const char* rims[] = {"#dccbc0", "#a8cdf0", "#e8b0dc", "#f2c040"};
  const Mask plate = s.opaque().grown(2);
  const Mask rim = plate & plate.ring().grown(1);
  gen::Canvas base(kSize, kSize);
  const Rgba fill = rgb(fills[static_cast<int>(r)]), edge = rgb(rims[static_cast<int>(r)]);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (plate.at(x, y)) base.set(x, y, rim.at(x, y) ? edge : fill);
  return base;
}

int difference(const gen::Canvas& a, const gen::Canvas& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) n += !(a.pixels()[i] == b.pixels()[i]);
  return n;
}

}  // namespace
}  // namespace chars

int main(int argc, char** argv) {
  using namespace chars;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <characters.txt> <items.csv> <asset-dir>\n", argv[0]);
    return 2;
  }
  const std::vector<Entry> entries = readCharacters(argv[1]);
  const std::vector<std::string> rarities = readRarities(argv[2]);
  const std::string dir = argv[3];

  std::vector<gen::Canvas> pictures;
  for (const Entry& e : entries) {
    Sprite s;
    kinds().at(e.kind)(s, e.look);
    const Rarity r = rarityOf(static_cast<std::size_t>(e.no) < rarities.size() ? rarities[static_cast<std::size_t>(e.no)] : "");
    const Mask outside = s.opaque() - rect(2, 2, kSize - 4, kSize - 4);
    for (int y = 0; y < kSize && !outside.empty(); ++y)
      for (int x = 0; x < kSize; ++x)
        if (outside.at(x, y)) {
          std::fprintf(stderr, "characters: warning: %03d %s reaches into the base margin at (%d, %d)\n", e.no,
                       e.name.c_str(), x, y);
          y = kSize;
          break;
        }
    decorate(s, r, e.no);
    char name[16];
    std::snprintf(name, sizeof name, "%03d", e.no);
    if (!s.canvas.scaled(kScale).savePng(dir + "/Dots/" + name + ".png")) return 1;
    if (!makeBase(s, r).scaled(kScale).savePng(dir + "/Dots/" + name + "_d.png")) return 1;
    pictures.push_back(s.canvas);
  }

  Sprite alien;
  drawAlienCard(alien);
  if (!alien.canvas.scaled(kScale).savePng(dir + "/Image/alien.png")) return 1;

  // A near copy is a design slip, not a build failure: say so loudly while drawing.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      if (difference(pictures[i], pictures[j]) < 48)
        std::fprintf(stderr, "characters: warning: %s and %s look nearly alike\n", entries[i].name.c_str(),
                     entries[j].name.c_str());
  return 0;
}
