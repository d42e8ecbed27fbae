#include "desktop/keyboard/keyboard_finger.h"

#include <algorithm>
#include <iterator>

#include "collection/demo_panel_script.h"
#include "desktop/object_aim.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha::desktop {
namespace {

/// Frames a slide takes from one coin to the next (as automation's `sweep` does).
constexpr int kSweepStepFrames = 2;
/// A scroll of the comic page: a drag of this many screen pixels over these frames, then the finger rests a
/// few frames before it lifts, so the page stops where it was brought instead of flying on.
constexpr float kScrollPixels = 180;
constexpr int kDragFrames = 8;
constexpr int kDragRestFrames = 3;

struct KeyName {
  Key key;
  std::string_view name;
};
constexpr KeyName kKeyNames[] = {{Key::Space, "space"}, {Key::Enter, "enter"}, {Key::B, "b"},
                                 {Key::C, "c"},         {Key::Left, "left"},   {Key::Right, "right"},
                                 {Key::Up, "up"},       {Key::Down, "down"},   {Key::Escape, "escape"}};

bool usable(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

/// The first active object of that name that a tap would reach: for a button, the UI's own hit test must
/// find it enabled and on top; the stage's objects are hit-tested by the game itself.
GameObject* reachable(const Scene& scene, std::string_view name) {
  for (GameObject* o : scene.findAll(name)) {
    if (!usable(o)) continue;
    const auto at = screenPointOf(scene, *o);
    if (!at) continue;
    if (const Button* button = o->getComponent<Button>())
      if (!button->isEnabled || !tapReaches(scene, *button, *at)) continue;
    return o;
  }
  return nullptr;
}

/// The first of these names that a tap would reach.
GameObject* firstReachable(const Scene& scene, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (GameObject* o = reachable(scene, name)) return o;
  return nullptr;
}

bool comicOpen(const MainCameraScript& camera) { return usable(camera.demoPanel.get()); }

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
  for (const auto& k : kKeyNames)
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::string_view keyName(Key key) {
  for (const auto& k : kKeyNames)
    if (k.key == key) return k.name;
  return "?";
}

std::string keyNames() {
  std::string out;
  for (const auto& k : kKeyNames) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

std::optional<Vec3> arrowTilt(Key key) {
  switch (key) {
    case Key::Left: return Vec3{-1, 0, 0};
    case Key::Right: return Vec3{1, 0, 0};
    case Key::Up: return Vec3{0, 1, 0};
    case Key::Down: return Vec3{0, -1, 0};
    default: return std::nullopt;
  }
}

bool KeyboardFinger::press(const Scene& scene, Key key) {
  if (gesture_) return true;  // one touch at a time: the finger is busy
  auto planned = plan(scene, key);
  if (!planned) return false;
  if (planned->target || planned->kind == Kind::Drag || planned->kind == Kind::Tap) gesture_ = std::move(planned);
  return true;
}

void KeyboardFinger::release(Key key) {
  if (gesture_ && gesture_->key == key) gesture_->keyDown = false;
}

std::optional<KeyboardFinger::Gesture> KeyboardFinger::plan(const Scene& scene, Key key) const {
  switch (key) {
    case Key::Space:
    case Key::Enter: return next(scene);
    case Key::Escape: return escape(scene);
    case Key::Left:
    case Key::Right: return pages(scene, key);
    case Key::Up:
    case Key::Down: return scroll(scene, key);
    case Key::B:
    case Key::C: break;
  }
  const auto* camera = scene.findObjectOfType<MainCameraScript>();
  if (!camera) return std::nullopt;
  GameObject* target = nullptr;
  if (key == Key::B)  // the book's own way back to the machine while it is open
    target = camera->scene == MainCameraScript::COLLECTION ? firstReachable(scene, {"bookGButton", "capsuleButton"})
                                                           : reachable(scene, "bookButton");
  else
    target = camera->scene == MainCameraScript::COIN ? reachable(scene, "capsuleButton") : reachable(scene, "coinButton");
  if (!target) return std::nullopt;
  Gesture g;
  g.key = key;
  g.target = target;
  return g;
}

// Space and Enter: what a player would touch next, first whatever stands over the machine.
std::optional<KeyboardFinger::Gesture> KeyboardFinger::next(const Scene& scene) const {
  const auto* camera = scene.findObjectOfType<MainCameraScript>();
  if (!camera) return std::nullopt;
  Gesture g;
  g.key = Key::Space;
  auto tap = [&](GameObject* o) -> std::optional<Gesture> {
    if (!o) return std::nullopt;
    g.target = o;
    return g;
  };
  if (auto t = tap(firstReachable(scene, {"hazureButton", "skipButton2"}))) return t;
  if (camera->isItemWindowOpen())
    if (auto t = tap(reachable(scene, "Itemwindow"))) return t;
  if (camera->scene == MainCameraScript::OPENNING || camera->isInterstitialADShowing) {
    // A story runs: the tap a player makes to bring up its skip button, in the middle of the screen.
    const Screen* screen = scene.platform().screen;
    if (!screen) return std::nullopt;
    g.at = {static_cast<float>(screen->width()) / 2, static_cast<float>(screen->height()) / 2};
    return g;
  }
  if (camera->scene == MainCameraScript::COIN) return sweep(scene, Key::Space);
  if (camera->scene != MainCameraScript::CRANE) return std::nullopt;
  if (auto t = tap(reachable(scene, "Capsule(ejected)"))) return t;
  if (camera->isInPlay) {
    GameObject* lever = reachable(scene, "LeverArea");
    if (!lever) return std::nullopt;
    g.kind = Kind::Hold;
    g.target = lever;
    return g;
  }
  return tap(reachable(scene, "CoinInsertArea"));
}

// Esc: the top-most thing that is open closes; only the plain machine view leaves it to the driver (which
// quits). During a sequence with nothing to close (the opening, a play, a story) it is taken and does nothing.
std::optional<KeyboardFinger::Gesture> KeyboardFinger::escape(const Scene& scene) const {
  const auto* camera = scene.findObjectOfType<MainCameraScript>();
  Gesture g;
  g.key = Key::Escape;
  GameObject* target = firstReachable(scene, {"adCloseButton", "mesWindowBlocker", "linkMenuVeil", "backButton",
                                              "transferEntryBackButton", "transferBackButton", "transferCloseButton",
                                              "oddsCloseButton", "settingsCloseButton", "gameFeatCloseButton",
                                              "hazureButton"});
  if (!target && camera) {
    if (camera->isItemWindowOpen())
      target = reachable(scene, "Itemwindow");
    else if (camera->scene == MainCameraScript::COLLECTION)
      target = firstReachable(scene, {"bookGButton", "capsuleButton"});
    else if (camera->scene == MainCameraScript::COIN)
      target = reachable(scene, "capsuleButton");
  }
  if (!target && camera && !camera->isPlainMachineView()) {
    g.kind = Kind::Hold;  // taken, with nothing to touch
    return g;
  }
  if (!target) return std::nullopt;
  g.target = target;
  return g;
}

// ← →: the pages of the comic or the book. While either is up the arrows are theirs, even on a last page.
std::optional<KeyboardFinger::Gesture> KeyboardFinger::pages(const Scene& scene, Key key) const {
  const auto* camera = scene.findObjectOfType<MainCameraScript>();
  if (!camera || !(comicOpen(*camera) || camera->scene == MainCameraScript::COLLECTION)) return std::nullopt;
  Gesture g;
  g.key = key;
  const auto* comic = comicOpen(*camera) ? camera->demoPanel->getComponent<DemoPanelScript>() : nullptr;
  if (!comic) {
    g.target = reachable(scene, key == Key::Left ? "LButton" : "RButton");
    return g;  // no target: taken, nothing to turn to
  }
  // The comic's arrows move its row of page buttons: the next page is its button when the row shows it,
  // else the arrow that brings its row (a second press then opens it). A locked page's button takes no tap.
  const std::int32_t wanted = comic->demoNo + (key == Key::Left ? -1 : 1);
  const std::int32_t first = DemoPanelScript::kPagesPerRow * comic->pageNo + 1;
  const std::int32_t slot = wanted - first;
  const Ref<GameObject>& arrow = wanted < first ? comic->LButton : comic->RButton;
  if (slot >= 0 && slot < DemoPanelScript::kPagesPerRow) {
    const Button* button = comic->pageButton[static_cast<std::size_t>(slot)].get();
    if (button) g.target = reachable(scene, button->gameObject().name);
  } else if (usable(arrow.get())) {
    g.target = reachable(scene, arrow->name);
  }
  return g;
}

// ↑ ↓: a drag on the comic's page, as a finger scrolls it.
std::optional<KeyboardFinger::Gesture> KeyboardFinger::scroll(const Scene& scene, Key key) const {
  const auto* camera = scene.findObjectOfType<MainCameraScript>();
  if (!camera || !comicOpen(*camera)) return std::nullopt;
  GameObject* page = reachable(scene, "scrollViewPic");
  const auto at = page ? screenPointOf(scene, *page) : std::nullopt;
  Gesture g;
  g.key = key;
  if (!at) return g;
  // Further down the page (↓) is a finger moving up the screen.
  const bool down = key == Key::Down;
  g.kind = Kind::Drag;
  g.from = *at;
  g.to = *at + Vec2{0, down ? kScrollPixels : -kScrollPixels};
  g.keyDown = false;  // a drag runs its course whatever the key does
  return g;
}

// Space held in the tray: a finger sliding from the left-most coin on to the nearest next, while held.
std::optional<KeyboardFinger::Gesture> KeyboardFinger::sweep(const Scene& scene, Key key) const {
  Gesture g;
  g.kind = Kind::Sweep;
  g.key = key;
  for (GameObject* o : scene.findAll("Coin(Clone)"))
    if (usable(o) && screenPointOf(scene, *o)) g.left.emplace_back(o);
  if (g.left.empty()) return g;  // taken: an empty tray has nothing to slide over
  auto first = std::min_element(g.left.begin(), g.left.end(), [&](const auto& a, const auto& b) {
    return screenPointOf(scene, *a)->x < screenPointOf(scene, *b)->x;
  });
  g.target = *first;
  g.left.erase(first);
  return g;
}

void KeyboardFinger::sweepStep(const Scene& scene, Gesture& g) const {
  std::erase_if(g.left, [](const Ref<GameObject>& o) { return !usable(o.get()); });
  if (!usable(g.next.get()) || g.legFrame >= kSweepStepFrames) {
    g.next = {};
    if (g.left.empty()) return;
    auto nearest = std::min_element(g.left.begin(), g.left.end(), [&](const auto& a, const auto& b) {
      return distance(*screenPointOf(scene, *a), g.at) < distance(*screenPointOf(scene, *b), g.at);
    });
    g.next = *nearest;
    g.left.erase(nearest);
    g.legFrom = g.at;
    g.legFrame = 0;
  }
  ++g.legFrame;
  const Vec2 there = *screenPointOf(scene, *g.next);  // it may still be rolling
  g.at = g.legFrom + (there - g.legFrom) * (static_cast<float>(g.legFrame) / kSweepStepFrames);
}

std::optional<PointerState> KeyboardFinger::frame(const Scene& scene) {
  if (!gesture_) return std::nullopt;
  Gesture& g = *gesture_;
  // Aimed anew: the target may have moved, or gone (then the finger stays where it was).
  if (usable(g.target.get()) && g.frames == 0)
    g.at = *screenPointOf(scene, *g.target);
  else if (usable(g.target.get()) && g.kind != Kind::Sweep)
    if (const auto at = screenPointOf(scene, *g.target)) g.at = *at;
  if (g.kind == Kind::Drag) {
    const float t = static_cast<float>(std::min(g.frames, kDragFrames)) / kDragFrames;
    g.at = g.from + (g.to - g.from) * t;
  }
  PointerState p;
  p.screenPosition = g.at;
  const bool first = g.frames == 0;
  bool lift = false;
  switch (g.kind) {
    case Kind::Tap: lift = !first; break;
    case Kind::Hold: lift = !first && !g.keyDown; break;
    case Kind::Sweep:
      if (!first) sweepStep(scene, g);
      p.screenPosition = g.at;
      lift = !first && !g.keyDown;
      break;
    case Kind::Drag: lift = g.frames > kDragFrames + kDragRestFrames; break;
  }
  p.pressed = first;
  p.held = !lift;
  p.released = lift;
  ++g.frames;
  if (lift) gesture_.reset();
  return p;
}

}  // namespace gacha::desktop
