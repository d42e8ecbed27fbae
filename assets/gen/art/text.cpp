/*
 * Turns UTF-8 text into small pixel canvases through SDL_ttf. A string is decoded, split into runs
 * by the font that has each glyph, rendered without smoothing and joined on one canvas, which can
 * be trimmed to its ink; lettering() then adds a second colour, an outline and a shadow. Fonts are
 * opened on first use and stay cached by face and size until the object is destroyed. Without the
 * main faces, measuring gives 0 and rendering a 1x1 canvas.
 */
#include "text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

namespace art {

namespace {

const char* const kBlack = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
const char* const kBold = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";
const char* const kSymbols = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<char32_t> decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length of the sequence. 0 marks a byte that cannot
    // start one; it is skipped alone, so decoding picks up again at the next byte.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the first byte. For E3 81 82, n is 3 and the mask 0x0F: 3
    // becomes 0xC1 and then 0x3042.
    char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// Reverses decode(), because SDL_ttf takes each run as UTF-8 again.
std::string encode(const std::vector<char32_t>& cps) {
  std::string s;
  for (char32_t c : cps) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

// Copies a monochrome (8-bit, index 0 = ground) surface into `dst` at (x, y).
void copySolid(SDL_Surface* s, Canvas& dst, int x, int y, Rgba colour) {
  SDL_LockSurface(s);
  for (int j = 0; j < s->h; ++j) {
    // Rows are `pitch` bytes apart, which can be more than the width because of padding.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + j * s->pitch;
    for (int i = 0; i < s->w; ++i)
      if (row[i]) dst.set(x + i, y + j, colour);
  }
  SDL_UnlockSurface(s);
}

}  // namespace

Fonts::Fonts() {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "art: SDL_ttf unavailable: %s\n", TTF_GetError());
    return;
  }
  // Both main faces must open at a trial size. If one is missing, all text is switched off, since
  // the other methods check this flag first.
  ok_ = font(Face::Black, 12) != nullptr && font(Face::Bold, 12) != nullptr;
}

Fonts::~Fonts() {
  // Fonts have to be closed before TTF_Quit(). Failed openings are stored as null and skipped
  // here.
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* Fonts::font(Face face, int size) {
  const auto key = std::make_pair(static_cast<int>(face), size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(face == Face::Black ? kBlack : kBold, size);
  if (!f) std::fprintf(stderr, "art: cannot open the M+ face: %s\n", TTF_GetError());
  else TTF_SetFontHinting(f, TTF_HINTING_MONO);
  // A failure is cached too, so the message appears once per face and size instead of on each
  // call.
  fonts_[key] = f;
  return f;
}

TTF_Font* Fonts::fallback(int size) {
  // The symbol font shares the cache with the main faces under face number -1. It is optional, so
  // a failure is stored without a message and callers test for null.
  const auto key = std::make_pair(-1, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(kSymbols, size);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_MONO);
  fonts_[key] = f;
  return f;
}

float Fonts::advance(char32_t c, int size, Face face) {
  TTF_Font* main = ok_ ? font(face, size) : nullptr;
  if (!main) return 0;
  TTF_Font* f = main;
  TTF_Font* extra = fallback(size);
  // The same choice of font as in render(), so the measured advance belongs to the glyph that gets
  // drawn.
  if (extra && !TTF_GlyphIsProvided32(main, static_cast<Uint32>(c)) && TTF_GlyphIsProvided32(extra, static_cast<Uint32>(c))) f = extra;
  int adv = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &adv) != 0) return 0;
  return static_cast<float>(adv);
}

void Fonts::preload(std::initializer_list<int> sizes) {
  if (!ok_) return;
  for (int size : sizes) {
    font(Face::Black, size);
    font(Face::Bold, size);
    fallback(size);
  }
}

int Fonts::height(int size, Face face) {
  TTF_Font* main = ok_ ? font(face, size) : nullptr;
  return main ? TTF_FontHeight(main) : 0;
}

