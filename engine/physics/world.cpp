// Keeps a b2World in step with the scene: registration, sync, fixed steps, write-back, contacts, joints.

#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace gacha::physics_detail {

namespace {

// A transform that differs from the last synced pose by more than this was moved by code.
constexpr float kMoveEpsilon = 1e-4f;
constexpr float kTurnEpsilon = 1e-3f;  // degrees
// Write-back leaves a transform alone when it already shows the body's pose.
constexpr float kWriteEpsilon = 1e-6f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

/// a − b in degrees, wrapped into (−180, 180].
float angleDelta(float a, float b) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 350 - 10 = 340 becomes
  // -20.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// fmod keeps the sign of its argument, so negative angles are lifted by a turn: -90 becomes 270.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

// An object marked for destruction counts as absent at once, so the next sync takes it out of the
// simulation even if it has not been removed yet.
bool present(const Behaviour& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyPending(); }

bool moved(Vec2 pos, float angle, Vec2 syncedPos, float syncedAngle) {
  return std::fabs(pos.x - syncedPos.x) > kMoveEpsilon || std::fabs(pos.y - syncedPos.y) > kMoveEpsilon ||
         std::fabs(angleDelta(angle, syncedAngle)) > kTurnEpsilon;
}

int hierarchyDepth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

/// Box2D leaves bodies asleep when what they rest on goes away or moves; wake them.
void wakeTouching(b2Body* body) {
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

/// The frame of a collider on `object` within the body of `bodyObject` (an ancestor or itself), from local
/// values only, so that it stays bit-identical while the body moves.
ShapeFrame frameWithin(const GameObject& object, const GameObject* bodyObject) {
  // A collider on the body's own object, or with no body at all, needs only its scale; origin and
  // rotation keep their defaults.
  ShapeFrame frame;
  frame.scale = Poses::scale(object);
  if (!bodyObject || bodyObject == &object) return frame;
  Mat4 rel;
  float angle = 0;
  for (const GameObject* o = &object; o && o != bodyObject; o = o->parent()) {
    // Walking upwards, each parent's matrix goes on the left. The loop stops short of the body's
    // object, whose own pose the Box2D body already carries.
    rel = Poses::local(o->transform()) * rel;
    angle += o->transform().localEulerAngles.z;
  }
  // A Box2D body has a position and an angle but no scale, so the offset is scaled here: a child
  // at local x 2 under a body scaled by 3 sits at 6.
  const Vec3 bodyScale = Poses::scale(*bodyObject);
  frame.origin = {rel.at(0, 3) * bodyScale.x, rel.at(1, 3) * bodyScale.y};
  frame.cos = std::cos(angle * kDegToRad);
  frame.sin = std::sin(angle * kDegToRad);
  return frame;
}

}  // namespace

World::World(bool planar3d) : world_(b2Vec2(0, -9.81f)), planar3d_(planar3d) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  world_.SetDestructionListener(this);
  b2BodyDef ground;
  // A static body without fixtures, to which hinges with no connected body are attached.
  ground_ = world_.CreateBody(&ground);
}

World::~World() {
  // Components outliving their world (never in a scene, which removes objects first) must not call back.
  for (auto* b : bodies_) *b->state_ = BodyState{};
  for (auto* s : shapes_) *s->state_ = ShapeState{};
  for (auto* j : joints_) *j->state_ = JointState{};
}

// ---- registration ----

void World::add(PhysicsBody& body) {
  BodyState& st = *body.state_;
  st.world = this;
  st.serial = nextSerial_++;
  // Makes each shape look up its owner again at the next sync, since this body may now be the
  // nearest one above it.
  ++bodyChanges_;
  bodies_.push_back(&body);
  if (!bodyByObject_.emplace(&body.gameObject(), &body).second)
    log::warning("physics: '" + body.gameObject().name + "' has two rigid bodies; colliders follow the first");
  makeBody(body);
}

