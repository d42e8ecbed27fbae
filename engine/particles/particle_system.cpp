// Particle emitters: emission over time and in bursts, shapes, motion, and the stop action.

#include <algorithm>
#include <cmath>

#include "engine/ui/frame_systems.h"
#include "platform/particles.h"

namespace gacha {

namespace {

// Emits particles by rate and by burst, ages and moves them, and removes those that have lived out
// their lifetime. ParticleSimulation holds a reference to each awakened system and steps the
// active ones once a frame through simulate(), which moves the live particles first and then walks
// the emission cycle, calling spawn() for new ones. spawn() draws from shapeSample() and the
// seeded generator, so the order of the draws decides how an effect looks for a given seed. The
// flags playing_, emitting_ and played_ tell running, still emitting and ever started apart.
// drawList() turns the result into world-space draws.
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kMinCycle = 1e-3f;  // a zero duration would never end a cycle

template <class Key, class Value, class Blend>
Value evaluateKeys(const std::vector<Key>& keys, float t, Value none, Value Key::*field, Blend blend) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return keys.front().*field;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    // Two keys at the same time make a hard step; the test keeps the span out of the division.
    return blend(a.*field, b.*field, span > 0 ? (t - a.time) / span : 1.0f);
  }
  return keys.back().*field;
}

// A zero vector has no direction, so it becomes straight up instead of dividing by zero.
Vec3 normalized(Vec3 v) {
  const float len = v.length();
  return len > 0 ? v / len : Vec3{0, 1, 0};
}

}  // namespace

Color Gradient::evaluate(float t) const {
  return evaluateKeys(keys, t, Color::white(), &Key::color, [](Color a, Color b, float u) { return lerp(a, b, u); });
}

float Curve::evaluate(float t) const {
  return evaluateKeys(keys, t, 1.0f, &Key::value, [](float a, float b, float u) { return lerp(a, b, u); });
}

// ---- ParticleSimulation ----

void ParticleSimulation::advance() {
  const float dt = scene_.time().deltaTime;
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
  // Loops over a copy, so the list may change while the systems run; a reference that has died
  // meanwhile gives null and is skipped.
  for (const Ref<ParticleSystem>& ref : std::vector<Ref<ParticleSystem>>(systems_))
    if (ParticleSystem* s = ref.get(); s && s->isActiveAndEnabled()) s->simulate(dt);
}

// ---- ParticleSystem ----

void ParticleSystem::awake() {
  ui_detail::ensureFrameSystems(scene());
  scene().system<ParticleSimulation>().systems_.emplace_back(this);
}

void ParticleSystem::onEnable() {
  // Switched on (first time or again): an effect with play-on-awake starts afresh.
  if (!playOnAwake) return;
  particles_.clear();
  // play() does nothing on a system that is already playing, so the flag is dropped first to force
  // a restart.
  playing_ = false;
  play(false);
}

ParticleSystemRenderer& ParticleSystem::renderer() {
  if (auto* r = gameObject().getComponent<ParticleSystemRenderer>()) return *r;
  return gameObject().addComponent<ParticleSystemRenderer>();
}

void ParticleSystem::reseed() {
  rng_.seed(autoRandomSeed ? scene().system<ParticleSimulation>().nextSeed() : randomSeed);
}

Vec3 ParticleSystem::gravityVector() const {
  const Vec3 down{0, -kGravity * gravityModifier, 0};
  if (simulationSpace == SimulationSpace::World) return down;
  return Mat4::rotation(-transform().eulerAngles()).transformVector(down);
}

// Particles still in flight are kept; only the emission state goes back to the start. burstDone_
// holds one flag per burst and simulate() indexes both lists together, so they must stay the same
// length.
void ParticleSystem::restart() {
  reseed();
  played_ = playing_ = emitting_ = true;
  delayLeft_ = std::max(0.0f, startDelay);
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstDone_.assign(bursts.size(), false);
}

void ParticleSystem::play(bool withChildren) {
  if (!playing_) restart();
  if (withChildren)
    for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>())
      if (child != this) child->play(false);
}

// Ends emission only. Particles in flight live on, since simulate() moves them whether playing or
// not; clear() removes them.
void ParticleSystem::stop(bool withChildren) {
  playing_ = emitting_ = false;
  if (withChildren)
    for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>())
      if (child != this) child->stop(false);
}

void ParticleSystem::clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>())
      if (child != this) child->clear(false);
}

