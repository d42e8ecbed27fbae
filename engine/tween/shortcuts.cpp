// Sequence-style shortcuts for transforms and sprite renderers, shakes and punches, and the generic tweens.
// Setters may hold raw pointers to their object: a tween never runs once its target has died.

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_core.h"
#include "platform/render.h"

namespace gacha::tween {
namespace {

// Builds the ready-made tweens. Each public function picks a getter and a setter, and a helper
// wraps them in a core, ties it to its target and hands it to the scene's tween system through
// adopt, which yields the handle returned. Plain properties interpolate towards one end value,
// whereas shakes and punches work out a list of offsets beforehand and play them as a path around
// the starting value.
template <class T>
Tween make(Scene& scene, const Object* target, std::function<T()> get, std::function<void(T)> set, T end,
           float duration) {
  auto& system = scene.system<TweenSystem>();
  auto core = std::make_shared<detail::Tweener<T>>(system, std::move(get), std::move(set), end,
                                                   std::max(0.0f, duration));
  // The generic tweens come without a target, so no object's life is watched for them.
  if (target) {
    core->target = target;
    core->watch(*target);
  }
  return system.adopt(std::move(core));
}

// One axis of a vector property, the other two left as they are at each step.
Tween axis(GameObject& go, int index, float to, float duration, Vec3 (*get)(GameObject&),
           void (*set)(GameObject&, Vec3)) {
  GameObject* g = &go;
  return make<float>(
      go.scene(), &go,
      [g, get, index] {
        const Vec3 v = get(*g);
        return index == 0 ? v.x : index == 1 ? v.y : v.z;
      },
      [g, get, set, index](float value) {
        // The whole vector is read again at each step, so moveX and moveY can run on the same
        // object without undoing each other.
        Vec3 v = get(*g);
        (index == 0 ? v.x : index == 1 ? v.y : v.z) = value;
        set(*g, v);
      },
      to, duration);
}

// Getter and setter pairs with matching signatures, so that one helper can serve world or local
// position, scale and rotation. A pair must address the same property, or a tween would start from
// one value and write another.
Vec3 worldPosition(GameObject& g) { return g.transform().position(); }
void setWorldPosition(GameObject& g, Vec3 v) { g.transform().setPosition(v); }
Vec3 localPosition(GameObject& g) { return g.transform().localPosition; }
void setLocalPosition(GameObject& g, Vec3 v) { g.transform().localPosition = v; }
Vec3 localScale(GameObject& g) { return g.transform().localScale; }
void setLocalScale(GameObject& g, Vec3 v) { g.transform().localScale = v; }
Vec3 worldEuler(GameObject& g) { return g.transform().eulerAngles(); }
void setWorldEuler(GameObject& g, Vec3 v) { g.transform().setEulerAngles(v); }
Vec3 localEuler(GameObject& g) { return g.transform().localEulerAngles; }
void setLocalEuler(GameObject& g, Vec3 v) { g.transform().localEulerAngles = v; }

Tween vector(GameObject& go, Vec3 to, float duration, Vec3 (*get)(GameObject&), void (*set)(GameObject&, Vec3),
             bool shortestAngles = false) {
  auto& system = go.scene().system<TweenSystem>();
  GameObject* g = &go;
  auto core = std::make_shared<detail::Tweener<Vec3>>(
      system, [g, get] { return get(*g); }, [g, set](Vec3 v) { set(*g, v); }, to, std::max(0.0f, duration));
  // Set on the concrete core before it is adopted; this is why rotations do not go through make.
  core->shortestAngles = shortestAngles;
  core->target = &go;
  core->watch(go);
  return system.adopt(std::move(core));
}

// Both lists need the same length, because the path looks up a duration for every offset.
Tween path(GameObject& go, Vec3 (*get)(GameObject&), void (*set)(GameObject&, Vec3), std::vector<Vec3> offsets,
           std::vector<double> durations) {
  auto& system = go.scene().system<TweenSystem>();
  GameObject* g = &go;
  auto core = std::make_shared<detail::PathTweener>(
      system, [g, get] { return get(*g); }, [g, set](Vec3 v) { set(*g, v); }, std::move(offsets),
      std::move(durations));
  core->target = &go;
  core->watch(go);
  return system.adopt(std::move(core));
}

// Segment lengths of a shake or punch: with fading, each swing a little longer than the one before.
std::vector<double> swingDurations(int count, float duration, bool growing) {
  // The count must not be negative; callers get it from swingCount, which gives at least 2.
  std::vector<double> out(static_cast<std::size_t>(count));
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    // Growing weights are 1 to n, scaled below to fill the duration: four swings in 1 second start
    // as 0.25, 0.5, 0.75 and 1, sum 2.5, and become 0.1, 0.2, 0.3 and 0.4.
    const double d = growing ? duration * (i + 1) / static_cast<double>(count) : duration / static_cast<double>(count);
    out[static_cast<std::size_t>(i)] = d;
    sum += d;
  }
  // With a duration of 0 the sum is 0 too, and the division must be skipped.
  if (sum > 0)
    for (double& d : out) d *= duration / sum;
  return out;
}

// Swings are counted per second: vibrato 10 over 0.5 seconds gives 5. At least two are needed, one
// out and one back, since the last offset is kept for the return.
int swingCount(int vibrato, float duration) { return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration)); }

