#include "stage/notice.h"

#include <algorithm>

namespace gacha {

void Notice::awake() { setAlpha(0); }

void Notice::show(const std::string& message) {
  if (text) text->text = message;
  remaining_ = showSeconds + 2 * kFadeSeconds;
  update();
}

void Notice::update() {
  if (remaining_ <= 0) return;
  const float total = showSeconds + 2 * kFadeSeconds;
  const float shown = total - remaining_;
  setAlpha(std::clamp(std::min(shown, remaining_) / kFadeSeconds, 0.0f, 1.0f));
  remaining_ -= scene().time().unscaledDeltaTime;
  if (remaining_ <= 0) setAlpha(0);
}

void Notice::setAlpha(float a) {
  // Hidden parts are switched off, so a faded notice never draws or stands in a tap's way.
  if (text) {
    text->color.a = a;
    if (text->gameObject().activeSelf() != (a > 0)) text->gameObject().setActive(a > 0);
  }
  if (back) {
    back->color.a = a * 0.9f;
    if (back->gameObject().activeSelf() != (a > 0)) back->gameObject().setActive(a > 0);
  }
}

}  // namespace gacha
