// Buttons: state, tint fades and click bindings.

#include "engine/ui/frame_systems.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace gacha {

void Button::awake() {
  ui_detail::ensureFrameSystems(scene());
  scene().system<UiInput>().buttons_.emplace_back(this);
}

// A button that comes back (object switched on again) shows its state at once, not a fade from the past.
void Button::onEnable() { snapTint_ = true; }

Widget* Button::tintTarget() const {
  if (Widget* w = target.get()) return w;
  // The lookup is repeated only when the scene's component change count has moved since the last
  // one, so asking every frame stays cheap. A remembered result may also be that there is no
  // widget.
  if (const std::uint64_t changes = scene().componentChanges(); changes != ownWidgetAt_) {
    ownWidget_ = gameObject().getComponent<Widget>();
    ownWidgetAt_ = changes;
  }
  return ownWidget_.get();
}

ButtonState Button::state() const {
  if (!isEnabled) return ButtonState::Disabled;
  // A press whose pointer has left the button shows as normal, and as pressed again once the
  // pointer returns.
  if (pressed_ && hovered_) return ButtonState::Pressed;
  if (hovered_) return ButtonState::Hover;
  return ButtonState::Normal;
}

Color Button::stateColor() const {
  switch (state()) {
    case ButtonState::Normal: return normalColor;
    case ButtonState::Hover: return hoverColor;
    case ButtonState::Pressed: return pressedColor;
    case ButtonState::Disabled: return disabledColor;
  }
  return normalColor;
}

// Ends any running fade: both ends become the current state's colour and the elapsed time is set
// to the full duration, so the next update sees no new goal.
void Button::applyTintNow() {
  fadeFrom_ = fadeTo_ = stateColor();
  fadeElapsed_ = fadeDuration;
  snapTint_ = false;
  if (Widget* w = tintTarget()) w->tint = fadeTo_;
}

void Button::updateTint(float realDelta) {
  Widget* w = tintTarget();
  // Returning before the snap check keeps a requested snap waiting until there is a widget to
  // tint.
  if (!w) return;
  if (snapTint_) {
    applyTintNow();
    return;
  }
  const Color goal = stateColor();
  if (goal != fadeTo_) {
    // Starts from the tint on show, so a state change halfway through a fade turns towards the new
    // colour without a jump.
    fadeFrom_ = w->tint;
    fadeTo_ = goal;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += realDelta;
  // A duration of zero or less finishes at once and avoids the division. With 0.2 s, 0.05 s
  // elapsed gives t = 0.25.
  const float t = fadeDuration <= 0 ? 1.0f : std::min(1.0f, fadeElapsed_ / fadeDuration);
  w->tint = t >= 1 ? fadeTo_ : lerp(fadeFrom_, fadeTo_, t);
}

void Button::click() {
  // Copies: a handler may rebind this button or replace its handler.
  const std::vector<ButtonBinding> bindings = onClick;
  const std::function<void()> handler = onClickHandler;
  for (const ButtonBinding& binding : bindings) {
    Behaviour* b = binding.target.get();
    // A binding whose target is gone is skipped silently; a live target without the operation is
    // reported.
    if (!b) continue;
    if (b->hasOp(binding.operation))
      b->call(binding.operation);
    else
      reportMissingOperation("button '" + gameObject().name + "'", binding.operation, b->gameObject().name);
  }
  if (handler) handler();
}

}  // namespace gacha