// Works out all random directions when the tween is made, so later loops repeat the same pattern
// instead of drawing a new one.
Tween shake(GameObject& go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
            Vec3 (*get)(GameObject&), void (*set)(GameObject&, Vec3)) {
  auto& system = go.scene().system<TweenSystem>();
  duration = std::max(0.0f, duration);
  const int n = swingCount(vibrato, duration);
  std::vector<Vec3> offsets(static_cast<std::size_t>(n));
  // The direction turns by about half a circle each swing (give or take `randomness`), tilted out of the
  // screen plane by up to `randomness`; each axis moves within its own strength.
  float angle = system.randomRange(0, 360);
  // Stops one short: the last offset keeps its default and leads back to the start.
  for (int i = 0; i + 1 < n; ++i) {
    if (i > 0) angle = angle - 180 + system.randomRange(-randomness, randomness);
    const float tilt = system.randomRange(-randomness, randomness) * kDegToRad;
    const float a = angle * kDegToRad;
    const Vec3 dir{std::cos(a) * std::cos(tilt), std::sin(a), std::cos(a) * std::sin(tilt)};
    // The first swing has full strength; with five swings the factors are 1, 0.8, 0.6 and 0.4,
    // then the return.
    const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    offsets[static_cast<std::size_t>(i)] = dir.scaled(strength) * fade;
  }
  return path(go, get, set, std::move(offsets), swingDurations(n, duration, fadeOut));
}

// Only shortens. A vector within the limit, or of zero length, comes back unchanged, so there is
// no division by zero.
Vec3 clampLength(Vec3 v, float length) {
  const float l = v.length();
  return l > length && l > 0 ? v * (length / l) : v;
}

// Swings to and fro along `direction`, with less reach each time. Strength 10, five swings and
// elasticity 0.5 give 10, -4, 6, -2 and then the return.
Tween punch(GameObject& go, Vec3 direction, float duration, int vibrato, float elasticity, Vec3 (*get)(GameObject&),
            void (*set)(GameObject&, Vec3)) {
  duration = std::max(0.0f, duration);
  // Beyond this range the swing back would outgrow the limit for its turn or change side.
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const int n = swingCount(vibrato, duration);
  float strength = direction.length();
  const float decay = strength / static_cast<float>(n);
  std::vector<Vec3> offsets(static_cast<std::size_t>(n));
  for (int i = 0; i + 1 < n; ++i) {
    Vec3& o = offsets[static_cast<std::size_t>(i)];
    if (i == 0)
      o = direction;
    else if (i % 2 == 1)
      o = -clampLength(direction, strength * elasticity);
    else
      o = clampLength(direction, strength);
    strength -= decay;
  }
  // The durations grow while the offsets shrink, so the motion starts fast and dies down slowly.
  return path(go, get, set, std::move(offsets), swingDurations(n, duration, true));
}

}  // namespace

Tween move(GameObject& go, Vec3 to, float duration) { return vector(go, to, duration, worldPosition, setWorldPosition); }
Tween moveX(GameObject& go, float to, float duration) { return axis(go, 0, to, duration, worldPosition, setWorldPosition); }
Tween moveY(GameObject& go, float to, float duration) { return axis(go, 1, to, duration, worldPosition, setWorldPosition); }
Tween moveZ(GameObject& go, float to, float duration) { return axis(go, 2, to, duration, worldPosition, setWorldPosition); }
// Moves relative to the parent, so the tween stays valid while the parent itself is moving.
Tween localMove(GameObject& go, Vec3 to, float duration) {
  return vector(go, to, duration, localPosition, setLocalPosition);
}
Tween localMoveX(GameObject& go, float to, float duration) {
  return axis(go, 0, to, duration, localPosition, setLocalPosition);
}
Tween localMoveY(GameObject& go, float to, float duration) {
  return axis(go, 1, to, duration, localPosition, setLocalPosition);
}
Tween localMoveZ(GameObject& go, float to, float duration) {
  return axis(go, 2, to, duration, localPosition, setLocalPosition);
}

