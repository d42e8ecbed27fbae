#pragma once
// Tweens: one engine, two styles.
//
// Sequence style (namespace `tween`): shortcuts that return a `Tween` handle to configure with chained
// options, and `Sequence` timelines built from them.
//
//   tween::localMoveX(go, -9, 60).ease(Ease::Linear);
//   tween::sequence(*this)
//       .append(tween::scaleY(go, 0.9f, 3)).append(tween::scaleY(go, 1, 1))
//       .ease(Ease::OutBounce);                       // eases the whole timeline
//   tween::localMoveX(go, -0.2f, 1.5f).relative();    // by -0.2 from where it is when the step starts
//
// Named-parameter style (namespace `itween`): one call per tween with designated arguments; callbacks name
// operations that are sent to objects with `GameObject::sendMessage`.
//
//   itween::moveTo(capsule, {.x = 0, .y = 1.3f, .time = 0.5f, .easetype = Ease::OutQuad});
//   itween::valueTo(controller, {.from = 0, .to = 0.8f, .time = 0.5f, .easetype = Ease::Linear,
//                                .onupdate = "backlFade"});
//
// Both run in `TweenSystem`, a frame system that advances in the `advance` phase of every frame on scaled
// time (a tween can ask for real time instead), after scheduled calls and coroutines. Their callbacks run
// there, on the game thread.
//
// Timing: a tween counts its time from the moment it is made. Made during a frame's update, it has its first
// step in that frame's advance phase (at time 0) and lands on its end value exactly `duration` seconds
// later; made between frames, its clock starts with the next frame.
//
// Lifetime: every tween watches its targets (the objects or components it changes, and whatever it was
// `link`ed to). Once one of them is destroyed the tween stops silently: no further step, no completion
// callback, no access to the freed object. A sequence stops when any of its steps' targets is destroyed.
// Sequence-style tweens run on inactive objects too; named-parameter tweens wait while their object is
// inactive. To replay a tween later (a scene-configured animation), make it with `autoKill(false)`, keep
// the handle and call `restart()`.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/easing.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/system.h"

namespace gacha {

class SpriteRenderer;
class TweenSystem;
namespace detail {
class TweenCore;
class Animated;
class SequenceCore;
}  // namespace detail

/// How a sequence-style tween repeats: from the start again, back and forth, or each repetition continuing
/// from where the last one ended (the change is added once more each time).
enum class LoopType { Restart, Yoyo, Incremental };

/// Rotation tweens: `Fast` takes the shortest way to the target angle (at most 180 degrees per axis),
/// `FastBeyond360` turns through the plain difference of the Euler angles (so 0 -> 720 spins twice).
enum class RotateMode { Fast, FastBeyond360 };

/// A handle to a sequence-style tween or sequence. Copies refer to the same tween. A default handle, or one
/// whose tween was killed, ignores every call and reports `isActive()` false.
///
/// Options take effect when set before the tween starts (before its first step); a tween that was added to a
/// sequence is driven by the sequence, and its own controls (kill, pause, ...) do nothing.
class Tween {
 public:
  Tween() = default;

  // ---- Options ----
  /// Easing of this tween (or, for a sequence, of its whole timeline). Steps default to the system's
  /// `defaultEase` (OutQuad), sequences to Linear.
  Tween& ease(Easing easing);
  /// Waits this long before starting (once, not before every loop). Inside a sequence the step starts that
  /// much later than its place in the timeline.
  Tween& delay(float seconds);
  /// The end value is an offset added to the value the property has when the tween starts.
  Tween& relative(bool on = true);
  /// Plays `count` times (-1: for ever; inside a sequence -1 counts as 1).
  Tween& loops(int count, LoopType type = LoopType::Restart);
  /// Counts real time: unaffected by `timeScale`.
  Tween& unscaled(bool on = true);
  /// With false, a completed tween stays (not playing) and can be `restart`ed; by default it is removed.
  Tween& autoKill(bool on = true);
  /// Also dies with `owner` (use it when callbacks or setters reach into `owner`).
  Tween& link(const Object& owner);
  Tween& onComplete(std::function<void()> fn);
  /// After every loop, the last included.
  Tween& onStepComplete(std::function<void()> fn);
  /// After every step that changed the tween's values.
  Tween& onUpdate(std::function<void()> fn);

  // ---- Control ----
  /// Stops the tween for good. With `complete`, it first jumps to its end (values and onComplete); an
  /// endless tween just stops.
  void kill(bool complete = false);
  void pause();
  void play();
  /// Back to the start values and from the beginning, delay included.
  void restart();

  /// Not killed (it may be delayed, paused or, without autoKill, complete).
  bool isActive() const;
  /// Running or waiting out its delay, not paused, not complete.
  bool isPlaying() const;
  bool isComplete() const;
  /// Seconds of one loop.
  float duration() const;
  /// Seconds of all loops, delay excluded; infinity for endless loops.
  float fullDuration() const;
  /// Seconds played (after the delay), over all loops.
  float elapsed() const;
  /// Loops finished so far.
  int completedLoops() const;

  explicit operator bool() const { return isActive(); }
  bool operator==(const Tween& o) const { return core_ == o.core_; }

