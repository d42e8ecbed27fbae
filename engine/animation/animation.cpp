// Clips, controllers and the animator that plays them.

#include <algorithm>
#include <cmath>

#include "engine/ui/frame_systems.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace gacha {

namespace {

// Frame times add up in floats: an event due at 1.0 s must still fire on the frame that reaches 0.99999.
constexpr double kTimeEpsilon = 1e-5;
// A looping clip far shorter than a frame would otherwise fire its events without end.
constexpr double kMaxPassesPerStep = 1000;

}  // namespace

// ---- Clips ----

float AnimationTrack::evaluate(float time) const {
  // A track without keys yields 0, and applyPose still writes that 0; on the Active channel it
  // switches the target off.
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  // Keys must come in ascending time. The loop stops at the first key strictly later than `time`,
  // so of two later keys sharing a time, the second takes over from that moment.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time >= keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (interpolation == Interpolation::Constant) return a.value;
    // Here a.time <= time < b.time. With keys (1.0, 10) and (3.0, 20), time 1.5 gives a fraction
    // of 0.5 / 2 = 0.25 and a value of 12.5.
    const float span = b.time - a.time;
    return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
  }
  return keys.back().value;
}

// Keys are stored in the order given, without sorting, and evaluate relies on that order.
// Returning the clip lets calls be chained.
AnimationClip& AnimationClip::track(std::string path, AnimChannel channel, std::vector<AnimationTrack::Key> keys,
                                    Interpolation interpolation) {
  tracks.push_back({std::move(path), channel, interpolation, std::move(keys)});
  return *this;
}

namespace {

// Splits vector keys into three float tracks with the same times, so the animator has to handle
// single numbers only.
void addVectorTracks(AnimationClip& clip, const std::string& path, const std::vector<AnimationClip::VecKey>& keys,
                     AnimChannel first, Interpolation interpolation) {
  std::vector<AnimationTrack::Key> x, y, z;
  for (const auto& k : keys) {
    x.push_back({k.time, k.value.x});
    y.push_back({k.time, k.value.y});
    z.push_back({k.time, k.value.z});
  }
  // The Y and Z channels are reached by adding 1 and 2, so in AnimChannel they must directly
  // follow the X one passed as `first`.
  const int base = static_cast<int>(first);
  clip.track(path, static_cast<AnimChannel>(base), std::move(x), interpolation);
  clip.track(path, static_cast<AnimChannel>(base + 1), std::move(y), interpolation);
  clip.track(path, static_cast<AnimChannel>(base + 2), std::move(z), interpolation);
}

}  // namespace

AnimationClip& AnimationClip::position(std::string path, const std::vector<VecKey>& keys,
                                       Interpolation interpolation) {
  addVectorTracks(*this, path, keys, AnimChannel::PositionX, interpolation);
  return *this;
}

AnimationClip& AnimationClip::scale(std::string path, const std::vector<VecKey>& keys, Interpolation interpolation) {
  addVectorTracks(*this, path, keys, AnimChannel::ScaleX, interpolation);
  return *this;
}

AnimationClip& AnimationClip::color(std::string path, const std::vector<ColorKey>& keys, bool widget,
                                    Interpolation interpolation) {
  std::vector<AnimationTrack::Key> channels[4];
  for (const auto& k : keys) {
    channels[0].push_back({k.time, k.value.r});
    channels[1].push_back({k.time, k.value.g});
    channels[2].push_back({k.time, k.value.b});
    channels[3].push_back({k.time, k.value.a});
  }
  // Both colour groups must keep R, G, B, A consecutive in the enum, as the loop counts up from
  // the red channel.
  const int base = static_cast<int>(widget ? AnimChannel::WidgetR : AnimChannel::SpriteR);
  for (int i = 0; i < 4; ++i) track(path, static_cast<AnimChannel>(base + i), std::move(channels[i]), interpolation);
  return *this;
}

// Events may be added in any order: fireEvents sorts the due ones by time, and those with equal
// times fire in the order added here.
AnimationClip& AnimationClip::event(float time, std::string operation, OpArg value) {
  events.push_back({time, std::move(operation), value});
  return *this;
}

// ---- Controllers ----

AnimatorController& AnimatorController::state(std::string name, std::shared_ptr<const AnimationClip> clip,
                                              float stateSpeed) {
  states.push_back({std::move(name), std::move(clip), stateSpeed});
  return *this;
}

