#pragma once
// Text for pictures: M+ glyphs rendered crisp (monochrome hinting, no smoothing) at art resolution, so
// lettering enlarges into clean pixel text like the rest of the art. DejaVu fills in symbols M+ lacks.

#include "pixel.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace art {

enum class Face { Black, Bold };

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// False when SDL_ttf or the M+ faces could not be opened; pictures are then drawn without text.
  bool ok() const { return ok_; }

  /// The text in one colour on transparent ground, one art pixel per font pixel.
  /// Trimmed to its ink unless `trim` is false: then it is the font's full line height tall and as wide as
  /// the advances of its characters, so lines of text can be stacked at a fixed pitch.
  Canvas render(const std::string& utf8, int size, Rgba colour, Face face = Face::Black, bool trim = true);
  /// How far one character moves the pen, in art pixels (from the face that draws it); 0 without fonts.
  float advance(char32_t c, int size, Face face = Face::Black);
  /// The font's line height in art pixels.
  int height(int size, Face face = Face::Black);
  /// Opens both faces and the symbol face at these sizes now. Faces opened later open on first use; a
  /// program that draws with one Fonts per thread opens them all first, since opening shares FreeType's
  /// library between the threads and only using an open face is safe alongside other threads.
  void preload(std::initializer_list<int> sizes);

 private:
  TTF_Font* font(Face face, int size);
  TTF_Font* fallback(int size);

  bool ok_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

/// Lettering as the game's signs use it: a vertical two-colour fill, an outline `width` art pixels thick
/// and, below it, a one-pixel drop shadow in the outline colour.
Canvas lettering(Fonts& fonts, const std::string& utf8, int size, Rgba top, Rgba bottom, Rgba ink, int width = 1,
                 Face face = Face::Black, bool shadow = true);

}  // namespace art
