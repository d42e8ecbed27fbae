// Widgets, labels and pictures: geometry and colours the renderer and the hit test read.

#include "engine/ui/ui_geometry.h"
#include "platform/ui.h"

namespace gacha {

using ui_detail::worldToLocal2D;

// Works out where a widget lies, what colour it gets and whether a point touches it. No result is
// stored: each call reads the transform or climbs the parents, so a change to a group or panel
// above shows at the next read. Corners and clip rectangles are given in world space, while point
// tests bring the point back into local space.
Widget::Widget() {
  renderQueue = kQueueUi;
  markKind(kKind);
}

void Widget::setDepth(int value) {
  depth_ = value;
  renderQueue = kQueueUi + value;
}

// The pivot is a fraction of the size: 0.5, 0.5 on a 100 by 40 widget spans x -50 to 50 and y -20
// to 20.
Rect Widget::localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

std::array<Vec3, 4> Widget::worldCorners() const {
  const Mat4 m = transform().localToWorld();
  const Rect r = localRect();
  return {m.transformPoint({r.x, r.y}), m.transformPoint({r.x, r.y + r.height}),
          m.transformPoint({r.x + r.width, r.y + r.height}), m.transformPoint({r.x + r.width, r.y})};
}

float Widget::groupAlpha() const {
  float alpha = 1;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const auto* g = o->getComponent<GroupAlpha>()) alpha *= g->alpha;
  return alpha;
}

float Widget::groupShade() const {
  float shade = 1;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const auto* g = o->getComponent<GroupShade>()) shade *= g->shade;
  return shade;
}

Color Widget::effectiveColor() const {
  Color c = color * tint;
  c.a *= groupAlpha();
  const float shade = groupShade();
  c.r *= shade;
  c.g *= shade;
  c.b *= shade;
  return c;
}

namespace {

// The scroll panels whose clip applies to a widget: on its own object and above it.
template <class Fn>
void forEachClip(const GameObject& from, Fn&& fn) {
  for (const GameObject* o = &from; o; o = o->parent())
    if (const auto* p = o->getComponent<ScrollPanel>(); p && p->clipping && p->enabled()) fn(*p);
}

}  // namespace

// Nothing means unclipped, whereas panels that do not overlap give a rectangle of zero size.
std::optional<Rect> Widget::clipRect() const {
  std::optional<Rect> clip;
  forEachClip(gameObject(), [&](const ScrollPanel& p) {
    const Rect r = p.worldClipRect();
    clip = clip ? ui_detail::intersect(*clip, r) : r;
  });
  return clip;
}

bool Widget::containsWorldPoint(Vec2 world) const {
  const auto local = worldToLocal2D(transform(), world);
  return local && localRect().contains(*local);
}

// Tests each panel in its own space, so a rotated panel clips to its true shape, not to the world
// bounds clipRect uses. A panel flattened in xy lets no point in.
bool Widget::insideClip(Vec2 world) const {
  bool inside = true;
  forEachClip(gameObject(), [&](const ScrollPanel& p) {
    const auto local = worldToLocal2D(p.transform(), world);
    inside = inside && local && p.localClipRect().contains(*local);
  });
  return inside;
}

Color Label::topColor() const {
  const Color c = effectiveColor();
  return gradient ? c * gradientTop : c;
}

Color Label::bottomColor() const {
  const Color c = effectiveColor();
  return gradient ? c * gradientBottom : c;
}

// On false the width and height keep their old values.
bool Picture::makePixelPerfect() {
  const Resources* resources = scene().platform().resources;
  if (!resources || sprite.empty()) return false;
  const auto info = resources->picture(sprite);
  if (!info) return false;
  width = static_cast<float>(info->width);
  height = static_cast<float>(info->height);
  return true;
}

}  // namespace gacha
