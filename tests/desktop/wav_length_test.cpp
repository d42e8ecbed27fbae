// A WAV file's length from its header: the same as decoding it says, for every sound the game ships, and
// no answer rather than a wrong one for headers it cannot read.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "sdl/wav_length.h"
#include "support/scratch_folder.h"

namespace gacha::sdl {
namespace {

void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

// A WAV file: a format chunk (format tag, channels, rate, bits), optional chunks before it, then `dataBytes`
// of silence under a data chunk that claims `claimed` bytes.
std::string wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint32_t dataBytes, std::uint32_t claimed, const std::string& before = "") {
  std::string body = "WAVE" + before + "fmt ";
  put32(body, 16);
  put16(body, format);
  put16(body, channels);
  put32(body, rate);
  put32(body, rate * channels * bits / 8);
  put16(body, static_cast<std::uint16_t>(channels * bits / 8));
  put16(body, bits);
  body += "data";
  put32(body, claimed);
  body += std::string(dataBytes, '\0');
  std::string file = "RIFF";
  put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

TEST(WavLength, ReadsTheHeaderAndRefusesWhatItCannotRead) {
  std::string oddChunk = "LIST";
  put32(oddChunk, 3);
  oddChunk += "abc";
  oddChunk += '\0';  // padded to an even size
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
  };
  const std::vector<Case> cases = {
      {"16-bit stereo, one second", wav(1, 2, 44100, 16, 176400, 176400), 1.0},
      {"8-bit mono, half a second", wav(1, 1, 22050, 8, 11025, 11025), 0.5},
      {"float, after an odd-sized chunk", wav(3, 1, 48000, 32, 96000, 96000, oddChunk), 0.5},
      {"a data size past the end counts what is there", wav(1, 1, 8000, 16, 8000, 0xFFFFFFFF), 0.5},
      {"compressed: decode instead", wav(2, 1, 8000, 4, 100, 100), std::nullopt},
      {"not a RIFF file", "OggS" + std::string(40, '\0'), std::nullopt},
      {"cut off in its header", wav(1, 2, 44100, 16, 0, 0).substr(0, 30), std::nullopt},
  };
  test::ScratchFolder folder;
  for (const Case& c : cases) {
    const auto file = folder.path() / "clip.wav";
    std::ofstream(file, std::ios::binary) << c.bytes;
    const auto got = wavLength(file);
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.name;
    if (got) {
      EXPECT_NEAR(*got, *c.seconds, 1e-9) << c.name;
    }
  }
}

TEST(WavLength, EveryShippedSoundHasTheLengthDecodingGives) {
  int checked = 0;
  for (const char* folder : {"Sound", "Music"}) {
    const std::filesystem::path dir = std::filesystem::path(GACHA_ASSET_DIR) / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".wav") continue;
      SDL_AudioSpec spec{};
      Uint8* samples = nullptr;
      Uint32 bytes = 0;
      ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &samples, &bytes), nullptr) << entry.path();
      SDL_FreeWAV(samples);
      const double decoded = static_cast<double>(bytes) / (spec.freq * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8));
      const auto fromHeader = wavLength(entry.path());
      ASSERT_TRUE(fromHeader) << entry.path();
      EXPECT_NEAR(*fromHeader, decoded, 1e-6) << entry.path();
      ++checked;
    }
  }
  EXPECT_GT(checked, 10) << "the game's sounds were found";
}

}  // namespace
}  // namespace gacha::sdl
