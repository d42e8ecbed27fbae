#pragma once
// Particle effects: an emitter (`ParticleSystem`, a behaviour) and its renderer (`ParticleSystemRenderer`, on
// the same object), advanced by the `ParticleSimulation` frame system in the `advance` phase on scaled time.
//
// Emission points forward along the emitter's local +y (up on screen). Sizes are world units and are never
// scaled by the transform; shapes and, in local simulation space, the particles themselves follow it.
// Every system draws from its own deterministic generator, never the game's `Random`: effects must not change
// the game's draws.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace gacha {

/// A number that is constant (min == max) or drawn uniformly between two ends for each particle.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  constexpr MinMax(float a, float b) : min(a), max(b) {}
};

/// A colour that is constant or a random blend of two colours for each particle.
struct MinMaxColor {
  Color min = Color::white(), max = Color::white();
  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}  // NOLINT
  constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

/// Colour keys over 0..1 of a particle's life, blended linearly; empty means white.
struct Gradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;
  Color evaluate(float t) const;
};

/// Value keys over 0..1, blended linearly; empty means 1.
struct Curve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;
  float evaluate(float t) const;
};

/// `count` particles at `time` seconds into every cycle.
struct Burst {
  float time = 0;
  int count = 1;
};

enum class EmitterShape {
  Cone,    ///< from a base of `radius` across x, spreading up to `angle` degrees off +y
  Circle,  ///< from a disc of `radius` in the screen plane, outwards
  Sphere,  ///< from a ball of `radius`, outwards
  Box,     ///< from a box of `boxSize` centred on the emitter, along +y
  Edge,    ///< from a line of half-length `radius` along x, along +y
  Point,   ///< from the emitter's position, along +y
};

struct ShapeModule {
  EmitterShape shape = EmitterShape::Cone;
  /// Cone half-angle in degrees.
  float angle = 25;
  float radius = 1;
  Vec3 boxSize{1, 1, 1};
  /// 0: emit from the whole volume; 1: only from its rim (cone, circle, sphere).
  float radiusThickness = 1;
};

enum class SimulationSpace {
  Local,  ///< particles move with the emitter's transform
  World,  ///< particles stay where they were emitted
};

enum class StopAction {
  None,
  Destroy,  ///< the emitter's object is destroyed once it has stopped and no particle is left
};

enum class ParticleBlend { Alpha, Additive };

/// One live particle, in simulation space (see `ParticleSystem::simulationSpace`).
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  float rotation = 0;         ///< degrees about the screen axis
  float angularVelocity = 0;  ///< degrees per second
  Color startColor = Color::white();
  Color color = Color::white();
};

/// A particle ready to draw: world position, size in world units, rotation in degrees, colour.
struct ParticleDraw {
  Vec3 position;
  float size;
  float rotation;
  Color color;
};

/// How a particle system is drawn: a texture on a quad per particle, in the renderer sort order.
class ParticleSystemRenderer : public Renderer {
 public:
  /// Resource path of the particle picture; empty draws a soft round dot.
  std::string texture;
  ParticleBlend blend = ParticleBlend::Alpha;
};

/// An emitter. Fields mirror the usual modules: main, emission, shape, and the over-lifetime modules.
class ParticleSystem : public Behaviour {
 public:
  // Main.
  /// Length of one cycle in seconds; a non-looping system stops emitting after one cycle.
  float duration = 5;
  bool looping = true;
  /// Starts playing when the object becomes active.
  bool playOnAwake = true;
  /// Seconds between `play` and the first emission.
  float startDelay = 0;
  MinMax startLifetime{5};
  MinMax startSpeed{5};
  MinMax startSize{1};
  MinMax startRotation{0};
  MinMaxColor startColor;
  /// Multiplies the earth gravity (9.81 down).
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
  /// True: each play takes a fresh seed from the simulation's own sequence; false: `randomSeed` every play.
  bool autoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  // Emission.
  /// Particles per second while emitting.
  float rateOverTime = 10;
  std::vector<Burst> bursts;

  ShapeModule shape;

  // Over lifetime; defaults change nothing.
  /// Multiplies the start colour.
  Gradient colorOverLifetime;
  /// Multiplies the start size.
  Curve sizeOverLifetime;
  /// Degrees per second, drawn per particle.
  MinMax rotationOverLifetime{0};
  /// Extra velocity in simulation space, units per second.
  Vec3 velocityOverLifetime;
  /// Speeds above this are pulled back by `limitDampen` (0..1 of the excess per 1/30 s); nothing: no limit.
  std::optional<float> speedLimit;
  float limitDampen = 1;

  /// Starts (or restarts after a stop) emitting from the start of a cycle; a playing system goes on as it is.
  void play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives.
  void stop(bool withChildren = true);
  /// Removes every live particle.
  void clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void emit(int count);

  /// Playing: between `play` and `stop`; a non-looping system also stops once its cycle is over and its
  /// particles are gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  /// Has live particles or is still playing; with `withChildren`, the same of any active system below it.
  bool isAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current cycle (after the start delay).
  float time() const { return cycleTime_; }
  /// The live particles in world space, for drawing.
  std::vector<ParticleDraw> drawList() const;
  /// The renderer on this object; made (with defaults) when there is none.
  ParticleSystemRenderer& renderer();

  /// Advances by `dt` seconds: emission, motion, deaths, and the stop action. The simulation calls it.
  void simulate(float dt);

  void awake() override;
  void onEnable() override;

 private:
  struct Spawn {
    Vec3 position;
    Vec3 direction;
  };
  float random01();
  float randomIn(MinMax range);
  Spawn shapeSample();
  void spawn(int count, float age);
  void stepParticle(Particle& p, float dt, Vec3 gravity) const;
  void restart();
  void reseed();
  Vec3 gravityVector() const;

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool played_ = false;  // the stop action waits for a first play
  bool playing_ = false;
  bool emitting_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  std::vector<bool> burstDone_;
};

/// Advances every active particle system once per frame on scaled time. Made by the first system that awakens.
class ParticleSimulation : public FrameSystem {
 public:
  explicit ParticleSimulation(Scene& scene) : scene_(scene), seeds_(0x6d696c6eu) {}
  void advance() override;
  /// The next seed for a system that plays with `autoRandomSeed`.
  std::uint32_t nextSeed() { return seeds_(); }

 private:
  friend class ParticleSystem;
  Scene& scene_;
  std::mt19937 seeds_;
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace gacha
