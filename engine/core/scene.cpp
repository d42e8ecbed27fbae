/*
 * Owns the game objects of a scene and drives their behaviours frame by frame. frame() moves the
 * clocks and samples input, then runs systems, awake, start, update, scheduled calls and
 * coroutines, and takes out destroyed objects last. No behaviour awakens before begin(). Callbacks
 * may add or remove things in the middle of a walk, so behaviours are walked by index up to a
 * count taken beforehand, removed ones leave a null, and destroy() only queues. Two change
 * counters tell the cached component lists when to refill.
 */
#include "platform/scene.h"

#include <algorithm>
#include <bit>

#include "platform/log.h"

namespace gacha {

// Tolerance when comparing accumulated frame times with due times, so that a call due after 0.1 s runs on
// the third 1/30 s frame and not the fourth.
constexpr double kTimeEpsilon = 1e-5;

struct Scene::Scheduled {
  // Expires with the owner, so a call whose owner is gone is dropped without touching the raw
  // owner pointer.
  std::weak_ptr<const void> ownerLife;
  const Behaviour* owner = nullptr;
  std::string name;
  double due = 0;
  double period = -1;  // < 0: once
  bool realtime = false;
  // Breaks ties between equal due times: the call scheduled first runs first.
  std::uint64_t serial = 0;
  std::function<void()> fn;
  // Used for calls in the running batch, which cannot be erased while runScheduled walks it.
  bool cancelled = false;
};

struct Scene::Running {
  std::weak_ptr<const void> ownerLife;
  const Behaviour* owner = nullptr;
  Coroutine::Handle handle;
  std::int64_t startFrame = 0;
  bool stopped = false;
};

Scene::Scene(Platform platform) : platform_(platform) {}

Scene::~Scene() {
  // Behaviours see onDisable/onDestroy as on any removal; objects go before the systems they registered with.
  for (auto* root : std::vector<GameObject*>(roots_)) destroy(*root);
  removeDestroyed();
  // Entries stopped during the removal above have an empty handle; the others still own a
  // coroutine frame to free.
  for (auto& r : coroutines_)
    if (r.handle) r.handle.destroy();
  coroutines_.clear();
  scheduled_.clear();
  // Holds raw pointers to the systems, so it is emptied before their owner.
  systemOrder_.clear();
  systems_.clear();
}

// objects_ holds pointers to separately allocated objects, so the returned reference survives
// later growth of the vector.
GameObject& Scene::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  ++hierarchyChanges_;
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  } else {
    roots_.push_back(&object);
  }
  return object;
}

GameObject& Scene::instantiate(const Prefab& prefab, std::optional<Vec3> position, GameObject* parent) {
  // Holds back awake() until the prefab is fully built and placed. When builds nest, the inner
  // call returns with the depth still above 0, and the outermost one awakens everything together.
  ++buildDepth_;
  GameObject& object = create(prefab.name + "(Clone)", parent);
  if (prefab.build) prefab.build(object);
  if (position) object.transform().setPosition(*position);
  --buildDepth_;
  awakenPending();
  return object;
}

// Only marks and queues; the object stays usable until removeDestroyed at the end of the frame.
// The mark also keeps it from being queued twice.
void Scene::destroy(GameObject& object) {
  if (object.destroyMarked_) return;
  object.destroyMarked_ = true;
  destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
  // A second entry would make removeDestroyed work on a component it has already freed.
  if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &component) ==
      componentDestroyQueue_.end())
    componentDestroyQueue_.push_back(&component);
}

// Counts on the scaled clock. No owner is set, so a behaviour's cancelInvoke does not match this
// call, and it lapses if the object goes earlier. Once it fires, the object is removed at the end
// of that same frame.
void Scene::destroy(GameObject& object, float delaySeconds) {
  Scheduled s;
  s.ownerLife = object.lifeToken();
  s.name = "Destroy";
  s.due = time_.time + delaySeconds;
  s.serial = ++scheduleSerial_;
  Ref<GameObject> target(object);
  s.fn = [this, target] {
    if (auto* o = target.get()) destroy(*o);
  };
  scheduled_.push_back(std::move(s));
}

