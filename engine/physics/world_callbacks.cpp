// What Box2D calls back during a step (contacts, filtering, implicit destruction), and the world queries.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/physics/world.h"

namespace gacha::physics_detail {

namespace {

std::pair<const PhysicsShape*, const PhysicsShape*> pairKey(const PhysicsShape* a, const PhysicsShape* b) {
  return std::less<const PhysicsShape*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

// ---- Box2D callbacks ----

void World::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  PhysicsShape* a = shapeOf(fa);
  PhysicsShape* b = shapeOf(fb);
  if (!a || !b) return;
  if (touching_[pairKey(a, b)]++ > 0) return;  // another piece of the same pair already touches
  ContactEvent e;
  e.a = a;
  e.b = b;
  e.sensor = fa->IsSensor() || fb->IsSensor();
  // Called as the step begins, before the solver: these are the velocities of the impact.
  e.velocityA = fa->GetBody()->GetLinearVelocity();
  e.velocityB = fb->GetBody()->GetLinearVelocity();
  if (!e.sensor) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    e.normal = manifold.normal;
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = manifold.points[i];
  }
  contacts_.push_back(e);
}

void World::EndContact(b2Contact* contact) {
  PhysicsShape* a = shapeOf(contact->GetFixtureA());
  PhysicsShape* b = shapeOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = touching_.find(pairKey(a, b));
  if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

bool World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
  if (!planar3d_) return true;
  const PhysicsShape* a = shapeOf(fa);
  const PhysicsShape* b = shapeOf(fb);
  if (!a || !b) return true;
  const ShapeState& sa = *a->state_;
  const ShapeState& sb = *b->state_;
  // Colliders at different depths pass each other, as they would in 3D.
  return sa.nearZ <= sb.farZ + kDepthEpsilon && sb.nearZ <= sa.farZ + kDepthEpsilon;
}

void World::SayGoodbye(b2Joint* joint) {
  if (auto* hinge = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) {
    JointState& st = *hinge->state_;
    st.joint = nullptr;
    st.own = nullptr;
    st.connected = nullptr;
  }
}

void World::SayGoodbye(b2Fixture* fixture) {
  // Bodies are only destroyed after their colliders let go; this keeps the books straight regardless.
  if (PhysicsShape* s = shapeOf(fixture)) std::erase(s->state_->fixtures, fixture);
}

// ---- queries ----

std::vector<PhysicsShape*> World::shapesAt(b2Vec2 point, bool hitTriggers) {
  struct Query final : b2QueryCallback {
    b2Vec2 point;
    bool triggers;
    std::vector<PhysicsShape*> found;
    bool ReportFixture(b2Fixture* f) override {
      if ((triggers || !f->IsSensor()) && f->TestPoint(point))
        if (PhysicsShape* s = shapeOf(f); s && std::find(found.begin(), found.end(), s) == found.end())
          found.push_back(s);
      return true;
    }
  } query;
  query.point = point;
  query.triggers = hitTriggers;
  b2AABB box;
  box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
  world_.QueryAABB(&query, box);
  return std::move(query.found);
}

std::vector<World::RayHit> World::rayCast(b2Vec2 from, b2Vec2 to, bool hitTriggers) {
  struct Cast final : b2RayCastCallback {
    bool triggers;
    std::vector<RayHit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!triggers && f->IsSensor()) return -1;  // as if it were not there
      PhysicsShape* s = shapeOf(f);
      if (!s) return -1;
      auto it = std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.shape == s; });
      if (it == hits.end())
        hits.push_back({s, point, normal, fraction});
      else if (fraction < it->fraction)
        *it = {s, point, normal, fraction};
      return 1;  // go on: every collider along the ray is wanted
    }
  } cast;
  cast.triggers = hitTriggers;
  if (b2DistanceSquared(from, to) > 0) world_.RayCast(&cast, from, to);
  return std::move(cast.hits);
}

}  // namespace gacha::physics_detail
