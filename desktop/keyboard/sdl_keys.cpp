/*
 * Turns an SDL key symbol into the game's own key, or into nothing for keys that stay with the
 * desktop.
 */
#include "desktop/keyboard/sdl_keys.h"

namespace gacha::desktop {

std::optional<Key> gameKey(const SDL_Keysym& key) {
  // Shift and Caps Lock are not tested, so Shift+B still gives Key::B.
  if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
  switch (key.sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_b: return Key::B;
    case SDLK_c: return Key::C;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    default: return std::nullopt;
  }
}

}  // namespace gacha::desktop
