#pragma once
// The message window, the present panel with its box and touch blocker, and the fever button with its
// lucky cat (build_windows.cpp).

#include "platform/scene.h"
#include "scene/scene_parts.h"

namespace gacha {

/// Makes them on the UI and sets them on the game controller, the camera object and `parts` (`mesWindow`,
/// `bonusPanel`, `buttonBlocker`), so the machine's builder and the stage's wiring pass them on as well.
void buildWindows(Scene& scene, SceneParts& parts);

}  // namespace gacha
