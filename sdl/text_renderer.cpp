/*
 * Breaks label text into lines at design size and turns single lines into cached textures at
 * output size. Measuring goes through `layout`, which wraps with one font set per weight, resized
 * in place. Drawing goes through `line`, `gradientLine` and `outlineLine`, which build a key and
 * hand `cached` a callback that runs `renderLine` on a miss, using sets kept per size and weight.
 * Both paths pick a face for each character with `fontFor`. Until the constructor has found a main
 * font, layouts come out empty and lines have no texture, so callers still get a valid reference.
 */
#include "sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/log.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace gacha::sdl {
namespace {

// Cached line textures beyond this many bytes are dropped, oldest first.
constexpr std::size_t kLineBudgetBytes = 48u << 20;
// Distinct font sizes kept open; resizing the window walks through many.
constexpr std::size_t kMaxOpenSizes = 48;
constexpr std::size_t kMaxLayouts = 4096;

// The first of the fonts that exists: a copy packaged in `packaged` (the browser build ships its fonts
// with the assets) before the system's own.
std::optional<std::string> firstExisting(const std::filesystem::path& packaged, std::initializer_list<const char*> files) {
  // The error code overload makes an unreadable path count as absent instead of throwing.
  std::error_code ec;
  // The whole list is tried in the packaged folder before any system path, so a packaged third
  // choice wins over an installed first choice. Only the file name is kept from each entry.
  if (!packaged.empty())
    for (const char* f : files)
      if (auto copy = packaged / std::filesystem::path(f).filename(); std::filesystem::is_regular_file(copy, ec))
        return copy.string();
  for (const char* f : files)
    if (std::filesystem::is_regular_file(f, ec)) return std::string(f);
  return std::nullopt;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFolder) : renderer_(renderer) {
  // Each early return below leaves `ready_` false, which is what later calls test.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  const auto mainRegular = firstExisting(fontFolder, {"/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf",
                                           "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf",
                                           "/usr/share/fonts/opentype/mplus/Mplus2-Medium.otf"});
  const auto mainBold = firstExisting(fontFolder, {"/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf",
                                        "/usr/share/fonts/opentype/mplus/Mplus2-Bold.otf"});
  const auto symbols = firstExisting(fontFolder, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  const auto symbolsBold = firstExisting(fontFolder, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  if (!mainRegular) {
    log::error("text: the M+ fonts are missing (/usr/share/fonts/opentype/mplus, Debian package fonts-mplus); "
               "labels stay empty");
    return;
  }
  if (!symbols) log::warning("text: DejaVu Sans is missing (fonts-dejavu-core); symbols such as ★ show as boxes");
  mainFile_[0] = *mainRegular;
  // Without a bold file, bold text is drawn with the regular face; the symbols do the same below.
  mainFile_[1] = mainBold.value_or(*mainRegular);
  fallbackFile_[0] = symbols.value_or("");
  fallbackFile_[1] = symbolsBold.value_or(fallbackFile_[0]);
  const auto cjk = firstExisting(fontFolder, {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                                   "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"});
  if (!cjk) log::warning("text: IPA Gothic is missing (fonts-ipafont-gothic); brackets such as 【】 show as boxes");
  cjkFile_ = cjk.value_or("");
  // Set last, once a regular main file is known to exist. Missing symbol or CJK files only cost
  // their glyphs.
  ready_ = true;
}

// Must run while the renderer and SDL_ttf are still up: destroying an SDL renderer frees its
// textures, and fonts cannot be closed after TTF_Quit.
TextRenderer::~TextRenderer() {
  for (auto& [key, line] : lines_)
    if (line.texture.texture) SDL_DestroyTexture(line.texture.texture);
  for (auto& [key, pair] : fonts_) closeSet(pair);
  for (FontPair& pair : measuring_) closeSet(pair);
}

// Resetting the set clears its pointers, its size and its opened flags, so a closed set reads as
// one not yet opened.
void TextRenderer::closeSet(FontPair& pair) {
  for (TTF_Font* f : {pair.main, pair.fallback, pair.cjk})
    if (f) TTF_CloseFont(f);
  pair = FontPair{};
}

// Expects a size already clamped by the caller. If the file does not open, the set is still
// returned with its size filled in and a null main face.
TextRenderer::FontPair TextRenderer::openSet(int pixelSize, bool bold) const {
  FontPair pair;
  pair.pixelSize = pixelSize;
  pair.bold = bold;
  pair.main = TTF_OpenFont(mainFile_[bold].c_str(), pixelSize);
  if (!pair.main) log::warning(std::string("text: cannot open ") + mainFile_[bold] + ": " + TTF_GetError());
  return pair;
}

TextRenderer::FontPair& TextRenderer::fonts(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Size and weight together make a key, so 24 sizes in both weights fill the map. All sets are
  // closed at once, which ends any reference returned earlier; `renderLine` fetches its set once
  // and finishes with it.
  if (fonts_.size() >= kMaxOpenSizes) {
    for (auto& [k, pair] : fonts_) closeSet(pair);
    fonts_.clear();
  }
  return fonts_.emplace(key, openSet(pixelSize, bold)).first->second;
}

TextRenderer::FontPair& TextRenderer::measuringFonts(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  FontPair& pair = measuring_[bold];
  // Size 0 marks a set not yet opened. A failed open leaves the size set, so the file is not tried
  // again for every label.
  if (!pair.main && pair.pixelSize == 0) {
    pair = openSet(pixelSize, bold);
  } else if (pair.pixelSize != pixelSize) {
    // Only faces already open are resized. One opened later by `fontFor` takes the size recorded
    // below, so the faces of a set stay in step.
    for (TTF_Font* f : {pair.main, pair.fallback, pair.cjk})
      if (f) TTF_SetFontSize(f, pixelSize);
  }
  pair.pixelSize = pixelSize;
  return pair;
}

void TextRenderer::openFonts() {
  if (!ready_) return;
  // A weight already in use keeps its current size; 32 is only a starting size, since the next
  // measurement moves the set to its own.
  for (bool bold : {false, true}) measuringFonts(measuring_[bold].pixelSize > 0 ? measuring_[bold].pixelSize : 32, bold);
}

// Tries main, then symbols, then CJK, and takes the first face that has the glyph. Each opened
// flag is set before the attempt, so a missing or broken file is tried once per set and not once
// per character.
TTF_Font* TextRenderer::fontFor(FontPair& pair, std::uint32_t c) {
  if (pair.main && TTF_GlyphIsProvided32(pair.main, c)) return pair.main;
  if (!pair.fallbackOpened) {
    pair.fallbackOpened = true;
    if (!fallbackFile_[pair.bold].empty()) pair.fallback = TTF_OpenFont(fallbackFile_[pair.bold].c_str(), pair.pixelSize);
  }
  if (pair.fallback && TTF_GlyphIsProvided32(pair.fallback, c)) return pair.fallback;
  if (!pair.cjkOpened) {
    pair.cjkOpened = true;
    if (!cjkFile_.empty()) pair.cjk = TTF_OpenFont(cjkFile_.c_str(), pair.pixelSize);
  }
  if (pair.cjk && TTF_GlyphIsProvided32(pair.cjk, c)) return pair.cjk;
  // No face has the glyph, so the main one draws its missing-glyph box. The result is null only
  // when neither the main nor the symbol face is open.
  return pair.main ? pair.main : pair.fallback;
}

// Appends to `out.lines` without clearing it, and moves the shared measuring set to `pixelSize`.
void TextRenderer::wrap(std::string_view text, int pixelSize, bool bold, float maxWidth, TextLayout& out) {
  FontPair& pair = measuringFonts(pixelSize, bold);
  auto advance = [&](char32_t c) {
    // Stays 0 when there is no font, so such a character takes no width.
    int a = 0;
    if (TTF_Font* f = fontFor(pair, c)) TTF_GlyphMetrics32(f, c, nullptr, nullptr, nullptr, nullptr, &a);
    return static_cast<float>(a);
  };
  for (text::BrokenLine& l : text::breakLines(text, maxWidth, advance))
    out.lines.push_back({std::move(l.text), l.width});
}

// Wraps at the design size first, then applies the overflow rule, and last the line limit and the
// height, which hold for every rule.
TextLayout TextRenderer::computeLayout(const Label& label) {
  auto build = [&](int size) {
    TextLayout l;
    l.fontSize = size;
    l.lineAdvance = static_cast<float>(size) + label.lineSpacing;
    wrap(label.text, size, label.bold, label.width, l);
    return l;
  };
  auto finish = [&](TextLayout& l) {
    if (label.maxLines > 0 && l.lines.size() > static_cast<std::size_t>(label.maxLines))
      l.lines.resize(static_cast<std::size_t>(label.maxLines));
    const auto n = static_cast<float>(l.lines.size());
    // Spacing counts only between lines: three lines of size 20 with spacing 4 give 60 + 8 = 68.
    // No lines give 0, not a negative gap.
    l.height = n > 0 ? n * static_cast<float>(l.fontSize) + (n - 1) * label.lineSpacing : 0;
  };
  const int size = std::max(1, label.fontSize);
  TextLayout l = build(size);
  switch (label.overflow) {
    case TextOverflow::ShrinkContent: {
      auto fits = [&](const TextLayout& t) {
        const auto n = static_cast<float>(t.lines.size());
        const float h = n * static_cast<float>(t.fontSize) + std::max(0.0f, n - 1) * label.lineSpacing;
        // Half a pixel of slack, here and for the width, keeps rounding from shrinking a label
        // that fits.
        if (h > label.height + 0.5f) return false;
        if (label.maxLines > 0 && t.lines.size() > static_cast<std::size_t>(label.maxLines)) return false;
        for (const auto& line : t.lines)
          if (line.width > label.width + 0.5f) return false;
        return true;
      };
      // Every step wraps again, since a smaller size can change the breaks. The search ends at
      // size 1 even if that does not fit, and `finish` then cuts to the line limit.
      for (int s = size - 1; s >= 1 && !fits(l); --s) l = build(s);
      break;
    }
    case TextOverflow::ClampContent: {
      const float advance = static_cast<float>(l.fontSize) + label.lineSpacing;
      // n lines need n * size + (n - 1) * spacing, so n is (height + spacing) / (size + spacing)
      // rounded down. Height 100, size 20 and spacing 4 give 104.5 / 24, so 4 lines, 92 high; a
      // fifth would need 116. One line is kept however low the box, and the inner limit keeps a
      // negative spacing from making the divisor zero or less.
      const auto fitting = static_cast<std::size_t>(
          std::max(1.0f, std::floor((label.height + label.lineSpacing + 0.5f) / std::max(1.0f, advance))));
      if (l.lines.size() > fitting) l.lines.resize(fitting);
      break;
    }
    case TextOverflow::ResizeHeight: break;
  }
  finish(l);
  return l;
}

const TextLayout& TextRenderer::layout(const Label& label) {
  // Every label field that `computeLayout` reads must be in this key, or labels that differ only
  // there would share a layout. The separator keeps the text from running into the numbers.
  std::string key = label.text;
  key += '\x1f';
  key += std::to_string(label.fontSize) + ',' + std::to_string(label.bold) + ',' + std::to_string(label.width) +
         ',' + std::to_string(label.height) + ',' + std::to_string(static_cast<int>(label.overflow)) + ',' +
         std::to_string(label.lineSpacing) + ',' + std::to_string(label.maxLines);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Emptying the cache ends references returned by earlier calls, so a layout should not be held
  // across another `layout` call.
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  TextLayout l = ready_ ? computeLayout(label) : TextLayout{};
  return layouts_.emplace(std::move(key), std::move(l)).first->second;
}

// Returns a new surface that the caller must free, or null when the main face is not open or
// nothing has any width.
SDL_Surface* TextRenderer::renderLine(const std::string& text, int pixelSize, bool bold) {
  FontPair& pair = fonts(pixelSize, bold);
  if (!pair.main) return nullptr;
  // Runs of one font each, joined on a common baseline.
  struct Run {
    TTF_Font* font;
    std::string text;
  };
  std::vector<Run> runs;
  for (char32_t c : text::decodeUtf8(text)) {
    if (c < 0x20) continue;
    TTF_Font* f = fontFor(pair, c);
    // A new run starts where the face changes: if only the symbol face has the star, "A★B" becomes
    // three runs.
    if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
    text::appendUtf8(runs.back().text, c);
  }
  int ascent = 0, descent = 0;
  for (const Run& r : runs) {
    ascent = std::max(ascent, TTF_FontAscent(r.font));
    // Descent is zero or negative, measured down from the baseline, hence the minimum here and the
    // subtraction for the height: ascent 30 and descent -8 give 38 rows.
    descent = std::min(descent, TTF_FontDescent(r.font));
  }
  std::vector<SDL_Surface*> parts;
  int width = 0;
  for (const Run& r : runs) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
    // Failed runs are kept as null so that `parts[k]` still matches `runs[k]`.
    parts.push_back(s);
    if (s) width += s->w;
  }
  SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent - descent, 32, SDL_PIXELFORMAT_ARGB8888)
                                : nullptr;
  int x = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    SDL_Surface* s = parts[k];
    if (!s) continue;
    if (line) {
      // Copies the pixels as they are. Blending onto the clear surface would darken the colour of
      // soft edges, and the texture must stay white to take a tint.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      // Lowers a run by what its ascent lacks: beside a face of ascent 30, one of ascent 26 starts
      // at row 4, and both baselines fall on row 30.
      SDL_Rect at{x, ascent - TTF_FontAscent(runs[k].font), s->w, s->h};
      SDL_BlitSurface(s, nullptr, line, &at);
    }
    x += s->w;
    SDL_FreeSurface(s);
  }
  return line;
}

