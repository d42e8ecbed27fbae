#pragma once
// Plane geometry shared by the widgets and the scroll panels. UI objects are often scaled to z 0 (tweens
// scale labels to (3, 3, 0)), which makes the full 3D inverse singular, so points go back through the xy
// block of the transform alone.

#include <optional>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha::ui_detail {

/// The local xy of a world point in the plane of `transform`; nothing when the transform is degenerate in xy.
inline std::optional<Vec2> worldToLocal2D(const Mat4& localToWorld, Vec2 world) {
  const float a = localToWorld.at(0, 0), b = localToWorld.at(0, 1);
  const float d = localToWorld.at(1, 0), e = localToWorld.at(1, 1);
  const float det = a * e - b * d;
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float px = world.x - localToWorld.at(0, 3), py = world.y - localToWorld.at(1, 3);
  return Vec2{(e * px - b * py) / det, (a * py - d * px) / det};
}

inline std::optional<Vec2> worldToLocal2D(const Transform& transform, Vec2 world) {
  return worldToLocal2D(transform.localToWorld(), world);
}

/// Axis-aligned bounds of four points.
inline Rect boundsOf(const Vec2* points, int count) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

/// Intersection of two rectangles; empty (zero size) when they do not overlap.
inline Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace gacha::ui_detail