// A system waiting out its start delay has no particles but is playing, so it counts as alive.
bool ParticleSystem::isAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>())
    if (child != this && child->isAlive(false)) return true;
  return false;
}

void ParticleSystem::emit(int count) {
  // The first emit() on a system that was never played has to seed the generator itself; later
  // calls carry on the same sequence.
  if (!played_) reseed();
  played_ = true;
  spawn(count, 0);
}

float ParticleSystem::random01() {
  // Our own mapping of the generator's bits, so the sequence is the same with every standard library.
  return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::randomIn(MinMax range) { return lerp(range.min, range.max, random01()); }

ParticleSystem::Spawn ParticleSystem::shapeSample() {
  const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
  const float inner = 1 - thickness;  // inner edge of the emitting band, as a fraction of the radius
  switch (shape.shape) {
    case EmitterShape::Cone: {
      // The square root spreads points evenly over the disc's area: at full thickness a draw of
      // 0.25 lands at half the radius. Thickness 0 makes inner 1 and puts every point on the rim.
      const float r = shape.radius * std::sqrt(lerp(inner * inner, 1, random01()));
      const float theta = random01() * kTwoPi;
      // The clamp keeps the tangent finite, as it grows without bound towards 90 degrees.
      const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.9f) * kDegToRad);
      const Vec3 base{r * std::cos(theta), 0, r * std::sin(theta)};
      // Off-centre points lean out in proportion, as on a cone; a point cone spreads at random.
      const float lean = shape.radius > 1e-6f ? spread / shape.radius : 0.0f;
      // At the rim the sideways part equals `spread`, so the direction leans by exactly the cone's
      // angle; at the centre it points straight up.
      Vec3 dir{base.x * lean, 1, base.z * lean};
      if (shape.radius <= 1e-6f) {
        const float t = spread * std::sqrt(random01());
        const float phi = random01() * kTwoPi;
        dir = {std::cos(phi) * t, 1, std::sin(phi) * t};
      }
      return {base, normalized(dir)};
    }
    case EmitterShape::Circle: {
      const float r = shape.radius * std::sqrt(lerp(inner * inner, 1, random01()));
      const float theta = random01() * kTwoPi;
      const Vec3 dir{std::cos(theta), std::sin(theta), 0};
      return {dir * r, dir};
    }
    case EmitterShape::Sphere: {
      // A uniform z with a uniform angle around the axis covers the sphere's surface evenly,
      // without crowding at the poles.
      const float z = 2 * random01() - 1;
      const float phi = random01() * kTwoPi;
      const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
      const Vec3 dir{ring * std::cos(phi), ring * std::sin(phi), z};
      // The cube root does for volume what the square root does for the disc's area.
      const float r = shape.radius * std::cbrt(lerp(inner * inner * inner, 1, random01()));
      return {dir * r, dir};
    }
    case EmitterShape::Box: {
      // Braces evaluate left to right, so the three draws always go to x, y and z in that order.
      const Vec3 p{(random01() - 0.5f) * shape.boxSize.x, (random01() - 0.5f) * shape.boxSize.y,
                   (random01() - 0.5f) * shape.boxSize.z};
      return {p, {0, 1, 0}};
    }
    case EmitterShape::Edge: return {{(2 * random01() - 1) * shape.radius, 0, 0}, {0, 1, 0}};
    case EmitterShape::Point: break;
  }
  return {{}, {0, 1, 0}};
}

void ParticleSystem::spawn(int count, float age) {
  const bool world = simulationSpace == SimulationSpace::World;
  const Mat4 toWorld = transform().localToWorld();
  // Directions get the rotation alone; the full matrix would let the object's scale change the
  // speed.
  const Mat4 turn = Mat4::rotation(transform().eulerAngles());
  const Vec3 gravity = gravityVector();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const Spawn s = shapeSample();
    Particle p;
    const float speed = randomIn(startSpeed);
    p.position = world ? toWorld.transformPoint(s.position) : s.position;
    p.velocity = (world ? turn.transformVector(s.direction) : s.direction) * speed;
    // The floor keeps the division by lifetime in stepParticle() away from zero.
    p.lifetime = std::max(1e-4f, randomIn(startLifetime));
    p.startSize = p.size = randomIn(startSize);
    p.rotation = randomIn(startRotation);
    p.angularVelocity = randomIn(rotationOverLifetime);
    p.startColor = p.color = lerp(startColor.min, startColor.max, random01());
    // Emitted partway through the step: it has already lived the rest of it.
    stepParticle(p, age, gravity);
    // A particle whose whole life fits inside the rest of the step is never stored.
    if (p.age < p.lifetime) particles_.push_back(p);
  }
}

