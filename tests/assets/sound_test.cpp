// The synthesized sounds as the players will load them: every file the sound catalogue lists must be a
// playable WAV that is audible, never clips, and starts and ends without a click; looping music must
// join its end to its start seamlessly. The catalogue is read from the source tree, the files from the
// built asset folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Wav {
  int rate = 0;
  int bits = 0;
  std::vector<std::vector<double>> channels;
  double seconds() const { return channels.empty() ? 0.0 : static_cast<double>(channels[0].size()) / rate; }
};

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

/// Reads a PCM WAV file; nullopt if it is not one.
std::optional<Wav> readWav(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream all;
  all << f.rdbuf();
  const std::string b = all.str();
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  Wav w;
  std::size_t channels = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = le(b, at + 4, 4), body = at + 8;
    if (body + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      if (le(b, body, 2) != 1) return std::nullopt;  // PCM only
      channels = le(b, body + 2, 2);
      w.rate = static_cast<int>(le(b, body + 4, 4));
      w.bits = static_cast<int>(le(b, body + 14, 2));
    } else if (id == "data") {
      if (w.bits != 16 || channels == 0) return std::nullopt;
      const std::size_t n = size / (2 * channels);
      w.channels.assign(channels, std::vector<double>(n));
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < channels; ++c)
          w.channels[c][i] = static_cast<std::int16_t>(le(b, body + 2 * (i * channels + c), 2)) / 32768.0;
      return w;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

struct Entry {
  std::string path;  ///< "Sound/coinGet.wav"
  double seconds = 0;
  bool loop = false;
};

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

/// The rows of the catalogue's tables whose first cell is a file in backticks: length in the second cell,
/// and "loop" as a cell of its own for looping music.
std::vector<Entry> readCatalog() {
  std::ifstream f(fs::path(GACHA_SOURCE_DIR) / "assets/gen/sound/CATALOG.md");
  std::vector<Entry> entries;
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trim(cell));
    if (cells.size() < 2 || cells[0].size() < 3) continue;
    Entry e;
    e.path = cells[0].substr(1, cells[0].size() - 2);
    e.seconds = std::atof(cells[1].c_str());
    e.loop = std::find(cells.begin(), cells.end(), "loop") != cells.end();
    entries.push_back(e);
  }
  return entries;
}

double db(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

double rms(const std::vector<double>& x, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t i = from; i < to; ++i) s += x[i] * x[i];
  return std::sqrt(s / static_cast<double>(std::max<std::size_t>(1, to - from)));
}

/// What is wrong where a loop's last sample runs into its first: "" when nothing, else the fault.
/// A click is a step across the seam that the music around it never makes (beyond the 99th percentile of
/// the steps within 10 ms on either side, with some room); a gap is silence or a fade at either side; and
/// a loop that starts from rest has lost the tails that should carry over from its end.
std::string seamFault(const std::vector<double>& x, int rate) {
  const std::size_t near = static_cast<std::size_t>(rate / 100), edge = static_cast<std::size_t>(rate / 20);
  if (x.size() < 2 * edge) return "too short to loop";
  const double overall = db(rms(x, 0, x.size()));
  if (db(rms(x, x.size() - edge, x.size())) < overall - 20.0) return "silent or faded before the loop point";
  if (db(rms(x, 0, edge)) < overall - 20.0) return "silent or faded after the loop point";
  // Rendered as a one-shot, a loop starts from rest: what still rang at its end is missing at its start.
  if (std::fabs(x[0]) < 1e-4) return "starts from rest";
  std::vector<double> steps;
  for (std::size_t k = x.size() - near; k < x.size(); ++k) steps.push_back(std::fabs(x[k] - x[k - 1]));
  for (std::size_t k = 1; k <= near; ++k) steps.push_back(std::fabs(x[k] - x[k - 1]));
  std::sort(steps.begin(), steps.end());
  const double usual = steps[steps.size() * 99 / 100];
  if (std::fabs(x.front() - x.back()) > 1.5 * usual + 1e-4) return "click at the loop point";
  return "";
}

std::vector<double> wave(std::size_t n, double hz, double amp) {
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = amp * std::cos(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / 44100.0);
  return x;
}

TEST(SeamFault, TellsASeamlessLoopFromACutOrFadedOne) {
  // 441 Hz has 100 samples per period: 44100 samples hold whole periods and loop perfectly.
  EXPECT_EQ(seamFault(wave(44100, 441, 0.5), 44100), "");
  // Cut a quarter period short, the wave jumps from near zero back to its peak.
  EXPECT_EQ(seamFault(wave(44125, 441, 0.5), 44100), "click at the loop point");
  // Rendered like a one-shot, faded out over 0.1 s into a short silence.
  std::vector<double> faded = wave(44100, 441, 0.5);
  for (std::size_t i = 0; i < 6615; ++i) faded[faded.size() - 1 - i] *= i < 2205 ? 0.0 : (i - 2205) / 4410.0;
  EXPECT_EQ(seamFault(faded, 44100), "silent or faded before the loop point");
  std::vector<double> fadedIn = wave(44100, 441, 0.5);
  for (std::size_t i = 0; i < 441; ++i) fadedIn[i] *= (static_cast<double>(i) / 441.0) * (static_cast<double>(i) / 441.0);
  EXPECT_EQ(seamFault(fadedIn, 44100), "starts from rest");
}

