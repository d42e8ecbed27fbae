/*
 * Loads pictures into SDL textures on demand and keeps each result, failures included, under its
 * path until the cache is destroyed. The cache owns the textures but only borrows the renderer,
 * which must outlive it.
 */
#include "desktop/texture_cache.h"

#include <SDL_image.h>

#include "platform/log.h"

namespace gacha::desktop {

TextureCache::TextureCache(SDL_Renderer* renderer, const FolderResources& resources)
    : renderer_(renderer), resources_(resources) {}

TextureCache::~TextureCache() {
  for (auto& [path, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

const Texture& TextureCache::get(std::string_view path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  Texture t;
  if (resources_.picture(path)) {
    const std::string file = resources_.picturePath(path).string();
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      t.width = surface->w;
      t.height = surface->h;
      SDL_FreeSurface(surface);
    }
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    } else {
      log::warning("picture \"" + std::string(path) + "\" could not be loaded: " + SDL_GetError());
    }
  }
  // An empty texture is stored as well, so a bad picture is tried and logged once, not every
  // frame. References handed out earlier survive later insertions, because an unordered_map never
  // moves its elements.
  return textures_.emplace(std::string(path), t).first->second;
}

}  // namespace gacha::desktop
