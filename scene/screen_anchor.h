#pragma once
// Keeps a UI object at a point of the screen whatever the screen's height: a corner or edge, plus an
// offset in design pixels. The UI camera always shows the design width (640 pixels), so only the height
// varies. With `fillHeight`, the widget on the same object is stretched to the screen's height as well
// (full-screen panels and touch blockers). Runs every frame, so a resized window is followed at once.
//
// Give anchors to containers, not to objects that tweens move: the anchor sets the local position.

#include <optional>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class ScreenAnchor : public Behaviour {
 public:
  static constexpr float kDesignWidth = 640;
  static constexpr float kDesignHeight = 1136;

  /// (0, 0) lower-left, (0.5, 0.5) centre, (1, 1) upper-right.
  Vec2 point{0.5f, 0.5f};
  /// Design pixels from that point, y up.
  Vec2 offset;
  bool fillHeight = false;
  /// When set, the object never goes lower than this many design pixels from the screen's centre (a line
  /// kept at the bottom on short screens that stays by the machine on tall ones).
  std::optional<float> lowestFromCentre;

  void awake() override { place(); }
  void update() override { place(); }

  /// The screen's height in design pixels (the width is always 640).
  static float screenHeight(const Scene& scene);

 private:
  void place();
};

}  // namespace gacha
