#include "sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/particles.h"
#include "platform/ui.h"

namespace gacha::sdl {
namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

SDL_FPoint operator-(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

namespace {

// One pixel of a tinted or faded picture over the target, with the very arithmetic of SDL's software
// blitter for modulated blending (ARGB8888 onto ARGB8888), so both ways of drawing give the same pixels. It
// is also its arithmetic for any blend of a scaled copy, tinted or not. Onto a target without alpha
// (RGB888, a window's) SDL writes no alpha: the caller masks it off.
inline Uint32 blendModulated(Uint32 s, Uint32 d, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma) {
  Uint32 sA = s >> 24, sR = (s >> 16) & 0xFF, sG = (s >> 8) & 0xFF, sB = s & 0xFF;
  sR = sR * mr / 255, sG = sG * mg / 255, sB = sB * mb / 255, sA = sA * ma / 255;
  sR = sR * sA / 255, sG = sG * sA / 255, sB = sB * sA / 255;  // SDL skips this at 255, where it keeps them
  const Uint32 keep = 255 - sA;
  const Uint32 dA = d >> 24, dR = (d >> 16) & 0xFF, dG = (d >> 8) & 0xFF, dB = d & 0xFF;
  return ((sA + keep * dA / 255) << 24) | ((sR + keep * dR / 255) << 16) | ((sG + keep * dG / 255) << 8) |
         (sB + keep * dB / 255);
}

#if defined(__SSE2__)
// Four pixels at a time; x / 255 is exact as (x * 0x8081) >> 23 for every product of two bytes.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }
inline __m128i blendHalf(__m128i s, __m128i d, __m128i mod, __m128i alphaLane) {
  s = div255(_mm_mullo_epi16(s, mod));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  // The alpha lane is multiplied by 255, which keeps it.
  s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(255)))));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, keep)));
}
inline void blendRow(const Uint32* from, Uint32* to, int n, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma, Uint32 bits) {
  int x = 0;
  const __m128i mod = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb),
                                    static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb));
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepBits = _mm_set1_epi32(static_cast<int>(bits));
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
    const __m128i lo = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, alphaLane);
    const __m128i hi = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, alphaLane);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keepBits));
  }
  for (; x < n; ++x) to[x] = blendModulated(from[x], to[x], mr, mg, mb, ma) & bits;
}
#else
inline void blendRow(const Uint32* from, Uint32* to, int n, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma, Uint32 bits) {
  for (int x = 0; x < n; ++x) to[x] = blendModulated(from[x], to[x], mr, mg, mb, ma) & bits;
}
#endif

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FolderResources& resources, SDL_Surface* target,
                             SDL_Window* window)
    : renderer_(renderer), window_(window && !target && isSoftware(renderer) ? window : nullptr),
      direct_(target && isSoftware(renderer) ? target : nullptr),
      textures_(renderer, resources, direct_ != nullptr, window_ != nullptr),
      text_(renderer, resources.folder() / "Fonts") {}

SceneRenderer::~SceneRenderer() {
  if (softDot_.texture) SDL_DestroyTexture(softDot_.texture);
}

void SceneRenderer::draw(const Scene& scene, const GameScreen& screen) {
  if (window_) direct_ = SDL_GetWindowSurface(window_);  // the renderer's own target; null: SDL draws all
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  buildDrawList(scene, list_);
  const Viewport& vp = screen.viewport();
  // The black around the game; not needed when the game fills the output and its first camera clears it.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const bool filled = vp.x == 0 && vp.y == 0 && vp.w == outW && vp.h == outH && !list_.passes.empty() &&
                      !list_.passes.front().camera->clearDepthOnly;
  // What lies under a picture that hides the whole screen is neither drawn nor decoded: the first launch's
  // opening covers a game whose pictures need not be read until they show.
  const auto [coverPass, coverItem] = topCover(vp);
  if (!filled) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawSurround(outW, outH, coverItem > 0 ? &list_.passes[coverPass] : nullptr, coverItem);
  }

  if (vp.w <= 0 || vp.h <= 0) return;
  viewport_ = {vp.x, vp.y, vp.w, vp.h};
  clip_.reset();
  SDL_RenderSetViewport(renderer_, &viewport_);

  for (std::size_t p = coverPass; p < list_.passes.size(); ++p) {
    const CameraPass& pass = list_.passes[p];
    const bool covered = p == coverPass && coverItem > 0;
    if (!pass.camera->clearDepthOnly && !covered) {
      const SDL_Color bg = toSdl(pass.camera->backgroundColor);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      const SDL_Rect all{0, 0, vp.w, vp.h};
      SDL_RenderFillRect(renderer_, &all);
    }
    if (pass.view.width <= 0 || pass.view.height <= 0) continue;
    const Mapping map = mappingOf(pass, vp);
    for (std::size_t i = p == coverPass ? coverItem : 0; i < pass.items.size(); ++i) drawItem(pass.items[i], map);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  textures_.frameDrawn();
}

