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
#include "roster.h"
#include "sprite.h"

namespace chars {
namespace {

constexpr int kScale = 4;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "characters: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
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
    Sprite s = drawEntry(e);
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
