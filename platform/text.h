#pragma once
// Japanese line breaking for every label that wraps: the game's cards, messages and comic pages.
//
// Pure text work with no fonts: the caller says how wide each character is, in any unit. Lines break where
// Japanese typesetting allows (never before 。、」）ー or a small kana, never after an opening bracket; Latin
// words only at spaces) and, among the allowed places, prefer the end of a phrase (after punctuation, after
// a particle before the next word) over a cut inside a word, so 「育ちまし／た。」 does not happen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gacha::text {

/// The advance of one code point, in the unit of the width the text must fit.
using Advance = std::function<float(char32_t)>;

struct BrokenLine {
  std::string text;  ///< UTF-8, without the space it broke at
  float width = 0;   ///< sum of the advances of its characters
};

/// Breaks UTF-8 text into lines no wider than `maxWidth` (a line holds at least one character even when that
/// one is wider). "\n" always breaks; "\r" is dropped and a tab reads as a space. `maxWidth` ≤ 0 breaks only
/// at "\n". An empty text, like an empty paragraph, is one empty line.
std::vector<BrokenLine> breakLines(std::string_view utf8, float maxWidth, const Advance& advance);

/// Splits UTF-8 into code points; malformed bytes read as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
/// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace gacha::text
