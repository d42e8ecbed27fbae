#pragma once
// The Box2D side of both physics worlds: keeps one b2World in step with the scene's physics components.
//
// Box2D's rules, kept here in one place:
// - nothing is created or destroyed while the world is locked: components only register and unregister,
//   and `sync` (outside `Step`) makes the Box2D objects match;
// - user data means one thing each: a body's is its PhysicsBody (0 for the static holders of colliders
//   without a rigid body, and for the ground), a fixture's is its PhysicsShape, a joint's its HingeJoint;
// - contacts are only recorded during a step and handed out after it.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics.h"

namespace gacha::physics_detail {

struct BodySettings {
  b2BodyType type = b2_dynamicBody;
  float mass = 1;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0;
  bool fixedRotation = false;
  bool simulated = true;
  bool operator==(const BodySettings&) const = default;
};

/// One convex piece of a collider, in its body's frame.
struct Piece {
  enum Kind : std::uint8_t { Circle, Polygon, Edge };
  Kind kind = Polygon;
  int count = 0;  // vertices used in `v` (circle: 1, edge: 2)
  float radius = 0;
  b2Vec2 v[b2_maxPolygonVertices];
  bool sameAs(const Piece& o) const;
};

/// Maps a collider's local points (before scale) into its body's frame.
struct ShapeFrame {
  b2Vec2 origin{0, 0};
  float cos = 1, sin = 0;
  Vec3 scale = Vec3::one();
  b2Vec2 apply(Vec2 local) const {
    const float x = local.x * scale.x, y = local.y * scale.y;
    return {origin.x + cos * x - sin * y, origin.y + sin * x + cos * y};
  }
  /// The scale a circle takes in the plane.
  float planarScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
};

/// The values a collider's pieces are built from, written down once when they are built and compared with
/// on later syncs, without building: equal values build equal pieces.
class ShapeInputs {
 public:
  /// Recording clears `values` and appends to it; comparing reads it from the start.
  ShapeInputs(std::vector<float>& values, bool record) : values_(values), record_(record) {
    if (record_) values_.clear();
  }
  void add(float v) {
    if (record_)
      values_.push_back(v);
    else
      same_ = same_ && at_ < values_.size() && values_[at_++] == v;
  }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(const std::vector<Vec2>& points) {
    add(static_cast<float>(points.size()));
    for (Vec2 p : points) add(p);
  }
  void add(const ShapeFrame& frame) {
    add(Vec2{frame.origin.x, frame.origin.y});
    add(frame.cos);
    add(frame.sin);
    add(frame.scale.x);
    add(frame.scale.y);
    add(frame.scale.z);
  }
  /// Comparing: every value added so far equals the recorded one, and no recorded one is left over.
  bool same() const { return same_ && at_ == values_.size(); }

 private:
  std::vector<float>& values_;
  bool record_;
  bool same_ = true;
  std::size_t at_ = 0;
};

/// Collects the pieces of a collider, dropping the degenerate ones Box2D would refuse.
class ShapeSink {
 public:
  /// `work` is scratch room for outlines, kept by the caller so that a sync allocates nothing.
  ShapeSink(std::vector<Piece>& out, std::vector<b2Vec2>& work) : out_(out), work_(work) { out_.clear(); }
  void circle(b2Vec2 center, float radius);
  /// Any simple outline; split into triangles unless it is convex with few enough corners.
  void outline(const b2Vec2* points, int count);
  /// A convex polygon of up to 8 corners in either winding (a box).
  void convex(const b2Vec2* points, int count);
  void edge(b2Vec2 a, b2Vec2 b);

 private:
  std::vector<Piece>& out_;
  std::vector<b2Vec2>& work_;
};

/// World matrices of objects, each worked out once per sync: the scene's own transform accessors walk the
/// whole parent chain on every call, and deep key-holder chains made that the cost of a step.
class Poses {
 public:
  /// Forgets everything (the scene may have moved since).
  void clear() {
    if (++generation_ == 0) {  // wrapped: old slots would read as live
      slots_.assign(slots_.size(), Slot{});
      generation_ = 1;
    }
    used_ = 0;
  }
  Mat4 world(const GameObject& object);
  Vec3 position(const GameObject& object) {
    const Mat4 m = world(object);
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  }
  /// The object was just moved: work its matrix out again.
  void refresh(const GameObject& object);
  /// World rotation about z in degrees, as `Transform::eulerAngles` adds it up.
  static float angle(const GameObject& object);
  static Vec3 scale(const GameObject& object);
  /// The local matrix, with a short road for the z-only rotations the game uses.
  static Mat4 local(const Transform& t);