namespace {

// A picture this large (in pixels) is made in a warm-up call of its own: decoding and uploading one takes
// a few milliseconds, several times that while the browser still runs the decoder's code unoptimized.
constexpr long kLargePicture = 256 * 1024;

/// The picture an item draws; empty for text and plain particles.
std::string_view pictureOf(const DrawItem& item) {
  const Renderer* r = item.renderer;
  // Views of the names themselves: a `cond ? name : ""` would view a temporary copy.
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r))
    return sprite->color.a > 0 ? std::string_view(sprite->sprite) : std::string_view();
  if (const auto* picture = dynamic_cast<const Picture*>(r))
    return picture->effectiveColor().a > 0 ? std::string_view(picture->sprite) : std::string_view();
  if (const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(r)) return particles->texture;
  return {};
}

}  // namespace

template <class Pick>
std::pair<std::size_t, std::size_t> SceneRenderer::topMost(const Viewport& vp, Pick pick) {
  for (std::size_t p = list_.passes.size(); p-- > 0;) {
    const CameraPass& pass = list_.passes[p];
    if (pass.view.width <= 0 || pass.view.height <= 0) continue;
    const Mapping map = mappingOf(pass, vp);
    for (std::size_t i = pass.items.size(); i-- > 0;)
      if (pick(pass.items[i], map)) return {p, i};
  }
  return {0, 0};
}

