/*
 * Converts a point given as fractions of the screen, plus an offset, into a local position
 * measured from the screen's centre, using a height rescaled to the design width.
 */
#include "scene/screen_anchor.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/ui.h"

namespace gacha {

float ScreenAnchor::screenHeight(const Scene& scene) {
  const Screen* screen = scene.platform().screen;
  if (!screen || screen->width() <= 0 || screen->height() <= 0) return kDesignHeight;
  // A 1080 x 1920 screen gives 640 / 1080 * 1920 = 1137.8, rounded to 1138.
  return std::nearbyint(kDesignWidth / static_cast<float>(screen->width()) * static_cast<float>(screen->height()));
}

void ScreenAnchor::place() {
  const float h = screenHeight(scene());
  float y = (point.y - 0.5f) * h + offset.y;
  if (lowestFromCentre) y = std::max(y, *lowestFromCentre);
  transform().localPosition = {(point.x - 0.5f) * kDesignWidth + offset.x, y, 0};
  if (fillHeight)
    if (auto* widget = gameObject().getComponent<Widget>()) widget->height = h;
}

}  // namespace gacha