 protected:
  friend class TweenSystem;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::Animated> core) : core_(std::move(core)) {}
  detail::Animated* live() const;
  std::shared_ptr<detail::Animated> core_;
};

/// A timeline of tweens, intervals and callbacks. Steps are placed when added:
///   append: after everything so far;  join: at the same time as the last step added;
///   insert: at an absolute time;      prependInterval: shifts everything later.
/// The start value of each step is taken when that step starts, so two steps on the same property chain.
/// With Restart loops every step jumps back to the values it had when it first started; with Incremental
/// loops every step adds its change again on each repetition; Yoyo plays the timeline backwards every
/// second time. An easing of the sequence is applied to its whole timeline.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& append(Tween step);
  Sequence& join(Tween step);
  Sequence& insert(float atSeconds, Tween step);
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float atSeconds, std::function<void()> fn);

  // The options again, returning the sequence so that building can go on after them.
  Sequence& ease(Easing easing) { return again(Tween::ease(std::move(easing))); }
  Sequence& delay(float seconds) { return again(Tween::delay(seconds)); }
  Sequence& loops(int count, LoopType type = LoopType::Restart) { return again(Tween::loops(count, type)); }
  Sequence& unscaled(bool on = true) { return again(Tween::unscaled(on)); }
  Sequence& autoKill(bool on = true) { return again(Tween::autoKill(on)); }
  Sequence& link(const Object& owner) { return again(Tween::link(owner)); }
  Sequence& onComplete(std::function<void()> fn) { return again(Tween::onComplete(std::move(fn))); }
  Sequence& onStepComplete(std::function<void()> fn) { return again(Tween::onStepComplete(std::move(fn))); }
  Sequence& onUpdate(std::function<void()> fn) { return again(Tween::onUpdate(std::move(fn))); }

 private:
  friend class TweenSystem;
  explicit Sequence(std::shared_ptr<detail::Animated> core) : Tween(std::move(core)) {}
  Sequence& again(Tween&) { return *this; }
  detail::SequenceCore* sequence() const;
};

/// The frame system that runs every tween of a scene: `scene.system<TweenSystem>()`.
class TweenSystem final : public FrameSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void advance() override;

  Scene& scene() const { return *scene_; }
  /// Easing of sequence-style steps that set none.
  Easing defaultEase = Ease::OutQuad;

  /// Tweens and sequences alive at top level (running, delayed or paused); with a target, only those that
  /// change it.
  int count(const Object* target = nullptr) const;
  /// Kills the top-level sequence-style tweens and sequences that change `target`; returns how many.
  int kill(const Object& target, bool complete = false);
  /// Kills every tween, both styles.
  int killAll(bool complete = false);

  // For the shortcuts and the named-parameter style.
  Tween adopt(std::shared_ptr<detail::Animated> core);
  Sequence makeSequence();
  void add(std::shared_ptr<detail::TweenCore> core);
  const std::vector<std::shared_ptr<detail::TweenCore>>& tweens() const { return tweens_; }
  /// The scene's random generator when the platform has one, else the system's own (fixed seed).
  float randomRange(float a, float b);

 private:
  Scene* scene_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  SeededRandom fallbackRandom_{12345};
};

