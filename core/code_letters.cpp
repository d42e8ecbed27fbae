#include "core/code_letters.h"

#include "core/bit_stream.h"

namespace gacha {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value of a typed letter: capitals and lowercase alike, O read as 0, I and L as 1 (Crockford's rule).
int letterValue(char32_t c) {
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const auto at = kAlphabet.find(static_cast<char>(c < 128 ? c : 0));
  return c < 128 && at != std::string_view::npos ? static_cast<int>(at) : -1;
}

bool isSeparator(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '-' || c == 0x3000 /* ideographic space */ ||
         c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2013 || c == 0x2014 || c == 0x2212 || c == 0xFF0D;
}

// The next code point of UTF-8 text, and how many bytes it took; a broken sequence is one byte of itself.
char32_t nextCodePoint(std::string_view text, std::size_t at, std::size_t& length) {
  const auto b = static_cast<unsigned char>(text[at]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
    length = 1;
    return 0xFFFD;
  }
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      length = 1;
      return 0xFFFD;
    }
    c = c << 6 | (next & 0x3F);
  }
  length = 1 + static_cast<std::size_t>(extra);
  return c;
}

}  // namespace

std::string codeLetters(const std::vector<std::uint8_t>& bytes, std::size_t bits) {
  BitReader reader(bytes, bits);
  std::string text;
  for (std::size_t n = 0; reader.left() > 0; ++n) {
    if (n > 0 && n % kCodeGroupLetters == 0) text += ' ';
    text += kAlphabet[reader.read(kCodeLetterBits)];
  }
  return text;
}

std::optional<CodeProblem> codeBits(std::string_view text, std::vector<std::uint8_t>& bytes, std::size_t& bits) {
  // Read as letters and group ends first: only a text with separators between letters has groups to check.
  struct Piece {
    int value;  // -1: not a letter of the code; -2: a separator
    std::string_view typed;
  };
  std::vector<Piece> pieces;
  for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
    char32_t c = nextCodePoint(text, at, length);
    if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + '!';  // full-width letters from a Japanese keyboard
    pieces.push_back({isSeparator(c) ? -2 : letterValue(c), text.substr(at, length)});
  }
  // A letter the code never uses says more than a group of the wrong size.
  std::size_t letters = 0;
  for (const Piece& piece : pieces) {
    if (piece.value == -1) {
      CodeProblem problem{CodeProblem::Kind::BadCharacter, letters / kCodeGroupLetters + 1};
      problem.character = std::string(piece.typed);
      return problem;
    }
    if (piece.value >= 0) ++letters;
  }
  std::size_t first = 0, last = pieces.size();
  while (first < pieces.size() && pieces[first].value == -2) ++first;
  while (last > first && pieces[last - 1].value == -2) --last;
  bool separated = false;
  for (std::size_t k = first; k < last; ++k) separated = separated || pieces[k].value == -2;

  BitWriter writer;
  std::size_t inGroup = 0, groups = 0;
  for (std::size_t k = 0; k <= pieces.size(); ++k) {
    if (k == pieces.size() || pieces[k].value == -2) {
      if (inGroup == 0) continue;
      ++groups;
      if (separated && inGroup != kCodeGroupLetters) return CodeProblem{CodeProblem::Kind::BadGroup, groups, inGroup};
      inGroup = 0;
      continue;
    }
    writer.write(static_cast<std::uint64_t>(pieces[k].value), kCodeLetterBits);
    ++inGroup;
  }
  if (letters == 0) return CodeProblem{CodeProblem::Kind::Empty};
  if (letters % kCodeGroupLetters != 0) return CodeProblem{CodeProblem::Kind::Cut, 0, letters};
  bytes = writer.bytes();
  bits = writer.size();
  return std::nullopt;
}

}  // namespace gacha
