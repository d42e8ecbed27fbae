#pragma once
// Inside the tween engine: the objects `TweenSystem` runs. Game code uses platform/tween.h only.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/tween.h"

namespace gacha::detail {

/// Slack when comparing accumulated frame times with durations, so that 0.5 s is fifteen 1/30 s frames and
/// not sixteen (the scheduler uses the same).
inline constexpr double kTimeEpsilon = 1e-5;

// Arithmetic for the three kinds of tweened values.
inline float plus(float a, float b) { return a + b; }
inline Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
inline Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float minus(float a, float b) { return a - b; }
inline Vec3 minus(Vec3 a, Vec3 b) { return a - b; }
inline Color minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float times(float a, float s) { return a * s; }
inline Vec3 times(Vec3 a, float s) { return a * s; }
inline Color times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

/// The signed difference of two angles in degrees, folded into -180..180.
inline float shortestTurn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

/// Anything the system runs: a sequence-style tween or sequence, or a named-parameter tween.
class TweenCore {
 public:
  explicit TweenCore(TweenSystem& owner);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  TweenSystem* system;  ///< null once the system is gone
  /// What `kill(target)` and `count(target)` match.
  const Object* target = nullptr;
  /// Life tokens of everything the tween touches; once one has expired the tween stops unseen.
  std::vector<std::weak_ptr<const void>> lives;
  /// The frame whose advance phase gives this tween no time: the frame in which it was made or restarted
  /// (its clock starts then, not at the start of that frame).
  std::int64_t clockFrame = 0;
  bool unscaled = false;
  bool killed = false;
  /// Driven by a sequence, not by the system.
  bool nested = false;

  void watch(const Object& o) { lives.push_back(o.lifeToken()); }
  bool targetsAlive() const;

  /// One frame of `dt` seconds (scaled or real, as the tween asked).
  virtual void tick(double dt) = 0;
  /// Leaves the system after this frame.
  virtual bool done() const { return killed; }
  /// Jumps to the end, as `kill(true)` wants; nothing for endless tweens.
  virtual void finish() {}
  /// Stops for good. Safe to call from the tween's own callbacks.
  void kill() { killed = true; }
  /// Drops callbacks and accessors once the tween has left the system, so nothing they hold stays alive.
  virtual void release() {}
};

/// A sequence-style tween or sequence: a position on a timeline of loops, rendered by the subclass.
class Animated : public TweenCore {
 public:
  using TweenCore::TweenCore;

  // Options.
  double delay = 0;
  int loops = 1;  ///< -1: endless
  LoopType loopType = LoopType::Restart;
  std::optional<Easing> ease;
  bool relative = false;
  bool autoKill = true;
  std::function<void()> onComplete, onStepComplete, onUpdate;

  // Top-level clock.
  bool playing = true;
  double delayElapsed = 0;
  double elapsed = 0;

  virtual double loopDuration() const = 0;
  double activeDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : loopDuration() * loops;
  }
  double fullDuration() const { return delay + activeDuration(); }
  bool complete() const { return complete_; }
  bool started() const { return started_; }
  int completedLoops() const { return completedLoops_; }
  double position() const { return pos_; }

  /// Puts the tween `t` seconds into its loops (after its delay), applying values and firing callbacks on
  /// the way; t < 0 puts it back before its start (its start values, once it has started).
  void goTo(double t);
  /// Forgets its place without touching any value: a new repetition of an incremental parent begins.
  virtual void forget();
  /// How many times the whole change is added on top (set by an incremental parent).
  virtual void setIncrement(int n) { increment_ = n; }

  void tick(double dt) override;
  bool done() const override { return killed || nested || (complete_ && autoKill); }
  void finish() override;
  void release() override;
  void restart();

 protected:
  /// Takes the start values (when the tween first starts).
  virtual void startup() = 0;
  /// Shows position `local` (0 .. loopDuration) of loop `loop`.
  virtual void render(double local, int loop) = 0;
  /// Shows the start values again (only called once started).
  virtual void renderBefore() = 0;
  /// Loop `loop` (> 0) begins, moving forward.
  virtual void beginLoop(int /*loop*/) {}
  /// Moving backward from loop `loop` + 1 into loop `loop`.
  virtual void reenterLoop(int /*loop*/) {}
  /// Progress 0..1 through a loop, played backward on the odd loops of a yoyo.
  double loopProgress(double local, int loop) const;
  const Easing& easing() const;

