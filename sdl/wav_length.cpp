/*
 * Walks the chunks of a RIFF/WAVE file up to the sample data, then divides that chunk's byte count
 * by the frame size and the sample rate. The format chunk has to come before the data chunk,
 * because it supplies both divisors. A file that cannot be opened, ends inside a header or has no
 * data chunk gives nothing.
 */
#include "sdl/wav_length.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace gacha::sdl {
namespace {

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<double> wavLength(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;

  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  // Chunks follow one another, each padded to an even size; a damaged size ends the walk.
  for (int chunks = 0; chunks < 64 && in; ++chunks) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const std::uint32_t size = le32(head.data() + 4);
    // Where the chunk's contents start; the seek to the next chunk counts from here, however much
    // of this one was read.
    const auto at = static_cast<std::uintmax_t>(in.tellg());
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
      const std::uint16_t format = le16(fmt.data());
      if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;  // compressed: decode instead
      rate = le32(fmt.data() + 4);
      blockAlign = le16(fmt.data() + 12);
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) return std::nullopt;
      // A size past the end of the file (an unfinished recording) counts what is there.
      const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize > at ? fileSize - at : 0);
      // The integer division drops an incomplete last frame: 176402 bytes in 4-byte frames are
      // 44100 frames, exactly 1 second at 44100 Hz.
      return static_cast<double>(bytes / blockAlign) / rate;
    }
    // An odd size of 5 moves on by 6. A seek past the end makes the next header read fail, which
    // ends in nothing.
    in.seekg(static_cast<std::streamoff>(at + size + (size & 1u)));
  }
  return std::nullopt;
}

}  // namespace gacha::sdl
