#pragma once
// The moving code's letters: bits to Crockford's base 32 in groups of four, and a typed text back to bits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/moving_code.h"

namespace gacha {

/// Bits per letter and letters per group.
inline constexpr int kCodeLetterBits = 5;
inline constexpr std::size_t kCodeGroupLetters = 4;

/// `bits` (a multiple of 20) as groups of four letters, a space between groups.
std::string codeLetters(const std::vector<std::uint8_t>& bytes, std::size_t bits);

/// The letters of a typed code as bits (5 per letter), or why they are not a code's. Separators are
/// skipped; where the text has them, each group between them must have four letters.
std::optional<CodeProblem> codeBits(std::string_view text, std::vector<std::uint8_t>& bytes, std::size_t& bits);

}  // namespace gacha
