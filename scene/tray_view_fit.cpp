/*
 * Recomputes the camera's width from its present height and the screen's on each call, then places
 * the label from that same rounded width.
 */
#include "scene/tray_view_fit.h"

#include <algorithm>
#include <cmath>

#include "scene/hud_layout.h"
#include "scene/screen_anchor.h"
#include "services/scale_2d_camera.h"

namespace gacha {

float TrayViewFit::trayWidthFor(float screenHeight) {
  const float room = screenHeight - hud::kTopBand - hud::kBottomBand;
  if (room <= 0) return kDesignWidth;
  // At width W a world unit is 640 * 100 / W design pixels high on screen.
  const float needed = kRoomUnits * kDesignWidth * 100 / room;
  // A room of 700 needs about 599; 655 or less gives 640, 807 or more gives 520.
  return std::clamp(needed, kTrayWidth, kDesignWidth);
}

void TrayViewFit::apply() {
  if (!fit) return;
  const float y = transform().position().y;
  // With the default heights, y = -2.85 is halfway: 3.15 / 6.3 = 0.5.
  const float t = std::clamp((machineY - y) / (machineY - trayY), 0.0f, 1.0f);
  const float width = kDesignWidth + (trayWidthFor(ScreenAnchor::screenHeight(scene())) - kDesignWidth) * t;
  fit->targetWidth = static_cast<std::int32_t>(std::lround(width));
  if (trayLabel) {
    Vec3& at = trayLabel->transform().localPosition;
    // A narrower view magnifies the stage, so the offset grows: at 520, -84 becomes about -103.
    at.y = trayLabelY * kDesignWidth / static_cast<float>(fit->targetWidth);
  }
}

}  // namespace gacha