// Fixtures and joints must go before the body: DestroyBody frees whatever is attached to it, which
// would leave dangling pointers in the shape and joint states.
void World::remove(PhysicsBody& body) {
  BodyState& st = *body.state_;
  ++bodyChanges_;
  for (auto* s : shapes_)
    if (s->state_->owner == &body) {
      clearFixtures(*s);
      // The shape stays registered; the next sync finds it another owner or gives it a static
      // holder.
      s->state_->owner = nullptr;
    }
  for (auto* j : joints_) {
    JointState& js = *j->state_;
    if (js.own == &body || js.connected == &body) destroyJoint(js);
  }
  // Erased only when the entry is this very body, so removing a second body on the same object
  // leaves the first one's entry alone.
  if (auto it = bodyByObject_.find(&body.gameObject()); it != bodyByObject_.end() && it->second == &body)
    bodyByObject_.erase(it);
  std::erase(bodies_, &body);
  if (st.body) {
    wakeTouching(st.body);
    world_.DestroyBody(st.body);
  }
  st = BodyState{};
}

// Only registers the shape. Its fixtures are made by the next syncShape, which can then see the
// bodies registered in the meantime.
void World::add(PhysicsShape& shape) {
  shape.state_->world = this;
  shape.state_->serial = nextSerial_++;
  shapes_.push_back(&shape);
}

void World::remove(PhysicsShape& shape) {
  ShapeState& st = *shape.state_;
  // Comes before the holder is destroyed, because that would free the fixtures this still has to
  // walk.
  clearFixtures(shape);
  if (st.holder) world_.DestroyBody(st.holder);
  std::erase(shapes_, &shape);
  // Events already queued may name this shape, so they are dropped before its pointer goes stale.
  std::erase_if(contacts_, [&](const ContactEvent& e) { return e.a == &shape || e.b == &shape; });
  st = ShapeState{};
}

void World::add(HingeJoint& joint) {
  joint.state_->world = this;
  joints_.push_back(&joint);
}

void World::remove(HingeJoint& joint) {
  destroyJoint(*joint.state_);
  std::erase(joints_, &joint);
  std::erase_if(breaks_, [&](const JointBreak& b) { return b.joint == &joint; });
  *joint.state_ = JointState{};
}

// The nearest body wins, starting with the object itself, so a body on a child takes that child's
// colliders away from its parent's body.
PhysicsBody* World::ownerOf(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) return it->second;
  return nullptr;
}

std::uint64_t World::serialOf(const PhysicsShape& shape) { return shape.state_->serial; }

// ---- bodies ----

void World::makeBody(PhysicsBody& body) {
  BodyState& st = *body.state_;
  const BodySettings s = body.settings();
  poses_.clear();  // called from awake: the scene may have changed since the last sync
  const Vec2 pos = poses_.position(body.gameObject()).xy();
  const float angle = Poses::angle(body.gameObject());
  b2BodyDef def;
  def.type = s.type;
  def.position = toB2(pos);
  def.angle = angle * kDegToRad;
  def.linearVelocity = st.pendingVelocity;
  def.angularVelocity = st.pendingAngularVelocity;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.fixedRotation = s.fixedRotation;
  def.gravityScale = s.gravityScale;
  def.enabled = s.simulated && present(body);
  // Lets Box2D callbacks get back to the component; the ground and the holders keep 0 here.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
  st.body = world_.CreateBody(&def);
  st.applied = s;
  st.enabled = def.enabled;
  // There are no fixtures yet, so the mass is worked out in sync once the shapes have been built.
  st.massDirty = true;
  // Recording the pose the body was created with keeps the first sync from taking it for a move.
  st.syncedPosition = pos;
  st.syncedAngle = angle;
}