std::vector<std::pair<long, std::string>> SceneRenderer::picturesFrom(std::size_t pass, std::size_t item) const {
  std::vector<std::pair<long, std::string>> out;
  for (std::size_t p = pass; p < list_.passes.size(); ++p) {
    const auto& items = list_.passes[p].items;
    for (std::size_t i = p == pass ? item : 0; i < items.size(); ++i) {
      const std::string_view path = pictureOf(items[i]);
      if (path.empty() || textures_.has(path)) continue;
      const auto size = textures_.pictureSize(path);
      out.emplace_back(size ? static_cast<long>(size->width) * size->height : 0, path);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool SceneRenderer::makeWarmPictures(bool& worked, Uint64 until) {
  while (warmPicture_ < warmPictures_.size()) {
    const auto& [pixels, path] = warmPictures_[warmPicture_];
    const bool large = pixels >= kLargePicture;
    if (large && worked) return false;
    textures_.get(path);
    ++warmPicture_;
    worked = true;
    if (large || SDL_GetPerformanceCounter() >= until) return false;
  }
  return true;
}

bool SceneRenderer::warmUp(const Scene& scene, const GameScreen& screen, double budgetMs) {
  const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(budgetMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency()));
  const Viewport& vp = screen.viewport();
  if (vp.w <= 0 || vp.h <= 0) return true;
  SDL_RenderSetClipRect(renderer_, nullptr);
  viewport_ = {vp.x, vp.y, vp.w, vp.h};
  clip_.reset();
  SDL_RenderSetViewport(renderer_, &viewport_);
  const auto pause = [this] {
    clearClip();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderFlush(renderer_);  // the GPU's first use of each of its programs (compiled then) is here too
    return false;
  };
  bool worked = false;
  if (!warming_) {
    if (window_) direct_ = SDL_GetWindowSurface(window_);
    buildDrawList(scene, list_);
    // First the small pictures of what no cover can hide (above the top-most picture shaped as one),
    // smallest first: the browser makes the decoder's code fast while it runs them, before the large ones.
    const auto top = topMost(vp, [this](const DrawItem& item, const Mapping& map) {
      return !coverPicture(item, map).empty();
    });
    warmPictures_ = picturesFrom(top.first, top.second);
    std::erase_if(warmPictures_, [](const auto& picture) { return picture.first >= kLargePicture; });
    warmPicture_ = 0;
    warmCovered_ = false;
    warmText_ = warmFonts_ = false;
    warming_ = true;
  }
  if (!warmCovered_) {
    if (!makeWarmPictures(worked, until)) return pause();
    // The top-most cover, as `draw` finds it; its candidates are large pictures, each made in a call of
    // its own.
    bool later = false;  // a large candidate waits for a call of its own
    const auto cover = topMost(vp, [&](const DrawItem& item, const Mapping& map) {
      const std::string_view path = coverPicture(item, map);
      if (path.empty()) return false;
      if (!textures_.has(path)) {
        const auto size = textures_.pictureSize(path);
        if (worked && size && static_cast<long>(size->width) * size->height >= kLargePicture) return later = true;
        worked = true;
      }
      return textures_.get(path).opaque;
    });
    if (later) return pause();
    std::tie(warmPass_, warmItem_) = cover;
    warmCovered_ = true;
    // Then every picture drawn from the cover up, smallest first.
    warmPictures_ = picturesFrom(warmPass_, warmItem_);
    warmPicture_ = 0;
  }
  if (!makeWarmPictures(worked, until)) return pause();
  if (worked && SDL_GetPerformanceCounter() >= until) return pause();
  // The pictures are made: drawing makes the texts' lines.
  for (; warmPass_ < list_.passes.size(); ++warmPass_, warmItem_ = 0) {
    const CameraPass& pass = list_.passes[warmPass_];
    if (pass.view.width <= 0 || pass.view.height <= 0) continue;
    const Mapping map = mappingOf(pass, vp);
    while (warmItem_ < pass.items.size()) {
      const DrawItem& item = pass.items[warmItem_];
      // Before the first text, a call opens the fonts, and the first text has a call of its own: opening a
      // font file and rendering the first glyphs runs code the browser has not optimized yet, and each
      // takes as long as a large picture.
      if (!warmText_ && dynamic_cast<const Label*>(item.renderer)) {
        if (worked) return pause();
        if (!warmFonts_) {
          text_.openFonts();
          warmFonts_ = true;
          return pause();
        }
        warmText_ = true;
      }
      drawItem(item, map);
      ++warmItem_;
      worked = true;
      if (SDL_GetPerformanceCounter() >= until) return pause();  // the item that ran over is the call's last
    }
  }
  clearClip();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  warming_ = false;
  return true;
}

void SceneRenderer::drawSurround(int outputW, int outputH, const CameraPass* coverPass, std::size_t coverItem) {
  if (list_.passes.empty() || outputW <= 0 || outputH <= 0) return;
  const CameraPass& pass = coverPass ? *coverPass : list_.passes.front();
  if (pass.view.width <= 0 || pass.view.height <= 0 || (!coverPass && pass.camera->clearDepthOnly)) return;
  viewport_ = {0, 0, outputW, outputH};
  clip_.reset();
  SDL_RenderSetViewport(renderer_, &viewport_);
  const SDL_Color bg = toSdl(pass.camera->backgroundColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  const float w = static_cast<float>(outputW), h = static_cast<float>(outputH);
  const float ppu = std::max(w / pass.view.width, h / pass.view.height);
  Mapping map;
  map.view = {pass.view.x + pass.view.width / 2 - w / ppu / 2, pass.view.y + pass.view.height / 2 - h / ppu / 2, w / ppu,
              h / ppu};
  map.width = w;
  map.height = h;
  map.pixelsPerUnitX = map.pixelsPerUnitY = ppu;
  static const int backdrop = sortingLayerIndex("Background");
  if (coverPass) {
    // A picture that hides the whole game (the opening's story) is what the bars show instead of a stage
    // nobody sees: the night sky around a night sky.
    drawItem(pass.items[coverItem], map);
  } else {
    for (const DrawItem& item : pass.items)
      if (item.layer == backdrop) drawItem(item, map);
  }
  // Dimmed in the house ink, so the game's column stands out from its surround.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0x2a, 0x1f, 0x36, 64);
  SDL_RenderFillRect(renderer_, nullptr);
}

SceneRenderer::Mapping SceneRenderer::mappingOf(const CameraPass& pass, const Viewport& vp) {
  Mapping map;
  map.view = pass.view;
  map.width = static_cast<float>(vp.w);
  map.height = static_cast<float>(vp.h);
  map.pixelsPerUnitX = pass.view.width > 0 ? map.width / pass.view.width : 0;
  map.pixelsPerUnitY = pass.view.height > 0 ? map.height / pass.view.height : 0;
  return map;
}

bool SceneRenderer::coversScreen(const DrawItem& item, const Mapping& map) {
  const std::string_view path = coverPicture(item, map);
  return !path.empty() && textures_.get(path).opaque;  // the one picture decoded to find out: it is drawn anyway
}

std::string_view SceneRenderer::coverPicture(const DrawItem& item, const Mapping& map) {
  const Renderer* r = item.renderer;
  std::string_view path;
  Quad q;
  if (const auto* picture = dynamic_cast<const Picture*>(r)) {
    if (picture->sprite.empty() || picture->effectiveColor().a < 1 || picture->clipRect()) return {};
    path = picture->sprite;
    q = quadOf(item.world, picture->localRect(), map);
  } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) {
    if (sprite->sprite.empty() || sprite->drawnColor().a < 1) return {};
    const auto size = textures_.pictureSize(sprite->sprite);
    if (!size) return {};
    path = sprite->sprite;
    const float w = static_cast<float>(size->width) / 100.0f, h = static_cast<float>(size->height) / 100.0f;
    q = quadOf(item.world, {-w / 2, -h / 2, w, h}, map);
  } else {
    return {};
  }
  // Upright (an axis-aligned rectangle) and over every pixel of the game's viewport.
  const auto& c = q.corners;
  constexpr float kSlack = 0.01f;
  const bool upright = std::fabs(c[0].x - c[1].x) < kSlack && std::fabs(c[2].x - c[3].x) < kSlack &&
                       std::fabs(c[1].y - c[2].y) < kSlack && std::fabs(c[0].y - c[3].y) < kSlack;
  if (!upright) return {};
  const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
  const float top = std::min(c[0].y, c[1].y), bottom = std::max(c[0].y, c[1].y);
  // Half a pixel of slack: the transforms' rounding must not keep a full-screen picture from counting.
  if (left > 0.5f || top > 0.5f || right < map.width - 0.5f || bottom < map.height - 0.5f) return {};
  return path;
}

std::pair<std::size_t, std::size_t> SceneRenderer::topCover(const Viewport& vp) {
  return topMost(vp, [this](const DrawItem& item, const Mapping& map) { return coversScreen(item, map); });
}

void SceneRenderer::drawItem(const DrawItem& item, const Mapping& map) {
  const Renderer* r = item.renderer;
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) return drawSprite(*sprite, item, map);
  if (const auto* picture = dynamic_cast<const Picture*>(r)) return drawPicture(*picture, item, map);
  if (const auto* label = dynamic_cast<const Label*>(r)) return drawLabel(*label, item, map);
  if (const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(r)) return drawParticles(*particles, map);
}

const Texture& SceneRenderer::softDot() {
  if (softDot_.texture) return softDot_;
  constexpr int kSize = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return softDot_;
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, toByte(fall * fall * (3 - 2 * fall)));
    }
  }
  softDot_.texture = SDL_CreateTextureFromSurface(renderer_, s);
  softDot_.width = softDot_.height = kSize;
  SDL_FreeSurface(s);
  if (softDot_.texture) SDL_SetTextureScaleMode(softDot_.texture, SDL_ScaleModeLinear);
  return softDot_;
}

