#pragma once
// The scene and its frame loop: objects, components, behaviours, weak references, scheduled calls and
// coroutines, and the frame time.
//
// One thread runs everything. A frame, as `Scene::frame` runs it:
//   1. time advances (scaled by `timeScale`), input is sampled;
//   2. frame systems run their `beforeUpdate` (the UI turns pointer presses into button clicks);
//   3. behaviours created since the last frame get `start`, then every active behaviour gets `update`;
//   4. frame systems run `afterUpdate` (physics steps and reports contacts);
//   5. scheduled calls that are due run, coroutines resume, frame systems run `advance` (tweens,
//      animators, particles);
//   6. destroyed objects are removed, children first, with `onDestroy`.
// The driver then draws the frame.

#include <array>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/platform.h"

namespace gacha {

class Scene;
class GameObject;
class Behaviour;
struct Collision2D;
class Collider2D;
struct Collision;
class Collider;

/// Something in the scene that can be destroyed. It carries a life token that weak references watch.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// The token that dies with this object; `Ref` watches it.
  std::weak_ptr<const void> lifeToken() const { return life_; }

 private:
  std::shared_ptr<const void> life_;
};

/// A weak handle to a scene object or component: reads as empty once its target has been removed
/// (at the end of the frame in which it was destroyed). Holding a Ref across frames is always safe.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: an empty reference reads naturally as nullptr
  Ref(T* target) {        // NOLINT: references are made from live objects all the time
    if (target) {
      life_ = target->lifeToken();
      ptr_ = target;
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  std::weak_ptr<const void> life_;
  T* ptr_ = nullptr;
};

/// Position, rotation and scale of an object, local to its parent; world values through the parent chain.
/// Rotations are Euler angles in degrees. World rotation and scale are exact for the rotations about z that
/// the game uses; for other axes they are the sum and product along the chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale = Vec3::one();

  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 world);
  /// World scale along the chain.
  Vec3 lossyScale() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const;
  /// Moves by a world offset.
  void translate(Vec3 delta) { setPosition(position() + delta); }
  /// Adds to the local Euler angles.
  void rotate(Vec3 eulerDelta) { localEulerAngles += eulerDelta; }

  GameObject& gameObject() const { return *owner_; }

 private:
  /// The world matrix, kept between calls: rebuilt only when this transform's local values, its parent or
  /// the parent's world matrix changed since (each rebuild takes a new stamp that the children see).
  const Mat4& world() const;

  GameObject* owner_;
  mutable Vec3 builtPosition_, builtEuler_, builtScale_;
  mutable Mat4 local_, world_;
  mutable const Transform* builtParent_ = nullptr;
  mutable std::uint64_t builtParentStamp_ = 0;
  mutable std::uint64_t stamp_ = 0;  // 0: never built
};

/// A part attached to a game object. Destroyed with its object or on its own through `Scene::destroy`.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  /// The engine's own kinds of component, marked by their constructors, so the walks that run every frame
  /// (drawing, hit tests, the behaviour list) tell them apart without a dynamic_cast.
  enum Kind : std::uint8_t { kBehaviourKind = 1, kRendererKind = 2, kWidgetKind = 4, kCameraKind = 8 };
  bool isKind(Kind kind) const { return (kinds_ & kind) != 0; }

 protected:
  void markKind(Kind kind) { kinds_ = static_cast<std::uint8_t>(kinds_ | kind); }

 private:
  friend class GameObject;
  GameObject* object_ = nullptr;
  std::uint8_t kinds_ = 0;
};

/// `component` as one of the engine's kinds, or null: a dynamic_cast without its cost, for the hot walks.
template <class T>
T* componentAs(Component* component) {
  return component && component->isKind(T::kKind) ? static_cast<T*>(component) : nullptr;
}
template <class T>
const T* componentAs(const Component* component) {
  return component && component->isKind(T::kKind) ? static_cast<const T*>(component) : nullptr;
}

/// A value handed to a named operation: nothing, or a number (value tweens and animation events pass one).
using OpArg = std::optional<float>;

/// A call to an operation no behaviour registered is a programming error (a typo, a binding to a behaviour
/// that was never written). `Throw` makes it fail at once: the default, for tests, automation and debug
/// builds. `LogOnce` writes one error line per operation and object and goes on: for players of a release.
enum class MissingOperationPolicy { Throw, LogOnce };
void setMissingOperationPolicy(MissingOperationPolicy policy);
MissingOperationPolicy missingOperationPolicy();