void World::syncBody(PhysicsBody& component) {
  BodyState& st = *component.state_;
  b2Body* body = st.body;
  const BodySettings s = component.settings();
  if (!(s == st.applied)) {
    // Box2D recomputes the mass from the fixtures when the type or the rotation lock changes,
    // which overwrites the mass set by applyMass, so both mark it dirty.
    if (s.type != st.applied.type) {
      body->SetType(s.type);
      st.massDirty = true;
    }
    if (s.fixedRotation != st.applied.fixedRotation) {
      body->SetFixedRotation(s.fixedRotation);
      st.massDirty = true;
    }
    if (s.mass != st.applied.mass) st.massDirty = true;
    if (s.gravityScale != st.applied.gravityScale) {
      body->SetGravityScale(s.gravityScale);
      body->SetAwake(true);  // a resting body that gets its gravity back must fall
    }
    body->SetLinearDamping(s.linearDamping);
    body->SetAngularDamping(s.angularDamping);
    st.applied = s;
  }
  const bool want = s.simulated && present(component);
  if (want != st.enabled) {
    // Must come before SetEnabled(false), which destroys the contacts that wakeTouching walks.
    if (!want) wakeTouching(body);
    body->SetEnabled(want);
    st.enabled = want;
    // Stays set until the end of sync so that syncJoint can rebuild the hinges on this body.
    st.reenabled = st.reenabled || want;
  }
  // A disabled body does not follow its transform. The synced pose is left as it was, so a move
  // made meanwhile is noticed once the body is enabled again.
  if (!want) return;
  const Vec2 pos = poses_.position(component.gameObject()).xy();
  const float angle = Poses::angle(component.gameObject());
  if (moved(pos, angle, st.syncedPosition, st.syncedAngle)) {
    // Keep the body's angle continuous, so joint angles and limits do not jump by whole turns.
    const float current = body->GetAngle();
    wakeTouching(body);
    // With the body at 370 degrees and the transform at 20, the difference is 10, so the body goes
    // to 380 rather than back to 20.
    body->SetTransform(toB2(pos), current + angleDelta(angle, current * kRadToDeg) * kDegToRad);
    body->SetAwake(true);
    st.syncedPosition = pos;
    st.syncedAngle = angle;
  }
}

// Solid fixtures have density 1, so their sum gives the centre and the spread of the inertia; both
// are then fitted to the mass in the settings. It has to run after the shapes are synced.
void World::applyMass(PhysicsBody& component) {
  BodyState& st = *component.state_;
  st.massDirty = false;
  b2Body* body = st.body;
  if (st.applied.type != b2_dynamicBody) return;  // Box2D gives the others no mass
  b2MassData total{0, {0, 0}, 0};
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor() || f->GetDensity() <= 0) continue;
    b2MassData m;
    f->GetMassData(&m);
    total.mass += m.mass;
    total.center += m.mass * m.center;
    total.I += m.I;
  }
  // The floor keeps a zero or negative setting from giving a dynamic body no mass.
  const float mass = std::max(st.applied.mass, 1e-4f);
  b2MassData out{mass, {0, 0}, mass / 6.0f};  // no solid collider: a unit square's inertia
  if (total.mass > 0) {
    out.center = (1.0f / total.mass) * total.center;
    // Shapes that sum to 2 under a set mass of 6 get three times their inertia. Both GetMassData
    // and SetMassData count inertia about the body origin, so no shift is needed.
    out.I = total.I * (mass / total.mass);  // same shapes, denser: about the body origin it scales alike
  }
  body->SetMassData(&out);
}

// ---- shapes ----

void World::clearFixtures(PhysicsShape& shape) {
  ShapeState& st = *shape.state_;
  if (st.built) {
    // Destroying a fixture also destroys its contacts, so the neighbours have to be woken first.
    if (!st.fixtures.empty()) wakeTouching(st.built);
    for (b2Fixture* f : st.fixtures) st.built->DestroyFixture(f);
    if (st.owner && !st.fixtures.empty()) st.owner->state_->massDirty = true;
  }
  st.fixtures.clear();
  st.pieces.clear();
  st.inputs.clear();
  // With no built body recorded, the next syncShape makes the fixtures from scratch instead of
  // comparing.
  st.built = nullptr;
}