void SceneRenderer::drawParticles(const ParticleSystemRenderer& particles, const Mapping& map) {
  const auto* system = particles.gameObject().getComponent<ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  const Texture& texture = particles.texture.empty() ? softDot() : textures_.get(particles.texture);
  if (!texture) return;
  vertices_.clear();
  indices_.clear();
  for (const ParticleDraw& p : system->drawList()) {
    const SDL_Color c = toSdl(p.color);
    if (c.a == 0 || p.size <= 0) continue;
    // A square of `size` world units turned by the particle's rotation (counter-clockwise on screen).
    const SDL_FPoint centre = map.toPixels(p.position);
    const float half = p.size / 2, cs = std::cos(p.rotation * kDegToRad), sn = std::sin(p.rotation * kDegToRad);
    const auto corner = [&](float dx, float dy, float u, float v) {
      const float x = (dx * cs - dy * sn) * half, y = (dx * sn + dy * cs) * half;
      vertices_.push_back({{centre.x + x * map.pixelsPerUnitX, centre.y - y * map.pixelsPerUnitY}, c, {u, v}});
    };
    const int base = static_cast<int>(vertices_.size());
    corner(-1, -1, 0, 1);
    corner(-1, 1, 0, 0);
    corner(1, 1, 1, 0);
    corner(1, -1, 1, 1);
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  if (vertices_.empty()) return;
  SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.texture, 255);
  SDL_SetTextureBlendMode(texture.texture,
                          particles.blend == ParticleBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
}

SceneRenderer::Quad SceneRenderer::quadOf(const Mat4& world, const Rect& r, const Mapping& map) {
  Quad q;
  q.corners = {map.toPixels(world.transformPoint({r.x, r.y, 0})),
               map.toPixels(world.transformPoint({r.x, r.y + r.height, 0})),
               map.toPixels(world.transformPoint({r.x + r.width, r.y + r.height, 0})),
               map.toPixels(world.transformPoint({r.x + r.width, r.y, 0}))};
  return q;
}

void SceneRenderer::drawSprite(const SpriteRenderer& sprite, const DrawItem& item, const Mapping& map) {
  if (sprite.sprite.empty() || sprite.color.a <= 0) return;
  const Texture& texture = textures_.get(sprite.sprite);
  if (!texture) return;
  // 100 picture pixels to a world unit, centred on the object.
  const float w = static_cast<float>(texture.width) / 100.0f, h = static_cast<float>(texture.height) / 100.0f;
  Quad q = quadOf(item.world, {-w / 2, -h / 2, w, h}, map);
  q.top = q.bottom = sprite.drawnColor();
  q.flipX = sprite.flipX;
  q.flipY = sprite.flipY;
  drawQuad(texture, q);
}

bool SceneRenderer::setClip(const std::optional<Rect>& worldClip, const Mapping& map) {
  clip_.reset();
  if (!worldClip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  const SDL_FPoint a = map.toPixels({worldClip->x, worldClip->y + worldClip->height, 0});
  const SDL_FPoint b = map.toPixels({worldClip->x + worldClip->width, worldClip->y, 0});
  const int x0 = std::max(0, static_cast<int>(std::lround(a.x))), y0 = std::max(0, static_cast<int>(std::lround(a.y)));
  const int x1 = std::min(static_cast<int>(map.width), static_cast<int>(std::lround(b.x)));
  const int y1 = std::min(static_cast<int>(map.height), static_cast<int>(std::lround(b.y)));
  if (x1 <= x0 || y1 <= y0) return false;
  const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  clip_ = SDL_Rect{viewport_.x + x0, viewport_.y + y0, x1 - x0, y1 - y0};  // in target pixels
  return true;
}

void SceneRenderer::clearClip() {
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::drawPicture(const Picture& picture, const DrawItem& item, const Mapping& map) {
  if (picture.sprite.empty()) return;
  const Color color = picture.effectiveColor();
  if (color.a <= 0) return;
  const Texture& texture = textures_.get(picture.sprite);
  if (!texture) return;
  if (!setClip(picture.clipRect(), map)) return;
  Quad q = quadOf(item.world, picture.localRect(), map);
  q.top = q.bottom = color;
  q.flipX = picture.flipX;
  q.flipY = picture.flipY;
  drawQuad(texture, q);
  clearClip();
}

void SceneRenderer::drawLabel(const Label& label, const DrawItem& item, const Mapping& map) {
  if (label.text.empty()) return;
  const TextLayout& layout = text_.layout(label);
  if (label.overflow == TextOverflow::ResizeHeight && label.height != layout.height) {
    // The label's height follows its text: written back here because only the renderer knows the fonts.
    // The draw list is built from a scene the driver owns and may change; const only keeps drawing honest.
    const_cast<Label&>(label).height = layout.height;
  }
  const Color top = label.topColor(), bottom = label.bottomColor();
  if (top.a <= 0 && bottom.a <= 0) return;

  // Output pixels per local (design) pixel, from the object's x axis: the size to render the font at.
  const Vec3 axis = item.world.transformVector({1, 0, 0});
  const float scale = std::hypot(axis.x * map.pixelsPerUnitX, axis.y * map.pixelsPerUnitY);
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale));
  if (pixelSize < 1 || layout.lines.empty()) return;
  if (!setClip(label.clipRect(), map)) return;

  const Rect rect = label.localRect();
  float blockTop = rect.y + rect.height;
  if (label.verticalAlignment == TextVerticalAlign::Middle) blockTop = rect.y + (rect.height + layout.height) / 2;
  if (label.verticalAlignment == TextVerticalAlign::Bottom) blockTop = rect.y + layout.height;

  Color effect = label.effectColor;
  effect.a *= label.effectiveColor().a;
  // A shaded group dims its outlines and shadows with its text.
  const float shade = label.groupShade();
  effect.r *= shade;
  effect.g *= shade;
  effect.b *= shade;
  const bool shaded = top != bottom;
  // Effect offsets in output pixels; an outline is one spread copy under the text.
  const int dx = static_cast<int>(std::lround(label.effectDistance.x * scale));
  const int dy = static_cast<int>(std::lround(label.effectDistance.y * scale));
  auto lineTexture = [&](const std::string& text) -> const Texture& {
    return shaded ? text_.gradientLine(text, pixelSize, label.bold, top, bottom)
                  : text_.line(text, pixelSize, label.bold);
  };

  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLayout::Line& line = layout.lines[i];
    if (line.text.empty()) continue;
    const Texture& measured = lineTexture(line.text);
    if (!measured) continue;
    const float w = static_cast<float>(measured.width) / scale, h = static_cast<float>(measured.height) / scale;
    const float centreY = blockTop - static_cast<float>(i) * layout.lineAdvance - static_cast<float>(layout.fontSize) / 2;
    float x = rect.x;
    if (label.alignment == TextAlign::Center) x = rect.x + (rect.width - w) / 2;
    if (label.alignment == TextAlign::Right) x = rect.x + rect.width - w;
    const Rect box{x, centreY - h / 2, w, h};
    if (effect.a > 0 && label.effect == TextEffect::Shadow) {
      Quad shadow = quadOf(item.world, {box.x + label.effectDistance.x, box.y - label.effectDistance.y, w, h}, map);
      shadow.top = shadow.bottom = effect;
      drawQuad(text_.line(line.text, pixelSize, label.bold), shadow);
    }
    if (effect.a > 0 && label.effect == TextEffect::Outline && (dx > 0 || dy > 0)) {
      const float ox = static_cast<float>(dx) / scale, oy = static_cast<float>(dy) / scale;
      Quad spread = quadOf(item.world, {box.x - ox, box.y - oy, w + 2 * ox, h + 2 * oy}, map);
      spread.top = spread.bottom = effect;
      drawQuad(text_.outlineLine(line.text, pixelSize, label.bold, dx, dy), spread);
    }
    // Fetched again: an effect's texture may have pushed the first reference out of the cache.
    Quad q = quadOf(item.world, box, map);
    q.top = q.bottom = shaded ? Color{1, 1, 1, std::max(top.a, bottom.a)} : top;
    drawQuad(lineTexture(line.text), q);
  }
  clearClip();
}

