#pragma once
// Physics as the game sees it: the 2D world of capsules and coins, and the planar "3D" world of the lever
// area, the coin slot and the key-holder chains. Both are Box2D worlds inside the engine; nothing here
// names Box2D.
//
// Components go on game objects like any other. A collider belongs to the rigid body on its own object or
// the nearest one above it; a collider without one is a static body. Bodies join their world when their
// object first becomes active, follow the object's active state, and leave it when the component or its
// object is destroyed. Each world is a frame system (`scene.system<Physics2D>()`, `scene.system<Physics>()`)
// that steps in the `afterUpdate` phase:
//   1. the scene is brought into the world: an object moved by code since the last step teleports its body
//      (velocity kept), and so do the bodies below it; changed sizes, scales, materials and joints are
//      rebuilt. To move a kinematic body so that contacts and joints feel it, use `movePosition`;
//   2. fixed steps of `fixedDeltaTime` run on scaled time (none while `timeScale` is 0, at most
//      `maxStepsPerFrame`, the rest of a long frame is dropped);
//   3. bodies write their position and z rotation back to their objects, parents before children;
//   4. contact, trigger and joint-break hooks run on the behaviours of the objects involved.
// Queries see the scene as it is at the moment of the call (step 1 runs first).
//
// Pointers in hits and collisions are valid for the frame they were reported in; keep a `Ref` to hold on.
// Make both systems while building the scene: a component that first makes its system from inside a frame
// system's phase (a tween callback instantiating a coin) would add to the list the scene is walking.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class Camera;
class Rigidbody2D;
class Rigidbody;

namespace physics_detail {
class World;
struct BodyState;
struct ShapeState;
struct JointState;
struct BodySettings;
struct ShapeFrame;
class ShapeSink;
class ShapeInputs;
}  // namespace physics_detail

/// A layer mask with every layer set (bit n stands for `GameObject::layer` n).
inline constexpr std::uint32_t kAllLayers = ~0u;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ---- Shared bases ----

/// What both kinds of rigid body share: a Box2D body that follows the object. Use Rigidbody2D or Rigidbody.
/// A disabled body (`setEnabled(false)`) is out of the world, as with `simulated = false`.
class PhysicsBody : public Behaviour {
 public:
  PhysicsBody();
  ~PhysicsBody() override;
  /// Joins the world; the body starts at the object's pose.
  void awake() override;
  /// True while the body rests and costs nothing; any push or contact wakes it.
  bool isSleeping() const;
  void wakeUp();

 protected:
  Vec2 linearVelocity() const;
  void setLinearVelocity(Vec2 v);
  float angularVelocityRadians() const;
  void setAngularVelocityRadians(float w);
  void push(Vec2 amount, bool impulse);
  void twist(float amount, bool impulse);
  void moveTo(Vec2 target);
  void turnTo(float radians);
  Vec2 bodyPosition() const;
  float bodyAngleRadians() const;

 private:
  friend class physics_detail::World;
  virtual physics_detail::World& findWorld() = 0;
  virtual physics_detail::BodySettings settings() const = 0;
  std::unique_ptr<physics_detail::BodyState> state_;
};

/// What both kinds of collider share: the Box2D fixtures of one collider. Use the 2D or 3D colliders.
class PhysicsShape : public Behaviour {
 public:
  PhysicsShape();
  ~PhysicsShape() override;
  /// Joins the world; its fixtures are made at the next step or query.
  void awake() override;

 protected:
  PhysicsBody* attachedBody() const;

