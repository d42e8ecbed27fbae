#pragma once
// Small helpers the scene builders use to make UI objects: every object on the UI layer, widgets sized in
// design pixels, buttons bound to named operations. Only for building; nothing here runs in a frame.

#include <string>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha::ui_kit {

/// An empty object on the UI layer at a local position in design pixels.
GameObject& object(Scene& scene, const std::string& name, GameObject& parent, Vec2 at = {});
/// A picture at its own size (from the resources) or the given one; depth sets the draw order.
Picture& picture(Scene& scene, const std::string& name, const std::string& path, GameObject& parent, Vec2 at,
                 int depth);
Label& label(Scene& scene, const std::string& name, const std::string& text, GameObject& parent, Vec2 at,
             Vec2 size, int fontSize, int depth);
/// A picture with a button that calls `operation` on `target` (no binding without a target).
Button& button(Scene& scene, const std::string& name, const std::string& path, GameObject& parent, Vec2 at,
               int depth, Behaviour* target = nullptr, const std::string& operation = {});
/// An empty object held at a point of the screen (see ScreenAnchor), `offset` design pixels from it.
GameObject& anchored(Scene& scene, const std::string& name, GameObject& parent, Vec2 point, Vec2 offset = {});
/// A small pill button with a bold caption, scaled as a whole; the caption draws at depth + 1.
Button& pill(Scene& scene, const std::string& name, const std::string& caption, GameObject& parent, Vec2 at,
             float scale, int depth, int fontSize = 22, Behaviour* target = nullptr, const std::string& operation = {});
/// A full-screen veil that dims the game and takes every touch that misses what lies above it.
Picture& veil(Scene& scene, const std::string& name, GameObject& parent, int depth);
/// A full-screen widget that catches touches and draws nothing.
Widget& blocker(Scene& scene, const std::string& name, GameObject& parent, int depth);

/// The lettering colour of the art's outlines.
inline constexpr Color kInk = Color::bytes(0x4a, 0x36, 0x56);

}  // namespace gacha::ui_kit
