// The physics components: what they ask of their world, and their Box2D-facing accessors.

#include "engine/physics/world.h"
#include "platform/render.h"

namespace gacha {

using physics_detail::BodySettings;
using physics_detail::BodyState;
using physics_detail::World;

// ---- PhysicsBody ----

PhysicsBody::PhysicsBody() : state_(std::make_unique<BodyState>()) {}

// Uses the stored world, since findWorld() could no longer reach the derived class from here.
// state_ is still alive at this point, as members are destroyed after the destructor's body.
PhysicsBody::~PhysicsBody() {
  if (state_->world) state_->world->remove(*this);
}

void PhysicsBody::awake() {
  // The test keeps a body from being added to its world twice.
  if (!state_->world) findWorld().add(*this);
}

bool PhysicsBody::isSleeping() const { return state_->body && !state_->body->IsAwake(); }

void PhysicsBody::wakeUp() {
  if (state_->body) state_->body->SetAwake(true);
}

// Before the Box2D body exists, the velocity is read from and written to the pending value, so a
// caller reads back what it set.
Vec2 PhysicsBody::linearVelocity() const {
  const b2Vec2 v = state_->body ? state_->body->GetLinearVelocity() : state_->pendingVelocity;
  return {v.x, v.y};
}

void PhysicsBody::setLinearVelocity(Vec2 v) {
  if (state_->body)
    state_->body->SetLinearVelocity({v.x, v.y});
  else
    state_->pendingVelocity = {v.x, v.y};
}

float PhysicsBody::angularVelocityRadians() const {
  return state_->body ? state_->body->GetAngularVelocity() : state_->pendingAngularVelocity;
}

void PhysicsBody::setAngularVelocityRadians(float w) {
  if (state_->body)
    state_->body->SetAngularVelocity(w);
  else
    state_->pendingAngularVelocity = w;
}

// The `true` passed to Box2D wakes a sleeping body, which would otherwise ignore the push.
void PhysicsBody::push(Vec2 amount, bool impulse) {
  b2Body* body = state_->body;
  if (!body) {
    // Not in its world yet (its object has never been active): an impulse still counts, a force has no step.
    if (impulse) state_->pendingVelocity += (1.0f / std::max(settings().mass, 1e-4f)) * b2Vec2(amount.x, amount.y);
    return;
  }
  if (impulse)
    body->ApplyLinearImpulseToCenter({amount.x, amount.y}, true);
  else
    body->ApplyForceToCenter({amount.x, amount.y}, true);
}

// Without a Box2D body nothing happens, even for an impulse: turning it into spin takes the
// inertia, which only the body knows.
void PhysicsBody::twist(float amount, bool impulse) {
  if (b2Body* body = state_->body) {
    if (impulse)
      body->ApplyAngularImpulse(amount, true);
    else
      body->ApplyTorque(amount, true);
  }
}

// Only records the target and moves nothing here; a second call before it is used replaces the
// first.
void PhysicsBody::moveTo(Vec2 target) { state_->moveTarget = b2Vec2(target.x, target.y); }
void PhysicsBody::turnTo(float radians) { state_->turnTarget = radians; }

Vec2 PhysicsBody::bodyPosition() const {
  if (!state_->body) return transform().position().xy();
  const b2Vec2 p = state_->body->GetPosition();
  return {p.x, p.y};
}

float PhysicsBody::bodyAngleRadians() const {
  // Box2D gives radians and the transform degrees, hence the conversion in the fallback.
  return state_->body ? state_->body->GetAngle() : transform().eulerAngles().z * kDegToRad;
}

// ---- PhysicsShape ----

PhysicsShape::PhysicsShape() : state_(std::make_unique<physics_detail::ShapeState>()) {}

PhysicsShape::~PhysicsShape() {
  if (state_->world) state_->world->remove(*this);
}

void PhysicsShape::awake() {
  if (!state_->world) findWorld().add(*this);
}

// Null until the shape has joined a world, because ownership is looked up there by object.
PhysicsBody* PhysicsShape::attachedBody() const {
  if (state_->world) return state_->world->ownerOf(gameObject());
  return nullptr;
}

// ---- 2D ----

World& Rigidbody2D::findWorld() { return scene().system<Physics2D>().world(); }

// A fresh snapshot of the public fields at each call, so changes to them show up the next time it
// is asked for.
BodySettings Rigidbody2D::settings() const {
  BodySettings s;
  switch (bodyType) {
    case RigidbodyType2D::Dynamic: s.type = b2_dynamicBody; break;
    case RigidbodyType2D::Kinematic: s.type = b2_kinematicBody; break;
    case RigidbodyType2D::Static: s.type = b2_staticBody; break;
  }
  s.mass = mass;
  s.gravityScale = gravityScale;
  s.linearDamping = drag;
  s.angularDamping = angularDrag;
  s.fixedRotation = freezeRotation;
  s.simulated = simulated;
  return s;
}

World& Collider2D::findWorld() { return scene().system<Physics2D>().world(); }

// The cast holds because the Physics2D world takes in only 2D bodies; Collider relies on the same
// rule for the Physics world.
Rigidbody2D* Collider2D::attachedRigidbody() const { return static_cast<Rigidbody2D*>(attachedBody()); }

bool Collider2D::overlapPoint(Vec2 point) const {
  World* world = World::stateOf(*this).world;
  if (!world) return false;
  // Brings the world up to date with the objects before testing, so a collider moved this frame is
  // tested where it now stands.
  world->sync();
  return world->contains(*this, {point.x, point.y});
}

// ---- "3D" ----

World& Rigidbody::findWorld() { return scene().system<Physics>().world(); }

// There is no static type here: a body is either kinematic or dynamic, and gravity is simply on or
// off.
BodySettings Rigidbody::settings() const {
  BodySettings s;
  s.type = isKinematic ? b2_kinematicBody : b2_dynamicBody;
  s.mass = mass;
  s.gravityScale = useGravity ? 1.0f : 0.0f;
  s.linearDamping = drag;
  s.angularDamping = angularDrag;
  s.fixedRotation = freezeRotation;
  return s;
}

// The simulation is flat, so z comes from the transform.
Vec3 Rigidbody::position() const { return {bodyPosition().x, bodyPosition().y, transform().position().z}; }

// Box2D divides by mass, so the two modes that ignore mass multiply by it first: an acceleration
// of 3 on a mass of 2 is pushed as a force of 6. The z part is dropped.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: push(force.xy(), false); break;
    case ForceMode::Acceleration: push(force.xy() * mass, false); break;
    case ForceMode::Impulse: push(force.xy(), true); break;
    case ForceMode::VelocityChange: push(force.xy() * mass, true); break;
  }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  const BodyState& st = World::stateOf(static_cast<const PhysicsBody&>(*this));
  // The inertia plays the part that mass has in addForce(). Zero is harmless without a body, as
  // twist() then does nothing.
  const float inertia = st.body ? st.body->GetInertia() : 0.0f;
  switch (mode) {
    case ForceMode::Force: twist(torque.z, false); break;
    case ForceMode::Acceleration: twist(torque.z * inertia, false); break;
    case ForceMode::Impulse: twist(torque.z, true); break;
    case ForceMode::VelocityChange: twist(torque.z * inertia, true); break;
  }
}

World& Collider::findWorld() { return scene().system<Physics>().world(); }

Rigidbody* Collider::attachedRigidbody() const { return static_cast<Rigidbody*>(attachedBody()); }

// ---- HingeJoint ----

HingeJoint::HingeJoint() : state_(std::make_unique<physics_detail::JointState>()) {}

HingeJoint::~HingeJoint() {
  if (state_->world) state_->world->remove(*this);
}

void HingeJoint::awake() {
  // Hinges live in the Physics world only.
  if (!state_->world) scene().system<Physics>().world().add(*this);
}

float HingeJoint::angle() const {
  if (!state_->joint) return 0;
  const float degrees = state_->joint->GetJointAngle() * kRadToDeg;
  // Box2D measures about +z; seen along an axis that points the other way, the same turn has the
  // opposite sign.
  return axis.z < 0 ? -degrees : degrees;
}

// ---- camera ray ----

Ray screenPointToRay(const Camera& camera, Vec2 screenPosition) {
  // The direction is exactly +z because Physics::raycastAll() answers only rays that run along z.
  return {camera.screenToWorldPoint({screenPosition.x, screenPosition.y, 0}), {0, 0, 1}};
}

}  // namespace gacha