bool SceneRenderer::blitDirect(const Texture& texture, SDL_FPoint centre, double angle, int flip) {
  const int degrees = static_cast<int>(std::lround(angle));
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  SDL_Surface* source = degrees % 360 == 0 && !flipX && !flipY ? texture.pixels
                                                                : textures_.turned(texture, degrees, flipX, flipY);
  if (!source) return false;
  // What SDL has queued goes first, so the order of the frame holds.
  SDL_RenderFlush(renderer_);
  SDL_Rect clip = viewport_;
  if (clip_) SDL_IntersectRect(&viewport_, &*clip_, &clip);
  SDL_SetClipRect(direct_, &clip);
  SDL_Rect at{viewport_.x + static_cast<int>(std::lround(centre.x - static_cast<float>(source->w) / 2)),
              viewport_.y + static_cast<int>(std::lround(centre.y - static_cast<float>(source->h) / 2)), source->w,
              source->h};
  SDL_BlitSurface(source, nullptr, direct_, &at);
  SDL_SetClipRect(direct_, nullptr);
  return true;
}

bool SceneRenderer::blendDirect(const Texture& texture, SDL_Rect at, SDL_Color c) {
  return blendSurface(textures_.plain(texture), at, c);
}

Uint32 SceneRenderer::targetBits() const {
  return direct_->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
}

