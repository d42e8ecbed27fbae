#pragma once
// Where a finger goes to touch an object of the scene: the middle of its widget (or its position), seen
// through the camera that shows the object's layer. Automation's object commands and the keyboard aim with
// these, so a key or a script line lands exactly where a player's finger would.

#include <optional>

#include "platform/math.h"

namespace gacha {
class Button;
class Camera;
class GameObject;
class Scene;
}  // namespace gacha

namespace gacha::desktop {

/// The camera that shows objects of a layer: the main camera when it does, else the top-most that does.
Camera* cameraForLayer(const Scene& scene, int layer);
/// Where a tap on an object goes, in world units: the middle of its widget, else its position.
Vec2 aimPoint(const GameObject& object);
/// The screen point of `aimPoint` through the camera that shows the object; nothing when no camera does.
std::optional<Vec2> screenPointOf(const Scene& scene, const GameObject& object);
/// A tap there would reach this button: the UI's own hit test finds it, nothing lies over it.
bool tapReaches(const Scene& scene, const Button& button, Vec2 screen);

}  // namespace gacha::desktop
