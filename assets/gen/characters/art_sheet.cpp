// Contact sheet of the whole collection: every character on its base, on mid grey, with its number, name
// and rarity, one book page (fifteen items) per row, the alien card at the end.
//
// Usage: gacha_art_sheet <asset-dir> <items.csv> <out.png> [first-item count columns]
// The optional range makes a close-up sheet of a few items, for drawing sessions.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/canvas.h"

namespace {

// Reads the item table, loads up to two pictures per item and composes them with a label into one
// grid canvas, saved as a PNG. The main function drives this: readItems builds the list through
// cells, load fills a canvas from an image file, and text blends a wrapped label onto the sheet.
// SDL surfaces live only inside load and text, which free them before returning.
struct Item {
  int no = 0;
  std::string name, rarity;
};

// Cells of one table line; a quoted cell may hold commas and doubled quotes.
std::vector<std::string> cells(const std::string& line) {
  // Starts with one empty cell, so out.back() is valid from the first character and an empty line
  // gives one empty cell.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // The doubled quote must be tested before the single one, or it would close the cell. Inside
    // quotes, a""b becomes a"b, and ++i skips the second quote.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') out.back() += '"', ++i;
    else if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) out.emplace_back();
    else if (c != '\r') out.back() += c;
  }
  return out;
}

// Drops the heading line and rows with fewer than six cells; a file that can't be opened gives an
// empty list. Lines are split before quotes are parsed, so a quoted cell must stay on one line.
std::vector<Item> readItems(const std::string& file) {
  std::ifstream in(file);
  std::vector<Item> items;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const auto c = cells(line);
    if (c.size() > 5) items.push_back({std::atoi(c[0].c_str()), c[3], c[5]});
  }
  return items;
}

// On failure the canvas is left untouched. RGBA32 fixes the byte order as red, green, blue, alpha
// on any platform, and rows are stepped by pitch because they may be padded.
bool load(const std::string& path, gen::Canvas& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out = gen::Canvas(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) out.set(x, y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
  }
  SDL_FreeSurface(s);
  return true;
}

void text(gen::Canvas& dst, TTF_Font* font, const std::string& utf8, int x, int y, int width, SDL_Color colour) {
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), colour, static_cast<Uint32>(width));
  if (!raw) return;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return;
  for (int j = 0; j < s->h; ++j) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + j * s->pitch;
    for (int i = 0; i < s->w; ++i) dst.blend(x + i, y + j, {row[4 * i], row[4 * i + 1], row[4 * i + 2], row[4 * i + 3]});
  }
  SDL_FreeSurface(s);
}

// Takes the first path that exists and opens; a file that fails to open just moves the search on.
TTF_Font* openFont(int size) {
  for (const char* path : {"/usr/share/fonts/opentype/mplus/mplus-2p-regular.ttf",
                           "/usr/share/fonts/opentype/mplus/Mplus2-Medium.otf",
                           "/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    if (!std::filesystem::exists(path)) continue;
    if (TTF_Font* f = TTF_OpenFont(path, size)) return f;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 7) {
    std::fprintf(stderr, "usage: %s <asset-dir> <items.csv> <out.png> [first-item count columns]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Item> items = readItems(argv[2]);
  int cols = 15;
  bool withAlien = true;
  if (argc == 7) {
    // Clamping to 1 turns zero, negative or non-numeric arguments into 1. Columns need it most,
    // being a divisor below.
    const int first = std::max(1, std::atoi(argv[4])), n = std::max(1, std::atoi(argv[5]));
    cols = std::max(1, std::atoi(argv[6]));
    std::vector<Item> some;
    for (const Item& it : items)
      if (it.no >= first && it.no < first + n) some.push_back(it);
    items = some;
    withAlien = false;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "art-sheet: %s\n", TTF_GetError());
    return 1;
  }
  TTF_Font* font = openFont(15);
  if (!font) {
    std::fprintf(stderr, "art-sheet: no usable font found\n");
    return 1;
  }

  constexpr int kCellW = 140, kCellH = 200, kPic = 128;
  const int kCols = cols;
  const int count = static_cast<int>(items.size()) + (withAlien ? 1 : 0);
  // Rounds up, so 31 cells in 15 columns need (31 + 14) / 15 = 3 rows.
  const int rows = (count + kCols - 1) / kCols;
  gen::Canvas sheet(kCols * kCellW, rows * kCellH, gen::hex("#808080"));

  int missing = 0;
  for (int i = 0; i < count; ++i) {
    // Index 17 with 15 columns is column 2, row 1, so x = 280 + 6 = 286 and y = 200 + 6 = 206.
    const int x = (i % kCols) * kCellW + (kCellW - kPic) / 2, y = (i / kCols) * kCellH + 6;
    std::string label;
    SDL_Color colour{255, 255, 255, 255};
    gen::Canvas pic(1, 1), base(1, 1);
    if (i < static_cast<int>(items.size())) {
      const Item& it = items[static_cast<std::size_t>(i)];
      char no[16];
      std::snprintf(no, sizeof no, "%03d", it.no);
      // The base goes down first so the character covers it. An absent base is skipped without
      // being counted as missing.
      if (load(dir + "/Dots/" + no + "_d.png", base)) sheet.draw(base, x, y);
      if (load(dir + "/Dots/" + no + ".png", pic)) sheet.draw(pic, x, y);
      else ++missing;
      label = std::string(no) + (it.rarity.empty() ? "" : " [" + it.rarity + "]") + "\n" + it.name;
      if (it.rarity == "R") colour = {190, 230, 255, 255};
      if (it.rarity == "SR") colour = {255, 200, 240, 255};
      if (it.rarity == "UR") colour = {255, 226, 110, 255};
    } else {
      if (load(dir + "/Image/alien.png", pic)) sheet.draw(pic, x, y);
      label = "Image/alien";
    }
    text(sheet, font, label, (i % kCols) * kCellW + 6, y + kPic + 2, kCellW - 10, colour);
  }
  // The font has to be closed while SDL_ttf is still initialised.
  TTF_CloseFont(font);
  TTF_Quit();
  if (missing) std::fprintf(stderr, "art-sheet: %d pictures missing; build the assets first\n", missing);
  return sheet.savePng(argv[3]) ? 0 : 1;
}
