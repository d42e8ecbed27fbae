// Game objects, transforms, components and behaviours.

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace gacha {

// ---- Transform ----

namespace {
// The counter is shared by all transforms and starts at 1, which leaves 0 to mean "not built yet"
// or "no parent". Two rebuilds cannot get the same stamp, so a new parent at a freed parent's
// address is still told apart.
std::uint64_t nextTransformStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}
}  // namespace

// Rebuilds the cached matrix only on a change. Edits to the local fields show up against the built
// copies, changes further up through the parent's stamp. Say the parent has stamp 5 and this child
// was built from it with 6: the parent moves and gets 7, the child finds 7 instead of 5, rebuilds
// with 8, and its own children follow in the same way.
const Mat4& Transform::world() const {
  const bool localChanged = stamp_ == 0 || !(localPosition == builtPosition_) || !(localEulerAngles == builtEuler_) ||
                            !(localScale == builtScale_);
  if (localChanged) {
    local_ = Mat4::trs(localPosition, localEulerAngles, localScale);
    builtPosition_ = localPosition;
    builtEuler_ = localEulerAngles;
    builtScale_ = localScale;
  }
  const GameObject* parentObject = owner_->parent();
  const Transform* parent = parentObject ? &parentObject->transform() : nullptr;
  const Mat4* parentWorld = parent ? &parent->world() : nullptr;
  // Must come after parent->world(), which may have just given the parent a new stamp. Read
  // earlier, the parent's move would be noticed one call late.
  const std::uint64_t parentStamp = parent ? parent->stamp_ : 0;
  if (localChanged || parent != builtParent_ || parentStamp != builtParentStamp_) {
    world_ = parentWorld ? *parentWorld * local_ : local_;
    builtParent_ = parent;
    builtParentStamp_ = parentStamp;
    stamp_ = nextTransformStamp();
  }
  return world_;
}

Mat4 Transform::localToWorld() const { return world(); }

Mat4 Transform::worldToLocal() const { return localToWorld().affineInverse(); }

// A transform's own rotation and scale do not move its origin, so the parent's matrix applied to
// localPosition is enough.
Vec3 Transform::position() const {
  const GameObject* parent = owner_->parent();
  return parent ? parent->transform().localToWorld().transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
  const GameObject* parent = owner_->parent();
  localPosition = parent ? parent->transform().worldToLocal().transformPoint(world) : world;
}

// Adds the angles up the parent chain without wrapping them: 350 under a parent at 20 reads as
// 370. setEulerAngles subtracts the same parent sum, so a value set there reads back here, up to
// rounding.
Vec3 Transform::eulerAngles() const {
  const GameObject* parent = owner_->parent();
  return parent ? parent->transform().eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::setEulerAngles(Vec3 world) {
  const GameObject* parent = owner_->parent();
  localEulerAngles = parent ? world - parent->transform().eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
  const GameObject* parent = owner_->parent();
  return parent ? parent->transform().lossyScale().scaled(localScale) : localScale;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

// ---- Component ----

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
  // Later components may depend on earlier ones (a collider on its body): remove in reverse.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  scene_->refreshEnabled(*this);
}

// A marked ancestor counts too, because removal takes the whole subtree with it.
bool GameObject::destroyPending() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyMarked_) return true;
  return false;
}

// A null newParent makes the object a root. Without keepWorld the local values stay as they are,
// so the object shifts along with its new parent.
void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // The walk begins at newParent itself, so an object cannot become its own parent either. A cycle
  // would leave upward walks such as activeInHierarchy without an end.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      log::error("setParent: '" + name + "' cannot go below its own child");
      return;
    }
  // Taken before parent_ changes, since all three are worked out through the current parent.
  const Vec3 worldPos = transform_.position();
  const Vec3 worldEuler = transform_.eulerAngles();
  const Vec3 worldScale = transform_.lossyScale();
  if (parent_)
    std::erase(parent_->children_, this);
  else
    std::erase(scene_->roots_, this);
  parent_ = newParent;
  // Makes the scene's cached component lists stale, as their order follows the hierarchy.
  ++scene_->hierarchyChanges_;
  if (parent_)
    parent_->children_.push_back(this);
  else
    scene_->roots_.push_back(this);
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setEulerAngles(worldEuler);
    const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    // Divides the old world scale by the new parent's, axis by axis: 6 under a parent of 2 gives
    // 3. A parent axis of 0 cannot be divided by, so that axis takes the world value.
    transform_.localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                             ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                             ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  // The new ancestors may differ from the old ones in being active, which can enable or disable
  // everything below.
  scene_->refreshEnabled(*this);
}

