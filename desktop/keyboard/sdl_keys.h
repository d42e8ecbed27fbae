#pragma once
// Which of the window's keys are the game's keyboard (see keyboard_finger.h).

#include <SDL.h>

#include <optional>

#include "desktop/keyboard/keyboard_finger.h"

namespace gacha::desktop {

/// The game's key of an SDL key; nothing for the others, and for any key held with Ctrl, Alt or the
/// system key (the desktop's shortcuts).
std::optional<Key> gameKey(const SDL_Keysym& key);

}  // namespace gacha::desktop
