// The collectible characters as the game loads them: every item of series 1 has its picture and base layer
// at the book's size, no two characters are the same picture, every base lies under the whole of its
// picture (a missing base pixel shows as a hole in the key holder's silhouette), and the item table is
// the one the draw can trust: one line per item, successor chains that agree in both directions, and
// names that are the ones the pictures were drawn for.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 255;
constexpr int kSide = 128;  // 32 art pixels enlarged 4 times
constexpr int kArt = 4;

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> alpha;  // one byte per pixel
  std::vector<std::uint32_t> art;   // RGBA of every art pixel (every 4th screen pixel)
};

std::optional<Picture> load(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  Picture p{s->w, s->h, {}, {}};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      p.alpha.push_back(row[4 * x + 3]);
      if (x % kArt == 0 && y % kArt == 0) {
        std::uint32_t v = 0;
        for (int c = 0; c < 4; ++c) v = v << 8 | row[4 * x + c];
        p.art.push_back(v);
      }
    }
  }
  SDL_FreeSurface(s);
  return p;
}

std::string dots(int n, const char* suffix = "") {
  char name[32];
  std::snprintf(name, sizeof name, "/Dots/%03d%s.png", n, suffix);
  return std::string(GACHA_ASSET_DIR) + name;
}

// Every character and its base, loaded once for all cases.
class Characters : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int n = 1; n <= kItems; ++n) {
      pictures_[n] = load(dots(n));
      bases_[n] = load(dots(n, "_d"));
    }
  }
  static std::map<int, std::optional<Picture>> pictures_, bases_;
};
std::map<int, std::optional<Picture>> Characters::pictures_, Characters::bases_;

TEST_F(Characters, EveryItemHasAPictureAndABaseOfTheBookSize) {
  for (int n = 1; n <= kItems; ++n) {
    for (const auto* layer : {&pictures_[n], &bases_[n]}) {
      ASSERT_TRUE(layer->has_value()) << "missing " << (layer == &bases_[n] ? dots(n, "_d") : dots(n));
      EXPECT_EQ((*layer)->w, kSide) << n;
      EXPECT_EQ((*layer)->h, kSide) << n;
    }
  }
  const auto alien = load(std::string(GACHA_ASSET_DIR) + "/Image/alien.png");
  ASSERT_TRUE(alien.has_value());
  EXPECT_EQ(alien->w, kSide);
  EXPECT_EQ(alien->h, kSide);
}

// Two pictures that differ in a handful of art pixels read as the same character in the book.
TEST_F(Characters, NoTwoCharactersLookAlike) {
  constexpr int kMinDifferentArtPixels = 40;
  for (int a = 1; a <= kItems; ++a)
    for (int b = a + 1; b <= kItems; ++b) {
      if (!pictures_[a] || !pictures_[b]) continue;
      const auto &pa = pictures_[a]->art, &pb = pictures_[b]->art;
      int different = 0;
      for (std::size_t i = 0; i < pa.size(); ++i) different += pa[i] != pb[i];
      if (different < kMinDifferentArtPixels)
        ADD_FAILURE() << "characters " << a << " and " << b << " differ in only " << different << " art pixels";
    }
}

TEST_F(Characters, EveryBaseCoversItsWholePicture) {
  for (int n = 1; n <= kItems; ++n) {
    if (!pictures_[n] || !bases_[n]) continue;
    int uncovered = 0, drawn = 0;
    for (std::size_t i = 0; i < pictures_[n]->alpha.size(); ++i)
      if (pictures_[n]->alpha[i]) ++drawn, uncovered += bases_[n]->alpha[i] == 0;
    EXPECT_GT(drawn, 0) << "character " << n << " is empty";
    EXPECT_EQ(uncovered, 0) << "character " << n;
  }
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

TEST(ItemTable, HoldsSeries1WithChainsThatAgreeBothWaysAndTheDrawnNames) {
  std::ifstream f(std::string(GACHA_SOURCE_DIR) + "/assets/tables/items.csv", std::ios::binary);
  ASSERT_TRUE(f) << "items.csv missing";
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  // A line break at the end would make an extra, empty record.
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);

  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) rows.push_back(cells(line));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kItems + 1));
  EXPECT_EQ(rows[0][0], "itemNo");

  std::vector<int> prev(kItems + 1), next(kItems + 1);
  for (int k = 1; k <= kItems; ++k) {
    const auto& r = rows[static_cast<std::size_t>(k)];
    ASSERT_EQ(r.size(), 13u) << "line " << k;
    EXPECT_EQ(std::stoi(r[0]), k) << "item number k belongs on line k";
    EXPECT_EQ(r[1], "1") << "line " << k;
    EXPECT_FALSE(r[3].empty()) << "line " << k << " has no name";
    EXPECT_TRUE(r[5].empty() || r[5] == "R" || r[5] == "SR" || r[5] == "UR") << "line " << k;
    const int share = std::stoi(r[12]);
    EXPECT_TRUE(share >= 0 && share <= 100) << "line " << k;
    prev[static_cast<std::size_t>(k)] = std::stoi(r[10]);
    next[static_cast<std::size_t>(k)] = std::stoi(r[11]);
  }
  // The generator's list names every character as the table does, so a renamed item is redrawn on purpose.
  std::ifstream spec(std::string(GACHA_SOURCE_DIR) + "/assets/gen/characters/characters.txt");
  ASSERT_TRUE(spec) << "characters.txt missing";
  int named = 0;
  for (std::string line; std::getline(spec, line);) {
    if (line.empty() || line[0] == '#') continue;
    const int no = std::stoi(line);
    const auto bar = line.find("| ");
    ASSERT_TRUE(no >= 1 && no <= kItems && bar != std::string::npos) << line;
    EXPECT_EQ(line.substr(bar + 2), rows[static_cast<std::size_t>(no)][3]) << "character " << no;
    ++named;
  }
  EXPECT_EQ(named, kItems);

  int links = 0;
  for (int k = 1; k <= kItems; ++k) {
    const int n = next[static_cast<std::size_t>(k)], p = prev[static_cast<std::size_t>(k)];
    ASSERT_TRUE(n >= 0 && n <= kItems && p >= 0 && p <= kItems) << "line " << k;
    if (n) {
      EXPECT_EQ(prev[static_cast<std::size_t>(n)], k) << k << " leads to " << n << ", which does not follow it";
    }
    if (p) {
      EXPECT_EQ(next[static_cast<std::size_t>(p)], k) << k << " follows " << p << ", which does not lead to it";
    }
    links += n != 0;
  }
  EXPECT_GT(links, 0);
}

}  // namespace