/// Sequence-style shortcuts. Durations in seconds; positions in world units (local ones relative to the
/// parent); rotations are Euler angles in degrees; colours of sprite renderers.
namespace tween {

Tween move(GameObject& go, Vec3 to, float duration);
Tween moveX(GameObject& go, float to, float duration);
Tween moveY(GameObject& go, float to, float duration);
Tween moveZ(GameObject& go, float to, float duration);
Tween localMove(GameObject& go, Vec3 to, float duration);
Tween localMoveX(GameObject& go, float to, float duration);
Tween localMoveY(GameObject& go, float to, float duration);
Tween localMoveZ(GameObject& go, float to, float duration);
/// Local scale.
Tween scale(GameObject& go, Vec3 to, float duration);
Tween scale(GameObject& go, float uniform, float duration);
Tween scaleX(GameObject& go, float to, float duration);
Tween scaleY(GameObject& go, float to, float duration);
Tween scaleZ(GameObject& go, float to, float duration);
/// World Euler angles.
Tween rotate(GameObject& go, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(GameObject& go, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween color(SpriteRenderer& sprite, Color to, float duration);
/// The sprite colour's alpha alone.
Tween fade(SpriteRenderer& sprite, float alpha, float duration);

/// Random moves around the start value within `strength` per axis, `vibrato` oscillations per second,
/// direction changes of 180 +- `randomness` degrees, fading out (with `fadeOut`) and ending at the start.
/// Position shakes move the local position.
Tween shakePosition(GameObject& go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(GameObject& go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeScale(GameObject& go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
/// An elastic overshoot by `punch` that swings back `vibrato` times per second and settles at the start;
/// `elasticity` 0..1 is how far each swing goes back past the start.
Tween punchPosition(GameObject& go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(GameObject& go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchScale(GameObject& go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Generic tweens of anything with a getter and a setter, for other modules to build their shortcuts on.
/// The owner's life bounds the tween's, so the getter and setter may safely reach into it.
Tween to(Scene& scene, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween to(Scene& scene, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween to(Scene& scene, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
template <class Owner, class Get, class Set, class V>
  requires(std::is_base_of_v<GameObject, Owner> || std::is_base_of_v<Component, Owner>)
Tween to(Owner& owner, Get&& get, Set&& set, V end, float duration) {
  using Value = std::decay_t<decltype(get())>;
  return to(owner.scene(), std::function<Value()>(std::forward<Get>(get)),
            std::function<void(Value)>(std::forward<Set>(set)), static_cast<Value>(end), duration)
      .link(owner);
}

/// An empty sequence; with an owner it dies with that owner.
Sequence sequence(Scene& scene);
Sequence sequence(GameObject& owner);
Sequence sequence(Component& owner);

/// Kills the sequence-style tweens that change `target` (an object or a sprite renderer); returns how many.
int kill(Object& target, bool complete = false);

}  // namespace tween

/// Named-parameter tweens. Each function starts one tween on `go` from the arguments given; fields left out
/// keep their defaults (time 1 s, easetype OutExpo, no delay, no loop).
///
/// Replace rule: when a move, scale, rotate, shake or punch tween starts (after its delay), it replaces the
/// running tween of the same kind and form on the object (moveTo replaces a moveTo, moveBy a moveBy...) and
/// starts from the current value. A new tween identical in every argument to the running one is dropped
/// instead, so a call repeated every frame does not keep restarting it. Value tweens never replace anything.
///
/// Steps: the first step, when the tween starts, reports the exact start value; the last lands exactly on
/// the end value, reports it and then calls `oncomplete`. While `go` is inactive its tweens wait (delay
/// included). Callbacks are operation names sent to `...target` (default `go`); a destroyed callback target
/// is skipped.
namespace itween {

enum class LoopType { none, loop, pingPong };
enum class Kind { move, scale, rotate, shake, punch, value };

/// The arguments, in declaration order (designated initializers must keep it).
struct Args {
  std::optional<Vec3> position{};  ///< moveTo, moveFrom
  std::optional<Vec3> scale{};     ///< scaleTo, scaleFrom
  std::optional<Vec3> rotation{};  ///< rotateTo, rotateFrom (Euler degrees)
  /// moveBy (offset), scaleBy (factors), scaleAdd (offset), rotateBy (degrees), shake (amplitude), punch.
  std::optional<Vec3> amount{};
  /// Single axes of whichever of the above the function takes; they override it per axis. The target
  /// functions change only the axes given.
  std::optional<float> x{}, y{}, z{};
  float from = 0, to = 0;  ///< valueTo
  float time = 1;
  float delay = 0;
  Easing easetype = Ease::OutExpo;
  LoopType looptype = LoopType::none;
  /// Positions and rotations in the parent's space instead of the world's.
  bool islocal = false;
  bool ignoretimescale = false;
  std::string onstart{};
  GameObject* onstarttarget = nullptr;
  /// Every step; a value tween passes the value.
  std::string onupdate{};
  GameObject* onupdatetarget = nullptr;
  /// At the end (and, for looping tweens, at the end of every loop).
  std::string oncomplete{};
  GameObject* oncompletetarget = nullptr;

  bool operator==(const Args&) const = default;
};

void moveTo(GameObject& go, const Args& args);
/// Jumps to `position` now and moves back to where the object was.
void moveFrom(GameObject& go, const Args& args);
/// Moves by `amount`, step by step added to the position (so it adds up with other motion).
void moveBy(GameObject& go, const Args& args);
/// Local scale.
void scaleTo(GameObject& go, const Args& args);
void scaleFrom(GameObject& go, const Args& args);
/// Multiplies the scale by `amount`.
void scaleBy(GameObject& go, const Args& args);
/// Adds `amount` to the scale.
void scaleAdd(GameObject& go, const Args& args);
/// Turns the shortest way to `rotation`.
void rotateTo(GameObject& go, const Args& args);
void rotateFrom(GameObject& go, const Args& args);
/// Turns by `amount` degrees (not full turns), step by step added to the angles.
void rotateBy(GameObject& go, const Args& args);
/// Each step a random offset within +-`amount` (shrinking linearly to 0) from the start value; ends there.
void shakePosition(GameObject& go, const Args& args);
void shakeScale(GameObject& go, const Args& args);
void shakeRotation(GameObject& go, const Args& args);
/// An elastic overshoot by `amount` that settles back (the punch curve); `easetype` is not used.
void punchPosition(GameObject& go, const Args& args);
void punchScale(GameObject& go, const Args& args);
void punchRotation(GameObject& go, const Args& args);
/// Tweens a number from `from` to `to`, sending each step's value to `onupdate`.
void valueTo(GameObject& go, const Args& args);

/// Stops every named-parameter tween on `go` (no completion); the other style is not touched.
void stop(GameObject& go);
void stop(GameObject& go, Kind kind);
/// Named-parameter tweens on `go` that are running or waiting out their delay.
int count(const GameObject& go);
int count(const GameObject& go, Kind kind);

}  // namespace itween

}  // namespace gacha