/// Thrown under `MissingOperationPolicy::Throw`.
class MissingOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Reports that `caller` (a button, an animation event, a scheduled call ...) named `operation`, which
/// object `objectName` does not have.
void reportMissingOperation(std::string_view caller, std::string_view operation, std::string_view objectName);

/// A coroutine run by a behaviour. Write a member function returning `Coroutine` and start it with
/// `startCoroutine(run())`. It may `co_await` the waits below. It dies with its behaviour, and stops when
/// the object is deactivated.
class Coroutine {
 public:
  struct promise_type {
    std::function<bool()> ready;  // set by the last wait; resumed once it says true
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// The awaitable every wait returns: resumes on the first frame at which its condition holds.
struct WaitCondition {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().ready = std::move(ready); }
  void await_resume() const noexcept {}
};

/// The base of every game behaviour. Hooks run on the game thread:
/// - `awake` once, when the object is first active after the component was added (for objects built with the
///   scene, after the whole scene is built; for instances, after the whole template is built);
/// - `onEnable` / `onDisable` when it becomes active-and-enabled or stops being so;
/// - `start` once, before its first `update`;
/// - `update` every frame while active and enabled;
/// - contact and trigger hooks after the physics step of the frame, for the bodies on this object;
/// - `onJointBreak` when a hinge joint on this object broke this frame;
/// - application hooks when the driver reports pause, focus or quit;
/// - `onDestroy` at the end of the frame in which it or its object was destroyed.
/// Behaviours name their operations (`op`) so that scheduled calls, buttons, animation events and value
/// tweens can reach them by name.
class Behaviour : public Component {
 public:
  static constexpr Kind kKind = kBehaviourKind;
  Behaviour() { markKind(kKind); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onJointBreak(float /*breakForce*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}

  // Named operations.
  void op(std::string name, std::function<void()> fn);
  void op(std::string name, std::function<void(float)> fn);
  bool hasOp(std::string_view name) const;
  /// Calls the named operation; with a value, a float operation gets it and a plain one ignores it.
  /// A name this behaviour does not have is reported (`reportMissingOperation`); then it returns false.
  bool call(std::string_view name, OpArg value = std::nullopt);

  // Scheduled calls (scaled time), dying with this behaviour.
  /// Calls the named operation after `delaySeconds` of game time.
  void invoke(std::string name, float delaySeconds);
  /// Calls `fn` after `delaySeconds`, filed under `name` for queries and cancelling.
  void invoke(std::string name, float delaySeconds, std::function<void()> fn);
  /// Calls the named operation after `delaySeconds`, then every `periodSeconds`, until cancelled.
  void invokeRepeating(std::string name, float delaySeconds, float periodSeconds);
  /// As `invoke`, but counted in real time (unaffected by `timeScale`).
  void invokeRealtime(std::string name, float delaySeconds, std::function<void()> fn = {});
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;
  void cancelInvoke(std::string_view name);
  void cancelInvoke();

  // Coroutines.
  void startCoroutine(Coroutine coroutine);
  void stopAllCoroutines();
  WaitCondition waitForSeconds(float seconds) const;
  WaitCondition waitForSecondsRealtime(float seconds) const;
  static WaitCondition nextFrame();
  static WaitCondition waitUntil(std::function<bool()> condition);

 private:
  friend class Scene;
  friend class GameObject;
  /// `call` without the report: false when there is no such operation.
  bool callIfPresent(std::string_view name, OpArg value);
  struct Operation {
    std::function<void()> plain;
    std::function<void(float)> withValue;
  };
  std::unordered_map<std::string, Operation> ops_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // onEnable has run and onDisable has not
};

/// Registers member function `name` as the operation "name": GACHA_OP(dropCoin) in a constructor.
#define GACHA_OP(name) op(#name, [this] { name(); })
/// Registers member function `name(float)` as the operation "name".
#define GACHA_OP_FLOAT(name) op(#name, [this](float v) { name(v); })

/// An object of the scene: a name, an active flag, a place in the hierarchy, a transform and components.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  /// Physics and hit-test layer; 0 is the default.
  int layer = 0;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Sets this object's own flag; behaviours below are enabled, disabled or awoken as their state changes.
  void setActive(bool value);
  /// True once `Scene::destroy` was called on it or an ancestor, until it is removed at the end of the frame.
  bool destroyPending() const;

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  /// Moves under `newParent` (null: the scene root), at the end of its children. With `keepWorld`, the world
  /// position, rotation and scale stay as they are.
  void setParent(GameObject* newParent, bool keepWorld = true);
  /// The descendant at a "/"-separated path of child names, active or not; null when absent.
  GameObject* find(std::string_view path) const;
  /// "root/child/grandchild".
  std::string path() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's first component of type T, else its descendants' (depth first); inactive ones with `all`.
  template <class T>
  T* getComponentInChildren(bool all = false) const {
    if (!all && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->getComponentInChildren<T>(all)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool all = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, all);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named operation on every behaviour of this object that has it. When none has it, that is
  /// reported (`reportMissingOperation`) and the result is false.
  bool sendMessage(std::string_view op, OpArg value = std::nullopt);
  /// True when one of this object's behaviours has the named operation.
  bool hasOp(std::string_view op) const;

 private:
  friend class Scene;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  void removeComponent(Component* component);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool all) const {
    if (!all && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* c : children_) c->collectInChildren<T>(out, all);
  }

  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyMarked_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// A template: builds an object's components and children. `Scene::instantiate` names the result
/// `name` + "(Clone)".
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

/// Frame time. Scaled values follow `timeScale`; unscaled ones are real time.
struct Time {
  float deltaTime = 0;          ///< scaled seconds of this frame
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  double time = 0;              ///< scaled seconds since the scene began
  double unscaledTime = 0;      ///< real seconds since the scene began
  float timeScale = 1;
  std::int64_t frameCount = 0;
  int targetFrameRate = 30;
  int vSyncCount = 0;
  /// Longest scaled step of one frame, so a stall never runs the game far ahead.
  float maximumDeltaTime = 1.0f / 3.0f;
};

/// A subsystem that runs at fixed points of every frame (UI input, physics, tweens, particles...).
/// Created on first use by `Scene::system<T>()`; T needs a constructor taking `Scene&`.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Lower runs first within each phase.
  virtual int order() const { return 0; }
  virtual void beforeUpdate() {}
  virtual void afterUpdate() {}
  virtual void advance() {}
  /// The driver reported the app paused or resumed.
  virtual void applicationPaused(bool /*paused*/) {}
};

/// Owns every object and runs the frame.
class Scene {
 public:
  explicit Scene(Platform platform = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Platform& platform() { return platform_; }
  const Platform& platform() const { return platform_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  /// The input of this frame, sampled at its start.
  const InputState& input() const { return input_; }

  /// Makes an object at the root or under `parent`. Its behaviours awaken once the scene has begun.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  /// Builds an instance of a template (under `parent` if given), named name + "(Clone)"; with a position it
  /// is placed there in world space after it is built. Its behaviours awaken once it is whole.
  GameObject& instantiate(const Prefab& prefab, std::optional<Vec3> position = std::nullopt,
                          GameObject* parent = nullptr);
  /// Marks an object, and everything below it, for removal at the end of the frame.
  void destroy(GameObject& object);
  void destroy(GameObject* object) {
    if (object) destroy(*object);
  }
  /// Removes a single component at the end of the frame.
  void destroy(Component& component);
  /// Destroys after `delaySeconds` of game time (unless the object is gone by then).
  void destroy(GameObject& object, float delaySeconds);

  /// The first active object with this name, or, for "a/b/c", the active object at that path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  /// Goes up whenever an object is made, moves to another parent or is removed: what was found by path
  /// stays valid while it stays the same.
  std::uint64_t hierarchyChanges() const { return hierarchyChanges_; }
  /// Goes up whenever a component is added to an object or removed from one (not when its whole object is
  /// removed, which `hierarchyChanges` counts): what was found among an object's components stays valid
  /// while both stay the same.
  std::uint64_t componentChanges() const { return componentChanges_; }
  /// Every component of one of the engine's kinds on every object, active or not, in hierarchy order (as
  /// `findObjectsOfType` visits them). Kept from call to call while no object or component is made, moved
  /// or removed, so what runs often (the main camera of each hit test) walks a short list, not the scene.
  /// Valid until the next such change.
  const std::vector<Component*>& componentsOfKind(Component::Kind kind) const;
  /// Every active object with this name, in hierarchy order.
  std::vector<GameObject*> findAll(std::string_view name) const;
  /// Every behaviour of type T on active objects.
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (auto* root : roots_) root->collectInChildren<T>(out, false);
    return out;
  }
  template <class T>
  T* findObjectOfType() const {
    for (auto* root : roots_)
      if (auto* t = root->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<GameObject*>& roots() const { return roots_; }

  /// Awakens everything built so far. Called once by the driver after building the scene.
  void begin();
  bool begun() const { return begun_; }
  /// Runs one frame of `realDeltaSeconds` real time (see the frame order at the top of this file).
  void frame(float realDeltaSeconds);
  /// Sees each frame's sampled input before anything of the game does, and may change it: an overlay that
  /// takes every touch for itself (a full-screen ad) clears the pointer. Empty: input goes through as is.
  void setInputFilter(std::function<void(InputState&)> filter) { inputFilter_ = std::move(filter); }
  /// Driver signals, passed to every behaviour and frame system.
  void applicationPause(bool paused);
  void applicationFocus(bool focused);
  void applicationQuit();

  template <class T>
  T& system() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it == systems_.end()) {
      auto made = std::make_unique<T>(*this);
      T& ref = *made;
      addSystem(std::type_index(typeid(T)), std::move(made));
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scheduled calls. Behaviours use their own `invoke`; these are the scene-wide views for tests and tools.
  struct PendingCall {
    const Behaviour* owner;
    std::string name;
    double due;
    bool realtime;
  };
  /// Every call still waiting, in the order it will run.
  std::vector<PendingCall> pendingCalls() const;

 private:
  friend class Behaviour;
  friend class GameObject;
  struct Scheduled;
  struct Running;

  void addSystem(std::type_index type, std::unique_ptr<FrameSystem> system);
  void registerBehaviour(Behaviour* b);
  void awakenPending();
  void refreshEnabled(GameObject& root);
  void notifyEnabledState(Behaviour& b);
  void schedule(Behaviour& owner, std::string name, double delay, double period, bool realtime,
                std::function<void()> fn);
  void cancel(const Behaviour* owner, std::string_view name);
  bool pending(const Behaviour* owner, std::string_view name) const;
  void runScheduled();
  void runCoroutines();
  void startCoroutine(Behaviour& owner, Coroutine::Handle handle);
  void stopCoroutines(const Behaviour* owner);
  void removeDestroyed();
  void removeObject(GameObject* object);
  void forEachBehaviour(const std::function<void(Behaviour&)>& fn);

  Platform platform_;
  Time time_;
  InputState input_;
  std::function<void(InputState&)> inputFilter_;
  bool begun_ = false;
  int buildDepth_ = 0;  // > 0 while a template builds: awakening waits until it is whole
  std::vector<GameObject*> roots_;
  std::uint64_t hierarchyChanges_ = 0;
  std::uint64_t componentChanges_ = 0;  // components attached or removed
  struct KindList {
    std::uint64_t hierarchy = ~std::uint64_t{0}, components = 0;  // the counts it was collected at
    std::vector<Component*> items;
  };
  mutable std::array<KindList, 8> kindLists_;  // by the kind's bit
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;       // every live behaviour, in creation order
  std::vector<Behaviour*> awaitingAwake_;    // added but not yet awoken (object inactive, or scene not begun)
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Scheduled> scheduled_;
  std::uint64_t scheduleSerial_ = 0;
  std::vector<Scheduled> runningBatch_;  // due calls being run this frame; cancel() reaches them too
  std::vector<Running> coroutines_;
  Coroutine::Handle resuming_;  // the coroutine running now: stopping it waits until it suspends
  bool awakening_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
  std::vector<FrameSystem*> systemOrder_;
};

/// Every T on a scene's objects, active or not, in hierarchy order, gathered again only after objects or
/// components were made, moved or removed there: for lookups that run every frame. Activity and flags
/// change without that, so read them at each use. The list is valid until the next such change.
template <class T>
class KeptComponents {
 public:
  const std::vector<T*>& in(const Scene& scene) {
    if (&scene != scene_ || scene.hierarchyChanges() != hierarchy_ || scene.componentChanges() != components_) {
      items_.clear();
      for (const GameObject* root : scene.roots()) {
        const std::vector<T*> found = root->getComponentsInChildren<T>(true);
        items_.insert(items_.end(), found.begin(), found.end());
      }
      scene_ = &scene;
      hierarchy_ = scene.hierarchyChanges();
      components_ = scene.componentChanges();
    }
    return items_;
  }

 private:
  const Scene* scene_ = nullptr;
  std::uint64_t hierarchy_ = 0, components_ = 0;
  std::vector<T*> items_;
};

}  // namespace gacha
