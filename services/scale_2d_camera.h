#pragma once
// Sizes an orthographic camera so the scene always shows `targetWidth` virtual pixels across, whatever the
// screen's aspect: the visible height follows the screen. Runs every frame, so a resized window or a
// rotated phone is fitted on the next frame without any event.

#include <cstdint>

#include "platform/render.h"
#include "platform/scene.h"

namespace gacha {

class Scale2dCamera : public Behaviour {
 public:
  /// Width of the visible area, in virtual pixels.
  std::int32_t targetWidth = 640;
  /// Virtual pixels per world unit.
  float pixelsToUnits = 100;
  /// The camera to size; when the scene sets none, the camera on the same object.
  Ref<Camera> targetCamera;

  void awake() override;
  void update() override;

  /// Half the visible height in world units for a screen of `screenWidth` x `screenHeight` pixels. The
  /// virtual height is rounded to a whole pixel, ties to even, so 640 x 1136 gives exactly 5.68.
  static float orthographicSizeFor(std::int32_t targetWidth, float pixelsToUnits, int screenWidth,
                                   int screenHeight);
};

}  // namespace gacha
