// Named-parameter tweens: one tween per call, callbacks by operation name, the replace rule.

#include <algorithm>

#include "engine/tween/tween_core.h"
#include "platform/log.h"

namespace gacha::itween {
namespace {

using detail::kTimeEpsilon;

/// The form within a kind: moveTo and moveBy are both moves but do not replace each other.
enum class Form { To, By, Add, Position, Scale, Rotation, Value };

// Returns a reference, so it serves for writing as well; an index other than 0 or 1 means z.
float& at(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// One running named tween. launch or a later tick calls start, which settles conflicts, captures
// the start values and shows the first step; ticks then call step with the fraction of time
// passed, and endLoop finishes or begins the next pass. read and write pick the same property from
// kind, form and `islocal`, so every other method works on plain vectors.
class NamedTween final : public detail::TweenCore {
 public:
  // Messages go to the object itself unless the arguments name another receiver. The object is
  // both target and watched life.
  NamedTween(TweenSystem& owner, GameObject& object, Kind kind, Form form, const Args& args)
      : TweenCore(owner),
        kind_(kind),
        form_(form),
        args_(args),
        go_(&object),
        onstartTarget_(args.onstarttarget ? args.onstarttarget : &object),
        onupdateTarget_(args.onupdatetarget ? args.onupdatetarget : &object),
        oncompleteTarget_(args.oncompletetarget ? args.oncompletetarget : &object) {
    target = &object;
    watch(object);
    unscaled = args.ignoretimescale;
  }

  Kind kind() const { return kind_; }
  const GameObject* object() const { return go_; }
  /// Started and not yet finished (a tween waiting out its delay is not running).
  bool running() const { return running_ && !killed; }

  // An inactive object freezes the tween, delay included. Time beyond the delay is dropped: a
  // delay of 0.5 with frames of 0.3 starts on the second frame with a running time of 0.
  void tick(double dt) override {
    if (killed || !go_->activeInHierarchy()) return;
    if (!running_) {
      delayElapsed_ += dt;
      if (delayElapsed_ + kTimeEpsilon < args_.delay) return;
      start();
      return;
    }
    runningTime_ += dt;
    // Also keeps the division below away from a time of 0, which always ends the pass here.
    if (runningTime_ + kTimeEpsilon >= args_.time)
      endLoop();
    else
      step(runningTime_ / args_.time);
  }

  /// Starts at once when it can (no delay, object active); otherwise its ticks will.
  void launch() {
    // When this starts the tween, the onstart message has gone out before the caller's moveTo or
    // similar returns.
    if (args_.delay <= 0 && go_->activeInHierarchy()) start();
  }

 private:
  // The order matters: the rival gives way before the start values are read, and they are read
  // before onstart, so a receiver that moves the object does not shift the starting point.
  void start() {
    if (!takeOver()) {
      kill();
      return;
    }
    running_ = true;
    runningTime_ = 0;
    capture();
    send(args_.onstart, onstartTarget_, std::nullopt);
    if (killed) return;
    // Without a duration the end values are written at once, with no first step.
    if (args_.time <= 0) {
      endLoop();
      return;
    }
    step(0);
  }

  // The replace rule: a running tween of the same kind and form on the same object gives way, unless the
  // new one is identical to it, in which case the new one is dropped.
  bool takeOver() {
    // Value tweens write to no property, so several can run side by side on one object.
    if (kind_ == Kind::value) return true;
    for (const auto& core : system->tweens()) {
      auto* other = dynamic_cast<NamedTween*>(core.get());
      // Tweens still waiting out their delay are passed over: they are not replaced now, but
      // settle the matter when they start.
      if (!other || other == this || !other->running() || other->go_ != go_ || other->kind_ != kind_ ||
          other->form_ != form_)
        continue;
      if (other->args_ == args_) return false;
      other->kill();
    }
    return true;
  }

  // moveBy and rotateBy add their change step by step; everything else sets absolute values.
  bool additive() const { return form_ == Form::By && kind_ != Kind::scale; }

  Vec3 read() const {
    const Transform& t = go_->transform();
    switch (kind_) {
      case Kind::scale: return t.localScale;
      case Kind::rotate: return args_.islocal ? t.localEulerAngles : t.eulerAngles();
      default: break;
    }
    if (form_ == Form::Scale) return t.localScale;
    if (form_ == Form::Rotation) return args_.islocal ? t.localEulerAngles : t.eulerAngles();
    return args_.islocal ? t.localPosition : t.position();
  }

  void write(Vec3 v) {
    Transform& t = go_->transform();
    const bool scale = kind_ == Kind::scale || form_ == Form::Scale;
    const bool rotation = kind_ == Kind::rotate || form_ == Form::Rotation;
    if (scale)
      t.localScale = v;
    else if (rotation && args_.islocal)
      t.localEulerAngles = v;
    else if (rotation)
      t.setEulerAngles(v);
    else if (args_.islocal)
      t.localPosition = v;
    else
      t.setPosition(v);
  }

  // `base` overridden by the main vector argument, then by single axes; `mask_` records what was given.
  Vec3 given(Vec3 base, const std::optional<Vec3>& whole) {
    // Bit i stands for axis i. With only y given the mask is 2, and x and z keep the base; a whole
    // vector sets all three bits, and single axes then override it.
    mask_ = 0;
    if (whole) {
      base = *whole;
      mask_ = 7;
    }
    const std::optional<float>* axes[3] = {&args_.x, &args_.y, &args_.z};
    for (int i = 0; i < 3; ++i)
      if (*axes[i]) {
        at(base, i) = **axes[i];
        mask_ |= 1u << i;
      }
    return base;
  }

  void capture() {
    if (kind_ == Kind::value) return;
    from_ = read();
    last_ = {};
    if (kind_ == Kind::shake || kind_ == Kind::punch || additive()) {
      // Changes build on zero, so an axis left out does not move.
      amount_ = given({}, args_.amount);
      mask_ = 7;
      return;
    }
    switch (kind_) {
      case Kind::move: to_ = given(from_, args_.position); break;
      case Kind::scale:
        if (form_ == Form::To) {
          to_ = given(from_, args_.scale);
        } else if (form_ == Form::By) {
          // Multiplies, with 1 for axes left out: a scale of (2, 2, 2) and only y = 1.5 lead to
          // (2, 3, 2).
          to_ = from_.scaled(given(Vec3::one(), args_.amount));
          mask_ = 7;
        } else {
          to_ = from_ + given({}, args_.amount);
          mask_ = 7;
        }
        break;
      case Kind::rotate: to_ = given(from_, args_.rotation); break;
      default: break;
    }
    // Kept from before the turn is adjusted. From 350 with a turn of 20, `to_` becomes 370, while
    // the final step writes the 10 that was asked for.
    exact_ = to_;
    if (kind_ == Kind::rotate)
      for (int i = 0; i < 3; ++i) at(to_, i) = at(from_, i) + detail::shortestTurn(at(from_, i), at(to_, i));
  }

  void step(double pct) {
    // On the way back of a pingPong the progress runs from 1 to 0. Shake takes `pct` for its
    // fading, so it calms down in both directions.
    const float p = static_cast<float>(reverse_ ? 1 - pct : pct);
    switch (kind_) {
      case Kind::value: {
        const float e = args_.easetype(p);
        // The ends are taken as given, since from + (to - from) can round to something slightly
        // different.
        const float v = e == 1 ? args_.to : e == 0 ? args_.from : args_.from + (args_.to - args_.from) * e;
        send(args_.onupdate, onupdateTarget_, v);
        return;
      }
      case Kind::shake: {
        if (pct >= 1) {
          write(from_);
        } else {
          const float dim = 1 - static_cast<float>(pct);
          Vec3 off;
          for (int i = 0; i < 3; ++i) {
            // The sign of the amount does not matter, and an axis without amount draws no random
            // number.
            const float a = std::fabs(at(amount_, i)) * dim;
            at(off, i) = a > 0 ? system->randomRange(-a, a) : 0.0f;
          }
          write(from_ + off);
        }
        break;
      }
      case Kind::punch: {
        Vec3 off;
        for (int i = 0; i < 3; ++i) {
          const float a = at(amount_, i);
          at(off, i) = a * evaluate(Ease::Punch, p);
        }
        // Scale is set from the captured start; position and rotation add only the difference
        // since the last step, so other movement of the object is kept.
        if (form_ == Form::Scale) {
          write(from_ + off);
        } else {
          write(read() + off - last_);  // added step by step, as a move by
          last_ = off;
        }
        break;
      }
      default: {
        const float e = args_.easetype(p);
        if (additive()) {
          // `last_` is what has been added so far. With a linear amount of 10, the step at 0.25
          // adds 2.5, and the one at 0.5 adds another 2.5.
          const Vec3 off = e == 1 ? amount_ : amount_ * e;
          write(read() + off - last_);
          last_ = off;
        } else {
          // Read afresh so that axes outside the mask keep what others have set meanwhile.
          Vec3 v = read();
          for (int i = 0; i < 3; ++i) {
            if (!(mask_ & (1u << i))) continue;
            const float a = at(from_, i), b = at(to_, i);
            at(v, i) = e == 1 ? at(exact_, i) : e == 0 ? a : a + (b - a) * e;
          }
          write(v);
        }
        break;
      }
    }
    // Sent after the write, so the receiver sees the object in its new state.
    if (!args_.onupdate.empty()) send(args_.onupdate, onupdateTarget_, std::nullopt);
  }

  void endLoop() {
    step(1);
    if (killed) return;
    if (args_.looptype == LoopType::none) {
      // Out of the way first: the completion may start the next tween of this kind.
      running_ = false;
      kill();
    } else {
      // Time beyond the end is dropped. `last_` keeps the full change, so a looping moveBy goes
      // back to its start on the next pass rather than travelling on.
      runningTime_ = 0;
      if (args_.looptype == LoopType::pingPong) reverse_ = !reverse_;
    }
    // Goes out after every pass, not just the last.
    send(args_.oncomplete, oncompleteTarget_, std::nullopt);
  }

  void send(const std::string& op, const Ref<GameObject>& to, OpArg value) {
    // An empty name means no message was asked for; a receiver that has died is skipped silently.
    if (op.empty()) return;
    GameObject* receiver = to.get();
    if (!receiver) return;
    if (receiver->hasOp(op))
      receiver->sendMessage(op, value);
    else
      reportMissingOperation("itween", op, receiver->name);
  }

  Kind kind_;
  Form form_;
  Args args_;
  GameObject* go_;  // valid while the tween runs: the system stops it once the object is gone
  Ref<GameObject> onstartTarget_, onupdateTarget_, oncompleteTarget_;
  bool running_ = false;
  bool reverse_ = false;
  double delayElapsed_ = 0;
  double runningTime_ = 0;
  // Axes that step may write when setting absolute values.
  unsigned mask_ = 7;
  // Start, target as interpolated, target as asked for, relative change, and the offset already
  // applied.
  Vec3 from_, to_, exact_, amount_, last_;
};

void start(GameObject& go, Kind kind, Form form, const Args& args) {
  auto& system = go.scene().system<TweenSystem>();
  auto tween = std::make_shared<NamedTween>(system, go, kind, form, args);
  // Added before launching, so the tween is already in the system when its onstart message runs.
  system.add(tween);
  tween->launch();
}

// The from-forms jump to the given value now and tween back to where the object was.
void startFrom(GameObject& go, Kind kind, const Args& args, const std::optional<Vec3>& whole) {
  Transform& t = go.transform();
  const bool local = args.islocal;
  Vec3 current = kind == Kind::scale ? t.localScale
                 : kind == Kind::rotate ? (local ? t.localEulerAngles : t.eulerAngles())
                                        : (local ? t.localPosition : t.position());
  Vec3 from = whole.value_or(current);
  if (args.x) from.x = *args.x;
  if (args.y) from.y = *args.y;
  if (args.z) from.z = *args.z;
  Args back = args;
  // Left in place, the single axes would override the target of the way back. With the object at y
  // = 0 and y = 100 given, it jumps to 100 and tweens to 0.
  back.x = back.y = back.z = std::nullopt;
  if (kind == Kind::scale) {
    t.localScale = from;
    back.scale = current;
  } else if (kind == Kind::rotate) {
    if (local)
      t.localEulerAngles = from;
    else
      t.setEulerAngles(from);
    back.rotation = current;
  } else {
    if (local)
      t.localPosition = from;
    else
      t.setPosition(from);
    back.position = current;
  }
  start(go, kind, Form::To, back);
}

// Visits this object's live named tweens, including those still waiting out a delay; tweens of
// other classes in the same system are skipped.
template <class F>
void forEach(const GameObject& go, F&& fn) {
  auto* system = go.scene().findSystem<TweenSystem>();
  if (!system) return;
  for (const auto& core : system->tweens())
    if (auto* t = dynamic_cast<NamedTween*>(core.get()); t && !t->killed && t->object() == &go) fn(*t);
}

}  // namespace

void moveTo(GameObject& go, const Args& args) { start(go, Kind::move, Form::To, args); }
void moveFrom(GameObject& go, const Args& args) { startFrom(go, Kind::move, args, args.position); }
void moveBy(GameObject& go, const Args& args) { start(go, Kind::move, Form::By, args); }
void scaleTo(GameObject& go, const Args& args) { start(go, Kind::scale, Form::To, args); }
void scaleFrom(GameObject& go, const Args& args) { startFrom(go, Kind::scale, args, args.scale); }
void scaleBy(GameObject& go, const Args& args) { start(go, Kind::scale, Form::By, args); }
void scaleAdd(GameObject& go, const Args& args) { start(go, Kind::scale, Form::Add, args); }
void rotateTo(GameObject& go, const Args& args) { start(go, Kind::rotate, Form::To, args); }
void rotateFrom(GameObject& go, const Args& args) { startFrom(go, Kind::rotate, args, args.rotation); }
void rotateBy(GameObject& go, const Args& args) { start(go, Kind::rotate, Form::By, args); }
// Shakes share one kind and the form picks the property, so a shake of position and one of scale
// run together, while stopping Kind::shake reaches both.
void shakePosition(GameObject& go, const Args& args) { start(go, Kind::shake, Form::Position, args); }
void shakeScale(GameObject& go, const Args& args) { start(go, Kind::shake, Form::Scale, args); }
void shakeRotation(GameObject& go, const Args& args) { start(go, Kind::shake, Form::Rotation, args); }
void punchPosition(GameObject& go, const Args& args) { start(go, Kind::punch, Form::Position, args); }
void punchScale(GameObject& go, const Args& args) { start(go, Kind::punch, Form::Scale, args); }
void punchRotation(GameObject& go, const Args& args) { start(go, Kind::punch, Form::Rotation, args); }
void valueTo(GameObject& go, const Args& args) { start(go, Kind::value, Form::Value, args); }

void stop(GameObject& go) {
  forEach(go, [](NamedTween& t) { t.kill(); });
}

// Matches the kind, not the property: stopping Kind::scale leaves a punchScale running, as that is
// Kind::punch.
void stop(GameObject& go, Kind kind) {
  forEach(go, [kind](NamedTween& t) {
    if (t.kind() == kind) t.kill();
  });
}

int count(const GameObject& go) {
  int n = 0;
  forEach(go, [&](NamedTween&) { ++n; });
  return n;
}

int count(const GameObject& go, Kind kind) {
  int n = 0;
  // Each match adds 1, since the comparison converts to 0 or 1.
  forEach(go, [&](NamedTween& t) { n += t.kind() == kind; });
  return n;
}

}  // namespace gacha::itween
