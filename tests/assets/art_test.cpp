// The generated pictures against their catalog: the scene builders place pictures by the sizes the
// catalog gives, so every listed picture must exist as an RGBA PNG of exactly that size, on the ×4 pixel
// grid, and nothing may be written to the art's folders without being listed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Size {
  int w = 0, h = 0;
};

// Resource name -> size, from the table rows "| `Folder/name` | W×H | ...".
std::map<std::string, Size> readCatalog() {
  std::ifstream f(fs::path(GACHA_SOURCE_DIR) / "assets/gen/art/CATALOG.md");
  std::map<std::string, Size> out;
  const std::regex row(R"(^\| `([A-Za-z0-9_/]+)` \| (\d+)(?:×|x)(\d+) \|)");
  std::string line;
  std::smatch m;
  while (std::getline(f, line))
    if (std::regex_search(line, m, row)) out[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
  return out;
}

struct Png {
  Size size;
  int colourType = -1;
};

// Reads the header of a PNG file; nullopt if the file is missing or not a PNG.
std::optional<Png> readPngHeader(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  unsigned char b[26] = {};
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (b[i] != signature[i]) return std::nullopt;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
  auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return Png{{be(16), be(20)}, b[25]};
}

// The folders the art generator owns, and the one picture it writes into the shared Image folder.
const std::set<std::string> kFolders = {"Machine", "Tray", "Capsule", "Coin", "Opening", "UI",   "Hint", "Icon",
                                        "Effect",  "Logo", "Story",   "Book", "Back"};
const std::set<std::string> kShared = {"Image/pinOrange"};

TEST(ArtCatalog, EveryListedPictureExistsAtItsSizeWithAlpha) {
  const auto catalog = readCatalog();
  ASSERT_GT(catalog.size(), 100u) << "the catalog's tables could not be read";
  for (const auto& [name, size] : catalog) {
    const auto png = readPngHeader(fs::path(GACHA_ASSET_DIR) / (name + ".png"));
    ASSERT_TRUE(png.has_value()) << name << " is missing or not a PNG";
    EXPECT_EQ(png->size.w, size.w) << name;
    EXPECT_EQ(png->size.h, size.h) << name;
    EXPECT_EQ(png->colourType, 6) << name << " must be RGBA";
    // Shapes are enlarged ×4, so a picture's sides are whole art pixels.
    EXPECT_EQ(size.w % 4, 0) << name;
    EXPECT_EQ(size.h % 4, 0) << name;
  }
}

TEST(ArtCatalog, NothingUnlistedInTheArtFolders) {
  const auto catalog = readCatalog();
  for (const auto& folder : kFolders) {
    const fs::path dir = fs::path(GACHA_ASSET_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".png") continue;
      const std::string name = fs::relative(entry.path(), GACHA_ASSET_DIR).replace_extension().generic_string();
      EXPECT_TRUE(catalog.count(name)) << name << " is written but not in CATALOG.md";
    }
  }
  for (const auto& name : kShared) EXPECT_TRUE(catalog.count(name)) << name;
}

TEST(ArtCatalog, EachCapsuleKindHasItsWholeCapsuleAndBothShells) {
  // The capsule kinds 0..5 pick these colours; the opening needs the matching lower shell of each.
  const auto catalog = readCatalog();
  for (const char* colour : {"orange", "red", "purple", "green", "blue", "yellow"})
    for (const char* prefix : {"", "up_", "down_"}) {
      const std::string name = std::string("Capsule/") + prefix + colour;
      ASSERT_TRUE(catalog.count(name)) << name;
      EXPECT_EQ(catalog.at(name).w, catalog.at("Capsule/orange").w) << name << " must share the capsule's square";
    }
}

TEST(ArtCatalog, StoryPicturesAreOpaqueSoTheyCoverTheStage) {
  // The opening's story panel hides the stage behind it; a see-through pixel lets the machine show.
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "Story/story" + std::to_string(n);
    SDL_Surface* raw = IMG_Load((fs::path(GACHA_ASSET_DIR) / (name + ".png")).c_str());
    ASSERT_NE(raw, nullptr) << name;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr) << name;
    int seeThrough = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) seeThrough += row[4 * x + 3] != 255;
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(seeThrough, 0) << name;
  }
}

TEST(ArtCatalog, TheTraysFrontPanelCarriesNoLooseCoin) {
  // Real coins lie behind the front panel; a gold coin painted on it reads as one lying in front of it.
  SDL_Surface* raw = IMG_Load((fs::path(GACHA_ASSET_DIR) / "Tray/tray_front.png").c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  int gold = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const std::uint8_t* p = row + 4 * x;
      gold += p[3] > 0 && p[0] > 230 && p[1] > 170 && p[2] < 140;
    }
  }
  SDL_FreeSurface(s);
  EXPECT_EQ(gold, 0);
}

}  // namespace
