#pragma once
// CRC-32 as zip and PNG use it: the save file's and the export's end lines, and the moving code.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gacha {

/// `seed` continues an earlier sum (the result of a call on the bytes before).
std::uint32_t crc32(std::string_view bytes, std::uint32_t seed = 0);
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t seed = 0);
/// Eight lowercase hexadecimal digits.
std::string hex8(std::uint32_t value);

}  // namespace gacha