namespace {

// Checking activeSelf at each level is enough, as the search starts at the roots and does not go
// below an inactive object.
GameObject* findActivePath(const std::vector<GameObject*>& level, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto* o : level) {
    if (o->name != head || !o->activeSelf()) continue;
    if (slash == std::string_view::npos) return o;
    if (auto* found = findActivePath(o->children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Searches depth first: a match deep under the first root wins over a second root of that name.
GameObject* findActiveByName(const std::vector<GameObject*>& level, std::string_view name) {
  for (auto* o : level) {
    if (!o->activeSelf()) continue;
    if (o->name == name) return o;
    if (auto* found = findActiveByName(o->children(), name)) return found;
  }
  return nullptr;
}

void collectActiveByName(const std::vector<GameObject*>& level, std::string_view name,
                         std::vector<GameObject*>& out) {
  for (auto* o : level) {
    if (!o->activeSelf()) continue;
    if (o->name == name) out.push_back(o);
    collectActiveByName(o->children(), name, out);
  }
}

void collectKind(const GameObject& object, Component::Kind kind, std::vector<Component*>& out) {
  for (const auto& c : object.components())
    if (c->isKind(kind)) out.push_back(c.get());
  for (const GameObject* child : object.children()) collectKind(*child, kind, out);
}

}  // namespace

// A slash makes the search start at the roots: "UI/Title" needs a root named UI, while "Title" is
// found at any depth.
GameObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return findActivePath(roots_, nameOrPath);
  return findActiveByName(roots_, nameOrPath);
}

const std::vector<Component*>& Scene::componentsOfKind(Component::Kind kind) const {
  // Each kind is a single bit, and the position of that bit is the list index: 8 gives 3.
  KindList& list = kindLists_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(kind)))];
  // Refills only if the hierarchy or the components changed since the last fill. The returned
  // reference is to this cache, so a later call can change the contents under a caller who still
  // walks it.
  if (list.hierarchy != hierarchyChanges_ || list.components != componentChanges_) {
    list.items.clear();
    for (const GameObject* root : roots_) collectKind(*root, kind, list.items);
    list.hierarchy = hierarchyChanges_;
    list.components = componentChanges_;
  }
  return list.items;
}

std::vector<GameObject*> Scene::findAll(std::string_view name) const {
  std::vector<GameObject*> out;
  collectActiveByName(roots_, name, out);
  return out;
}

void Scene::begin() {
  begun_ = true;
  awakenPending();
}

void Scene::addSystem(std::type_index type, std::unique_ptr<FrameSystem> system) {
  FrameSystem* raw = system.get();
  systems_.emplace(type, std::move(system));
  systemOrder_.push_back(raw);
  // Stable, so systems with equal order() keep the order in which they were added.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](FrameSystem* a, FrameSystem* b) { return a->order() < b->order(); });
}

void Scene::registerBehaviour(Behaviour* b) {
  behaviours_.push_back(b);
  awaitingAwake_.push_back(b);
  awakenPending();
}

void Scene::awakenPending() {
  // A call from inside awake() returns here; the loop already running picks up what it added.
  if (!begun_ || buildDepth_ > 0 || awakening_) return;
  awakening_ = true;
  // Awake may add components or activate objects: keep going until a pass awakens nothing new.
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t i = 0; i < awaitingAwake_.size(); ++i) {
      Behaviour* b = awaitingAwake_[i];
      // Stays in the list until refreshEnabled finds its object active.
      if (!b->gameObject().activeInHierarchy()) continue;
      awaitingAwake_.erase(awaitingAwake_.begin() + static_cast<std::ptrdiff_t>(i));
      b->awoken_ = true;
      b->awake();
      notifyEnabledState(*b);
      progress = true;
      // awake() may have changed the list, so the index no longer holds and the search starts over
      // from the front.
      break;
    }
  }
  awakening_ = false;
}