void ParticleSystem::stepParticle(Particle& p, float dt, Vec3 gravity) const {
  p.age += dt;
  p.velocity += gravity * dt;
  if (speedLimit) {
    const float speed = p.velocity.length();
    const float limit = std::max(0.0f, *speedLimit);
    if (speed > limit && speed > 0) {
      // The power makes damping independent of the frame rate: two steps of 1/60 s keep as much of
      // the excess as one of 1/30 s. With speed 10, limit 4 and damping 0.5, a step of 1/30 s
      // leaves 4 + 6 * 0.5 = 7.
      const float keep = std::pow(1 - std::clamp(limitDampen, 0.0f, 1.0f), dt * 30);
      p.velocity *= (limit + (speed - limit) * keep) / speed;
    }
  }
  // velocityOverLifetime is added to the movement only, so it neither builds up in the velocity
  // nor counts towards the speed limit.
  p.position += (p.velocity + velocityOverLifetime) * dt;
  p.rotation += p.angularVelocity * dt;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Scaled from the start values each time, so the curve's factors do not multiply up from step to
  // step.
  p.size = p.startSize * sizeOverLifetime.evaluate(t);
  p.color = p.startColor * colorOverLifetime.evaluate(t);
}

void ParticleSystem::simulate(float dt) {
  if (dt > 0) {
    const Vec3 gravity = gravityVector();
    // Runs before emission, so new particles get only their own part of this step.
    for (Particle& p : particles_) stepParticle(p, dt, gravity);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
      float left = dt;
      const float used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
      const float cycle = std::max(duration, kMinCycle);
      // Cycle by cycle, so a long step still fires every burst of every cycle it covers, once.
      while (left > 0 && emitting_) {
        const float start = cycleTime_;
        const float step = std::min(left, cycle - start);
        const float end = start + step;
        left -= step;
        for (std::size_t i = 0; i < bursts.size(); ++i) {
          if (burstDone_[i] || bursts[i].time > end) continue;
          burstDone_[i] = true;
          // The age is the time from the burst to the end of the whole step. A burst at 0.2 in a
          // step from 0 to 0.5 spawns particles aged 0.3; `left` adds the time of the cycles still
          // to come.
          spawn(bursts[i].count, end - std::max(start, bursts[i].time) + left);
        }
        if (rateOverTime > 0) {
          const float before = emitDebt_;
          emitDebt_ += rateOverTime * step;
          // A hair of slack, so thirty frames of a rate of 30 make 30 and not 29 after float sums.
          const int n = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
          emitDebt_ -= static_cast<float>(n);
          for (int k = 1; k <= n; ++k) {
            // The k-th particle appears when the debt reaches k. At a rate of 10, a debt of 0.5
            // and a step of 0.25, three appear after 0.05, 0.15 and 0.25 s, and the debt returns
            // to 0.
            const float at = start + (static_cast<float>(k) - before) / rateOverTime;
            spawn(1, std::max(0.0f, end - at) + left);
          }
        }
        cycleTime_ = end;
        if (cycleTime_ >= cycle - 1e-6f) {
          if (looping) {
            // emitDebt_ is not reset, so the rate runs on evenly across the seam between cycles.
            cycleTime_ = 0;
            burstDone_.assign(bursts.size(), false);
          } else {
            emitting_ = false;
          }
        }
      }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a one-shot effect has run out
  }

  // Stands outside the dt test, so it works with time halted too. played_ spares an effect that
  // has not started yet, and isAlive(true) waits for the children's particles.
  if (stopAction == StopAction::Destroy && played_ && !isAlive(true) && !gameObject().destroyPending())
    scene().destroy(gameObject());
}

std::vector<ParticleDraw> ParticleSystem::drawList() const {
  std::vector<ParticleDraw> out;
  out.reserve(particles_.size());
  const bool local = simulationSpace == SimulationSpace::Local;
  const Mat4 toWorld = transform().localToWorld();
  // World-space particles already hold world positions and angles; local ones follow the object,
  // so its turn about z is added to theirs.
  const float turn = local ? transform().eulerAngles().z : 0.0f;
  for (const Particle& p : particles_)
    out.push_back({local ? toWorld.transformPoint(p.position) : p.position, p.size, p.rotation + turn, p.color});
  return out;
}

}  // namespace gacha
