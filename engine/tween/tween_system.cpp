// The tween frame system and the handles game code holds.

#include <algorithm>

#include "engine/tween/tween_core.h"
#include "platform/log.h"
#include "platform/system.h"

namespace gacha {

// ---- TweenSystem ----

TweenSystem::TweenSystem(Scene& scene) : scene_(&scene) {}

TweenSystem::~TweenSystem() {
  // Handles may outlive the scene: they must find their tween dead, not reach for this system.
  for (auto& core : tweens_) {
    core->kill();
    core->release();
    // Tween::live() tests this pointer, so a setter called on a surviving handle does nothing.
    core->system = nullptr;
  }
}

void TweenSystem::add(std::shared_ptr<detail::TweenCore> core) {
  // A tween made in frame 120 gets a delta of 0 if advance() reaches it in frame 120, and its
  // first real time in frame 121.
  core->clockFrame = scene_->time().frameCount;
  tweens_.push_back(std::move(core));
}

Tween TweenSystem::adopt(std::shared_ptr<detail::Animated> core) {
  add(core);
  return Tween(std::move(core));
}

Sequence TweenSystem::makeSequence() {
  auto core = std::make_shared<detail::SequenceCore>(*this);
  add(core);
  return Sequence(std::move(core));
}

void TweenSystem::advance() {
  const Time& time = scene_->time();
  // Tweens made by callbacks during this pass join it (with no time of their own yet); those killed are
  // skipped and removed afterwards.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // The copied pointer keeps the tween alive and reachable while its callbacks run, since a
    // tween made there goes through add() and may reallocate tweens_. Walking by index survives
    // that too.
    std::shared_ptr<detail::TweenCore> core = tweens_[i];
    if (core->killed || core->nested) continue;
    if (!core->targetsAlive()) {
      // No finish() here: a tween whose target has gone stops without jumping to its end values.
      core->kill();
      continue;
    }
    double dt = core->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    if (core->clockFrame == time.frameCount) dt = 0;
    core->tick(dt);
  }
  // Finished tweens are collected first and released after the erase, because dropping their
  // callbacks can run destructors of captured objects, which must not meet tweens_ half compacted.
  std::vector<std::shared_ptr<detail::TweenCore>> gone;
  std::erase_if(tweens_, [&](const std::shared_ptr<detail::TweenCore>& core) {
    // Dropped without kill() or release(), since the sequence still needs the step's accessors and
    // callbacks; its item holds the tween from now on.
    if (core->nested) return true;  // its sequence drives it now
    if (!core->done()) return false;
    gone.push_back(core);
    return true;
  });
  // A completed tween is over for its handles too: they must not replay it once its setters are gone.
  for (auto& core : gone) {
    core->kill();
    core->release();
  }
}

// A null target counts tweens of any target. Killed or finished ones that await removal in
// advance() are left out.
int TweenSystem::count(const Object* target) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& core) {
    return !core->nested && !core->done() && (!target || core->target == target);
  }));
}

int TweenSystem::kill(const Object& target, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // Only Animated tweens can match here; another kind of core fails the cast and is passed over,
    // whereas killAll() takes it too.
    auto core = std::dynamic_pointer_cast<detail::Animated>(tweens_[i]);
    if (!core || core->nested || core->killed || core->target != &target) continue;
    if (complete) core->finish();
    // This only sets a flag. The entry stays in tweens_ until the next advance() removes it, so
    // the call is possible from a callback while advance() is walking the list.
    core->kill();
    ++n;
  }
  return n;
}

int TweenSystem::killAll(bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    auto core = tweens_[i];
    if (core->nested || core->killed) continue;
    // Callbacks run by finish() may add tweens. The size is read again on each turn, so those are
    // reached and killed in this same loop.
    if (complete) core->finish();
    core->kill();
    ++n;
  }
  return n;
}

float TweenSystem::randomRange(float a, float b) {
  if (Random* random = scene_->platform().random) return random->range(a, b);
  return fallbackRandom_.range(a, b);
}

// ---- Tween ----

detail::Animated* Tween::live() const {
  // The gate for setters and controls: null for an empty handle, a killed tween or one whose
  // system is gone. Callers then skip their work, so a chain of options on a dead handle stays
  // harmless.
  return core_ && core_->system && !core_->killed ? core_.get() : nullptr;
}

Tween& Tween::ease(Easing easing) {
  if (auto* c = live()) c->ease = std::move(easing);
  return *this;
}

