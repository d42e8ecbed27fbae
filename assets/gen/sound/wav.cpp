/*
 * Turns float sample buffers into 16-bit PCM WAV bytes and parses such files back into one buffer
 * per channel. Both public writers pass pointers to their buffers to one shared routine, which
 * builds the whole file in a string before touching the disk. Reading also loads the whole file
 * first, then walks its chunks until the samples turn up. The byte helpers shift values into
 * little-endian order, whatever the host's own order is.
 */
#include "wav.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace snd {

namespace {

void put16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xff);
  b += static_cast<char>(v >> 8);
}
void put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}
std::uint32_t get32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
  // sign-extend and overwrite the higher bytes.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t get16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Rounds, then clamps, so overshoot saturates instead of wrapping: 1.5 gives 49151 and is stored
// as 32767. Reading divides by 32768, so 1.0 comes back as about 0.99997.
std::int16_t toPcm(float x) {
  const long v = std::lround(static_cast<double>(x) * 32767.0);
  return static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
}

// Needs at least one buffer, and each must be at least as long as the first, which sets the frame
// count.
bool write(const std::string& path, const std::vector<const Mono*>& ch) {
  const std::uint16_t channels = static_cast<std::uint16_t>(ch.size());
  const std::size_t n = ch.front()->size();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(n * channels * 2);
  std::string b;
  b.reserve(44 + dataBytes);
  b += "RIFF";
  // 36 is what follows this field before the samples: 4 for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's header.
  put32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, channels);
  put32(b, kRate);
  put32(b, static_cast<std::uint32_t>(kRate * channels * 2));
  put16(b, static_cast<std::uint16_t>(channels * 2));
  put16(b, 16);
  b += "data";
  put32(b, dataBytes);
  for (std::size_t i = 0; i < n; ++i)
    for (const Mono* c : ch) put16(b, static_cast<std::uint16_t>(toPcm((*c)[i])));
  std::error_code ec;
  // The error code is ignored because a folder that could not be made shows up as a failed open,
  // which the check after the write reports.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream f(path, std::ios::binary);
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
  if (!f) {
    std::fprintf(stderr, "sound: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool writeWav(const std::string& path, const Mono& x) { return write(path, {&x}); }
bool writeWav(const std::string& path, const Stereo& x) { return write(path, {&x.l, &x.r}); }

std::optional<WavData> readWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  f.seekg(0, std::ios::end);
  std::string b(static_cast<std::size_t>(std::max<std::streamoff>(0, f.tellg())), '\0');
  f.seekg(0);
  f.read(b.data(), static_cast<std::streamsize>(b.size()));
  if (!f) return std::nullopt;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  int channels = 0, bits = 0;
  WavData out;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = get32(b, at + 4), body = at + 8;
    if (body + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      if (get16(b, body) != 1) return std::nullopt;
      channels = get16(b, body + 2);
      out.rate = static_cast<int>(get32(b, body + 4));
      bits = get16(b, body + 14);
    } else if (id == "data") {
      // bits stays 0 until a format chunk is read, so samples that come before their format are
      // rejected here.
      if (bits != 16 || channels < 1) return std::nullopt;
      const std::size_t n = size / (2u * static_cast<std::size_t>(channels));
      out.channels.assign(static_cast<std::size_t>(channels), Mono(n));
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < out.channels.size(); ++c) {
          const auto v = static_cast<std::int16_t>(get16(b, body + 2 * (i * out.channels.size() + c)));
          out.channels[c][i] = static_cast<float>(v / 32768.0);
        }
      return out;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace snd
