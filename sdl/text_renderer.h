#pragma once
// Text for the labels: M+ for Japanese and Latin, DejaVu Sans for the symbols M+ lacks (★ and the like).
//
// Labels are laid out at their design size (line breaks, shrinking), so a label breaks the same way in any
// window; each line is then rendered at the output's own pixel size, so text is crisp however large the
// window is. Rendered lines are cached as white textures and coloured when drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "sdl/texture_cache.h"

namespace gacha {
class Label;
}

namespace gacha::sdl {

/// How a label's text falls into lines, in design pixels.
struct TextLayout {
  struct Line {
    std::string text;
    float width = 0;
  };
  std::vector<Line> lines;
  int fontSize = 0;       ///< after shrinking
  float lineAdvance = 0;  ///< from one line's top to the next
  float height = 0;       ///< of the whole block
};

class TextRenderer {
 public:
  /// Fonts are looked for in `fontFolder` first (the browser build packs its own), then in the system's.
  explicit TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFolder = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// False when no font could be opened (labels then draw nothing; logged once).
  bool ready() const { return ready_; }
  /// Opens the fonts layouts are measured with, ahead of the first label (opening a font file is the longest
  /// step of a first text).
  void openFonts();

  /// The label's lines at its design size, cached by everything that shapes them.
  const TextLayout& layout(const Label& label);
  /// One line rendered white at `pixelSize`, to be coloured when drawn. Lines are cached; the least recently
  /// used are dropped past a budget.
  const Texture& line(const std::string& text, int pixelSize, bool bold);
  /// The same shaded from `top` to `bottom` down its height (colours multiplied in, alpha relative to the
  /// larger of the two, which the drawing applies).
  const Texture& gradientLine(const std::string& text, int pixelSize, bool bold, Color top, Color bottom);
  /// The line's outline, white: the glyphs spread by `dx`, `dy` pixels each way, `2 dx` wider and `2 dy`
  /// taller than the line. Drawn in the outline colour under the line, one copy instead of eight.
  const Texture& outlineLine(const std::string& text, int pixelSize, bool bold, int dx, int dy);

 private:
  struct FontPair {
    int pixelSize = 0;
    bool bold = false;
    TTF_Font* main = nullptr;
    // Each opened when a glyph the fonts before it lack first asks for it: most sizes never need them.
    bool fallbackOpened = false, cjkOpened = false;
    TTF_Font* fallback = nullptr;
    TTF_Font* cjk = nullptr;  // Japanese punctuation M+ lacks (【】)
  };
  FontPair& fonts(int pixelSize, bool bold);
  /// A set at that size with its main face open; the others open when a glyph asks for them (`fontFor`).
  FontPair openSet(int pixelSize, bool bold) const;
  static void closeSet(FontPair& pair);
  /// The fonts layouts are measured with: one set a weight, moved from size to size, so that shrinking a
  /// label to fit tries sizes without opening the files again (the metrics are those of a font opened at
  /// that size).
  FontPair& measuringFonts(int pixelSize, bool bold);
  TTF_Font* fontFor(FontPair& pair, std::uint32_t codepoint);
  SDL_Surface* renderLine(const std::string& text, int pixelSize, bool bold);
  const Texture& cached(std::string key, const std::function<SDL_Surface*()>& make);
  TextLayout computeLayout(const Label& label);
  void wrap(std::string_view text, int pixelSize, bool bold, float maxWidth, TextLayout& out);

  SDL_Renderer* renderer_;
  bool ready_ = false;
  std::string mainFile_[2], fallbackFile_[2];  // [bold]
  std::string cjkFile_;
  std::map<std::pair<int, bool>, FontPair> fonts_;
  FontPair measuring_[2];  // [bold]

  struct CachedLine {
    Texture texture;
    std::list<std::string>::iterator age;
  };
  std::unordered_map<std::string, CachedLine> lines_;
  std::list<std::string> lineAges_;  // most recent first
  std::size_t lineBytes_ = 0;
  std::unordered_map<std::string, TextLayout> layouts_;
};

}  // namespace gacha::sdl