// The order of the calls is the priority: takeTransitions takes the first transition that holds.
// An empty `from` means any state other than `to`.
AnimatorController& AnimatorController::transition(std::string from, std::string to,
                                                   std::vector<AnimatorCondition> conditions,
                                                   std::optional<float> exitTime) {
  transitions.push_back({std::move(from), std::move(to), std::move(conditions), exitTime});
  return *this;
}

AnimatorController& AnimatorController::parameter(std::string name, bool initial) {
  parameters.emplace_back(std::move(name), initial);
  return *this;
}

// The result points into `states`, and an Animator holds on to it while it plays, so the entries
// must stay in place for that long.
const AnimatorState* AnimatorController::find(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// ---- Animator ----

void AnimationSystem::advance() {
  const float dt = scene_.time().deltaTime;
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // Walks a copy because a step can run game code that makes new animators, whose awake appends to
  // animators_. The refs are checked again in the loop, since an earlier step may have destroyed a
  // later animator.
  for (const Ref<Animator>& ref : std::vector<Ref<Animator>>(animators_))
    if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->step(dt);
}

// Joins the list that AnimationSystem::advance steps. Nothing is entered yet: the first step or
// play does that, which leaves time to set the controller and parameters.
void Animator::awake() {
  ui_detail::ensureFrameSystems(scene());
  scene().system<AnimationSystem>().animators_.emplace_back(this);
}

void Animator::onDisable() {
  // Switched off: it starts over when switched on again, parameters included.
  params_.clear();
  ++parameterResets_;
  state_ = nullptr;
  current_.clear();
  // Makes the next step or play initialise again. entry_ does not change here, which is why step
  // and fireEvents also ask isActiveAndEnabled.
  initialisedFor_ = nullptr;
}

// Warns once per distinct text for this animator; switching it off and on does not bring the
// warning back.
void Animator::warnOnce(const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  log::warning("animator on '" + gameObject().name + "': " + what);
}

bool Animator::hasParameter(std::string_view name) const {
  if (!controller) return false;
  return std::any_of(controller->parameters.begin(), controller->parameters.end(),
                     [&](const auto& p) { return p.first == name; });
}

void Animator::initialise() {
  // step and play compare this with the current controller, so assigning another one starts its
  // default state. Parameters of the same name carry their values over.
  initialisedFor_ = controller.get();
  // Values set before the first frame (a template's flag set right after it was made) are kept.
  for (const auto& [name, initial] : controller->parameters) params_.try_emplace(name, initial);
  // An empty or unknown default name falls back to the first state added. With no states at all,
  // state_ stays null and step does nothing.
  const AnimatorState* first = controller->defaultState.empty() ? nullptr : controller->find(controller->defaultState);
  if (!first && !controller->states.empty()) first = &controller->states.front();
  if (first)
    enter(*first, 0);
  else
    state_ = nullptr, current_.clear();
}

void Animator::setBool(std::string_view parameter, bool value) {
  // Without a controller any name is accepted, as there is nothing to check it against; initialise
  // later keeps the stored value.
  if (controller && !hasParameter(parameter)) {
    warnOnce("no parameter '" + std::string(parameter) + "'");
    return;
  }
  params_[std::string(parameter)] = value;
}

// Looks for a set value, then the controller's initial one, then gives false. A condition on an
// undeclared parameter therefore holds when it asks for false.
bool Animator::getBool(std::string_view parameter) const {
  if (auto it = params_.find(std::string(parameter)); it != params_.end()) return it->second;
  if (controller)
    for (const auto& [name, initial] : controller->parameters)
      if (name == parameter) return initial;
  return false;
}

float Animator::clipLength(const AnimatorState* s) const {
  return s && s->clip && s->clip->length > 0 ? s->clip->length : 0.0f;
}

// Not wrapped for loops: 2.5 s into a 1 s clip gives 2.5. A state without a clip or length stays
// at 0.
float Animator::normalizedTime() const {
  const float length = clipLength(state_);
  return length > 0 ? static_cast<float>(time_ / length) : 0.0f;
}

bool Animator::play(std::string_view name, float normalizedStart) {
  if (!controller) return false;
  // Must come before entering the state: otherwise the next step would initialise and replace it
  // with the default one.
  if (initialisedFor_ != controller.get()) initialise();
  const AnimatorState* s = controller->find(name);
  if (!s) {
    warnOnce("no state '" + std::string(name) + "'");
    return false;
  }
  // A start of 0.5 in a 2 s clip enters at 1 s. Playing the state already running restarts it.
  enter(*s, static_cast<double>(normalizedStart) * clipLength(s));
  return true;
}

// Starts a state without posing anything; the next step does that, after adding its frame time.
// Entering at 0 puts the event cursor at -0.00002, so an event at 0 still passes the `at > from +
// kTimeEpsilon` test.
void Animator::enter(const AnimatorState& s, double startSeconds) {
  state_ = &s;
  current_ = s.name;
  time_ = startSeconds;
  // Events at the entry time itself belong to this pass.
  eventCursor_ = startSeconds - 2 * kTimeEpsilon;
  // Counts re-entries of the same state too. The target cache and the checks in step and
  // fireEvents read a changed number as "the state was switched".
  ++entry_;
}

void Animator::takeTransitions() {
  for (const AnimatorTransition& t : controller->transitions) {
    // A transition from any state skips its own target, or it would restart that state on every
    // frame its conditions hold.
    if (t.from.empty() ? t.to == current_ : t.from != current_) continue;
    const bool conditionsHold = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
      return getBool(c.parameter) == c.value;
    });
    if (!conditionsHold) continue;
    if (t.exitTime) {
      const float n = normalizedTime();
      const bool loops = state_->clip && state_->clip->loop;
      // Below 1, a loop's exit time is a point within each pass: with 0.5 on a 1 s loop, 2.25 s
      // gives 0.25 and waits, 2.5 s leaves. From 1 up it counts whole passes, so 2 leaves after
      // two.
      const float reached = loops && *t.exitTime < 1 ? n - std::floor(n) : n;
      if (reached + 1e-5f < *t.exitTime) continue;
    } else if (t.conditions.empty()) {
      continue;  // neither conditions nor exit time: it would fire every frame
    }
    // An unknown target is passed over silently, and the later transitions still get their chance.
    if (const AnimatorState* next = controller->find(t.to)) {
      enter(*next, 0);
      return;  // one transition per frame
    }
  }
}