class SoundAssets : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalog_ = new std::vector<Entry>(readCatalog());
    files_ = new std::vector<std::optional<Wav>>();
    for (const Entry& e : *catalog_) files_->push_back(readWav(fs::path(GACHA_ASSET_DIR) / e.path));
  }
  static void TearDownTestSuite() {
    delete catalog_;
    delete files_;
  }
  static std::vector<Entry>* catalog_;
  static std::vector<std::optional<Wav>>* files_;
};

std::vector<Entry>* SoundAssets::catalog_ = nullptr;
std::vector<std::optional<Wav>>* SoundAssets::files_ = nullptr;

TEST_F(SoundAssets, CatalogueAndAssetFolderListTheSameFiles) {
  std::set<std::string> listed, written;
  for (const Entry& e : *catalog_) EXPECT_TRUE(listed.insert(e.path).second) << e.path << " is listed twice";
  for (const char* folder : {"Sound", "Music"})
    for (const auto& f : fs::directory_iterator(fs::path(GACHA_ASSET_DIR) / folder))
      if (f.path().extension() == ".wav") written.insert(std::string(folder) + "/" + f.path().filename().string());
  EXPECT_EQ(listed, written);
  // The tracks the music player is asked for by number must be there.
  for (const char* track : {"BGM_NORMAL", "ME_CHANGE", "BGM_OPENNING"})
    EXPECT_EQ(listed.count(std::string("Music/") + track + ".wav"), 1u) << track;
}

TEST_F(SoundAssets, EveryFileIsA16BitWavOfTheCataloguedLength) {
  for (std::size_t i = 0; i < catalog_->size(); ++i) {
    const Entry& e = (*catalog_)[i];
    const auto& w = (*files_)[i];
    ASSERT_TRUE(w.has_value()) << e.path << " is missing or not a 16-bit PCM WAV";
    EXPECT_EQ(w->rate, 44100) << e.path;
    EXPECT_TRUE(w->channels.size() == 1 || w->channels.size() == 2) << e.path;
    EXPECT_NEAR(w->seconds(), e.seconds, 0.02) << e.path << ": the catalogue gives another length";
  }
}

TEST_F(SoundAssets, EveryFileIsAudibleCleanAndUnclipped) {
  for (std::size_t i = 0; i < catalog_->size(); ++i) {
    const Entry& e = (*catalog_)[i];
    const auto& w = (*files_)[i];
    if (!w) continue;  // reported above
    double peak = 0, dc = 0, sum = 0, count = 0;
    for (const auto& c : w->channels)
      for (double v : c) {
        peak = std::max(peak, std::fabs(v));
        dc += v;
        sum += v * v;
        ++count;
      }
    // Full scale is never touched: a level at or above -0.5 dBFS would clip in the mixer.
    EXPECT_LT(db(peak), -0.5) << e.path;
    EXPECT_GT(db(peak), -20.0) << e.path << " is nearly silent";
    EXPECT_GT(db(std::sqrt(sum / count)), -45.0) << e.path << " is nearly silent";
    EXPECT_LT(std::fabs(dc / count), 0.002) << e.path << " carries a DC offset";
    if (!e.loop) {
      // One-shot clips start and end at rest, so starting or stopping them does not click.
      for (const auto& c : w->channels) {
        EXPECT_LT(std::fabs(c.front()), 0.002) << e.path << " starts with a click";
        EXPECT_LT(std::fabs(c.back()), 0.002) << e.path << " ends with a click";
      }
    }
  }
}

TEST_F(SoundAssets, LoopsJoinTheirEndToTheirStartWithoutAClickOrAGap) {
  int loops = 0;
  for (std::size_t i = 0; i < catalog_->size(); ++i) {
    const Entry& e = (*catalog_)[i];
    const auto& w = (*files_)[i];
    if (!e.loop || !w) continue;
    ++loops;
    for (const auto& c : w->channels) EXPECT_EQ(seamFault(c, w->rate), "") << e.path;
  }
  EXPECT_GT(loops, 0);
}

TEST_F(SoundAssets, TheMainMusicIsALoopOfAtLeastThirtySeconds) {
  const auto it = std::find_if(catalog_->begin(), catalog_->end(),
                               [](const Entry& e) { return e.path == "Music/BGM_NORMAL.wav"; });
  ASSERT_NE(it, catalog_->end());
  EXPECT_TRUE(it->loop);
  const auto& w = (*files_)[static_cast<std::size_t>(it - catalog_->begin())];
  ASSERT_TRUE(w.has_value());
  EXPECT_GE(w->seconds(), 30.0);
}

}  // namespace