// Resolves one path segment per level, inactive children included. If several children share a
// name, the next one is tried when the rest of the path is not found below the first.
GameObject* GameObject::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto* c : children_) {
    if (c->name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (auto* found = c->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

// The owner is set and the component stored before registerBehaviour, because that may run awake()
// at once, and awake() may ask for its object or sibling components.
void GameObject::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  ++scene_->componentChanges_;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (auto* b = componentAs<Behaviour>(raw)) scene_->registerBehaviour(b);
}

// Calls neither onDisable nor onDestroy; Scene::removeDestroyed does that before it gets here.
void GameObject::removeComponent(Component* component) {
  ++scene_->componentChanges_;
  if (auto* b = componentAs<Behaviour>(component)) {
    scene_->stopCoroutines(b);
    scene_->cancel(b, {});
    // Nulled and not erased: the scene may be walking this list by index, and erasing would shift
    // a behaviour past the walk. removeDestroyed drops the nulls later.
    std::replace(scene_->behaviours_.begin(), scene_->behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    std::erase(scene_->awaitingAwake_, b);
  }
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == component; });
  if (it != components_.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    components_.erase(it);
  }
}

bool GameObject::sendMessage(std::string_view opName, OpArg value) {
  bool any = false;
  // The call stands left of || so that it still runs once any is true; the other way round, only
  // the first responder would get the message.
  for (auto* b : getComponents<Behaviour>()) any = b->callIfPresent(opName, value) || any;
  if (!any) reportMissingOperation("message", opName, name);
  return any;
}

bool GameObject::hasOp(std::string_view opName) const {
  for (auto* b : getComponents<Behaviour>())
    if (b->hasOp(opName)) return true;
  return false;
}

// ---- Missing operations ----

namespace {

struct MissingOperations {
  std::mutex mutex;
  MissingOperationPolicy policy = MissingOperationPolicy::Throw;
  std::set<std::string, std::less<>> logged;  // "operation@object", under LogOnce
};

MissingOperations& missingOperations() {
  static MissingOperations state;
  return state;
}

}  // namespace

void setMissingOperationPolicy(MissingOperationPolicy policy) {
  MissingOperations& state = missingOperations();
  const std::lock_guard lock(state.mutex);
  state.policy = policy;
}

MissingOperationPolicy missingOperationPolicy() {
  MissingOperations& state = missingOperations();
  const std::lock_guard lock(state.mutex);
  return state.policy;
}

void reportMissingOperation(std::string_view caller, std::string_view operation, std::string_view objectName) {
  const std::string text =
      std::string(caller) + ": no operation '" + std::string(operation) + "' on '" + std::string(objectName) + "'";
  MissingOperations& state = missingOperations();
  MissingOperationPolicy policy{};
  bool first = false;
  {
    const std::lock_guard lock(state.mutex);
    policy = state.policy;
    // The pair is recorded under either outcome, and the caller is not part of the key. Logging
    // and throwing wait until the lock is released, so neither holds up other users of this state.
    first = state.logged.insert(std::string(operation) + "@" + std::string(objectName)).second;
  }
  if (first || policy == MissingOperationPolicy::Throw) log::error(text);
  if (policy == MissingOperationPolicy::Throw) throw MissingOperationError(text);
}

// ---- Behaviour ----

void Behaviour::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before the scene begins nothing is sent; awakenPending catches up after awake(). Disabling
  // alone does not stop coroutines or scheduled calls, whereas deactivating the object stops its
  // coroutines.
  if (scene().begun()) scene().notifyEnabledState(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

// Both overloads fill the same entry, so one name can hold a plain and a value form side by side.
void Behaviour::op(std::string name, std::function<void()> fn) { ops_[std::move(name)].plain = std::move(fn); }

void Behaviour::op(std::string name, std::function<void(float)> fn) {
  ops_[std::move(name)].withValue = std::move(fn);
}

bool Behaviour::hasOp(std::string_view name) const { return ops_.find(std::string(name)) != ops_.end(); }

bool Behaviour::call(std::string_view name, OpArg value) {
  if (callIfPresent(name, value)) return true;
  reportMissingOperation("call", name, gameObject().name);
  return false;
}

// Prefers the form that fits: a value goes to withValue, or is dropped if only plain exists;
// without a value plain runs, or else withValue gets 0. True means the name is registered.
bool Behaviour::callIfPresent(std::string_view name, OpArg value) {
  auto it = ops_.find(std::string(name));
  if (it == ops_.end()) return false;
  // Copy: the operation may replace itself or destroy its behaviour's registrations.
  Operation operation = it->second;
  if (value && operation.withValue)
    operation.withValue(*value);
  else if (operation.plain)
    operation.plain();
  else if (operation.withValue)
    operation.withValue(0.0f);
  return true;
}

// The name is checked now, so a missing operation is reported here, and looked up again when due,
// so an operation replaced in between runs in its new form.
void Behaviour::invoke(std::string name, float delaySeconds) {
  if (!hasOp(name)) {
    reportMissingOperation("invoke", name, gameObject().name);
    return;
  }
  // Copied beforehand because name is moved from in the same call that builds the lambda, and the
  // order of argument evaluation is not fixed.
  std::string opName = name;
  scene().schedule(*this, std::move(name), delaySeconds, -1, false, [this, opName] { call(opName); });
}

// The name needs no registered operation here; it serves isInvoking and cancelInvoke.
void Behaviour::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  scene().schedule(*this, std::move(name), delaySeconds, -1, false, std::move(fn));
}

// A negative period makes the call run once, since Scene::runScheduled repeats only from 0
// upwards.
void Behaviour::invokeRepeating(std::string name, float delaySeconds, float periodSeconds) {
  if (!hasOp(name)) {
    reportMissingOperation("invokeRepeating", name, gameObject().name);
    return;
  }
  std::string opName = name;
  scene().schedule(*this, std::move(name), delaySeconds, periodSeconds, false, [this, opName] { call(opName); });
}

// Without fn this falls back to the operation of that name. The delay counts on the unscaled
// clock, so a timeScale of 0 does not hold it up.
void Behaviour::invokeRealtime(std::string name, float delaySeconds, std::function<void()> fn) {
  if (!fn) {
    if (!hasOp(name)) {
      reportMissingOperation("invokeRealtime", name, gameObject().name);
      return;
    }
    fn = [this, opName = name] { call(opName); };
  }
  scene().schedule(*this, std::move(name), delaySeconds, -1, true, std::move(fn));
}

bool Behaviour::isInvoking(std::string_view name) const { return scene().pending(this, name); }
bool Behaviour::isInvoking() const { return scene().pending(this, {}); }
void Behaviour::cancelInvoke(std::string_view name) {
  // Scene::cancel takes an empty name as "all calls of this owner", so an empty name must not
  // reach it from here.
  if (!name.empty()) scene().cancel(this, name);
}
void Behaviour::cancelInvoke() { scene().cancel(this, {}); }

void Behaviour::startCoroutine(Coroutine coroutine) {
  if (!gameObject().activeInHierarchy()) {
    log::warning("startCoroutine: '" + gameObject().name + "' is inactive; the coroutine does not run");
    return;
  }
  // release() hands the handle over; from here the scene destroys the coroutine when it ends or is
  // stopped.
  scene().startCoroutine(*this, coroutine.release());
}

void Behaviour::stopAllCoroutines() { scene().stopCoroutines(this); }

// The end time is fixed now and the clock read at each poll: 0.5 s asked for at time 2.0 is met in
// the first frame that reaches 2.5, within the tolerance. At timeScale 0 this clock stands still.
WaitCondition Behaviour::waitForSeconds(float seconds) const {
  const Time* time = &scene().time();
  const double end = time->time + seconds;
  return {[time, end] { return time->time + 1e-5 >= end; }};
}

WaitCondition Behaviour::waitForSecondsRealtime(float seconds) const {
  const Time* time = &scene().time();
  const double end = time->unscaledTime + seconds;
  return {[time, end] { return time->unscaledTime + 1e-5 >= end; }};
}

// The condition holds at once; the delay comes from Scene::runCoroutines, which polls a coroutine
// once per frame and skips those started in the current one.
WaitCondition Behaviour::nextFrame() {
  return {[] { return true; }};
}

WaitCondition Behaviour::waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace gacha