bool SceneRenderer::scaledDirect(const Texture& texture, SDL_Rect at, SDL_Color c) {
  // The same steps as SDL's software copy of a scaled texture, so the pixels are SDL's own. A rectangle
  // that fits in the target is scaled and blended in one go by its generated blitter, and where the clip
  // cuts it SDL scales only the part shown, from rectangles it rounds: that case stays SDL's. One that
  // leaves the target is scaled whole, then blended by its ordinary blitter, clipped pixel by pixel.
  SDL_Rect clip = viewport_;
  if (clip_) SDL_IntersectRect(&viewport_, &*clip_, &clip);
  const SDL_Rect onTarget{at.x + viewport_.x, at.y + viewport_.y, at.w, at.h};
  const bool inside = onTarget.x >= 0 && onTarget.y >= 0 && onTarget.x + at.w <= direct_->w && onTarget.y + at.h <= direct_->h;
  if (inside && !(onTarget.x >= clip.x && onTarget.y >= clip.y && onTarget.x + at.w <= clip.x + clip.w &&
                  onTarget.y + at.h <= clip.y + clip.h))
    return false;
  const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  if (texture.crisp && untinted) {
    // No partly transparent pixel, no tint: every blitter gives the same pixels, the encoded copy fastest.
    SDL_Surface* source = textures_.scaled(texture, at.w, at.h);
    if (!source) return false;
    blitSurface(source, at);
    return true;
  }
  // An opaque picture is tinted or faded mostly in passing (a scene's fade in or out), and a copy of it
  // would be decoded again from its file: left to SDL, for the memory.
  if (texture.opaque) return false;
  const ScaledCopy* copy = textures_.scaledPlain(texture, at.w, at.h);
  if (!copy) return false;
  if (!inside && untinted) {
    // SDL's per-pixel alpha blitter then, whose arithmetic is not the generated blitter's: its own, given
    // a copy of the very layout of the one SDL makes (the texture's).
    blitSurface(copy->surface, at);
    return true;
  }
  // Inside the target, or tinted or faded: the generated blitter's arithmetic.
  SDL_RenderFlush(renderer_);
  SDL_Rect out;
  if (!SDL_IntersectRect(&onTarget, &clip, &out)) return true;
  if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return false;
  const Uint32 bits = targetBits();
  const SDL_Surface* source = copy->surface;
  for (int y = out.y; y < out.y + out.h; ++y) {
    const std::uint32_t span = copy->rows[static_cast<std::size_t>(y - onTarget.y)];
    const int from = std::max(out.x, onTarget.x + static_cast<int>(span >> 16));
    const int to = std::min(out.x + out.w, onTarget.x + static_cast<int>(span & 0xFFFF));
    if (from >= to) continue;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + (y - onTarget.y) * source->pitch) +
                      (from - onTarget.x);
    blendRow(row, reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + y * direct_->pitch) + from, to - from,
             c.r, c.g, c.b, c.a, bits);
  }
  if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
  return true;
}

