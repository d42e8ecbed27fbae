// Scroll panels: clip geometry, content bounds, drag, momentum and spring-back.

#include <cmath>

#include "engine/ui/frame_systems.h"
#include "engine/ui/ui_geometry.h"
#include "platform/ui.h"

namespace gacha {

using ui_detail::worldToLocal2D;

namespace {

constexpr float kSnapPixels = 0.5f;      // closer than this to the bounds snaps into place
constexpr float kRestingSpeed = 1.0f;    // px/s below which momentum stops

}  // namespace

void ScrollPanel::awake() {
  ui_detail::ensureFrameSystems(scene());
  scene().system<UiInput>().panels_.emplace_back(this);
}

Rect ScrollPanel::localClipRect() const {
  return {clipCenter.x + clipOffset.x - clipSize.x / 2, clipCenter.y + clipOffset.y - clipSize.y / 2, clipSize.x,
          clipSize.y};
}

// Gives the axis-aligned box around the four transformed corners.
Rect ScrollPanel::worldClipRect() const {
  const Mat4 m = transform().localToWorld();
  const Rect r = localClipRect();
  const Vec2 corners[4] = {m.transformPoint({r.x, r.y}).xy(), m.transformPoint({r.x, r.y + r.height}).xy(),
                           m.transformPoint({r.x + r.width, r.y}).xy(),
                           m.transformPoint({r.x + r.width, r.y + r.height}).xy()};
  return ui_detail::boundsOf(corners, 4);
}

// Measured in the panel's own space from visible widgets under its children; widgets on the panel
// object itself don't count. With nothing visible there is no value, and overshoot() then reports
// zero.
std::optional<Rect> ScrollPanel::contentBounds() const {
  const Mat4 panelToWorld = transform().localToWorld();
  std::vector<Vec2> points;
  for (const GameObject* child : gameObject().children())
    for (const Widget* w : child->getComponentsInChildren<Widget>()) {
      if (!w->visible()) continue;
      for (const Vec3& corner : w->worldCorners())
        if (const auto local = worldToLocal2D(panelToWorld, corner.xy())) points.push_back(*local);
    }
  if (points.empty()) return std::nullopt;
  return ui_detail::boundsOf(points.data(), static_cast<int>(points.size()));
}

void ScrollPanel::scrollBy(Vec2 delta) {
  // Panels are not rotated against their parent: the local scale alone turns panel pixels into parent units.
  const Vec3 s = transform().localScale;
  transform().localPosition.x += delta.x * s.x;
  transform().localPosition.y += delta.y * s.y;
  // The clip moves against the panel, so the window stays put in the parent while the content
  // slides. With scale 0.5 and a delta of 30, the panel moves 15 parent units and the clip -30
  // local ones, which is -15 in the parent.
  clipOffset -= delta;
}

// Returns the scroll that would bring the content back, zero when it is in bounds. Content smaller
// than the clip is aligned left and top. For a clip from 0 to 100 and content from -80 to 70, x is
// 30, closing the gap on the right.
Vec2 ScrollPanel::overshoot() const {
  const auto content = contentBounds();
  if (!content) return {};
  const Rect clip = localClipRect();
  const Rect& b = *content;
  Vec2 out;
  if (horizontal) {
    const float clipLeft = clip.x, clipRight = clip.x + clip.width, left = b.x, right = b.x + b.width;
    if (b.width <= clip.width || left > clipLeft)
      out.x = clipLeft - left;
    else if (right < clipRight)
      out.x = clipRight - right;
  }
  if (vertical) {
    const float clipBottom = clip.y, clipTop = clip.y + clip.height, bottom = b.y, top = b.y + b.height;
    if (b.height <= clip.height || top < clipTop)
      out.y = clipTop - top;
    else if (bottom > clipBottom)
      out.y = clipBottom - bottom;
  }
  return out;
}

Vec2 ScrollPanel::axisMask(Vec2 v) const { return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f}; }

void ScrollPanel::stopMotion() {
  velocity_ = {};
  settling_ = false;
}

void ScrollPanel::nudge(Vec2 delta) {
  stopMotion();
  const Vec2 d = axisMask(delta);
  // Only the part that stays within the content: a short page does not move, a long one stops at its ends.
  const Vec2 before = axisMask(overshoot());
  scrollBy(d);
  const Vec2 after = axisMask(overshoot());
  if (after.length() > before.length() + kSnapPixels) scrollBy(after - before);
}

void ScrollPanel::beginDrag() {
  dragging_ = true;
  settling_ = false;
  velocity_ = {};
}

void ScrollPanel::drag(Vec2 localDelta, float realDelta) {
  const Vec2 d = axisMask(localDelta);
  // Bounds are not applied while dragging; step() pulls the content back after endDrag().
  scrollBy(d);
  // Smoothed, so a finger that stops before lifting leaves little momentum behind.
  if (realDelta > 0) velocity_ = velocity_ * 0.5f + d / realDelta * 0.5f;
}

void ScrollPanel::endDrag() {
  dragging_ = false;
  settling_ = true;
}

void ScrollPanel::step(float realDelta) {
  if (dragging_ || !settling_ || realDelta <= 0) return;
  scrollBy(axisMask(velocity_ * realDelta));
  // Exponential decay makes the slowdown independent of frame rate: two half-length steps damp as
  // much as one full step.
  velocity_ = velocity_ * std::exp(-momentumDamping * realDelta);

  Vec2 over = restrictWithinBounds ? axisMask(overshoot()) : Vec2{};
  // Past the bounds the momentum gives way to the spring.
  if (over.x != 0) velocity_.x = 0;
  if (over.y != 0) velocity_.y = 0;
  if (over.length() > kSnapPixels) {
    // Closes a fraction of the gap that can't exceed the whole, so the spring doesn't overshoot on
    // a long frame. With strength times delta equal to 1, about 63% is closed.
    scrollBy(over * (1 - std::exp(-springStrength * realDelta)));
    over = axisMask(overshoot());
  }
  if (over.length() <= kSnapPixels) {
    // Lands exactly on the bound. Settling goes on until the momentum has faded too, as a panel
    // within bounds may still be gliding.
    scrollBy(over);
    if (velocity_.length() < kRestingSpeed) stopMotion();
  }
}

}  // namespace gacha