namespace {

// The definition only points at the caller's shape, which must live until CreateFixture has copied
// it.
void setShape(b2FixtureDef& def, const Piece& p, b2CircleShape& circle, b2PolygonShape& polygon, b2EdgeShape& edge) {
  switch (p.kind) {
    case Piece::Circle:
      circle.m_p = p.v[0];
      circle.m_radius = p.radius;
      def.shape = &circle;
      break;
    case Piece::Polygon:
      polygon.Set(p.v, p.count);
      def.shape = &polygon;
      break;
    case Piece::Edge:
      edge.SetTwoSided(p.v[0], p.v[1]);
      def.shape = &edge;
      break;
  }
}

/// Reshapes a fixture whose piece kept its kind; contacts stay, so no new contact begins.
void reshape(b2Fixture* f, const Piece& p) {
  // The casts rely on the fixture having been made from the same kind of piece, which syncShape
  // checks first. Box2D's broad phase does not notice the change until the body's transform is set
  // again.
  switch (p.kind) {
    case Piece::Circle: {
      auto* c = static_cast<b2CircleShape*>(f->GetShape());
      c->m_p = p.v[0];
      c->m_radius = p.radius;
      break;
    }
    case Piece::Polygon:
      static_cast<b2PolygonShape*>(f->GetShape())->Set(p.v, p.count);
      break;
    case Piece::Edge:
      static_cast<b2EdgeShape*>(f->GetShape())->SetTwoSided(p.v[0], p.v[1]);
      break;
  }
}

}  // namespace

// Finds the body to attach to, then does as little as it can: nothing if the inputs or the pieces
// are unchanged, a reshape in place if the kinds match, and otherwise new fixtures.
void World::syncShape(PhysicsShape& shape) {
  ShapeState& st = *shape.state_;
  GameObject& object = shape.gameObject();
  if (!present(shape)) {
    clearFixtures(shape);
    return;
  }
  // The walk up the parents is repeated only when the scene's hierarchy or the set of bodies has
  // changed since the last one.
  if (const std::uint64_t hierarchy = object.scene().hierarchyChanges();
      st.ownerHierarchy != hierarchy || st.ownerBodies != bodyChanges_) {
    st.foundOwner = ownerOf(object);
    st.ownerHierarchy = hierarchy;
    st.ownerBodies = bodyChanges_;
  }
  PhysicsBody* owner = st.foundOwner;
  b2Body* target = nullptr;
  ShapeFrame frame;
  if (owner) {
    // The collider has gained a body, so its holder goes, and the fixtures before it because the
    // holder owns them.
    if (st.holder) {
      clearFixtures(shape);
      world_.DestroyBody(st.holder);
      st.holder = nullptr;
    }
    target = owner->state_->body;
    frame = frameWithin(object, &owner->gameObject());
  } else {
    const Vec2 pos = poses_.position(object).xy();
    const float angle = Poses::angle(object);
    // A collider with no body above it gets a static body of its own at the object's pose, so its
    // frame needs no offset or rotation.
    if (!st.holder) {
      b2BodyDef def;  // static; user data 0: it stands for no component
      def.position = toB2(pos);
      def.angle = angle * kDegToRad;
      st.holder = world_.CreateBody(&def);
      st.syncedPosition = pos;
      st.syncedAngle = angle;
    } else if (moved(pos, angle, st.syncedPosition, st.syncedAngle)) {
      wakeTouching(st.holder);
      st.holder->SetTransform(toB2(pos), angle * kDegToRad);
      st.syncedPosition = pos;
      st.syncedAngle = angle;
    }
    target = st.holder;
    frame = frameWithin(object, nullptr);
  }
  // A fixture cannot move to another body. This runs before the new owner is stored, so that
  // clearFixtures marks the old one's mass as dirty.
  if (st.built && (st.built != target || st.owner != owner)) clearFixtures(shape);
  st.owner = owner;

  if (planar3d_) {
    float nearZ = 0, farZ = 0;
    shape.depthRange(poses_.world(object), frame.scale, nearZ, farZ);
    // The stored range changes only past the tolerance, so slow drift adds up against the old
    // values until it counts. Refilter then makes Box2D put the existing contacts to this world's
    // filter again.
    if (std::fabs(nearZ - st.nearZ) > kDepthEpsilon || std::fabs(farZ - st.farZ) > kDepthEpsilon) {
      st.nearZ = nearZ;
      st.farZ = farZ;
      for (b2Fixture* f : st.fixtures) f->Refilter();
    }
  }

  const bool sensor = shape.trigger();
  const float friction = shape.frictionValue(), restitution = shape.bouncinessValue();
  const bool sameMaterial = sensor == st.sensor && friction == st.friction && restitution == st.restitution;
  // The same inputs build the same pieces: most colliders neither move in their body nor change, and
  // comparing their values costs far less than building and comparing the pieces.
  if (st.built && sameMaterial) {
    // This pass compares the values with the stored ones, while the pass below records them; both
    // must add in the same order, the frame first.
    ShapeInputs stored(st.inputs, false);
    stored.add(frame);
    shape.shapeInputs(stored);
    if (stored.same()) return;
  }
  // Recorded in a scratch buffer, which becomes the shape's own only when its fixtures are really
  // updated.
  ShapeInputs now(inputScratch_, true);
  now.add(frame);
  shape.shapeInputs(now);

  ShapeSink sink(scratch_, outlineWork_);
  shape.buildShapes(frame, sink);
  if (st.built) {
    bool samePieces = scratch_.size() == st.pieces.size();
    bool sameKinds = samePieces;
    for (std::size_t i = 0; i < scratch_.size() && sameKinds; ++i) {
      samePieces = samePieces && scratch_[i].sameAs(st.pieces[i]);
      sameKinds = scratch_[i].kind == st.pieces[i].kind;
    }
    // The stored pieces remain those the fixtures were made from, so changes too small for sameAs
    // add up until they show.
    if (samePieces && sameMaterial) return;
    if (sameKinds) {
      // Resized or re-scaled in place (a pop tween on a plate): the contacts it has go on.
      for (std::size_t i = 0; i < scratch_.size(); ++i) {
        // Fixtures and pieces share their indices, because both lists are filled in the same
        // order.
        b2Fixture* f = st.fixtures[i];
        reshape(f, scratch_[i]);
        f->SetSensor(sensor);
        f->SetDensity(sensor ? 0.0f : 1.0f);
        f->SetFriction(friction);
        f->SetRestitution(restitution);
      }
      // A contact keeps the friction and restitution mixed when it began, so it has to be told to
      // mix them again.
      for (b2ContactEdge* ce = target->GetContactList(); ce; ce = ce->next) {
        ce->contact->ResetFriction();
        ce->contact->ResetRestitution();
      }
      target->SetTransform(target->GetPosition(), target->GetAngle());  // refreshes the broad-phase boxes
      target->SetAwake(true);
      wakeTouching(target);
      std::swap(st.pieces, scratch_);
      std::swap(st.inputs, inputScratch_);
      st.sensor = sensor;
      st.friction = friction;
      st.restitution = restitution;
      if (owner) owner->state_->massDirty = true;
      return;
    }
    clearFixtures(shape);
  }

  b2FixtureDef def;
  def.friction = friction;
  def.restitution = restitution;
  def.isSensor = sensor;
  def.density = sensor ? 0.0f : 1.0f;  // a trigger adds no mass
  // Lets a contact's fixtures be traced back to their collider.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  for (const Piece& p : scratch_) {
    setShape(def, p, circle, polygon, edge);
    st.fixtures.push_back(target->CreateFixture(&def));
  }
  std::swap(st.pieces, scratch_);
  std::swap(st.inputs, inputScratch_);
  st.built = target;
  st.sensor = sensor;
  st.friction = friction;
  st.restitution = restitution;
  if (owner) owner->state_->massDirty = true;
}