 private:
  // Open addressing on the object's address; a slot of an older generation is empty.
  struct Slot {
    const GameObject* key = nullptr;
    std::uint32_t generation = 0;
    Mat4 matrix;
  };
  Slot* find(const GameObject* key);
  void store(const GameObject* key, const Mat4& m);
  std::vector<Slot> slots_;
  std::uint32_t generation_ = 1;
  std::size_t used_ = 0;
};

struct BodyState {
  World* world = nullptr;
  b2Body* body = nullptr;
  BodySettings applied;
  bool enabled = false;   // as last given to Box2D
  bool massDirty = true;  // fixtures or mass changed since the mass was last set
  // The object's world pose when body and transform last agreed; a difference is a move by code.
  Vec2 syncedPosition;
  float syncedAngle = 0;  // degrees
  // Asked for before the body existed.
  b2Vec2 pendingVelocity{0, 0};
  float pendingAngularVelocity = 0;
  // movePosition / moveRotation for the next step.
  std::optional<b2Vec2> moveTarget;
  std::optional<float> turnTarget;
  b2Vec2 savedVelocity{0, 0};
  float savedAngularVelocity = 0;
  int depth = 0;
  std::uint64_t serial = 0;
  bool reenabled = false;  // came back on since joints were last checked
};

struct ShapeState {
  World* world = nullptr;
  PhysicsBody* owner = nullptr;  // the rigid body it moves with, or null
  b2Body* holder = nullptr;      // the static body of a collider without a rigid body
  b2Body* built = nullptr;       // the body its fixtures are on
  std::vector<b2Fixture*> fixtures;
  std::vector<Piece> pieces;
  std::vector<float> inputs;  // the frame and collider values `pieces` were built from
  // The body found for its object, kept while neither the scene's hierarchy nor the world's bodies change.
  PhysicsBody* foundOwner = nullptr;
  std::uint64_t ownerHierarchy = ~std::uint64_t{0}, ownerBodies = 0;
  bool sensor = false;
  float friction = 0, restitution = 0;
  float nearZ = 0, farZ = 0;
  Vec2 syncedPosition;  // of a holder
  float syncedAngle = 0;
  std::uint64_t serial = 0;
};

struct JointState {
  World* world = nullptr;
  b2RevoluteJoint* joint = nullptr;
  PhysicsBody* own = nullptr;
  PhysicsBody* connected = nullptr;  // null: the ground
  bool broken = false;
};

/// A contact that began during a step.
struct ContactEvent {
  PhysicsShape* a = nullptr;
  PhysicsShape* b = nullptr;
  bool sensor = false;
  b2Vec2 velocityA{0, 0}, velocityB{0, 0};
  b2Vec2 normal{0, 0};  // from a to b
  b2Vec2 points[2];
  int pointCount = 0;
};

struct JointBreak {
  HingeJoint* joint = nullptr;
  float breakForce = 0;
};

/// The collider a fixture belongs to.
inline PhysicsShape* shapeOf(b2Fixture* f) { return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer); }

/// Depth ranges closer than this count as touching, and changes smaller than it are not changes.
inline constexpr float kDepthEpsilon = 1e-4f;

struct StepSettings {
  float fixedDeltaTime = 1.0f / 60.0f;
  int maxSteps = 16;
  int velocityIterations = 8;
  int positionIterations = 3;
};

class World final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  /// `planar3d`: contacts need overlapping depth ranges, as between real 3D colliders.
  explicit World(bool planar3d);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void add(PhysicsBody& body);
  void remove(PhysicsBody& body);
  void add(PhysicsShape& shape);
  void remove(PhysicsShape& shape);
  void add(HingeJoint& joint);
  void remove(HingeJoint& joint);

  void setGravity(Vec2 gravity);
  /// Makes Box2D match the scene: enabled states, teleports, fixtures, masses, joints.
  void sync();
  /// Syncs, then runs the steps due for `dt` seconds of game time and writes poses back; returns the count.
  int advance(double dt, const StepSettings& settings);
  std::vector<ContactEvent> takeContacts() { return std::exchange(contacts_, {}); }
  std::vector<JointBreak> takeBreaks() { return std::exchange(breaks_, {}); }

  /// Colliders whose fixtures contain the point, each once (unsorted).
  std::vector<PhysicsShape*> shapesAt(b2Vec2 point, bool hitTriggers);
  struct RayHit {
    PhysicsShape* shape;
    b2Vec2 point, normal;
    float fraction;
  };
  /// The nearest hit of each collider the segment enters from outside (unsorted).
  std::vector<RayHit> rayCast(b2Vec2 from, b2Vec2 to, bool hitTriggers);
  bool contains(const PhysicsShape& shape, b2Vec2 point) const;
  /// The rigid body a collider on `object` moves with: the object's own, else the nearest above it.
  PhysicsBody* ownerOf(const GameObject& object) const;
  /// World z of a collider's object as of the last sync.
  float depthOf(const PhysicsShape& shape) { return poses_.position(shape.gameObject()).z; }

  static std::uint64_t serialOf(const PhysicsShape& shape);
  static const ShapeState& stateOf(const PhysicsShape& shape) { return *shape.state_; }
  static BodyState& stateOf(PhysicsBody& body) { return *body.state_; }
  static const BodyState& stateOf(const PhysicsBody& body) { return *body.state_; }
  static JointState& stateOf(const HingeJoint& joint) { return *joint.state_; }

 private:
  // b2ContactListener
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // b2ContactFilter
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  // b2DestructionListener
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  void makeBody(PhysicsBody& body);
  void syncBody(PhysicsBody& body);
  void applyMass(PhysicsBody& body);
  void syncShape(PhysicsShape& shape);
  void clearFixtures(PhysicsShape& shape);
  void syncJoint(HingeJoint& joint);
  void destroyJoint(JointState& state);
  void checkBreaks(float invDt);
  void writeBack();

  b2World world_;
  bool planar3d_;
  b2Body* ground_ = nullptr;
  b2Vec2 gravity_{0, -9.81f};
  double accumulator_ = 0;
  std::uint64_t nextSerial_ = 0;
  std::uint64_t bodyChanges_ = 0;  // bodies added or removed: which body a collider belongs to may change
  std::vector<PhysicsBody*> bodies_;
  std::vector<PhysicsShape*> shapes_;
  std::vector<HingeJoint*> joints_;
  std::unordered_map<const GameObject*, PhysicsBody*> bodyByObject_;
  // Touching fixture contacts per pair of colliders: a collider pair begins once, however many pieces touch.
  std::map<std::pair<const PhysicsShape*, const PhysicsShape*>, int> touching_;
  std::vector<ContactEvent> contacts_;
  std::vector<JointBreak> breaks_;
  std::vector<Piece> scratch_;
  std::vector<float> inputScratch_;
  std::vector<b2Vec2> outlineWork_;
  Poses poses_;
};

}  // namespace gacha::physics_detail