namespace {

// The style is empty for plain lines and starts with "g" or "o" for gradients and outlines, so the
// three kinds do not share entries.
std::string lineKey(const std::string& text, int pixelSize, bool bold, const std::string& style) {
  return text + '\x1f' + std::to_string(pixelSize) + (bold ? 'b' : 'r') + style;
}

// Channels are rounded to steps of 1/255, so colours that round alike share one texture.
std::string colourKey(Color c) {
  return std::to_string(std::lround(c.r * 255)) + ',' + std::to_string(std::lround(c.g * 255)) + ',' +
         std::to_string(std::lround(c.b * 255)) + ',' + std::to_string(std::lround(c.a * 255));
}

}  // namespace

const Texture& TextRenderer::line(const std::string& text, int pixelSize, bool bold) {
  return cached(lineKey(text, pixelSize, bold, ""), [&] { return renderLine(text, pixelSize, bold); });
}

const Texture& TextRenderer::gradientLine(const std::string& text, int pixelSize, bool bold, Color top, Color bottom) {
  const std::string style = "g" + colourKey(top) + ";" + colourKey(bottom);
  return cached(lineKey(text, pixelSize, bold, style), [&]() -> SDL_Surface* {
    SDL_Surface* s = renderLine(text, pixelSize, bold);
    if (!s) return nullptr;
    // Alpha is stored relative to the larger end: 0.5 at the top and 0.25 at the bottom become 1
    // and 0.5. The tiny floor avoids dividing by zero when both are clear.
    const float alpha = std::max({top.a, bottom.a, 1e-6f});
    for (int y = 0; y < s->h; ++y) {
      // Runs from 0 on the first row to 1 on the last; a single row takes the top colour.
      const float t = s->h > 1 ? static_cast<float>(y) / static_cast<float>(s->h - 1) : 0;
      const Color c = lerp(top, bottom, t);
      const auto r = static_cast<Uint32>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      const auto g = static_cast<Uint32>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      const auto b = static_cast<Uint32>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      const float a = std::clamp(c.a / alpha, 0.0f, 1.0f);
      // Rows are stepped by pitch, in bytes, since SDL may pad them beyond the width.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        const auto glyph = static_cast<float>(row[x] >> 24);
        // The glyph's coverage is scaled and its white replaced: coverage 200 at relative alpha
        // 0.5 becomes 100.
        row[x] = (static_cast<Uint32>(std::lround(glyph * a)) << 24) | (r << 16) | (g << 8) | b;
      }
    }
    return s;
  });
}