 private:
  friend class physics_detail::World;
  virtual physics_detail::World& findWorld() = 0;
  /// Adds this collider's pieces, in the frame of its body, to `out`.
  virtual void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const = 0;
  /// Adds every own value `buildShapes` reads to `in`.
  virtual void shapeInputs(physics_detail::ShapeInputs& in) const = 0;
  virtual bool trigger() const = 0;
  virtual float frictionValue() const = 0;
  virtual float bouncinessValue() const = 0;
  /// World z range covered, for the planar "3D" world (its contacts need overlapping ranges), given the
  /// object's world matrix and scale.
  virtual void depthRange(const Mat4& world, Vec3 scale, float& nearZ, float& farZ) const;
  std::unique_ptr<physics_detail::ShapeState> state_;
};

// ---- 2D ----

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

/// A 2D rigid body: gravity, forces and contacts move its object. Capsules and coins carry one.
class Rigidbody2D final : public PhysicsBody {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;             ///< kg; spread over the colliders by their area
  float gravityScale = 1;     ///< times `Physics2D::gravity`
  float drag = 0;             ///< linear damping, 1/s
  float angularDrag = 0.05f;  ///< angular damping, 1/s
  bool freezeRotation = false;
  /// False takes the body and its colliders out of the world (no contacts, no hits).
  bool simulated = true;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void setKinematic(bool kinematic) { bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  /// World units per second.
  Vec2 velocity() const { return linearVelocity(); }
  void setVelocity(Vec2 v) { setLinearVelocity(v); }
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const { return angularVelocityRadians() * kRadToDeg; }
  void setAngularVelocity(float degreesPerSecond) { setAngularVelocityRadians(degreesPerSecond * kDegToRad); }
  /// The body's own position and rotation (degrees); the object's transform shows them after each step.
  Vec2 position() const { return bodyPosition(); }
  float rotation() const { return bodyAngleRadians() * kRadToDeg; }

  /// A force (N) acts for the next step; an impulse (N s) changes the velocity at once.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force) { push(force, mode == ForceMode2D::Impulse); }
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force) { twist(torque, mode == ForceMode2D::Impulse); }
  /// Moves to a world position over the next frame's steps, with the velocity that takes it there, so that
  /// contacts and joints feel the motion; the body's own velocity is back afterwards. Meant for kinematic
  /// bodies; setting the transform teleports instead.
  void movePosition(Vec2 position) { moveTo(position); }
  /// Turns to a world rotation (degrees) over the next frame's steps.
  void moveRotation(float degrees) { turnTo(degrees * kDegToRad); }

 private:
  physics_detail::World& findWorld() override;
  physics_detail::BodySettings settings() const override;
};

/// The base of the 2D colliders. Disable it (`setEnabled(false)`) to take it out of contacts and hit tests.
class Collider2D : public PhysicsShape {
 public:
  /// A trigger reports `onTriggerEnter2D` instead of colliding.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space (scaled with it).
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;

  /// The body this collider moves with; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// True when the world point lies inside this collider as the world has it now.
  bool overlapPoint(Vec2 point) const;

 private:
  physics_detail::World& findWorld() override;
  bool trigger() const override { return isTrigger; }
  float frictionValue() const override { return friction; }
  float bouncinessValue() const override { return bounciness; }
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};

 private:
  void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const override;
  void shapeInputs(physics_detail::ShapeInputs& in) const override;
};

class CircleCollider2D final : public Collider2D {
 public:
  /// Scaled by the larger of the object's x and y scale.
  float radius = 0.5f;

 private:
  void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const override;
  void shapeInputs(physics_detail::ShapeInputs& in) const override;
};

/// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D final : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 private:
  void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const override;
  void shapeInputs(physics_detail::ShapeInputs& in) const override;
};

/// An open line of segments, solid from both sides (walls, floors). It has no inside for point tests.
class EdgeCollider2D final : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

 private:
  void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const override;
  void shapeInputs(physics_detail::ShapeInputs& in) const override;
};

struct ContactPoint2D {
  Vec2 point;
  /// Points from the other collider towards this one.
  Vec2 normal;
};

