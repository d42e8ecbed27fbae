// The timeline machinery of sequence-style tweens: loops, yoyo and incremental repetitions, and the
// sequence that drives its steps from a play head.

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_core.h"

namespace gacha::detail {

// Plays tweens on a timeline that can be moved both ways. tick adds frame time to `elapsed` once
// the delay is over and passes it to goTo, which turns a position into a loop and a local time,
// walks through the loops in between and calls render. In a sequence, render moves a play head
// instead, and the head calls goTo on its steps. `pos_` is -1 before the start. Callbacks may kill
// the tween, so `killed` is tested before work goes on.
TweenCore::TweenCore(TweenSystem& owner) : system(&owner), clockFrame(owner.scene().time().frameCount) {}

// One dead watched object is enough to fail; a tween that watches nothing counts as alive.
bool TweenCore::targetsAlive() const {
  return std::none_of(lives.begin(), lives.end(), [](const auto& life) { return life.expired(); });
}

// ---- Animated ----

const Easing& Animated::easing() const {
  static const Easing linear = Ease::Linear;
  if (ease) return *ease;
  return system ? system->defaultEase : linear;
}

// A loop without duration counts as finished. Odd yoyo loops run mirrored: local 0.5 of 2 seconds
// is 0.25, and 0.75 in loop 1.
double Animated::loopProgress(double local, int loop) const {
  const double d = loopDuration();
  double p = d > 0 ? std::clamp(local / d, 0.0, 1.0) : 1.0;
  if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
  return p;
}

void Animated::goTo(double t) {
  if (killed) return;
  // A parent's subtraction can land a hair below zero; without this the step would be reset
  // instead of started.
  if (t < 0 && t > -kTimeEpsilon) t = 0;
  if (t < 0) {
    if (pos_ >= 0) renderBefore();
    forget();
    return;
  }
  // forget leaves `started_` set, so a rewound tween does not run startup again.
  if (!started_) {
    startup();
    started_ = true;
  }
  const double d = loopDuration();
  const int lastLoop = loops > 0 ? loops - 1 : 0;
  if (d <= kTimeEpsilon) {
    // An instant step lands on its end at once; further loops of nothing change nothing.
    if (complete_) return;
    render(0, lastLoop);
    pos_ = 0;
    loop_ = lastLoop;
    completedLoops_ = std::max(loops, 1);
    complete_ = true;
    if (onUpdate) onUpdate();
    if (!killed && onStepComplete) onStepComplete();
    if (!killed && onComplete) onComplete();
    return;
  }
  const double total = activeDuration();
  t = std::min(t, total);
  if (t == pos_) return;

  int loop;
  double local;
  // The end belongs to the last loop: with three loops of 2 seconds, t = 6 would otherwise floor
  // to loop 3 at local 0 instead of loop 2 at local 2.
  if (t >= total) {
    loop = lastLoop;
    local = d;
  } else {
    loop = static_cast<int>(std::floor(t / d));
    local = std::max(0.0, t - loop * d);
  }
  if (pos_ < 0) loop_ = 0;
  // A long frame plays each loop it crosses to its end. With d = 1, going from 0.5 to 2.3 renders
  // the ends of loops 0 and 1, reports both, then renders loop 2 at 0.3.
  while (loop_ < loop) {
    render(d, loop_);
    completedLoops_ = loop_ + 1;
    if (onStepComplete) onStepComplete();
    if (killed) return;
    ++loop_;
    beginLoop(loop_);
  }
  while (loop_ > loop) {
    render(0, loop_);
    --loop_;
    reenterLoop(loop_);
  }
  render(local, loop);
  pos_ = t;
  if (onUpdate) onUpdate();
  if (killed) return;
  const bool atEnd = t >= total;
  completedLoops_ = atEnd ? loops : loop;
  // The loop above reports only loops left behind, so the last one is reported here. Setting
  // `complete_` first keeps it from being reported twice.
  if (atEnd && !complete_) {
    complete_ = true;
    if (onStepComplete) onStepComplete();
    if (!killed && onComplete) onComplete();
  } else if (!atEnd) {
    complete_ = false;
  }
}

// Resets the position without touching the target's values, unlike goTo(-1), which renders the
// state before the start first.
void Animated::forget() {
  pos_ = -1;
  loop_ = 0;
  completedLoops_ = 0;
  complete_ = false;
}

void Animated::tick(double dt) {
  if (killed || !playing || complete_) return;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed + kTimeEpsilon < delay) return;
    // Time beyond the delay goes into the timeline: delay 1, 0.9 waited and a frame of 0.25 start
    // it at 0.15.
    dt = std::max(0.0, delayElapsed - delay);
    delayElapsed = delay;
  }
  elapsed += dt;
  goTo(elapsed);
}

void Animated::finish() {
  // Endless loops have no end to jump to, and dead targets must not be written.
  if (killed || loops < 0 || !targetsAlive()) return;
  delayElapsed = delay;
  elapsed = activeDuration();
  goTo(elapsed);
}

void Animated::restart() {
  if (killed) return;
  if (started_) goTo(-1);
  elapsed = 0;
  delayElapsed = 0;
  complete_ = false;
  playing = true;
  if (system) clockFrame = system->scene().time().frameCount;
}

void Animated::release() {
  onComplete = nullptr;
  onStepComplete = nullptr;
  onUpdate = nullptr;
}

// ---- PathTweener ----

PathTweener::PathTweener(TweenSystem& owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                         std::vector<Vec3> offsets, std::vector<double> durations)
    : Animated(owner),
      get_(std::move(get)),
      set_(std::move(set)),
      offsets_(std::move(offsets)),
      durations_(std::move(durations)) {
  for (double d : durations_) total_ += d;
}

