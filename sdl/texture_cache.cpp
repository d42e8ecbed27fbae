#include "sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"

namespace gacha::sdl {
namespace {

// Turned and scaled copies beyond this many bytes are dropped, oldest first.
constexpr std::size_t kTurnedBudgetBytes = 32u << 20;
// ... and those not drawn for this many frames (three seconds at 30 frames a second).
constexpr std::uint64_t kUnusedFrames = 90;

SDL_Surface* turn(SDL_Surface* src, int degrees, bool flipX, bool flipY) {
  const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
  const double w = src->w, h = src->h;
  const int outW = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-6));
  const int outH = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-6));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  // Each target pixel's centre, turned back into the picture (screen y points down, so clockwise is +).
  for (int y = 0; y < outH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    const double dy = y + 0.5 - outH / 2.0;
    for (int x = 0; x < outW; ++x) {
      const double dx = x + 0.5 - outW / 2.0;
      const double sx = dx * c + dy * s + w / 2, sy = -dx * s + dy * c + h / 2;
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      int px = static_cast<int>(sx), py = static_cast<int>(sy);
      if (flipX) px = src->w - 1 - px;
      if (flipY) py = src->h - 1 - py;
      row[x] = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + py * src->pitch + px * 4);
    }
  }
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(out, 1);
  return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const FolderResources& resources, bool keepPixels,
                           bool readable)
    : renderer_(renderer), resources_(resources), keepPixels_(keepPixels), readable_(readable && !keepPixels) {}

TextureCache::~TextureCache() {
  for (auto& [key, t] : turned_) SDL_FreeSurface(t.copy.surface);
  for (auto& [key, surface] : plain_) SDL_FreeSurface(surface);
  for (auto& [path, t] : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
  }
}

namespace {

/// Every pixel either fully opaque or fully transparent.
bool noTranslucentPixel(SDL_Surface* argb) {
  if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) return false;
  bool crisp = true;
  for (int y = 0; y < argb->h && crisp; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 a = row[x] >> 24;
      if (a != 0 && a != 0xFF) {
        crisp = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  return crisp;
}

bool everyPixelOpaque(SDL_Surface* argb) {
  if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  return opaque;
}

}  // namespace

const Texture& TextureCache::get(std::string_view path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  Texture t;
  if (resources_.picture(path)) {
    const std::string file = resources_.picturePath(path).string();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // In the renderer's own layout: PNGs load as RGBA, and blits between layouts convert every pixel. A
    // GPU renderer takes RGBA as it is (alpha in the top byte as in ARGB, which the checks below read), and
    // converting a large picture costs as much as decoding it.
    SDL_Surface* surface = loaded;
    if (loaded && (keepPixels_ || readable_ || loaded->format->format != SDL_PIXELFORMAT_ABGR8888)) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
    if (surface && readable_ && !everyPixelOpaque(surface)) {
      t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w,
                                    surface->h);
      if (t.texture && SDL_UpdateTexture(t.texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
      }
      t.readable = t.texture != nullptr;
    }
    if (surface) {
      if (!t.texture) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (readable_) t.file = file;
      }
      t.width = surface->w;
      t.height = surface->h;
      t.opaque = everyPixelOpaque(surface);
      t.crisp = t.opaque || noTranslucentPixel(surface);
      if (t.texture && keepPixels_) {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(surface, 1);
        t.pixels = surface;
      } else {
        SDL_FreeSurface(surface);
      }
    }
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
      serials_[t.texture] = nextSerial_++;
    } else {
      log::warning("picture \"" + std::string(path) + "\" could not be loaded: " + SDL_GetError());
    }
  }
  return textures_.emplace(std::string(path), t).first->second;
}

