#include "services/scale_2d_camera.h"

#include <cmath>

namespace gacha {

void Scale2dCamera::awake() {
  if (!targetCamera) targetCamera = gameObject().getComponent<Camera>();
}

void Scale2dCamera::update() {
  Camera* camera = targetCamera.get();
  const Screen* screen = scene().platform().screen;
  if (!camera || !screen || screen->width() <= 0 || screen->height() <= 0) return;
  camera->orthographicSize = orthographicSizeFor(targetWidth, pixelsToUnits, screen->width(), screen->height());
}

float Scale2dCamera::orthographicSizeFor(std::int32_t targetWidth, float pixelsToUnits, int screenWidth,
                                         int screenHeight) {
  // Single precision throughout (1080 x 1920 gives 1137.78 -> 1138); nearbyint rounds halves to even in the
  // default rounding mode, so 1136.5 gives 1136.
  const float height = static_cast<float>(targetWidth) / static_cast<float>(screenWidth) *
                       static_cast<float>(screenHeight);
  return std::nearbyint(height) / pixelsToUnits * 0.5f;
}

}  // namespace gacha
