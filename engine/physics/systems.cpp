// The two physics frame systems: stepping, handing contacts to behaviours, and hit tests.

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/physics/world.h"
#include "platform/log.h"

namespace gacha {

using physics_detail::ContactEvent;
using physics_detail::StepSettings;
using physics_detail::World;

namespace {

// Runs the flat and the "3D" physics once a frame and answers point and ray queries against them.
// Each system passes its gravity to its own World, advances it, and only then takes the gathered
// contacts and calls the behaviours on both sides, so hooks run outside the Box2D step. Queries
// first sync the world with the objects, then filter by layer and sort, so equal hits come out in
// a fixed order. The casts from shared shape and body types hold because each World contains the
// components of one system only.
bool inMask(const GameObject& o, std::uint32_t mask) {
  return o.layer >= 0 && o.layer < 32 && ((mask >> o.layer) & 1u) != 0;
}

/// Calls `fn` on the active behaviours of the collider's object, and of its body's object when that is
/// another one. An object that a hook destroyed meanwhile gets nothing more.
template <class Fn>
void forReceivers(PhysicsShape& shape, Fn&& fn) {
  auto visit = [&](GameObject& o) {
    if (o.destroyPending() || !o.activeInHierarchy()) return;
    for (Behaviour* b : o.getComponents<Behaviour>()) {
      // Checked again before every behaviour, since the previous hook may have destroyed the
      // object.
      if (o.destroyPending()) return;
      if (b->isActiveAndEnabled()) fn(*b);
    }
  };
  visit(shape.gameObject());
  PhysicsBody* owner = World::stateOf(shape).owner;
  // When the collider sits on the body's own object, a second visit would call every hook twice.
  if (owner && &owner->gameObject() != &shape.gameObject()) visit(owner->gameObject());
}

/// One side's view of a contact: the other side, the other's velocity relative to this one, normals
/// pointing from the other towards this side.
template <class CollisionT, class ColliderT, class BodyT, class MakePoint>
CollisionT seenFrom(const ContactEvent& e, bool fromA, MakePoint makePoint) {
  auto* self = static_cast<ColliderT*>(fromA ? e.a : e.b);
  auto* other = static_cast<ColliderT*>(fromA ? e.b : e.a);
  CollisionT c;
  c.collider = other;
  c.rigidbody = static_cast<BodyT*>(World::stateOf(*other).owner);
  c.gameObject = &other->gameObject();
  c.thisCollider = self;
  // If A moves at (5, 0) and B stands still, A sees B coming at (-5, 0) and B sees A coming at (5,
  // 0).
  const b2Vec2 rel = fromA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.relativeVelocity = Vec2{rel.x, rel.y};
  // The event's normal points from A to B, so it is already right for B and is turned round for A.
  const b2Vec2 n = fromA ? -e.normal : e.normal;
  c.contactCount = e.pointCount;
  // Only the first contactCount entries are filled; the others keep their defaults.
  for (int i = 0; i < e.pointCount; ++i) c.contacts[static_cast<std::size_t>(i)] = makePoint(*self, e.points[i], n);
  return c;
}

StepSettings stepSettings(float fixedDeltaTime, int maxSteps, int velocityIterations, int positionIterations) {
  return {fixedDeltaTime, maxSteps, velocityIterations, positionIterations};
}

}  // namespace

// ---- Physics2D ----

Physics2D::Physics2D(Scene& scene) : scene_(scene), world_(std::make_unique<World>(false)) {}
Physics2D::~Physics2D() = default;

void Physics2D::afterUpdate() {
  // Copied every frame, so a change to the public field takes effect at the next update.
  world_->setGravity(gravity);
  world_->advance(scene_.time().deltaTime,
                  stepSettings(fixedDeltaTime, maxStepsPerFrame, velocityIterations, positionIterations));
  deliver();
}

void Physics2D::deliver() {
  auto point2D = [](const Collider2D&, b2Vec2 p, b2Vec2 n) { return ContactPoint2D{{p.x, p.y}, {n.x, n.y}}; };
  for (const ContactEvent& e : world_->takeContacts()) {
    auto& a = static_cast<Collider2D&>(*e.a);
    auto& b = static_cast<Collider2D&>(*e.b);
    // Triggers have no contact points or normals to report, so each side just gets the other
    // collider.
    if (e.sensor) {
      forReceivers(a, [&](Behaviour& r) { r.onTriggerEnter2D(b); });
      forReceivers(b, [&](Behaviour& r) { r.onTriggerEnter2D(a); });
      continue;
    }
    // Both views are built before any hook runs, so what A's behaviours do cannot alter what B's
    // are told.
    const auto seenByA = seenFrom<Collision2D, Collider2D, Rigidbody2D>(e, true, point2D);
    const auto seenByB = seenFrom<Collision2D, Collider2D, Rigidbody2D>(e, false, point2D);
    forReceivers(a, [&](Behaviour& r) { r.onCollisionEnter2D(seenByA); });
    forReceivers(b, [&](Behaviour& r) { r.onCollisionEnter2D(seenByB); });
  }
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, std::uint32_t layerMask) {
  world_->sync();
  std::vector<Collider2D*> out;
  for (PhysicsShape* s : world_->shapesAt({point.x, point.y}, queriesHitTriggers))
    if (inMask(s->gameObject(), layerMask)) out.push_back(static_cast<Collider2D*>(s));
  // Nearest the camera first (lowest z), then the earliest made.
  std::sort(out.begin(), out.end(), [this](const Collider2D* a, const Collider2D* b) {
    const float za = world_->depthOf(*a), zb = world_->depthOf(*b);
    // The creation serial settles equal depths, so overlapping colliders at one z always come in
    // the same order.
    return za != zb ? za < zb : World::serialOf(*a) < World::serialOf(*b);
  });
  return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, std::uint32_t layerMask) {
  auto all = overlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) {
  const float length = direction.length();
  // The negated test also catches a NaN direction. Such input, like a zero direction or a negative
  // distance, hits nothing.
  if (!(length > 1e-6f) || std::isnan(distance) || distance < 0) return {};
  const Vec2 dir = direction / length;
  // The ray's end point is computed from this, so an infinite distance has to become a finite one.
  const float reach = std::isinf(distance) ? kFarDistance : distance;

  std::vector<RaycastHit2D> hits;
  std::vector<Collider2D*> inside;
  if (queriesStartInColliders) {
    inside = overlapPointAll(origin, layerMask);  // syncs
    // A collider that already holds the origin is hit at distance 0, with a normal facing back
    // along the ray.
    for (Collider2D* c : inside) hits.push_back({c, origin, -dir, 0, 0});
  } else {
    world_->sync();
  }
  const b2Vec2 from{origin.x, origin.y};
  const b2Vec2 to{origin.x + dir.x * reach, origin.y + dir.y * reach};
  const std::size_t insideCount = hits.size();
  for (const World::RayHit& h : world_->rayCast(from, to, queriesHitTriggers)) {
    auto* c = static_cast<Collider2D*>(h.shape);
    // Colliders listed as holding the origin are skipped, so none appears twice.
    if (!inMask(c->gameObject(), layerMask) || std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
    // The fraction is measured along the ray as cast: 0.25 of a reach of 8 is a distance of 2.
    hits.push_back({c, {h.point.x, h.point.y}, {h.normal.x, h.normal.y}, h.fraction * reach, h.fraction});
  }
  // The hits at the origin stay in front in the order overlapPointAll() gave them; only those
  // further on are sorted, by distance, then depth, then serial.
  std::sort(hits.begin() + static_cast<std::ptrdiff_t>(insideCount), hits.end(),
            [this](const RaycastHit2D& a, const RaycastHit2D& b) {
              return std::make_tuple(a.distance, world_->depthOf(*a.collider), World::serialOf(*a.collider)) <
                     std::make_tuple(b.distance, world_->depthOf(*b.collider), World::serialOf(*b.collider));
            });
  return hits;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
  auto all = raycastAll(origin, direction, distance, layerMask);
  // A miss returns a default hit.
  return all.empty() ? RaycastHit2D{} : all.front();
}

// ---- Physics ----

Physics::Physics(Scene& scene) : scene_(scene), world_(std::make_unique<World>(true)) {}
Physics::~Physics() = default;

void Physics::afterUpdate() {
  // The world is flat, so the z part of gravity has no effect.
  world_->setGravity(gravity.xy());
  world_->advance(scene_.time().deltaTime,
                  stepSettings(fixedDeltaTime, maxStepsPerFrame, velocityIterations, positionIterations));
  deliver();
}

void Physics::deliver() {
  auto point3D = [](const Collider& self, b2Vec2 p, b2Vec2 n) {
    // The plane has no depth, so a contact point takes the z of the side it is reported to, and
    // the two sides may get different values.
    return ContactPoint{{p.x, p.y, self.transform().position().z}, {n.x, n.y, 0}};
  };
  for (const ContactEvent& e : world_->takeContacts()) {
    auto& a = static_cast<Collider&>(*e.a);
    auto& b = static_cast<Collider&>(*e.b);
    if (e.sensor) {
      forReceivers(a, [&](Behaviour& r) { r.onTriggerEnter(b); });
      forReceivers(b, [&](Behaviour& r) { r.onTriggerEnter(a); });
      continue;
    }
    const auto seenByA = seenFrom<Collision, Collider, Rigidbody>(e, true, point3D);
    const auto seenByB = seenFrom<Collision, Collider, Rigidbody>(e, false, point3D);
    forReceivers(a, [&](Behaviour& r) { r.onCollisionEnter(seenByA); });
    forReceivers(b, [&](Behaviour& r) { r.onCollisionEnter(seenByB); });
  }
  // Comes after the contacts. The joint is destroyed only after the hooks have run, so they can
  // still look at it.
  for (const physics_detail::JointBreak& broken : world_->takeBreaks()) {
    HingeJoint& joint = *broken.joint;
    GameObject& object = joint.gameObject();
    for (Behaviour* b : object.getComponents<Behaviour>()) {
      if (object.destroyPending()) break;
      if (b->isActiveAndEnabled()) b->onJointBreak(broken.breakForce);
    }
    scene_.destroy(joint);  // a broken hinge is gone for good
  }
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  const float length = ray.direction.length();
  if (!(length > 1e-6f) || std::isnan(maxDistance) || maxDistance < 0) return {};
  const Vec3 dir = ray.direction / length;
  // Past this test the unit direction has a z of almost exactly 1 or -1, so the divisions by dir.z
  // below are well defined, and the origin's x and y are enough to find the colliders.
  if (std::hypot(dir.x, dir.y) > 1e-4f) return {};  // only rays into the screen have an answer in the plane
  world_->sync();
  std::vector<RaycastHit> hits;
  for (PhysicsShape* s : world_->shapesAt({ray.origin.x, ray.origin.y}, queriesHitTriggers)) {
    if (!inMask(s->gameObject(), layerMask)) continue;
    const auto& st = World::stateOf(*s);
    // Where the ray enters and leaves the collider's depth.
    const float enter = ((dir.z > 0 ? st.nearZ : st.farZ) - ray.origin.z) / dir.z;
    // From z = -10 towards +z, a collider from 2 to 8 is entered at 12 and left at 18. From z = 5
    // the values are -3 and 3.
    const float leave = ((dir.z > 0 ? st.farZ : st.nearZ) - ray.origin.z) / dir.z;
    if (leave < 0) continue;  // behind the origin
    // A ray that starts inside the collider's depth hits it at once, at distance 0.
    const float distance = std::max(enter, 0.0f);
    if (distance > maxDistance) continue;
    hits.push_back({static_cast<Collider*>(s), ray.origin + dir * distance, -dir, distance});
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : World::serialOf(*a.collider) < World::serialOf(*b.collider);
  });
  return hits;
}

RaycastHit Physics::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  auto all = raycastAll(ray, maxDistance, layerMask);
  return all.empty() ? RaycastHit{} : all.front();
}

}  // namespace gacha
