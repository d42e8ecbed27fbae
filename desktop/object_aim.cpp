/*
 * Works out which screen point touches a scene object, and whether a button would receive a tap
 * there. The object's layer picks a camera, its widget gives a world point, and that camera
 * projects the point to the screen.
 */
#include "desktop/object_aim.h"

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha::desktop {

Camera* cameraForLayer(const Scene& scene, int layer) {
  Camera* best = nullptr;
  for (Camera* c : scene.findObjectsOfType<Camera>()) {
    if (!c->enabled || !(c->cullingMask & (1u << layer))) continue;
    // An enabled main camera that shows the layer wins at once, whatever its depth. Otherwise the
    // greatest depth wins, and equal depths keep the first one found.
    if (c->isMain) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

Vec2 aimPoint(const GameObject& object) {
  const Widget* widget = object.getComponent<Widget>();
  if (!widget)
    if (const Button* button = object.getComponent<Button>()) widget = button->tintTarget();
  if (!widget) return object.transform().position().xy();
  const auto corners = widget->worldCorners();
  return ((corners[0] + corners[2]) * 0.5f).xy();
}

std::optional<Vec2> screenPointOf(const Scene& scene, const GameObject& object) {
  const Camera* camera = cameraForLayer(scene, object.layer);
  if (!camera) return std::nullopt;
  const Vec2 world = aimPoint(object);
  return camera->worldToScreenPoint({world.x, world.y, 0}).xy();
}

bool tapReaches(const Scene& scene, const Button& button, Vec2 screen) {
  const auto* ui = scene.findSystem<UiInput>();
  return ui && UiInput::buttonFor(ui->hitTest(screen)) == &button;
}

}  // namespace gacha::desktop