void SceneRenderer::blitSurface(SDL_Surface* source, SDL_Rect at) {
  SDL_RenderFlush(renderer_);
  SDL_Rect clip = viewport_;
  if (clip_) SDL_IntersectRect(&viewport_, &*clip_, &clip);
  SDL_SetClipRect(direct_, &clip);
  at.x += viewport_.x, at.y += viewport_.y;
  SDL_BlitSurface(source, nullptr, direct_, &at);
  SDL_SetClipRect(direct_, nullptr);
}

bool SceneRenderer::blendSurface(SDL_Surface* source, SDL_Rect at, SDL_Color c) {
  if (!source || source->w != at.w || source->h != at.h) return false;
  SDL_RenderFlush(renderer_);
  SDL_Rect clip = viewport_;
  if (clip_) SDL_IntersectRect(&viewport_, &*clip_, &clip);
  at.x += viewport_.x, at.y += viewport_.y;
  SDL_Rect out;
  if (!SDL_IntersectRect(&at, &clip, &out)) return true;
  if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return false;
  const Uint32 mr = c.r, mg = c.g, mb = c.b, ma = c.a, bits = targetBits();
  for (int y = out.y; y < out.y + out.h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                       (y - at.y) * source->pitch) + (out.x - at.x);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + y * direct_->pitch) + out.x;
    blendRow(from, to, out.w, mr, mg, mb, ma, bits);
  }
  if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
  return true;
}

