// The UI's pointer handling: hit test through the UI cameras, press, hover, click and scroll drags.

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_geometry.h"
#include "platform/ui.h"

namespace gacha {

namespace {

// Turns the pointer into a hit widget, its button and the panel a drag would move, then runs
// wheel, press, drag and release from those. Hit testing walks the draw list backwards, so picking
// follows what is drawn on top. The hit is kept while the pointer rests, and a press lives in refs
// from its first frame until release, so beforeUpdate must see each frame of it. Separately,
// advance runs button tints and panel momentum over lists that panels join when they awaken.
bool clickable(const Button* b) { return b && b->isEnabled && b->isActiveAndEnabled(); }

bool hittable(const Widget& w, Vec2 world) {
  // A button's widgets are its hit area; a disabled button lets touches through to what lies below.
  if (const Button* own = w.gameObject().getComponent<Button>()) {
    if (!clickable(own)) return false;
  } else if (!w.raycastTarget) {
    return false;
  }
  // Shade multiplies down from the parents, so one group at 0.5 anywhere above makes the widget
  // untouchable as well as darker.
  return w.visible() && w.groupAlpha() > 0 && w.groupShade() >= 1 && w.containsWorldPoint(world) &&
         w.insideClip(world);
}

ScrollPanel* dragPanelFor(const Widget* hit) {
  if (!hit) return nullptr;
  ScrollPanel* panel = nullptr;
  // A ScrollDrag on the hit object decides alone: its parents are not searched, even when its
  // panel ref is empty.
  if (const auto* surface = hit->gameObject().getComponent<ScrollDrag>()) {
    panel = surface->panel.get();
  } else {
    for (const GameObject* o = &hit->gameObject(); o && !panel; o = o->parent()) panel = o->getComponent<ScrollPanel>();
  }
  // The climb ended at the nearest panel, so if that one cannot drag, an outer panel is not tried.
  if (!panel || !panel->dragEnabled || !(panel->horizontal || panel->vertical) || !panel->isActiveAndEnabled())
    return nullptr;
  return panel;
}

}  // namespace

UiInput::UiInput(Scene& scene) : scene_(scene) {}

std::vector<Camera*> UiInput::uiCameras() const {
  std::vector<Camera*> out;
  for (Camera* c : scene_.findObjectsOfType<Camera>())
    if (c->enabled && (c->cullingMask & (1u << kLayerUi))) out.push_back(c);
  // Highest depth comes first; the stable sort keeps cameras of equal depth in the order the scene
  // gave them.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  return out;
}

Widget* UiInput::hitTest(Vec2 screen) const { return hitTest(screen, nullptr); }

// Returns -1 when the widget takes no touch here, otherwise the screen distance from its drawn
// box, 0 inside it. Only a widget with a button on its own object gets the wider area.
float UiInput::touchMiss(const Widget& widget, const Camera& camera, Vec2 screen) const {
  const Button* own = widget.gameObject().getComponent<Button>();
  if (!own || !clickable(own) || !widget.visible() || widget.groupAlpha() <= 0 || widget.groupShade() < 1) return -1;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vec3& corner : widget.worldCorners()) {
    const Vec2 p = camera.worldToScreenPoint(corner).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Vec2 c = (lo + hi) * 0.5f;
  // The area grows around the centre. With minTouchSize 80, a box from x 100 to 140 has centre 120
  // and half width 40, so it accepts 80 to 160; a touch at x 90 misses by 10.
  const Vec2 half{std::max(hi.x - lo.x, minTouchSize) / 2, std::max(hi.y - lo.y, minTouchSize) / 2};
  if (std::fabs(screen.x - c.x) > half.x || std::fabs(screen.y - c.y) > half.y) return -1;
  const Vec3 world = camera.screenToWorldPoint({screen.x, screen.y, 0});
  if (!widget.insideClip(world.xy())) return -1;
  // How far outside the drawn picture: the nearest button takes a touch between two.
  return std::hypot(std::max({lo.x - screen.x, 0.0f, screen.x - hi.x}), std::max({lo.y - screen.y, 0.0f, screen.y - hi.y}));
}

Widget* UiInput::hitTest(Vec2 screen, Camera** camera) const {
  // The draw list itself gives the order: what is drawn last under the top-most camera is hit first.
  // A button smaller than a fingertip takes touches around it as well, up to `minTouchSize`, unless another
  // button lies under the finger; a plain surface under the finger (a panel, a blocker) gives way to it.
  static thread_local DrawList list;
  buildDrawList(scene_, list);
  const Widget* near = nullptr;
  const Camera* nearCamera = nullptr;
  float nearMiss = 0;
  for (auto pass = list.passes.rbegin(); pass != list.passes.rend(); ++pass) {
    if (!(pass->camera->cullingMask & (1u << kLayerUi))) continue;
    const Vec2 world = pass->camera->screenToWorldPoint({screen.x, screen.y, 0}).xy();
    for (auto item = pass->items.rbegin(); item != pass->items.rend(); ++item) {
      const auto* widget = componentAs<Widget>(item->renderer);
      if (!widget) continue;
      if (!hittable(*widget, world)) {
        const float miss = minTouchSize > 0 ? touchMiss(*widget, *pass->camera, screen) : -1;
        // A tie keeps the earlier find, which is the one drawn on top.
        if (miss >= 0 && (!near || miss < nearMiss)) near = widget, nearCamera = pass->camera, nearMiss = miss;
        continue;
      }
      // The walk runs from the top down, so near can only be a button drawn above this widget. A
      // button below a plain surface is never reached, because the surface is returned first.
      if (near && !buttonFor(widget)) break;
      if (camera) *camera = const_cast<Camera*>(pass->camera);
      return const_cast<Widget*>(widget);
    }
    // A near button under this camera wins over whatever the cameras below would show.
    if (near) break;
  }
  if (near && camera) *camera = const_cast<Camera*>(nearCamera);
  return const_cast<Widget*>(near);
}

// The nearest button at or above the widget ends the climb even when it is disabled; callers check
// clickable themselves.
Button* UiInput::buttonFor(const Widget* widget) {
  if (!widget) return nullptr;
  for (const GameObject* o = &widget->gameObject(); o; o = o->parent())
    if (Button* b = o->getComponent<Button>()) return b;
  return nullptr;
}

void UiInput::beforeUpdate() {
  const PointerState& pointer = scene_.input().pointer;
  Camera* camera = nullptr;
  Widget* hit = nullptr;
  // Each hit test rebuilds the draw list, so a resting pointer keeps its last result.
  if (!hitKnown_ || pointer.pressed || pointer.released || pointer.screenPosition != hitScreen_) {
    hit = hitTest(pointer.screenPosition, &camera);
    hitWidget_ = hit;
    hitCamera_ = camera;
    hitScreen_ = pointer.screenPosition;
    hitKnown_ = true;
    hitButton_ = buttonFor(hit);
  } else {
    hit = hitWidget_.get();
    camera = hitCamera_.get();
    // Reparenting or adding a component can change which button owns the same widget, so the
    // change counters trigger a new climb without a new hit test.
    if (scene_.hierarchyChanges() != hitButtonHierarchy_ || scene_.componentChanges() != hitButtonComponents_)
      hitButton_ = buttonFor(hit);
  }
  hitButtonHierarchy_ = scene_.hierarchyChanges();
  hitButtonComponents_ = scene_.componentChanges();
  Button* hitButton = hit ? hitButton_.get() : nullptr;
  GameObject* hitObject = hitButton ? &hitButton->gameObject() : hit ? &hit->gameObject() : nullptr;
  hovered_ = hitObject;
  hoveredButton_ = hitButton;
  pressedOnUi_ = false;

  if (pointer.wheel != 0) wheelScroll(pointer, hit, camera);

  if (pointer.pressed) {
    pressedOnUi_ = hit != nullptr;
    pressActive_ = true;
    dragging_ = lastPressDragged_ = false;
    pressedObject_ = hitObject;
    // A press on a disabled button is stored as none, so enabling it before release does not make
    // it click.
    pressedButton_ = clickable(hitButton) ? hitButton : nullptr;
    dragPanel_ = dragPanelFor(hit);
    dragCamera_ = camera;
    pressScreen_ = lastScreen_ = pointer.screenPosition;
  }

  // This runs in the same call as the press above, so a press and release within one frame still
  // clicks.
  if (pressActive_) {
    ScrollPanel* panel = dragPanel_.get();
    Camera* cam = dragCamera_.get();
    if (panel && cam && !dragging_ && distance(pointer.screenPosition, pressScreen_) > dragThreshold) {
      // A press that travels becomes a drag of its panel and no longer clicks.
      dragging_ = true;
      pressedButton_.reset();
      panel->beginDrag();
    }
    if (panel && cam && dragging_) {
      // Only movement since the last frame is applied. With a threshold of 10 and two moves of 6
      // in one direction, the drag starts at 12 and the panel moves 6.
      const Vec2 from = cam->screenToWorldPoint({lastScreen_.x, lastScreen_.y, 0}).xy();
      const Vec2 to = cam->screenToWorldPoint({pointer.screenPosition.x, pointer.screenPosition.y, 0}).xy();
      // Both points go through one matrix, taken before drag moves the panel; the difference is
      // then pure pointer travel.
      const Mat4 m = panel->transform().localToWorld();
      const auto a = ui_detail::worldToLocal2D(m, from), b = ui_detail::worldToLocal2D(m, to);
      if (a && b) panel->drag(*b - *a, scene_.time().unscaledDeltaTime);
    }
    lastScreen_ = pointer.screenPosition;

    // Testing held as well ends a press whose release was not reported.
    if (pointer.released || !pointer.held) {
      if (dragging_) {
        // Until endDrag is called the panel's step returns early, with neither momentum nor
        // spring-back.
        if (panel) panel->endDrag();
      } else if (Button* b = pressedButton_.get(); b && hitButton == b && clickable(b)) {
        b->click();
      }
      lastPressDragged_ = dragging_;
      pressActive_ = dragging_ = false;
      pressedObject_.reset();
      pressedButton_.reset();
      dragPanel_.reset();
      dragCamera_.reset();
    }
  }

  std::erase_if(buttons_, [](const Ref<Button>& b) { return !b; });
  const bool held = scene_.input().pointer.held;
  for (const Ref<Button>& ref : buttons_) {
    Button* b = ref.get();
    // Set after release handling, so a button no longer reads as pressed in the frame it is let
    // go. While the pointer is held, only the pressed button can read as hovered.
    b->pressed_ = pressedButton_ == b;
    b->hovered_ = hoveredButton_ == b && (!held || b->pressed_);
  }
}

void UiInput::wheelScroll(const PointerState& pointer, const Widget* hit, Camera* camera) {
  ScrollPanel* panel = dragPanelFor(hit);
  if (!panel || !camera) return;
  // A notch away from the user brings the top of the content back into view: the content moves down.
  const Vec2 at = pointer.screenPosition, to{at.x, at.y - pointer.wheel * wheelStep};
  const Mat4 m = panel->transform().localToWorld();
  const auto a = ui_detail::worldToLocal2D(m, camera->screenToWorldPoint({at.x, at.y, 0}).xy());
  const auto b = ui_detail::worldToLocal2D(m, camera->screenToWorldPoint({to.x, to.y, 0}).xy());
  // The nudge stops running momentum and takes back whatever would scroll past the content's ends.
  if (a && b) panel->nudge(*b - *a);
}

// Unscaled time keeps tints and scrolling independent of the game's time scale.
void UiInput::advance() {
  const float realDelta = scene_.time().unscaledDeltaTime;
  std::erase_if(buttons_, [](const Ref<Button>& b) { return !b; });
  std::erase_if(panels_, [](const Ref<ScrollPanel>& p) { return !p; });
  // By index: a tint or a scroll never adds buttons, but the loops stay safe if one does.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (Button* b = buttons_[i].get(); b && b->isActiveAndEnabled()) b->updateTint(realDelta);
  for (std::size_t i = 0; i < panels_.size(); ++i)
    if (ScrollPanel* p = panels_[i].get(); p && p->isActiveAndEnabled()) p->step(realDelta);
}

}  // namespace gacha
