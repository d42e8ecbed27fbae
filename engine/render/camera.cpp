/*
 * Turns a camera's position, half height and the screen's shape into a view rectangle, and picks
 * the scene's leading camera. Both point conversions go through that rectangle, so they undo each
 * other up to rounding. Sizes and positions are read anew on each call, so a resized screen or a
 * moved camera counts at once.
 */
#include <algorithm>

#include "platform/render.h"

namespace gacha {

const std::vector<std::string>& sortingLayers() {
  static const std::vector<std::string> layers{"Background", "Default", "Foreground", "GUI"};
  return layers;
}

int sortingLayerIndex(std::string_view name) {
  const auto& layers = sortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  // An unknown name ranks as "Default", index 1, so the result is a valid index for any input.
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(it - layers.begin());
}

namespace {

Vec2 screenSize(const Scene& scene) {
  if (const Screen* s = scene.platform().screen; s && s->width() > 0 && s->height() > 0)
    return {static_cast<float>(s->width()), static_cast<float>(s->height())};
  // Used while there is no screen or one side is not positive, which keeps aspect() from dividing
  // by zero.
  return {640, 1136};
}

}  // namespace

float Camera::aspect() const {
  const Vec2 size = screenSize(scene());
  return size.x / size.y;
}

Rect Camera::viewRect() const {
  const Vec3 c = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec2 size = screenSize(scene());
  const Rect view = viewRect();
  const Vec3 cam = transform().position();
  // With a 640 by 1136 screen, half height 5.68 and the camera at x 0, the view runs from x -3.2
  // to 3.2, so world x 1.6 lands on (1.6 + 3.2) / 6.4 * 640 = 480.
  return {(world.x - view.x) / view.width * size.x, (world.y - view.y) / view.height * size.y, world.z - cam.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec2 size = screenSize(scene());
  const Rect view = viewRect();
  const Vec3 cam = transform().position();
  return {view.x + screen.x / size.x * view.width, view.y + screen.y / size.y * view.height, cam.z + screen.z};
}

Camera* Camera::main(const Scene& scene) {
  // The scene keeps its list of cameras; the flags that choose among them are read here, every call.
  Camera* first = nullptr;
  for (Component* component : scene.componentsOfKind(kKind)) {
    auto* c = static_cast<Camera*>(component);
    if (!c->enabled || !c->gameObject().activeInHierarchy()) continue;
    if (c->isMain) return c;
    // Only a fallback: a later active camera with isMain set still wins.
    if (!first) first = c;
  }
  return first;
}

}  // namespace gacha