/// A contact that began, as one side sees it.
struct Collision2D {
  Collider2D* collider = nullptr;       ///< the other side's collider
  Rigidbody2D* rigidbody = nullptr;     ///< the other side's body; null when it is static
  GameObject* gameObject = nullptr;     ///< the other side's object
  Collider2D* thisCollider = nullptr;   ///< this side's collider
  /// Velocity of the other side relative to this one just before the contact was resolved (the impact).
  Vec2 relativeVelocity;
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  /// Distance over the length cast (a cast of unlimited length counts `Physics2D::kFarDistance`).
  float fraction = 0;

  Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  explicit operator bool() const { return collider != nullptr; }
};

/// The 2D world: gravity, stepping, contacts and hit tests.
class Physics2D final : public FrameSystem {
 public:
  /// How far a ray of unlimited length reaches, in world units (the stage is a few dozen units wide).
  static constexpr float kFarDistance = 10000;

  explicit Physics2D(Scene& scene);
  ~Physics2D() override;

  /// Units per second squared; may change every frame (tilt).
  Vec2 gravity{0, -9.81f};
  float fixedDeltaTime = 1.0f / 60.0f;
  /// Steps one frame may catch up at most; 16 keep up with a 7x time scale at 30 frames per second.
  int maxStepsPerFrame = 16;
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Hit tests report triggers too.
  bool queriesHitTriggers = true;
  /// A ray that starts inside a collider hits it at distance 0.
  bool queriesStartInColliders = true;

  void afterUpdate() override;

  /// The collider under a world point nearest the camera (lowest z, then the earliest made); null when none.
  Collider2D* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
  /// Every collider under the point, nearest the camera first.
  std::vector<Collider2D*> overlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);
  /// The first collider along a ray; colliders that contain the origin come first, at distance 0.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, std::uint32_t layerMask = kAllLayers);
  /// Every collider along the ray, nearest first.
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       std::uint32_t layerMask = kAllLayers);

  physics_detail::World& world() { return *world_; }

 private:
  void deliver();
  Scene& scene_;
  std::unique_ptr<physics_detail::World> world_;
};

// ---- The planar "3D" world ----

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// A rigid body of the planar "3D" world: it moves in x and y and turns about z; z stays as the object has it.
class Rigidbody final : public PhysicsBody {
 public:
  float mass = 1;  ///< kg
  float drag = 0;
  float angularDrag = 0.05f;
  /// Off: `Physics::gravity` does not act on it (may be switched at any time).
  bool useGravity = true;
  /// Kinematic bodies move only when their transform is set or by `movePosition`.
  bool isKinematic = false;
  bool freezeRotation = false;

  /// z is always 0.
  Vec3 velocity() const { return linearVelocity(); }
  void setVelocity(Vec3 v) { setLinearVelocity(v.xy()); }
  /// Radians per second about z (x and y are 0).
  Vec3 angularVelocity() const { return {0, 0, angularVelocityRadians()}; }
  void setAngularVelocity(Vec3 w) { setAngularVelocityRadians(w.z); }
  /// The body's position, with the object's z.
  Vec3 position() const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// As Rigidbody2D::movePosition; z stays.
  void movePosition(Vec3 position) { moveTo(position.xy()); }
  /// Turns to z rotation `eulerDegrees.z` over the next frame's steps.
  void moveRotation(Vec3 eulerDegrees) { turnTo(eulerDegrees.z * kDegToRad); }

 private:
  physics_detail::World& findWorld() override;
  physics_detail::BodySettings settings() const override;
};

/// The base of the "3D" colliders: a 2D shape in the screen plane with a depth along z.
class Collider : public PhysicsShape {
 public:
  bool isTrigger = false;
  /// Centre in the object's local space (scaled with it); z places the collider in depth.
  Vec3 center;
  float friction = 0.6f;
  float bounciness = 0;

  Rigidbody* attachedRigidbody() const;

 private:
  physics_detail::World& findWorld() override;
  bool trigger() const override { return isTrigger; }
  float frictionValue() const override { return friction; }
  float bouncinessValue() const override { return bounciness; }
};