void Scene::notifyEnabledState(Behaviour& b) {
  const bool should = b.awoken_ && b.isActiveAndEnabled();
  if (should == b.enabledNotified_) return;
  // Recorded before the callback: if onEnable disables the behaviour again, the nested call sees
  // it as enabled and sends onDisable.
  b.enabledNotified_ = should;
  if (should)
    b.onEnable();
  else
    b.onDisable();
}

void Scene::refreshEnabled(GameObject& root) {
  if (!begun_) return;
  const bool active = root.activeInHierarchy();
  std::vector<Behaviour*> below;
  root.collectInChildren<Behaviour>(below, true);
  // Stopped before onDisable is sent, and not restarted when the object becomes active again.
  if (!active)
    for (auto* b : below) stopCoroutines(b);
  // Comes before the notifications so that a first activation runs awake() ahead of onEnable().
  // Behaviours awakened here have been notified already, and the loop below passes over them.
  awakenPending();
  for (auto* b : below) notifyEnabledState(*b);
}

void Scene::schedule(Behaviour& owner, std::string name, double delay, double period, bool realtime,
                     std::function<void()> fn) {
  Scheduled s;
  s.ownerLife = owner.lifeToken();
  s.owner = &owner;
  s.name = std::move(name);
  s.due = (realtime ? time_.unscaledTime : time_.time) + delay;
  s.period = period;
  s.realtime = realtime;
  s.serial = ++scheduleSerial_;
  s.fn = std::move(fn);
  scheduled_.push_back(std::move(s));
}

// Waiting calls are erased, while those in the running batch are only flagged, since runScheduled
// is walking it by index.
void Scene::cancel(const Behaviour* owner, std::string_view name) {
  auto matches = [&](const Scheduled& s) { return s.owner == owner && (name.empty() || s.name == name); };
  std::erase_if(scheduled_, matches);
  for (auto& s : runningBatch_)
    if (matches(s)) s.cancelled = true;
}

// A batch entry counts until the batch is cleared, so a one-time call still sees itself as pending
// while it runs.
bool Scene::pending(const Behaviour* owner, std::string_view name) const {
  auto matches = [&](const Scheduled& s) {
    return s.owner == owner && !s.ownerLife.expired() && !s.cancelled && (name.empty() || s.name == name);
  };
  return std::any_of(scheduled_.begin(), scheduled_.end(), matches) ||
         std::any_of(runningBatch_.begin(), runningBatch_.end(), matches);
}

std::vector<Scene::PendingCall> Scene::pendingCalls() const {
  std::vector<const Scheduled*> live;
  for (auto& s : scheduled_)
    if (!s.ownerLife.expired()) live.push_back(&s);
  std::sort(live.begin(), live.end(), [](const Scheduled* a, const Scheduled* b) {
    return a->due != b->due ? a->due < b->due : a->serial < b->serial;
  });
  std::vector<PendingCall> out;
  for (auto* s : live) out.push_back({s->owner, s->name, s->due, s->realtime});
  return out;
}