// Returns one object per track, in track order, null where the path finds nothing. The raw
// pointers count as valid only while the entry and the scene's hierarchy count stay the same.
const std::vector<GameObject*>& Animator::targets(const AnimationClip& clip) {
  const std::uint64_t hierarchy = scene().hierarchyChanges();
  if (targetsForEntry_ != entry_ || targetsForHierarchy_ != hierarchy || targets_.size() != clip.tracks.size()) {
    targets_.clear();
    for (const AnimationTrack& track : clip.tracks)
      targets_.push_back(track.path.empty() ? &gameObject() : gameObject().find(track.path));
    targetsForEntry_ = entry_;
    targetsForHierarchy_ = hierarchy;
  }
  return targets_;
}

void Animator::applyPose(const AnimationClip& clip, double time) {
  const double length = clip.length > 0 ? clip.length : 0.0;
  // At 1.2 s a 1 s clip shows 0.2 s when it loops and holds its end at 1 s when it does not.
  const double at = clip.loop && length > 0 ? std::fmod(time, length) : std::min(time, length);
  const auto t = static_cast<float>(at);
  // Found by path once per state entry: a target switched on or off by a track does not move the hierarchy.
  const std::vector<GameObject*>& found = targets(clip);
  // Tracks apply in order, so when two drive the same channel of one object, the later one wins.
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    // A track that switched an object on may have run code that made or moved objects.
    GameObject* target = targetsForHierarchy_ == scene().hierarchyChanges() ? found[i]
                         : track.path.empty()                                ? &gameObject()
                                                                             : gameObject().find(track.path);
    if (!target) continue;
    const float v = track.evaluate(t);
    Transform& tr = target->transform();
    // Looks the component up for each colour track; where the target has none, the track does
    // nothing.
    auto sprite = [&]() -> Color* {
      auto* r = target->getComponent<SpriteRenderer>();
      return r ? &r->color : nullptr;
    };
    auto widget = [&]() -> Color* {
      auto* w = target->getComponent<Widget>();
      return w ? &w->color : nullptr;
    };
    Color* c = nullptr;
    switch (track.channel) {
      case AnimChannel::PositionX: tr.localPosition.x = v; break;
      case AnimChannel::PositionY: tr.localPosition.y = v; break;
      case AnimChannel::PositionZ: tr.localPosition.z = v; break;
      case AnimChannel::ScaleX: tr.localScale.x = v; break;
      case AnimChannel::ScaleY: tr.localScale.y = v; break;
      case AnimChannel::ScaleZ: tr.localScale.z = v; break;
      case AnimChannel::RotationZ: tr.localEulerAngles.z = v; break;
      case AnimChannel::SpriteR: if ((c = sprite())) c->r = v; break;
      case AnimChannel::SpriteG: if ((c = sprite())) c->g = v; break;
      case AnimChannel::SpriteB: if ((c = sprite())) c->b = v; break;
      case AnimChannel::SpriteA: if ((c = sprite())) c->a = v; break;
      case AnimChannel::WidgetR: if ((c = widget())) c->r = v; break;
      case AnimChannel::WidgetG: if ((c = widget())) c->g = v; break;
      case AnimChannel::WidgetB: if ((c = widget())) c->b = v; break;
      case AnimChannel::WidgetA: if ((c = widget())) c->a = v; break;
      // A linear track from 0 to 1 switches the object on halfway. This can switch off the
      // animator's own object, which step checks for afterwards.
      case AnimChannel::Active: target->setActive(v >= 0.5f); break;
    }
  }
}

