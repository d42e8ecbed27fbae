#pragma once
// Pictures as SDL textures, loaded on first use from the asset folder and kept for the whole run (every
// picture of the game together is a few tens of megabytes). Our art is pixel art saved at its design
// size, so textures are sampled nearest-neighbour: crisp at 1:1 and at any whole enlargement.
//
// For drawing straight into a software target the cache also keeps each picture's pixels, run-length
// encoded (SDL skips clear runs and copies opaque ones, twice as fast as blending every pixel), and turned
// copies of them by whole degrees, so a rotating capsule is not rotated afresh every frame.

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/resources/folder_resources.h"

namespace gacha::sdl {

/// A picture scaled to a size on screen, in plain pixels, with the part of each row that is not fully
/// transparent (`rows[y]`: first column << 16 | one past the last; 0 when the row is clear).
struct ScaledCopy {
  SDL_Surface* surface = nullptr;
  std::vector<std::uint32_t> rows;
};

struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  /// The pixels, run-length encoded; only when the cache keeps them.
  SDL_Surface* pixels = nullptr;
  /// Every pixel fully opaque: drawn whole over the screen it hides everything below.
  bool opaque = false;
  /// No pixel partly transparent: blended the same by any of SDL's blitters.
  bool crisp = false;
  /// A streaming texture, whose pixels are read by locking it (a window's software renderer). Opaque
  /// pictures stay static, which SDL keeps run-length encoded and small, and are read again from `file`.
  bool readable = false;
  std::string file;
  explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
 public:
  /// With `keepPixels`, textures also carry their `pixels` for direct software drawing; with `readable`
  /// (and not `keepPixels`) the pixels are read back from the texture itself or the picture's file, so no
  /// second copy of every picture is kept.
  TextureCache(SDL_Renderer* renderer, const FolderResources& resources, bool keepPixels = false,
               bool readable = false);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The picture at a resource path; an empty texture when it is missing (logged once by the resources).
  const Texture& get(std::string_view path);
  /// A picture's pixels flipped and then turned `degrees` clockwise on screen, nearest-neighbour, on the
  /// smallest canvas that holds them; cached. Null without kept pixels.
  SDL_Surface* turned(const Texture& texture, int degrees, bool flipX, bool flipY);
  /// The picture's pixels decoded, for blends the encoded copy cannot give (tinted or faded); made on first
  /// use and kept. Null without kept pixels.
  SDL_Surface* plain(const Texture& texture);
  /// A picture's pixels scaled to w x h, nearest-neighbour, as SDL's software renderer scales a copy before
  /// blending it, run-length encoded; cached (a window's scale changes only when it is resized). Made when
  /// the size is asked for in two frames running (`frameDrawn` counts them): null before, and without kept
  /// or readable pixels.
  SDL_Surface* scaled(const Texture& texture, int w, int h);
  /// The same scaled copy in plain pixels, for blending it with SDL's arithmetic (translucent, tinted or
  /// faded pictures); cached with the others, made as `scaled` makes them. Null as `scaled`.
  const ScaledCopy* scaledPlain(const Texture& texture, int w, int h);
  /// A frame was drawn: turned and scaled copies not asked for in the last few seconds are dropped.
  void frameDrawn();
  /// Whether `scaled` can make copies of this picture.
  static bool scalable(const Texture& t) { return t.pixels || t.readable || !t.file.empty(); }
  /// Drops the texture of a picture whose file changed or arrived (the browser brings some after the
  /// start), so the next `get` loads it again.
  void forget(std::string_view path);
  std::size_t size() const { return textures_.size(); }
  /// Whether the picture at that path was asked for already (made, or found missing).
  bool has(std::string_view path) const { return textures_.contains(path); }
  /// The picture's size from its file's header, without decoding it; nothing when it is missing.
  std::optional<PictureInfo> pictureSize(std::string_view path) const { return resources_.picture(path); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  struct Turned {
    ScaledCopy copy;
    std::list<std::uint64_t>::iterator age;
    std::uint64_t lastUsed;  // the frame it was last asked for
  };
  using TurnedCopies = std::unordered_map<std::uint64_t, Turned>;
  /// Frees a turned or scaled copy and forgets it; the next one.
  TurnedCopies::iterator dropCopy(TurnedCopies::iterator copy);
  void dropOldest();
  /// The cached copy under `key`, made when its size is asked for in a second frame running.
  const ScaledCopy* scaledCopy(const Texture& texture, std::uint64_t key, int w, int h, bool plain);
  /// The pixels as they can be read: the kept, encoded ones decoded into a plain surface the caller frees.
  static SDL_Surface* decoded(const Texture& texture);
  /// Keeps `out` under `key`, dropping the oldest copies past the budget.
  void keepMade(std::uint64_t key, ScaledCopy out);
  SDL_Renderer* renderer_;
  const FolderResources& resources_;
  bool keepPixels_;
  bool readable_;
  std::unordered_map<std::string, Texture, Hash, std::equal_to<>> textures_;
  std::unordered_map<SDL_Texture*, std::uint32_t> serials_;
  std::uint32_t nextSerial_ = 0;
  TurnedCopies turned_;
  std::unordered_map<SDL_Texture*, SDL_Surface*> plain_;
  std::list<std::uint64_t> turnedAges_;  // most recent first, turned and scaled copies alike
  std::unordered_map<std::uint64_t, std::uint64_t> askedOnce_;  // scaled copies not made yet: the frame last asked
  std::size_t turnedBytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace gacha::sdl