void Scene::runScheduled() {
  // Take out everything due now, in due order; calls scheduled while these run wait for a later frame.
  std::vector<Scheduled> due;
  std::erase_if(scheduled_, [&](Scheduled& s) {
    if (s.ownerLife.expired()) return true;
    const double now = s.realtime ? time_.unscaledTime : time_.time;
    if (s.due > now + kTimeEpsilon) return false;
    due.push_back(std::move(s));
    return true;
  });
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.due != b.due ? a.due < b.due : a.serial < b.serial;
  });
  runningBatch_ = std::move(due);
  for (std::size_t i = 0; i < runningBatch_.size(); ++i) {
    if (runningBatch_[i].cancelled || runningBatch_[i].ownerLife.expired()) continue;
    auto fn = runningBatch_[i].fn;  // the batch may grow no further, but keep the call alive while it runs
    // The next run is queued before the call is made, so that a call which cancels itself also
    // removes its own repetition.
    if (runningBatch_[i].period >= 0) {
      Scheduled again = runningBatch_[i];
      // Counts from the due time and not from now, so late frames add no drift: due at 1.0 with
      // period 0.5 and run at 1.02, it is next due at 1.5. The 1 ms minimum keeps a period of 0
      // moving forward. After a long frame, missed runs catch up one per frame.
      again.due += std::max(again.period, 1e-3);
      again.serial = ++scheduleSerial_;
      scheduled_.push_back(std::move(again));
    }
    if (fn) fn();
  }
  runningBatch_.clear();
}

void Scene::startCoroutine(Behaviour& owner, Coroutine::Handle handle) {
  if (!handle) return;
  Running r;
  r.ownerLife = owner.lifeToken();
  r.owner = &owner;
  r.handle = handle;
  r.startFrame = time_.frameCount;
  // Runs at once up to its first wait, as a call would.
  Coroutine::Handle outer = std::exchange(resuming_, handle);
  handle.resume();
  resuming_ = outer;
  if (handle.done()) {
    handle.destroy();
    return;
  }
  coroutines_.push_back(std::move(r));
}

