#pragma once
// Pictures as SDL textures, loaded on first use from the asset folder and kept for the whole run (every
// picture of the game together is a few tens of megabytes). Our art is pixel art saved at its design
// size, so textures are sampled nearest-neighbour: crisp at 1:1 and at any whole enlargement.

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/resources/folder_resources.h"

namespace gacha::desktop {

struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, const FolderResources& resources);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The picture at a resource path; an empty texture when it is missing (logged once by the resources).
  const Texture& get(std::string_view path);
  std::size_t size() const { return textures_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  SDL_Renderer* renderer_;
  const FolderResources& resources_;
  std::unordered_map<std::string, Texture, Hash, std::equal_to<>> textures_;
};

}  // namespace gacha::desktop