void TextureCache::forget(std::string_view path) {
  auto it = textures_.find(path);
  if (it == textures_.end()) return;
  Texture& t = it->second;
  if (t.texture) {
    if (auto p = plain_.find(t.texture); p != plain_.end()) {
      SDL_FreeSurface(p->second);
      plain_.erase(p);
    }
    const std::uint32_t serial = serials_[t.texture];
    for (auto turned = turned_.begin(); turned != turned_.end();) {
      // Scaled copies carry bit 63 (and 62 when plain) and the serial from bit 32; turned ones the serial
      // from bit 16.
      const std::uint64_t key = turned->first;
      const std::uint64_t of = key >> 63 ? (key >> 32) & 0x3FFFFFFFu : key >> 16;
      if (of != serial) {
        ++turned;
        continue;
      }
      turned = dropCopy(turned);
    }
    serials_.erase(t.texture);
    SDL_DestroyTexture(t.texture);
  }
  if (t.pixels) SDL_FreeSurface(t.pixels);
  textures_.erase(it);
}

SDL_Surface* TextureCache::plain(const Texture& texture) {
  if (!texture.pixels) return nullptr;
  if (auto it = plain_.find(texture.texture); it != plain_.end()) return it->second;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(texture.pixels, SDL_PIXELFORMAT_ARGB8888, 0);
  if (out) SDL_SetSurfaceRLE(out, 0);
  plain_.emplace(texture.texture, out);
  return out;
}

SDL_Surface* TextureCache::decoded(const Texture& texture) {
  if (texture.pixels) {
    SDL_Surface* plain = SDL_ConvertSurfaceFormat(texture.pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (plain) SDL_SetSurfaceRLE(plain, 0);
    return plain;
  }
  if (!texture.file.empty()) {
    SDL_Surface* loaded = IMG_Load(texture.file.c_str());
    SDL_Surface* plain = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return plain;
  }
  if (!texture.readable) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, texture.width, texture.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (plain) {
    for (int y = 0; y < texture.height; ++y)
      std::memcpy(static_cast<Uint8*>(plain->pixels) + y * plain->pitch, static_cast<const Uint8*>(pixels) + y * pitch,
                  static_cast<std::size_t>(texture.width) * 4);
  }
  SDL_UnlockTexture(texture.texture);
  return plain;
}

SDL_Surface* TextureCache::turned(const Texture& texture, int degrees, bool flipX, bool flipY) {
  if (!texture.pixels) return nullptr;
  degrees = ((degrees % 360) + 360) % 360;
  // Bit 63 clear: turned copies; scaled ones set it.
  const std::uint64_t key = (std::uint64_t{serials_[texture.texture]} << 16) | (std::uint64_t(degrees) << 2) |
                            (std::uint64_t{flipX} << 1) | std::uint64_t{flipY};
  if (auto it = turned_.find(key); it != turned_.end()) {
    turnedAges_.splice(turnedAges_.begin(), turnedAges_, it->second.age);
    it->second.lastUsed = frame_;
    return it->second.copy.surface;
  }
  // The encoded pixels cannot be read directly; a plain copy is turned.
  SDL_Surface* plain = decoded(texture);
  if (!plain) return nullptr;
  SDL_Surface* out = turn(plain, degrees, flipX, flipY);
  SDL_FreeSurface(plain);
  if (!out) return nullptr;
  keepMade(key, {out, {}});
  return out;
}

SDL_Surface* TextureCache::scaled(const Texture& texture, int w, int h) {
  const ScaledCopy* copy = scaledCopy(texture, std::uint64_t{1} << 63, w, h, false);
  return copy ? copy->surface : nullptr;
}

const ScaledCopy* TextureCache::scaledPlain(const Texture& texture, int w, int h) {
  return scaledCopy(texture, (std::uint64_t{1} << 63) | (std::uint64_t{1} << 62), w, h, true);
}

const ScaledCopy* TextureCache::scaledCopy(const Texture& texture, std::uint64_t key, int w, int h, bool plain) {
  if (!scalable(texture) || w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) return nullptr;
  key |= (std::uint64_t{serials_[texture.texture]} << 32) | (std::uint64_t(w) << 16) | std::uint64_t(h);
  if (auto it = turned_.find(key); it != turned_.end()) {
    turnedAges_.splice(turnedAges_.begin(), turnedAges_, it->second.age);
    it->second.lastUsed = frame_;
    return &it->second.copy;
  }
  // A size asked for the first time is left to SDL: the first frame, which asks for every picture at once,
  // shows no later for the copies. A copy is made for a size asked for in two frames running, as by a
  // picture at rest, and none for a size seen in passing (a tween, a pulse going through its sizes).
  if (askedOnce_.size() > 4096) askedOnce_.clear();  // sizes tweens passed through long ago
  const auto [asked, isNew] = askedOnce_.try_emplace(key, frame_);
  if (isNew || asked->second == frame_) return nullptr;
  if (asked->second + 1 != frame_) {
    asked->second = frame_;
    return nullptr;
  }
  askedOnce_.erase(asked);
  SDL_Surface* source = nullptr;
  void* locked = nullptr;
  if (texture.readable) {
    // Scaled from the texture's own pixels, locked, with no copy of them.
    int pitch = 0;
    if (SDL_LockTexture(texture.texture, nullptr, &locked, &pitch) != 0) return nullptr;
    source = SDL_CreateRGBSurfaceWithFormatFrom(locked, texture.width, texture.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!source) {
      SDL_UnlockTexture(texture.texture);
      return nullptr;
    }
  } else if (!texture.pixels && !texture.file.empty()) {
    // Scaled from the file's pixels as they load: a converted copy of a large picture costs its size again.
    source = IMG_Load(texture.file.c_str());
    if (source && source->format->BytesPerPixel != 4) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(source);
      source = converted;
    }
  } else {
    source = decoded(texture);
  }
  if (!source) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The very steps of SDL's software copy of a scaled texture: the pixels picked, not blended, then blended
  // by whoever draws the copy.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  if (out && SDL_BlitScaled(source, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(source);
  if (locked) SDL_UnlockTexture(texture.texture);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  ScaledCopy copy{out, {}};
  if (plain) {
    // Where each row has anything to blend: most pictures have clear margins.
    copy.rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) + y * out->pitch);
      int first = 0, end = w;
      while (first < w && (row[first] >> 24) == 0) ++first;
      while (end > first && (row[end - 1] >> 24) == 0) --end;
      copy.rows[static_cast<std::size_t>(y)] = first < end ? (std::uint32_t(first) << 16) | std::uint32_t(end) : 0;
    }
  } else {
    SDL_SetSurfaceRLE(out, 1);  // small and quick to copy
  }
  keepMade(key, std::move(copy));
  return &turned_.find(key)->second.copy;
}

