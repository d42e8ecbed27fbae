#include "scene/book_fit.h"

#include <algorithm>

#include "scene/hud_layout.h"
#include "scene/screen_anchor.h"

namespace gacha {

float BookFit::scaleFor(float screenHeight) {
  const float room = screenHeight - hud::kTopBand - hud::kBottomBand;
  return std::clamp(room / kPageHeight, 0.1f, kMaxScale);
}

void BookFit::fit() {
  const float s = scaleFor(ScreenAnchor::screenHeight(scene()));
  // Centred in the room between the bands: they are not equally high.
  const float centre = cameraY + (hud::kBottomBand - hud::kTopBand) / 2 / 100;
  Transform& t = transform();
  Vec3 p = t.localPosition;
  p.y = centre;
  t.localPosition = p;
  t.localScale = {s, s, 1};
  // A widget at page height y is seen by the UI camera at (book + s (offset + y)), by the main camera at
  // (book + s y - cameraY): the offset -cameraY / s makes the two meet.
  if (widgets) widgets->transform().localPosition = {0, -cameraY / s, 0};
  // The stage around a smaller page is dimmed, so the book reads as a sheet laid over the machine.
  if (veil) {
    const float cover = 6.4f / veilPictureSize / s, tall = 24.0f / veilPictureSize / s;
    veil->transform().localScale = {cover, tall, 1};
    veil->transform().localPosition = {0, (cameraY - centre) / s, 0};
  }
}

}  // namespace gacha