Canvas Fonts::render(const std::string& utf8, int size, Rgba colour, Face face, bool trim) {
  TTF_Font* main = ok_ ? font(face, size) : nullptr;
  if (!main || utf8.empty()) return Canvas(1, 1);
  TTF_Font* extra = fallback(size);

  // Split into runs by the face that has the glyphs, so symbols M+ lacks still appear.
  struct Run {
    TTF_Font* f;
    std::vector<char32_t> cps;
  };
  std::vector<Run> runs;
  for (char32_t cp : decode(utf8)) {
    TTF_Font* f = main;
    if (extra && !TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp)) && TTF_GlyphIsProvided32(extra, static_cast<Uint32>(cp)))
      f = extra;
    // A new run starts only when the font changes: a symbol missing from the main face between two
    // letters gives three runs.
    if (runs.empty() || runs.back().f != f) runs.push_back({f, {}});
    runs.back().cps.push_back(cp);
  }

  const int ascent = TTF_FontAscent(main);
  const int height = TTF_FontHeight(main);
  std::vector<std::pair<SDL_Surface*, int>> parts;  // surface and its baseline shift
  int width = 0;
  for (const Run& r : runs) {
    SDL_Surface* s = TTF_RenderUTF8_Solid(r.f, encode(r.cps).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    // Moves a run down by the difference in ascent so that all runs share one baseline: 14 against
    // 12 gives a shift of 2.
    parts.emplace_back(s, ascent - TTF_FontAscent(r.f));
    width += s->w;
  }
  Canvas out(std::max(1, width), height);
  int x = 0;
  for (auto [s, shift] : parts) {
    copySolid(s, out, x, shift, colour);
    x += s->w;
    SDL_FreeSurface(s);
  }
  if (!trim) return out;
  // Trim empty rows and columns so callers can centre the ink itself.
  int x0 = out.width(), x1 = -1, y0 = out.height(), y1 = -1;
  for (int j = 0; j < out.height(); ++j)
    for (int i = 0; i < out.width(); ++i)
      if (out.at(i, j).a) {
        x0 = std::min(x0, i), x1 = std::max(x1, i), y0 = std::min(y0, j), y1 = std::max(y1, j);
      }
  // Nothing but blanks was drawn, so there is no box to cut out.
  if (x1 < 0) return Canvas(1, 1);
  Canvas trimmed(x1 - x0 + 1, y1 - y0 + 1);
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) trimmed.set(i - x0, j - y0, out.at(i, j));
  return trimmed;
}

Canvas lettering(Fonts& fonts, const std::string& utf8, int size, Rgba top, Rgba bottom, Rgba ink, int width, Face face,
                 bool shadow) {
  const Canvas glyphs = fonts.render(utf8, size, top, face);
  // Room for the outline on each side plus one spare pixel; the shadow needs one more row.
  const int pad = width + 1;
  Canvas out(glyphs.width() + 2 * pad, glyphs.height() + 2 * pad + (shadow ? 1 : 0));
  for (int j = 0; j < glyphs.height(); ++j) {
    // A hard change of colour, not a blend: with 11 rows, rows 0 to 5 get `top` and 6 to 10 get
    // `bottom`. A single row would divide by zero and uses 0.
    const float t = glyphs.height() > 1 ? static_cast<float>(j) / static_cast<float>(glyphs.height() - 1) : 0.f;
    for (int i = 0; i < glyphs.width(); ++i)
      if (glyphs.at(i, j).a) out.set(i + pad, j + pad, t > 0.55f ? bottom : top);
  }
  Canvas body = out;
  outline8(body, ink);
  // The first ring is already drawn, so a width of 3 takes two more passes.
  for (int k = 1; k < width; ++k) outline(body, ink);
  if (!shadow) return body;
  Canvas result(out.width(), out.height());
  // The shadow is the outlined shape in ink, one row lower. The body drawn over it leaves just its
  // lower edge showing.
  result.draw(silhouette(body, ink), 0, 1);
  result.draw(body, 0, 0);
  return result;
}

}  // namespace art