Tween& Tween::delay(float seconds) {
  if (auto* c = live()) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::relative(bool on) {
  if (auto* c = live()) c->relative = on;
  return *this;
}

Tween& Tween::loops(int count, LoopType type) {
  if (auto* c = live()) {
    // Any negative count becomes -1, the endless mark, and zero becomes one pass: -3 gives -1, 0
    // gives 1, 4 stays 4.
    c->loops = count < 0 ? -1 : std::max(count, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::unscaled(bool on) {
  if (auto* c = live()) c->unscaled = on;
  return *this;
}

Tween& Tween::autoKill(bool on) {
  if (auto* c = live()) c->autoKill = on;
  return *this;
}

Tween& Tween::link(const Object& owner) {
  if (auto* c = live()) {
    c->watch(owner);
    // The first link also becomes what kill(target) matches, unless a target is already set; later
    // links only add life tokens.
    if (!c->target) c->target = &owner;
  }
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (auto* c = live()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::onStepComplete(std::function<void()> fn) {
  if (auto* c = live()) c->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
  if (auto* c = live()) c->onUpdate = std::move(fn);
  return *this;
}

void Tween::kill(bool complete) {
  auto* c = live();
  // A step inside a sequence can't be killed, paused, played or restarted through its own handle,
  // because its timeline belongs to the sequence.
  if (!c || c->nested) return;
  if (complete) c->finish();
  c->kill();
}

void Tween::pause() {
  if (auto* c = live(); c && !c->nested) c->playing = false;
}

void Tween::play() {
  if (auto* c = live(); c && !c->nested) c->playing = true;
}

void Tween::restart() {
  if (auto* c = live(); c && !c->nested) c->restart();
}

bool Tween::isActive() const { return live() != nullptr; }

bool Tween::isPlaying() const {
  auto* c = live();
  return c && c->playing && !c->complete();
}

// Reads the core directly: advance() kills a completed auto-kill tween, after which live() would
// be null and the answer lost.
bool Tween::isComplete() const { return core_ && core_->complete(); }

float Tween::duration() const { return core_ ? static_cast<float>(core_->loopDuration()) : 0.0f; }

float Tween::fullDuration() const { return core_ ? static_cast<float>(core_->activeDuration()) : 0.0f; }

float Tween::elapsed() const {
  if (!core_) return 0;
  // The system doesn't tick a nested step, so its own clock stands still and its position in the
  // sequence is used instead. That is -1 before the start, hence the clamp to 0.
  return static_cast<float>(core_->nested ? std::max(0.0, core_->position()) : core_->elapsed);
}

int Tween::completedLoops() const { return core_ ? core_->completedLoops() : 0; }

// ---- Sequence ----

detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(live()); }

namespace {

// A step may join one sequence once, before it has started.
std::shared_ptr<detail::Animated> takeStep(detail::SequenceCore& seq, const std::shared_ptr<detail::Animated>& step) {
  if (!step || step->killed) return nullptr;
  // The nested test also refuses a second join, and the identity test keeps a sequence from
  // containing itself. Either clock above zero means time has already been spent, even if only on
  // the delay.
  if (step.get() == &seq || step->nested || step->started() || step->elapsed > 0 || step->delayElapsed > 0) {
    log::error("Sequence: a step can join one sequence, before it has started");
    return nullptr;
  }
  // From here advance() no longer ticks the step and drops it from the system's list on its next
  // pass.
  step->nested = true;
  if (step->loops < 0) step->loops = 1;  // an endless step would make the sequence endless
  // advance() checks life tokens on top-level tweens only, so the sequence takes over those of its
  // steps: losing one step's target stops the whole sequence. They are copied once, so link a step
  // before it joins.
  seq.lives.insert(seq.lives.end(), step->lives.begin(), step->lives.end());
  return step;
}

}  // namespace

Sequence& Sequence::append(Tween step) {
  if (auto* seq = sequence())
    if (auto core = takeStep(*seq, step.core_)) seq->place(seq->length(), {0, core, {}, false});
  return *this;
}

Sequence& Sequence::join(Tween step) {
  // Starts at the time of the last placement instead of at the end, so the step runs alongside
  // what was placed before it.
  if (auto* seq = sequence())
    if (auto core = takeStep(*seq, step.core_)) seq->place(seq->lastPlaced(), {0, core, {}, false});
  return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween step) {
  if (auto* seq = sequence())
    if (auto core = takeStep(*seq, step.core_)) seq->place(atSeconds, {0, core, {}, false});
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (auto* seq = sequence()) seq->appendInterval(seconds);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (auto* seq = sequence()) seq->prependInterval(seconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (auto* seq = sequence()) seq->place(seq->length(), {0, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* seq = sequence()) seq->place(atSeconds, {0, nullptr, std::move(fn), false});
  return *this;
}

}  // namespace gacha