Tween scale(GameObject& go, Vec3 to, float duration) { return vector(go, to, duration, localScale, setLocalScale); }
Tween scale(GameObject& go, float uniform, float duration) {
  return vector(go, {uniform, uniform, uniform}, duration, localScale, setLocalScale);
}
Tween scaleX(GameObject& go, float to, float duration) { return axis(go, 0, to, duration, localScale, setLocalScale); }
Tween scaleY(GameObject& go, float to, float duration) { return axis(go, 1, to, duration, localScale, setLocalScale); }
Tween scaleZ(GameObject& go, float to, float duration) { return axis(go, 2, to, duration, localScale, setLocalScale); }

// Only RotateMode::Fast asks for the shortest way round; with another mode the angles are
// interpolated as given, so a turn beyond 360 stays possible.
Tween rotate(GameObject& go, Vec3 to, float duration, RotateMode mode) {
  return vector(go, to, duration, worldEuler, setWorldEuler, mode == RotateMode::Fast);
}
Tween localRotate(GameObject& go, Vec3 to, float duration, RotateMode mode) {
  return vector(go, to, duration, localEuler, setLocalEuler, mode == RotateMode::Fast);
}

// The target is the sprite renderer, not its game object, so the tween is tied to the renderer's
// life.
Tween color(SpriteRenderer& sprite, Color to, float duration) {
  SpriteRenderer* s = &sprite;
  return make<Color>(
      sprite.scene(), &sprite, [s] { return s->color; }, [s](Color c) { s->color = c; }, to, duration);
}

// Writes alpha alone and leaves the other channels to whoever sets them. A color tween writes
// alpha too, so the two compete if run together.
Tween fade(SpriteRenderer& sprite, float alpha, float duration) {
  SpriteRenderer* s = &sprite;
  return make<float>(
      sprite.scene(), &sprite, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration);
}

// Shakes and punches act on local values, so an object under a moving parent shakes around its
// place within it.
Tween shakePosition(GameObject& go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return shake(go, duration, strength, vibrato, randomness, fadeOut, localPosition, setLocalPosition);
}
Tween shakeRotation(GameObject& go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return shake(go, duration, strength, vibrato, randomness, fadeOut, localEuler, setLocalEuler);
}
Tween shakeScale(GameObject& go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return shake(go, duration, strength, vibrato, randomness, fadeOut, localScale, setLocalScale);
}

Tween punchPosition(GameObject& go, Vec3 direction, float duration, int vibrato, float elasticity) {
  return punch(go, direction, duration, vibrato, elasticity, localPosition, setLocalPosition);
}
Tween punchRotation(GameObject& go, Vec3 direction, float duration, int vibrato, float elasticity) {
  return punch(go, direction, duration, vibrato, elasticity, localEuler, setLocalEuler);
}
Tween punchScale(GameObject& go, Vec3 direction, float duration, int vibrato, float elasticity) {
  return punch(go, direction, duration, vibrato, elasticity, localScale, setLocalScale);
}

// Nothing is watched here: whatever the two functions capture must outlive the tween, or the tween
// must be killed first.
Tween to(Scene& scene, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return make<float>(scene, nullptr, std::move(get), std::move(set), end, duration);
}
Tween to(Scene& scene, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return make<Vec3>(scene, nullptr, std::move(get), std::move(set), end, duration);
}
Tween to(Scene& scene, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return make<Color>(scene, nullptr, std::move(get), std::move(set), end, duration);
}

// Not linked to any owner; the two overloads below link the sequence to theirs.
Sequence sequence(Scene& scene) { return scene.system<TweenSystem>().makeSequence(); }
Sequence sequence(GameObject& owner) { return sequence(owner.scene()).link(owner); }
Sequence sequence(Component& owner) { return sequence(owner.scene()).link(owner); }

// Finds the scene through the target's real type; an object that is neither a game object nor a
// component gives 0. The system is only looked up, so a scene without one also gives 0.
int kill(Object& target, bool complete) {
  Scene* scene = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(&target))
    scene = &go->scene();
  else if (auto* c = dynamic_cast<Component*>(&target))
    scene = &c->scene();
  if (!scene) return 0;
  auto* system = scene->findSystem<TweenSystem>();
  return system ? system->kill(target, complete) : 0;
}

}  // namespace gacha::tween