void Scene::stopCoroutines(const Behaviour* owner) {
  for (auto& r : coroutines_) {
    if (r.owner != owner || r.stopped) continue;
    r.stopped = true;
    // A coroutine cannot be destroyed from within its own run, so it is only flagged, and
    // runCoroutines frees it afterwards. Others are freed now, and their emptied handle prevents a
    // second destroy.
    if (r.handle != resuming_) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

void Scene::runCoroutines() {
  // Coroutines started during the loop are appended behind this count. Entries are reached by
  // index because appending may move them in memory.
  const std::size_t count = coroutines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (coroutines_[i].stopped || coroutines_[i].ownerLife.expired()) continue;
    if (coroutines_[i].startFrame == time_.frameCount) continue;  // started this frame: resumes next frame
    Coroutine::Handle h = coroutines_[i].handle;
    auto& ready = h.promise().ready;
    if (ready && !ready()) continue;
    // Cleared before resuming, so that the condition of the next wait, set during resume(), is not
    // wiped out. An empty condition counts as met.
    ready = nullptr;
    resuming_ = h;
    h.resume();
    resuming_ = {};
    if (h.done()) coroutines_[i].stopped = true;
  }
  // Erased only after the loop, which keeps its indices valid.
  std::erase_if(coroutines_, [](Running& r) {
    if (!r.stopped && !r.ownerLife.expired()) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

void Scene::frame(float realDeltaSeconds) {
  time_.unscaledDeltaTime = realDeltaSeconds;
  // The limit applies before the scale: with a maximum of 0.1 and timeScale 2, a frame of 0.5 s
  // gives 0.2. The unscaled clock still advances by the full 0.5.
  time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDeltaSeconds;
  ++time_.frameCount;
  // Without an input source the last state stays, and the filter then works on that.
  if (platform_.input) input_ = platform_.input->sample();
  if (inputFilter_) inputFilter_(input_);

  // Copies: a system made during a phase (a first effect spawned by a click) must not move the list we walk.
  for (auto* s : std::vector<FrameSystem*>(systemOrder_)) s->beforeUpdate();

  awakenPending();
  // Behaviours added by a start() lie beyond this count. They get their own start() next frame,
  // and the update loop skips them until then.
  const std::size_t startCount = behaviours_.size();
  for (std::size_t i = 0; i < startCount; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->start();
  }
  const std::size_t updateCount = behaviours_.size();
  for (std::size_t i = 0; i < updateCount; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->update();
  }

  for (auto* s : std::vector<FrameSystem*>(systemOrder_)) s->afterUpdate();

  runScheduled();
  runCoroutines();
  for (auto* s : std::vector<FrameSystem*>(systemOrder_)) s->advance();

  // Last, so that objects destroyed during the phases above stay valid until all of them are done.
  removeDestroyed();
}

// Includes disabled behaviours; callers that want only active ones check for themselves, and
// applicationQuit does not.
void Scene::forEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->awoken_) fn(*b);
}

void Scene::applicationPause(bool paused) {
  for (auto* s : std::vector<FrameSystem*>(systemOrder_)) s->applicationPaused(paused);
  forEachBehaviour([&](Behaviour& b) {
    if (b.isActiveAndEnabled()) b.onApplicationPause(paused);
  });
}

void Scene::applicationFocus(bool focused) {
  forEachBehaviour([&](Behaviour& b) {
    if (b.isActiveAndEnabled()) b.onApplicationFocus(focused);
  });
}

void Scene::applicationQuit() {
  forEachBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
}

namespace {

// Children come before their parent, the order that removeObject relies on.
void collectPostOrder(GameObject* o, std::vector<GameObject*>& out) {
  for (auto* c : o->children()) collectPostOrder(c, out);
  out.push_back(o);
}

}  // namespace

void Scene::removeDestroyed() {
  // onDestroy may destroy more: repeat until nothing is left to remove.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out first, so that anything a callback queues lands in a fresh list and is handled in
    // the next pass.
    auto components = std::exchange(componentDestroyQueue_, {});
    for (Component* c : components) {
      GameObject& owner = c->gameObject();
      if (owner.destroyMarked_) continue;  // goes with its object
      if (auto* b = componentAs<Behaviour>(c)) {
        // onDisable is sent directly because notifyEnabledState would find the behaviour still
        // enabled and send nothing. onDestroy goes only to behaviours that had their awake().
        if (b->enabledNotified_) {
          b->enabledNotified_ = false;
          b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
      }
      owner.removeComponent(c);
    }

    auto queue = std::exchange(destroyQueue_, {});
    std::vector<GameObject*> doomed;
    for (GameObject* o : queue) {
      // An object whose ancestor is also queued goes with that ancestor.
      bool covered = false;
      // If A and its child B are both queued, B is skipped here and comes in through A, so it is
      // listed once.
      for (GameObject* p = o->parent_; p; p = p->parent_) covered = covered || p->destroyMarked_;
      if (!covered) collectPostOrder(o, doomed);
    }
    for (GameObject* o : doomed) {
      // Marks descendants as well, so that a destroy() on them from a callback is ignored.
      o->destroyMarked_ = true;
      for (auto& c : o->components_)
        if (auto* b = componentAs<Behaviour>(c.get())) {
          if (b->enabledNotified_) {
            b->enabledNotified_ = false;
            b->onDisable();
          }
          if (b->awoken_) b->onDestroy();
        }
    }
    // Starts only after all callbacks have run, so an onDestroy can still reach other objects that
    // are going away with it.
    for (GameObject* o : doomed) removeObject(o);
  }
  std::erase(behaviours_, nullptr);
}

void Scene::removeObject(GameObject* object) {
  ++hierarchyChanges_;
  if (object->parent_) {
    std::erase(object->parent_->children_, object);
  } else {
    std::erase(roots_, object);
  }
  for (auto* c : object->children_) c->parent_ = nullptr;  // already removed, children go first
  object->children_.clear();
  for (auto& c : object->components_) {
    if (auto* b = componentAs<Behaviour>(c.get())) {
      stopCoroutines(b);
      cancel(b, {});
      // Nulled so that index walks keep their place; the end of removeDestroyed closes the gaps.
      std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
      std::erase(awaitingAwake_, b);
    }
  }
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
  if (it != objects_.end()) {
    // Fills the gap with the last entry, so objects_ keeps no meaningful order. The object is
    // freed only after that, so destructors find the list in its final state.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    doomed.reset();
  }
}

}  // namespace gacha
