#include "platform/text.h"

#include <cstddef>

namespace gacha::text {
namespace {

// A line may end at a phrase boundary this far short of the width rather than cut a word.
constexpr float kMinPhraseFill = 0.5f;

bool isSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }
// Scripts written without spaces (kana, kanji, full-width forms) may break between any two characters.
bool isWide(char32_t c) { return c >= 0x2E80; }
bool isHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

bool inSet(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }
// Characters a line must not begin with: closing brackets, punctuation, small kana, the long vowel mark.
bool noLineStart(char32_t c) {
  return inSet(U"、。，．・：；？！ー－）」』】〕〉》’”～…‥ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ"
               U"!?),.:;]}%",
               c);
}
// Characters a line must not end with: opening brackets.
bool noLineEnd(char32_t c) { return inSet(U"（「『【〔〈《‘“([{", c); }
// Punctuation that closes a phrase: the best place for a line to end.
bool closesPhrase(char32_t c) { return inSet(U"、。，．？！）」』】〕〉》’”!?),.;:", c); }

// How good a break between `prev` and `cur` is: 0 not allowed, 1 inside a word, 2 between words,
// 3 after a phrase's punctuation or at a space.
int breakQuality(char32_t prev, char32_t cur) {
  if (isSpace(prev) || isSpace(cur)) return 3;
  if (noLineStart(cur) || noLineEnd(prev)) return 0;
  if (!isWide(prev) && !isWide(cur)) return 0;  // inside a Latin word or a number
  if (closesPhrase(prev)) return 3;
  if (noLineEnd(cur)) return 2;                       // before an opening bracket
  if (isHiragana(prev) && !isHiragana(cur)) return 2;  // a particle or ending, then the next word
  if (isWide(prev) != isWide(cur)) return 2;          // between Japanese and a Latin word or number
  return 1;
}

struct Glyph {
  char32_t c;
  float advance;
};

BrokenLine lineOf(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
  while (to > from && glyphs[to - 1].c == U' ') --to;  // the space it broke at is not drawn
  BrokenLine line;
  for (std::size_t k = from; k < to; ++k) {
    appendUtf8(line.text, glyphs[k].c);
    line.width += glyphs[k].advance;
  }
  return line;
}

void breakParagraph(const std::vector<Glyph>& glyphs, float maxWidth, std::vector<BrokenLine>& out) {
  if (glyphs.empty()) {
    out.emplace_back();
    return;
  }
  std::size_t i = 0;
  while (i < glyphs.size()) {
    // The furthest character that still fits, the best break up to it, and the last allowed break.
    float width = 0;
    std::size_t j = i;
    std::size_t best = i, last = i;
    int bestQuality = 0;
    for (; j < glyphs.size(); ++j) {
      const bool fits = maxWidth <= 0 || width + glyphs[j].advance <= maxWidth * (1 + 1e-5f) || isSpace(glyphs[j].c);
      if (j > i && !fits) break;
      if (j > i) {
        if (const int q = breakQuality(glyphs[j - 1].c, glyphs[j].c); q > 0) {
          last = j;
          if (q >= bestQuality && width >= kMinPhraseFill * maxWidth) best = j, bestQuality = q;
        }
      }
      width += glyphs[j].advance;
    }
    if (j == glyphs.size()) {
      out.push_back(lineOf(glyphs, i, j));
      break;
    }
    std::size_t cut = j;  // a forced cut when nothing allows a break (one long word)
    if (const int q = breakQuality(glyphs[j - 1].c, glyphs[j].c); q > 0 && q >= bestQuality)
      cut = j;
    else if (best > i)
      cut = best;
    else if (last > i)
      cut = last;
    out.push_back(lineOf(glyphs, i, cut));
    i = cut;
    while (i < glyphs.size() && glyphs[i].c == U' ') ++i;
  }
}

}  // namespace

std::vector<BrokenLine> breakLines(std::string_view utf8, float maxWidth, const Advance& advance) {
  std::vector<BrokenLine> out;
  std::vector<Glyph> glyphs;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      breakParagraph(glyphs, maxWidth, out);
      glyphs.clear();
      continue;
    }
    if (c == U'\t') c = U' ';
    glyphs.push_back({c, advance(c)});
  }
  breakParagraph(glyphs, maxWidth, out);
  return out;
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3Fu);
    }
    // Overlong forms would let one character pass for another.
    static constexpr char32_t kMinOf[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < kMinOf[extra]) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace gacha::text