const Texture& TextRenderer::outlineLine(const std::string& text, int pixelSize, bool bold, int dx, int dy) {
  // Clamped before the key is built, so negative spreads share the entry for 0.
  dx = std::max(dx, 0);
  dy = std::max(dy, 0);
  const std::string style = "o" + std::to_string(dx) + "," + std::to_string(dy);
  return cached(lineKey(text, pixelSize, bold, style), [&]() -> SDL_Surface* {
    SDL_Surface* glyphs = renderLine(text, pixelSize, bold);
    if (!glyphs) return nullptr;
    // Room for the spread on both sides: a 100 by 30 line with `dx` 2 and `dy` 3 becomes 104 by
    // 36.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * dx, glyphs->h + 2 * dy, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (out) {
      // Blending white onto clear keeps the coverage of every copy: the union of the eight offsets.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
          if (ox == 0 && oy == 0) continue;
          // Offsets run from 0 to twice the spread, so no copy is clipped. The rectangle is
          // rebuilt each time because SDL_BlitSurface writes the clipped result back into it.
          SDL_Rect at{dx + ox * dx, dy + oy * dy, glyphs->w, glyphs->h};
          SDL_BlitSurface(glyphs, nullptr, out, &at);
        }
    }
    SDL_FreeSurface(glyphs);
    return out;
  });
}