// True if one piece holds the point. Edges have no inside in Box2D, so an edge collider gives
// false, as does a shape without fixtures.
bool World::contains(const PhysicsShape& shape, b2Vec2 point) const {
  for (const b2Fixture* f : shape.state_->fixtures)
    if (f->TestPoint(point)) return true;
  return false;
}

// ---- joints ----

void World::destroyJoint(JointState& st) {
  if (st.joint) world_.DestroyJoint(st.joint);
  st.joint = nullptr;
  st.own = nullptr;
  st.connected = nullptr;
}

void World::syncJoint(HingeJoint& hinge) {
  JointState& st = *hinge.state_;
  // A broken hinge is not made again by later syncs.
  if (st.broken) return;
  auto it = bodyByObject_.find(&hinge.gameObject());
  PhysicsBody* own = it == bodyByObject_.end() ? nullptr : it->second;
  PhysicsBody* connected = hinge.connectedBody.get();
  bool ready = present(hinge) && own && own->state_->enabled;
  // No connected body is fine, as the ground takes its place. One that is set must belong to this
  // world and differ from the hinge's own.
  if (connected) ready = ready && connected->state_->world == this && connected != own;
  if (st.joint) {
    // A body that was switched back on may have been placed elsewhere, so the hinge is built again
    // from the present poses.
    const bool rebuild = st.own != own || st.connected != connected || (own && own->state_->reenabled) ||
                         (connected && connected->state_->reenabled);
    if (!ready || rebuild) destroyJoint(st);
  }
  if (!ready) return;

  float lower = hinge.limits.min, upper = hinge.limits.max;
  // An axis pointing the other way reverses the sense of rotation: limits of -30 to 60 become -60
  // to 30.
  if (hinge.axis.z < 0) {
    lower = -hinge.limits.max;
    upper = -hinge.limits.min;
  }
  // Box2D requires the lower limit not to exceed the upper one.
  if (lower > upper) std::swap(lower, upper);
  // Only the limits are kept up to date on a live joint; the anchor and the collision flag are
  // read when it is made.
  if (st.joint) {
    st.joint->EnableLimit(hinge.useLimits);
    st.joint->SetLimits(lower * kDegToRad, upper * kDegToRad);
    return;
  }
  const Vec3 anchor = poses_.world(hinge.gameObject()).transformPoint(hinge.anchor);
  b2RevoluteJointDef def;
  // Initialize takes the bodies' present angles as the zero of the joint, so the limits count from
  // the pose at this moment. The hinge's own body comes second, and the joint angle is its turn
  // relative to the first.
  def.Initialize(connected ? connected->state_->body : ground_, own->state_->body, {anchor.x, anchor.y});
  def.collideConnected = hinge.enableCollision;
  def.enableLimit = hinge.useLimits;
  def.lowerAngle = lower * kDegToRad;
  def.upperAngle = upper * kDegToRad;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&hinge);
  st.joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
  st.own = own;
  st.connected = connected;
}