// Needs a state with a clip. The caller keeps that clip alive, and `s` is not read again once
// events start running.
void Animator::fireEvents(const AnimatorState& s, double from, double to) {
  const AnimationClip& clip = *s.clip;
  // Time that stood still or ran backwards fires nothing.
  if (clip.events.empty() || to + kTimeEpsilon <= from + kTimeEpsilon) return;
  const double length = clip.length;
  // Every occurrence in (from, to]: once per pass of a looping clip, once in all for the others.
  std::vector<std::pair<double, std::size_t>> due;
  double firstPass = 0, lastPass = 0;
  if (clip.loop && length > 0) {
    // For a 1 s loop stepping from 0.9 to 2.1, passes 0 to 2 are tried, and an event at 0.5 fires
    // once, at 1.5. The floor at 0 covers the cursor that starts just below zero.
    firstPass = std::max(0.0, std::floor((from + kTimeEpsilon) / length));
    lastPass = std::floor((to + kTimeEpsilon) / length);
    // Keeps the newest passes and drops older ones: a 0.001 s loop stepping from 0 to 5 s starts
    // at pass 4000 instead of 0.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerStep);
  }
  for (double pass = firstPass; pass <= lastPass; ++pass)
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      const double at = pass * length + clip.events[i].time;
      // Both ends shift by the same epsilon, so successive ranges meet without gap or overlap: an
      // event at 1.0 fires on a frame ending at 0.999995 and not again on the next.
      if (at > from + kTimeEpsilon && at <= to + kTimeEpsilon) due.emplace_back(at, i);
    }
  // The stable sort keeps events due at the same time in the clip's order.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const std::uint64_t entry = entry_;
  for (const auto& [at, index] : due) {
    // An event may switch the state, stop this animator or switch its object off: the rest then lapses.
    if (entry_ != entry || !isActiveAndEnabled()) return;
    const AnimationEvent& e = clip.events[index];
    if (gameObject().hasOp(e.operation))
      gameObject().sendMessage(e.operation, e.value);
    else
      reportMissingOperation("animation event", e.operation, gameObject().name);
  }
}

void Animator::step(float dt) {
  if (!controller) return;
  if (initialisedFor_ != controller.get()) initialise();
  if (!state_) return;
  // Runs before time moves on, so an exit time reached in this frame takes effect in the next,
  // after this frame's pose and events.
  takeTransitions();
  const AnimatorState& s = *state_;
  const std::shared_ptr<const AnimationClip> clip = s.clip;  // kept alive through events that rebind things
  // The animator's and the state's speeds multiply: 2 and 0.5 give normal speed, and a 0 in either
  // holds the pose.
  time_ += static_cast<double>(dt) * speed * s.speed;
  if (!clip) return;
  const std::uint64_t entry = entry_;
  // Posing comes first, so the operations called by events find the objects where this frame puts
  // them.
  applyPose(*clip, time_);
  if (entry_ != entry || !isActiveAndEnabled()) return;  // the pose switched the object off
  const double from = eventCursor_;
  // Moved on before the events fire, because one of them may call play, and a later write would
  // overwrite the cursor that enter set for the new state.
  eventCursor_ = time_;
  fireEvents(s, from, time_);
}

}  // namespace gacha