// Takes ownership of the surface `make` returns. The returned reference holds until a later miss
// evicts that entry, so use it before asking for many more lines.
const Texture& TextRenderer::cached(std::string key, const std::function<SDL_Surface*()>& make) {
  if (auto it = lines_.find(key); it != lines_.end()) {
    // Splicing moves the node to the front without invalidating the iterator stored in the entry.
    lineAges_.splice(lineAges_.begin(), lineAges_, it->second.age);
    return it->second.texture;
  }
  // A failed rendering is stored too, with a null texture, so it is not repeated on every draw.
  Texture t;
  if (ready_) {
    if (SDL_Surface* s = make()) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, s);
      t.width = s->w;
      t.height = s->h;
      SDL_FreeSurface(s);
      if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Counted at four bytes a pixel, so 500 by 40 is 80,000 bytes. Eviction below must subtract by
  // the same formula or the total drifts.
  const std::size_t bytes = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
  // Room is made before the new line goes in, so a line larger than the whole budget empties the
  // cache and is still kept.
  while (lineBytes_ + bytes > kLineBudgetBytes && !lineAges_.empty()) {
    // Every key in the age list has an entry in `lines_`; both are added and removed together, so
    // this lookup succeeds.
    auto old = lines_.find(lineAges_.back());
    lineBytes_ -= static_cast<std::size_t>(old->second.texture.width) *
                  static_cast<std::size_t>(old->second.texture.height) * 4;
    if (old->second.texture.texture) SDL_DestroyTexture(old->second.texture.texture);
    lines_.erase(old);
    lineAges_.pop_back();
  }
  // Comes before the insertion, which stores an iterator to this node and moves the key away.
  lineAges_.push_front(key);
  lineBytes_ += bytes;
  return lines_.emplace(std::move(key), CachedLine{t, lineAges_.begin()}).first->second.texture;
}

}  // namespace gacha::sdl