  int increment_ = 0;
  bool started_ = false;
  bool complete_ = false;
  double pos_ = -1;  ///< -1 before the start
  int loop_ = 0;
  int completedLoops_ = 0;
};

/// A tween of one float, Vec3 or Color property between its start value and an end value.
template <class T>
class Tweener final : public Animated {
 public:
  Tweener(TweenSystem& owner, std::function<T()> get, std::function<void(T)> set, T end, double duration)
      : Animated(owner), get_(std::move(get)), set_(std::move(set)), endArg_(end), duration_(duration) {}

  /// Euler angles that turn the shortest way (Vec3 only).
  bool shortestAngles = false;

  double loopDuration() const override { return duration_; }
  void release() override {
    Animated::release();
    get_ = nullptr;
    set_ = nullptr;
  }

 protected:
  void startup() override {
    start_ = get_();
    end_ = relative ? plus(start_, endArg_) : endArg_;
    if constexpr (std::is_same_v<T, Vec3>)
      if (shortestAngles)
        end_ = {start_.x + shortestTurn(start_.x, end_.x), start_.y + shortestTurn(start_.y, end_.y),
                start_.z + shortestTurn(start_.z, end_.z)};
    change_ = minus(end_, start_);
    // A turn the short way round ends on the angle asked for, not on an equal one 360 degrees off.
    landing_ = relative ? end_ : endArg_;
  }
  void render(double local, int loop) override {
    const int shift = increment_ + (loopType == LoopType::Incremental ? loop : 0);
    set_(valueAt(easing()(static_cast<float>(loopProgress(local, loop))), shift));
  }
  void renderBefore() override { set_(valueAt(0, increment_)); }

 private:
  T valueAt(float eased, int shift) const {
    if (shift == 0 && eased == 1) return landing_;  // land exactly on the target
    if (shift == 0 && eased == 0) return start_;
    return plus(start_, times(change_, static_cast<float>(shift) + eased));
  }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T endArg_;
  T start_{}, end_{}, change_{}, landing_{};
  double duration_;
};

/// Shakes and punches: a path of offsets from the start value, each segment eased on its own, ending at
/// offset zero.
class PathTweener final : public Animated {
 public:
  PathTweener(TweenSystem& owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
              std::vector<Vec3> offsets, std::vector<double> durations);

  double loopDuration() const override { return total_; }
  void release() override;

 protected:
  void startup() override { base_ = get_(); }
  void render(double local, int loop) override;
  void renderBefore() override { set_(base_); }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> offsets_;
  std::vector<double> durations_;
  double total_ = 0;
  Vec3 base_;
};

/// A timeline of steps and callbacks.
class SequenceCore final : public Animated {
 public:
  using Animated::Animated;

  struct Item {
    double at = 0;
    std::shared_ptr<Animated> tween;  ///< empty for a callback
    std::function<void()> callback;
    bool fired = false;
  };

  double loopDuration() const override { return length_; }
  void forget() override;
  void setIncrement(int n) override;
  void release() override;

  /// Places a step or callback at `at` (kept in time order; equal times keep the order of adding).
  void place(double at, Item item);
  void appendInterval(double seconds);
  void prependInterval(double seconds);
  double length() const { return length_; }
  double lastPlaced() const { return lastAt_; }

 protected:
  void startup() override {}
  void render(double local, int loop) override;
  void renderBefore() override;
  void beginLoop(int loop) override;
  void reenterLoop(int loop) override;

 private:
  void moveHead(double to, bool backwardLoop);
  void rewind();
  int repetition(int loop) const { return increment_ + (loopType == LoopType::Incremental ? loop : 0); }
  static int factor(const Animated& child) {
    return child.loopType == LoopType::Incremental ? std::max(child.loops, 1) : 1;
  }

  std::vector<Item> items_;
  double length_ = 0;
  double lastAt_ = 0;
  double head_ = -1;  ///< timeline position last shown; -1 before the start
};

}  // namespace gacha::detail
