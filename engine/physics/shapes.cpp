// Collider geometry: each collider turns its fields and its object's scale into convex Box2D pieces.

#include <algorithm>
#include <cmath>

#include "engine/physics/world.h"

namespace gacha {

using physics_detail::Piece;
using physics_detail::ShapeFrame;
using physics_detail::ShapeSink;

namespace physics_detail {

namespace {

// Box2D welds polygon corners closer than half its linear slop; pieces smaller than these are dropped.
constexpr float kWeld = 0.5f * b2_linearSlop;
// Compared with a polygon's area and, in outline, with a corner's cross product, which is twice
// the area of its triangle.
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;
constexpr float kPieceEpsilon = 1e-5f;

// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum, positive when the points run counter-clockwise: the unit square adds 0 + 1 + 1 + 0
// = 2, so its area is 1.
float signedArea(const b2Vec2* p, std::size_t n) {
  float twice = 0;
  for (std::size_t i = 0; i < n; ++i) twice += b2Cross(p[i], p[(i + 1) % n]);
  return twice / 2;
}

// Needs a counter-clockwise triangle. A point on the border counts as inside, so a corner that
// merely touches a candidate ear still blocks it.
bool insideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

// Corners are compared in order, so the same polygon begun at another corner counts as different.
bool Piece::sameAs(const Piece& o) const {
  if (kind != o.kind || count != o.count || std::fabs(radius - o.radius) > kPieceEpsilon) return false;
  for (int i = 0; i < count; ++i)
    if (std::fabs(v[i].x - o.v[i].x) > kPieceEpsilon || std::fabs(v[i].y - o.v[i].y) > kPieceEpsilon) return false;
  return true;
}

void ShapeSink::circle(b2Vec2 center, float radius) {
  // Written as a negation so that a NaN radius is dropped too.
  if (!(radius > kMinRadius) || !center.IsValid()) return;
  Piece p;
  p.kind = Piece::Circle;
  p.count = 1;
  p.v[0] = center;
  p.radius = radius;
  out_.push_back(p);
}

void ShapeSink::edge(b2Vec2 a, b2Vec2 b) {
  if (!a.IsValid() || !b.IsValid() || b2Distance(a, b) <= b2_linearSlop) return;
  Piece p;
  p.kind = Piece::Edge;
  p.count = 2;
  p.v[0] = a;
  p.v[1] = b;
  out_.push_back(p);
}

// The points must already be convex, which is not tested here. Either winding will do, because
// Box2D's polygon Set orders the corners itself.
void ShapeSink::convex(const b2Vec2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return;
  // The sign is ignored because a box with one negative size component arrives clockwise.
  if (std::fabs(signedArea(points, static_cast<std::size_t>(count))) < kMinArea) return;
  // Box2D would weld such corners and be left with a degenerate polygon (it then makes a 2 x 2 box).
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (b2DistanceSquared(points[i], points[j]) <= kWeld * kWeld) return;
  Piece piece;
  piece.kind = Piece::Polygon;
  piece.count = count;
  std::copy(points, points + count, piece.v);
  out_.push_back(piece);
}

void ShapeSink::outline(const b2Vec2* points, int count) {
  // Weld near corners and drop straight-through ones, as Box2D would, and wind counter-clockwise.
  std::vector<b2Vec2>& p = work_;
  // The work buffer is shared between calls; clearing it keeps its capacity, so repeated outlines
  // need no new allocation.
  p.clear();
  for (int i = 0; i < count; ++i) {
    if (!points[i].IsValid()) return;
    if (p.empty() || b2Distance(p.back(), points[i]) > kWeld) p.push_back(points[i]);
  }
  while (p.size() > 1 && b2Distance(p.front(), p.back()) <= kWeld) p.pop_back();
  // After an erase the index stays put, since the next corner has moved into that place and has a
  // new neighbour. For (0,0), (1,0), (2,0) the cross product is 0, so the middle corner goes.
  for (std::size_t i = 0; p.size() >= 3 && i < p.size();) {
    const b2Vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
    if (std::fabs(cross(prev, p[i], next)) < kMinArea)
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  if (p.size() < 3) return;
  const float area = signedArea(p.data(), p.size());
  if (std::fabs(area) < kMinArea) return;
  // From here on a positive cross product must mean a corner that bulges outwards, both in the
  // convexity test and in the ear search.
  if (area < 0) std::reverse(p.begin(), p.end());

  bool isConvex = true;
  for (std::size_t i = 0; i < p.size() && isConvex; ++i)
    isConvex = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) > 0;
  if (isConvex && p.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
    convex(p.data(), static_cast<int>(p.size()));
    return;
  }
  // Ear clipping: a concave outline (or one with many corners) becomes triangles.
  std::vector<std::size_t> ring(p.size());
  // The ring holds indices into p, so clipping an ear removes an index while the points themselves
  // stay where they are.
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
  // Each pass cuts off one corner, so five corners take two passes and leave a last triangle:
  // three in all, less those convex drops as too small.
  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size() && !clipped; ++i) {
      const std::size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      if (cross(p[ia], p[ib], p[ic]) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (std::size_t k : ring)
        if (k != ia && k != ib && k != ic && insideTriangle(p[k], p[ia], p[ib], p[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      const b2Vec2 tri[3] = {p[ia], p[ib], p[ic]};
      convex(tri, 3);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return;  // a self-crossing outline: keep the pieces found so far
  }
  const b2Vec2 tri[3] = {p[ring[0]], p[ring[1]], p[ring[2]]};
  convex(tri, 3);
}

}  // namespace physics_detail

// ---- 2D colliders ----

void BoxCollider2D::buildShapes(const ShapeFrame& frame, ShapeSink& out) const {
  const Vec2 h = size / 2;
  const b2Vec2 corners[4] = {frame.apply(offset + Vec2{-h.x, -h.y}), frame.apply(offset + Vec2{h.x, -h.y}),
                             frame.apply(offset + Vec2{h.x, h.y}), frame.apply(offset + Vec2{-h.x, h.y})};
  out.convex(corners, 4);
}

void CircleCollider2D::buildShapes(const ShapeFrame& frame, ShapeSink& out) const {
  // Box2D circles are round, so the frame must supply one scale factor for the radius, whatever
  // the two axes do.
  out.circle(frame.apply(offset), std::fabs(radius) * frame.planarScale());
}

void PolygonCollider2D::buildShapes(const ShapeFrame& frame, ShapeSink& out) const {
  std::vector<b2Vec2> p;
  p.reserve(points.size());
  // The offset is added before the frame is applied, so it turns and scales with the object.
  for (Vec2 v : points) p.push_back(frame.apply(offset + v));
  out.outline(p.data(), static_cast<int>(p.size()));
}

void EdgeCollider2D::buildShapes(const ShapeFrame& frame, ShapeSink& out) const {
  // The chain stays open: n points give up to n - 1 edges and the last is not joined to the first.
  // With no point or one point nothing is added.
  for (std::size_t i = 1; i < points.size(); ++i)
    out.edge(frame.apply(offset + points[i - 1]), frame.apply(offset + points[i]));
}

// Must list each field that buildShapes reads. World::syncShape skips the build while these values
// are unchanged, so a field left out would leave old fixtures in place.
void BoxCollider2D::shapeInputs(physics_detail::ShapeInputs& in) const {
  in.add(offset);
  in.add(size);
}

void CircleCollider2D::shapeInputs(physics_detail::ShapeInputs& in) const {
  in.add(offset);
  in.add(radius);
}

void PolygonCollider2D::shapeInputs(physics_detail::ShapeInputs& in) const {
  in.add(offset);
  in.add(points);
}

void EdgeCollider2D::shapeInputs(physics_detail::ShapeInputs& in) const {
  in.add(offset);
  in.add(points);
}

// ---- "3D" colliders ----

namespace {

float largestScale(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

}  // namespace

void PhysicsShape::depthRange(const Mat4&, Vec3, float& nearZ, float& farZ) const { nearZ = farZ = 0; }

// The box is flattened to its x and y extent; its thickness is reported by depthRange instead.
void BoxCollider::buildShapes(const ShapeFrame& frame, ShapeSink& out) const {
  const Vec2 c = center.xy(), h = size.xy() / 2;
  const b2Vec2 corners[4] = {frame.apply(c + Vec2{-h.x, -h.y}), frame.apply(c + Vec2{h.x, -h.y}),
                             frame.apply(c + Vec2{h.x, h.y}), frame.apply(c + Vec2{-h.x, h.y})};
  out.convex(corners, 4);
}

// The z parts are left out because they do not alter the pieces; World::syncShape asks for the
// depth range separately.
void BoxCollider::shapeInputs(physics_detail::ShapeInputs& in) const {
  in.add(center.xy());
  in.add(size.xy());
}

// The thickness follows the z scale but not a tilt of the object: size.z 2 with scale.z -3 gives a
// half of 3, so a centre at z 5 spans 2 to 8.
void BoxCollider::depthRange(const Mat4& world, Vec3 scale, float& nearZ, float& farZ) const {
  const float z = world.transformPoint(center).z;
  const float half = std::fabs(size.z * scale.z) / 2;
  nearZ = z - half;
  farZ = z + half;
}

// Takes the largest of the three axis scales so that the sphere stays round: radius 0.5 under
// scale (1, 2, -3) becomes 1.5.
void SphereCollider::buildShapes(const ShapeFrame& frame, ShapeSink& out) const {
  out.circle(frame.apply(center.xy()), std::fabs(radius) * largestScale(frame.scale));
}

void SphereCollider::shapeInputs(physics_detail::ShapeInputs& in) const {
  in.add(center.xy());
  in.add(radius);
}

void SphereCollider::depthRange(const Mat4& world, Vec3 scale, float& nearZ, float& farZ) const {
  const float z = world.transformPoint(center).z;
  // The same factor as in buildShapes, so the depth agrees with the circle's radius.
  const float r = std::fabs(radius) * largestScale(scale);
  nearZ = z - r;
  farZ = z + r;
}

}  // namespace gacha
