#pragma once
// The 「ひきつぎ」 window (collection/transfer_panel.h) and its button in the settings window.

#include "platform/scene.h"
#include "scene/scene_parts.h"

namespace gacha {

/// Builds the window under `centre` and puts its button into `settingsWindow` at `buttonAt` (design pixels).
void buildTransfer(Scene& scene, SceneParts& parts, GameObject& centre, GameObject& settingsWindow, Vec2 buttonAt);

}  // namespace gacha
