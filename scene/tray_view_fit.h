#pragma once
// Brings the coin tray closer on tall screens, as the book is fitted: while the camera travels from the
// machine down to the tray, the main camera's visible width narrows from the design's 640 pixels to what
// leaves the tray and its rim just in view (520), but only as far as the room between the HUD's bands
// still shows at least as much of the stage as the design screen does, so the design screen's tray view is
// unchanged. The one label that stands on the tray (the next coin's time) keeps its place on the tray's
// wall. Runs every frame, so a resized window is followed at once.

#include <cstdint>

#include "platform/scene.h"

namespace gacha {

class Scale2dCamera;

class TrayViewFit : public Behaviour {
 public:
  static constexpr float kDesignWidth = 640;
  /// The tray's picture with a margin, in virtual pixels across: the narrowest view.
  static constexpr float kTrayWidth = 520;
  /// World units of stage the room between the HUD's bands shows at least (as on the design screen).
  static constexpr float kRoomUnits = 6.55f;

  Ref<Scale2dCamera> fit;      ///< the main camera's sizing
  Ref<GameObject> trayLabel;   ///< a UI object placed against the tray view's centre
  float trayLabelY = -84;      ///< its place below the view's centre at the design width, design pixels
  float machineY = 0.3f, trayY = -6;  ///< the camera's heights at the two views

  void awake() override { apply(); }
  void update() override { apply(); }

  /// The visible width of the tray view on a screen this many design pixels high.
  static float trayWidthFor(float screenHeight);

 private:
  void apply();
};

}  // namespace gacha