void SceneRenderer::drawQuad(const Texture& texture, const Quad& q) {
  const auto& p = q.corners;  // lower-left, upper-left, upper-right, lower-right, in pixels (y down)
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const SDL_FPoint& c : p) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  if (maxX < 0 || maxY < 0 || minX > static_cast<float>(viewport_.w) || minY > static_cast<float>(viewport_.h)) return;

  const SDL_FPoint u = p[3] - p[0];  // along the picture's width
  const SDL_FPoint v = p[0] - p[1];  // down the picture's height
  const float w = std::hypot(u.x, u.y), h = std::hypot(v.x, v.y);
  if (w < 0.01f || h < 0.01f) return;
  const bool sheared = std::fabs(u.x * v.x + u.y * v.y) > 1e-3f * w * h;
  const bool mirrored = u.x * v.y - u.y * v.x < 0;

  if (!sheared && q.top == q.bottom) {
    const SDL_Color c = toSdl(q.top);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
    const double angle = std::atan2(u.y, u.x) * static_cast<double>(kRadToDeg);
    const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    if (std::fabs(angle) < 1e-3) {
      // Upright: snap to whole pixels so pixel art keeps an even grid.
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    }
    int flip = SDL_FLIP_NONE;
    if (q.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (q.flipY != mirrored) flip |= SDL_FLIP_VERTICAL;
    // Unscaled and unshaded, a software target takes the picture's encoded pixels straight.
    if (direct_ && texture.pixels && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 &&
        std::fabs(w - static_cast<float>(texture.width)) < 0.5f && std::fabs(h - static_cast<float>(texture.height)) < 0.5f &&
        blitDirect(texture, {cx, cy}, angle, flip))
      return;
    // Tinted or faded, upright and unscaled: blended here, as SDL would, without its per-pixel overhead.
    if (direct_ && texture.pixels && (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) && angle == 0 &&
        flip == SDL_FLIP_NONE && dst.w == static_cast<float>(texture.width) && dst.h == static_cast<float>(texture.height) &&
        blendDirect(texture, {static_cast<int>(dst.x), static_cast<int>(dst.y), texture.width, texture.height}, c))
      return;
    // Upright at another size: from the picture scaled once to that size.
    if (window_ && scaledCopies_ && direct_ && TextureCache::scalable(texture) && angle == 0 && flip == SDL_FLIP_NONE && dst.w >= 1 && dst.h >= 1 &&
        (dst.w != static_cast<float>(texture.width) || dst.h != static_cast<float>(texture.height)) &&
        scaledDirect(texture, {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                               static_cast<int>(dst.h)}, c))
      return;
    SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.texture, 255);
  const float u0 = q.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float vTop = q.flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
  const SDL_Color top = toSdl(q.top), bottom = toSdl(q.bottom);
  const SDL_Vertex vertices[4] = {{p[0], bottom, {u0, vBottom}},
                                  {p[1], top, {u0, vTop}},
                                  {p[2], top, {u1, vTop}},
                                  {p[3], bottom, {u1, vBottom}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture.texture, vertices, 4, kIndices, 6);
}

}  // namespace gacha::sdl
