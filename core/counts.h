#pragma once
// Sums on the game's counts that never wrap around. A count may come from an edited or imported save and
// sit anywhere in the 32-bit range, so every addition on one is done in 64 bits and brought back.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gacha {

/// a + b, kept inside the 32-bit range.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // b may be near the ends of its own range: clamp it first so the sum cannot wrap in 64 bits either.
  return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + std::clamp(b, lo - hi, hi - lo), lo, hi));
}

/// min(a + b, most), without wrapping: the capped additions of the purse and the counters.
constexpr std::int32_t addAtMost(std::int32_t a, std::int64_t b, std::int32_t most) {
  return std::min(saturatingAdd(a, b), most);
}

}  // namespace gacha