void PathTweener::render(double local, int loop) {
  const double p = loopProgress(local, loop);
  // The path ends exactly on `base_`, whatever the last offset was.
  if (p >= 1 || offsets_.empty()) {
    set_(base_);
    return;
  }
  double time = p * total_;
  Vec3 previous;
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    const double d = durations_[i];
    // Each segment is eased on its own. With durations 0.1 and 0.3, p = 0.5 is 0.2 seconds, a
    // third into the second. The last segment also takes any rounding excess.
    if (time <= d || i + 1 == offsets_.size()) {
      const float e = easing()(d > 0 ? static_cast<float>(time / d) : 1.0f);
      set_(base_ + lerp(previous, offsets_[i], e));
      return;
    }
    time -= d;
    previous = offsets_[i];
  }
}

void PathTweener::release() {
  Animated::release();
  get_ = nullptr;
  set_ = nullptr;
}

// ---- SequenceCore ----

void SequenceCore::place(double at, Item item) {
  at = std::max(0.0, at);
  item.at = at;
  const double end = at + (item.tween ? item.tween->fullDuration() : 0.0);
  length_ = std::max(length_, end);
  lastAt_ = at;
  // Keeps the items sorted by start, with equal starts in the order they were placed; moveHead
  // relies on this for overlapping steps.
  auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double a, const Item& i) { return a < i.at; });
  items_.insert(pos, std::move(item));
}

void SequenceCore::appendInterval(double seconds) {
  lastAt_ = length_;
  length_ += std::max(0.0, seconds);
}

void SequenceCore::prependInterval(double seconds) {
  seconds = std::max(0.0, seconds);
  for (auto& item : items_) item.at += seconds;
  length_ += seconds;
  lastAt_ += seconds;
}

void SequenceCore::render(double local, int loop) {
  const double p = loopProgress(local, loop);
  const bool backwardLoop = loopType == LoopType::Yoyo && loop % 2 == 1;
  // The sequence's own easing maps its whole timeline; an overshooting curve stops at the ends.
  const float e = ease ? (*ease)(static_cast<float>(p)) : static_cast<float>(p);
  // At the end the exact length is used, so rounding in the float easing cannot leave the last
  // step short.
  moveHead(e >= 1 ? length_ : std::clamp(length_ * e, 0.0, length_), backwardLoop);
}

void SequenceCore::moveHead(double to, bool backwardLoop) {
  const double from = head_;
  head_ = to;
  if (to >= from) {
    // Forward: earlier steps first, so a later step on the same property takes over from an earlier one.
    for (std::size_t i = 0; i < items_.size() && !killed; ++i) {
      Item& item = items_[i];
      if (!item.tween) {
        // Callbacks fire once a loop, in that loop's own direction; `fired` is set before the call
        // so a callback that moves the head cannot trigger itself again.
        if (!item.fired && !backwardLoop && to + kTimeEpsilon >= item.at) {
          item.fired = true;
          if (item.callback) item.callback();
        }
        continue;
      }
      // goTo knows nothing of a step's delay, so it is taken off here: at 2, delay 0.5 and head 3
      // give 0.5.
      const double local = to - item.at - item.tween->delay;
      if (local < -kTimeEpsilon) continue;  // not reached yet
      item.tween->goTo(local);
    }
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && !killed;) {
      Item& item = items_[i];
      if (!item.tween) {
        if (!item.fired && backwardLoop && to <= item.at + kTimeEpsilon) {
          item.fired = true;
          if (item.callback) item.callback();
        }
        continue;
      }
      // A negative result is wanted here: it puts the step back to before its start. Going last to
      // first leaves the earliest step's values standing.
      item.tween->goTo(to - item.at - item.tween->delay);
    }
  }
}

void SequenceCore::rewind() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    items_[i].fired = false;
    if (items_[i].tween) items_[i].tween->goTo(-1);
  }
  head_ = -1;
}

void SequenceCore::renderBefore() { rewind(); }

void SequenceCore::beginLoop(int loop) {
  // Cleared for yoyo as well, or callbacks would stay silent from the second loop on.
  for (auto& item : items_) item.fired = false;
  switch (loopType) {
    case LoopType::Restart:
      // Every step jumps back to the values it took when it first started.
      rewind();
      break;
    case LoopType::Incremental:
      // Every step continues from where it ended: its start moves on by one more change.
      for (auto& item : items_)
        if (item.tween) {
          item.tween->setIncrement(repetition(loop) * factor(*item.tween));
          item.tween->forget();
        }
      head_ = -1;
      break;
    case LoopType::Yoyo:
      break;  // the head turns round where it is
  }
}

void SequenceCore::reenterLoop(int loop) {
  if (loopType == LoopType::Yoyo) return;
  // Rebuild the end of the earlier loop from its start; its callbacks already ran.
  if (loopType == LoopType::Restart)
    rewind();
  else
    for (auto& item : items_)
      if (item.tween) {
        item.tween->setIncrement(repetition(loop) * factor(*item.tween));
        item.tween->forget();
      }
  head_ = -1;
  // Marked as fired so that rebuilding the loop's end does not run the callbacks again.
  for (auto& item : items_) item.fired = true;
  moveHead(length_, false);
}

void SequenceCore::forget() {
  Animated::forget();
  for (auto& item : items_) {
    item.fired = false;
    if (item.tween) item.tween->forget();
  }
  head_ = -1;
}

void SequenceCore::setIncrement(int n) {
  Animated::setIncrement(n);
  for (auto& item : items_)
    if (item.tween) item.tween->setIncrement(repetition(0) * factor(*item.tween));
}

void SequenceCore::release() {
  Animated::release();
  for (auto& item : items_) {
    item.callback = nullptr;
    if (item.tween) {
      item.tween->kill();
      item.tween->release();
    }
  }
}

}  // namespace gacha::detail