// Reaction forces are the last step's impulses times the inverse step time, so this has to run
// after each step with that step's value. Breaking changes only the hinge's state, never the list
// being walked.
void World::checkBreaks(float invDt) {
  for (HingeJoint* hinge : joints_) {
    JointState& st = *hinge->state_;
    if (!st.joint || (std::isinf(hinge->breakForce) && std::isinf(hinge->breakTorque))) continue;
    const float force = st.joint->GetReactionForce(invDt).Length();
    const float torque = std::fabs(st.joint->GetReactionTorque(invDt));
    if (force > hinge->breakForce || torque > hinge->breakTorque) {
      destroyJoint(st);
      st.broken = true;
      breaks_.push_back({hinge, hinge->breakForce});
    }
  }
}

// ---- stepping ----

void World::setGravity(Vec2 gravity) {
  const b2Vec2 g = toB2(gravity);
  // Returning early for an unchanged value lets resting bodies sleep even if gravity is set each
  // frame.
  if (g == gravity_) return;
  gravity_ = g;
  world_.SetGravity(g);
  // Resting bodies must feel the new direction (the device was tilted).
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// The order matters: bodies are placed first, shapes attach to them, masses are summed from the
// new fixtures, and joints come last. The reenabled flags are cleared only once the joints have
// read them.
void World::sync() {
  poses_.clear();
  for (auto* b : bodies_) syncBody(*b);
  for (auto* s : shapes_) syncShape(*s);
  for (auto* b : bodies_)
    if (b->state_->massDirty) applyMass(*b);
  for (auto* j : joints_) syncJoint(*j);
  for (auto* b : bodies_) b->state_->reenabled = false;
}

int World::advance(double dt, const StepSettings& settings) {
  // Runs before the time checks, so changes in the scene reach Box2D even on a frame that takes no
  // step.
  sync();
  const double h = settings.fixedDeltaTime;
  // The negations also turn away NaN.
  if (!(h > 0) || !(dt > 0)) return 0;
  accumulator_ += dt;
  // The small allowance absorbs rounding: 0.0199999 at a step of 0.02 is 0.999995, which still
  // counts as one step.
  int steps = static_cast<int>(std::floor(accumulator_ / h + 1e-4));
  if (steps > settings.maxSteps) {
    steps = std::max(settings.maxSteps, 0);
    accumulator_ = 0;  // a stall is not made up for
  } else {
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 is carried over; the allowance
    // above could otherwise leave it slightly negative.
    accumulator_ = std::max(0.0, accumulator_ - steps * h);
  }
  const float step = static_cast<float>(h);
  // Move targets are kept when there is no step, and wait for a frame that has one.
  if (steps == 0) return 0;
  // movePosition / moveRotation: the velocity that arrives over this frame's steps, then the old one back.
  const float span = step * static_cast<float>(steps);
  for (auto* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.enabled || (!st.moveTarget && !st.turnTarget)) continue;
    st.savedVelocity = st.body->GetLinearVelocity();
    st.savedAngularVelocity = st.body->GetAngularVelocity();
    // A target 0.1 away over two steps of 0.02 needs a velocity of 0.1 / 0.04 = 2.5.
    if (st.moveTarget) st.body->SetLinearVelocity((1.0f / span) * (*st.moveTarget - st.body->GetPosition()));
    if (st.turnTarget)
      st.body->SetAngularVelocity(angleDelta(*st.turnTarget * kRadToDeg, st.body->GetAngle() * kRadToDeg) *
                                  kDegToRad / span);
    st.body->SetAwake(true);
  }
  for (int i = 0; i < steps; ++i) {
    world_.Step(step, settings.velocityIterations, settings.positionIterations);
    checkBreaks(1.0f / step);
  }
  for (auto* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.moveTarget && !st.turnTarget) continue;
    if (st.enabled) {
      st.body->SetLinearVelocity(st.savedVelocity);
      st.body->SetAngularVelocity(st.savedAngularVelocity);
    }
    // Targets last for one stepped frame and are dropped for disabled bodies too, so they cannot
    // take effect much later.
    st.moveTarget.reset();
    st.turnTarget.reset();
  }
  writeBack();
  return steps;
}