class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};

 private:
  void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const override;
  void shapeInputs(physics_detail::ShapeInputs& in) const override;
  void depthRange(const Mat4& world, Vec3 scale, float& nearZ, float& farZ) const override;
};

class SphereCollider final : public Collider {
 public:
  /// Scaled by the largest of the object's scale components.
  float radius = 0.5f;

 private:
  void buildShapes(const physics_detail::ShapeFrame& frame, physics_detail::ShapeSink& out) const override;
  void shapeInputs(physics_detail::ShapeInputs& in) const override;
  void depthRange(const Mat4& world, Vec3 scale, float& nearZ, float& farZ) const override;
};

struct JointLimits {
  float min = 0;  ///< degrees
  float max = 0;
};

/// A hinge about z between this object's Rigidbody and `connectedBody` (or a fixed point of the world when
/// that is empty). It breaks when the force it carries passes `breakForce`, or its limit torque passes
/// `breakTorque`: the joint is removed and the behaviours of its object get `onJointBreak(breakForce)`.
/// The hinge is made at the step after it is set up, with the bodies where they are then; it is made anew
/// when `connectedBody` changes or its object is switched on again.
class HingeJoint final : public Behaviour {
 public:
  HingeJoint();
  ~HingeJoint() override;
  void awake() override;

  Ref<Rigidbody> connectedBody;
  /// The hinge point in this object's local space.
  Vec3 anchor;
  /// The planar world turns about z only; a negative z flips the sense of the limits.
  Vec3 axis{0, 0, 1};
  float breakForce = kInfinity;   ///< N
  float breakTorque = kInfinity;  ///< N m
  bool useLimits = false;
  /// This body's angle relative to the connected one, from where it was when the hinge was made.
  JointLimits limits;
  bool enableCollision = false;

  /// The hinge's angle now, in degrees (0 before it is made).
  float angle() const;

 private:
  friend class physics_detail::World;
  std::unique_ptr<physics_detail::JointState> state_;
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  ///< from the other collider towards this one
};

/// A "3D" contact that began, as one side sees it.
struct Collision {
  Collider* collider = nullptr;    ///< the other side's collider
  Rigidbody* rigidbody = nullptr;  ///< the other side's body; null when static
  GameObject* gameObject = nullptr;
  Collider* thisCollider = nullptr;
  /// Velocity of the other side relative to this one just before the contact was resolved; z is 0.
  Vec3 relativeVelocity;
  std::array<ContactPoint, 2> contacts{};
  int contactCount = 0;
};

/// A ray in world space; the planar world answers rays straight into the screen (direction along z).
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

/// The ray from a camera through a screen pixel (lower-left origin), straight into the screen.
Ray screenPointToRay(const Camera& camera, Vec2 screenPosition);

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;

  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  explicit operator bool() const { return collider != nullptr; }
};

/// The planar "3D" world: gravity, stepping, contacts, hinge breaks and the hit test from the camera.
class Physics final : public FrameSystem {
 public:
  explicit Physics(Scene& scene);
  ~Physics() override;

  /// z is ignored: bodies move in the screen plane.
  Vec3 gravity{0, -9.81f, 0};
  float fixedDeltaTime = 1.0f / 60.0f;
  int maxStepsPerFrame = 16;
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;

  void afterUpdate() override;

  /// The collider nearest along a ray straight into the screen (the one nearest the camera under the
  /// pointer); a collider the origin lies in is hit at distance 0. A ray with a sideways direction hits
  /// nothing: the planar world cannot answer it.
  RaycastHit raycast(const Ray& ray, float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers);
  /// Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kAllLayers);

  physics_detail::World& world() { return *world_; }

 private:
  void deliver();
  Scene& scene_;
  std::unique_ptr<physics_detail::World> world_;
};

}  // namespace gacha