TextureCache::TurnedCopies::iterator TextureCache::dropCopy(TurnedCopies::iterator copy) {
  turnedBytes_ -= static_cast<std::size_t>(copy->second.copy.surface->w) *
                  static_cast<std::size_t>(copy->second.copy.surface->h) * 4;
  SDL_FreeSurface(copy->second.copy.surface);
  turnedAges_.erase(copy->second.age);
  return turned_.erase(copy);
}

void TextureCache::dropOldest() { dropCopy(turned_.find(turnedAges_.back())); }

void TextureCache::frameDrawn() {
  ++frame_;
  // Copies of pictures no longer shown at that size (an opening's, a closed panel's) go after a few
  // seconds; the least recently used is last in the list.
  while (!turnedAges_.empty() && frame_ - turned_.find(turnedAges_.back())->second.lastUsed > kUnusedFrames) dropOldest();
}

void TextureCache::keepMade(std::uint64_t key, ScaledCopy out) {
  const std::size_t bytes = static_cast<std::size_t>(out.surface->w) * static_cast<std::size_t>(out.surface->h) * 4;
  while (turnedBytes_ + bytes > kTurnedBudgetBytes && !turnedAges_.empty()) dropOldest();
  turnedAges_.push_front(key);
  turnedBytes_ += bytes;
  turned_.emplace(key, Turned{std::move(out), turnedAges_.begin(), frame_});
}

}  // namespace gacha::sdl