void World::writeBack() {
  // Parents first: a child's world pose is set against its parent's new one.
  for (auto* b : bodies_) b->state_->depth = hierarchyDepth(b->gameObject());
  auto byDepth = [](const PhysicsBody* a, const PhysicsBody* b) { return a->state_->depth < b->state_->depth; };
  // The list is usually in order already, so the sort is skipped then; a stable sort keeps bodies
  // of equal depth in their former order.
  if (!std::is_sorted(bodies_.begin(), bodies_.end(), byDepth))
    std::stable_sort(bodies_.begin(), bodies_.end(), byDepth);
  // Objects are only moved below here, each after its parents, and refreshed at once: no matrix read
  // here is stale.
  poses_.clear();
  for (auto* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.enabled || st.applied.type == b2_staticBody) continue;
    const b2Vec2 p = st.body->GetPosition();
    const float angle = st.body->GetAngle() * kRadToDeg;
    GameObject& object = b->gameObject();
    Transform& t = object.transform();
    const GameObject* parent = object.parent();
    // The simulation is flat, so the object's own z is read here and put back unchanged with the
    // new x and y.
    const Vec3 pos = poses_.position(object);
    bool changed = false;
    if (std::fabs(pos.x - p.x) > kWriteEpsilon || std::fabs(pos.y - p.y) > kWriteEpsilon) {
      // As Transform::setPosition, with the parent's matrix already at hand.
      const Vec3 world{p.x, p.y, pos.z};
      t.localPosition = parent ? poses_.world(*parent).affineInverse().transformPoint(world) : world;
      changed = true;
    }
    if (std::fabs(angleDelta(Poses::angle(object), angle)) > kWriteEpsilon) {
      // The body's angle is a world angle: 100 under a parent at 30 is stored as 70.
      t.localEulerAngles.z = wrapDegrees(angle) - (parent ? Poses::angle(*parent) : 0.0f);
      changed = true;
    }
    // Bodies further down the hierarchy come later in this loop and read this object's matrix.
    if (changed) poses_.refresh(object);
    // Stored even when nothing was written, so that the next sync does not mistake the
    // simulation's own motion for a move made by code.
    st.syncedPosition = {p.x, p.y};
    st.syncedAngle = angle;
  }
}

}  // namespace gacha::physics_detail
