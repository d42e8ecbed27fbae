#pragma once
// Sizes the collection book to the room between the HUD's top and bottom bands, so that neither the
// counters and the tilt setting above it nor the navigation buttons below it cover the page, and its own
// buttons stay beside it. Runs every frame, so a resized window is followed at once.
//
// The camera object slides the book sideways; this only sets its height and scale, and keeps the book's
// UI widgets (drawn by the UI camera, which sits lower than the main camera) on the page.

#include "platform/scene.h"

namespace gacha {

class BookFit : public Behaviour {
 public:
  static constexpr float kPageWidth = 600, kPageHeight = 960;  ///< design pixels at scale 1
  /// The widest the page may be: the book's buttons need this much room at its left.
  static constexpr float kMaxScale = 0.77f;

  Ref<GameObject> widgets;  ///< the book's UI widgets, a child of the book
  Ref<GameObject> veil;     ///< a dim sheet behind the page, child of the book, kept over the whole view
  float veilPictureSize = 0.04f;  ///< world units of the veil's picture at scale 1
  float cameraY = 0;        ///< the main camera's height while the book is shown

  void awake() override { fit(); }
  void update() override { fit(); }

  /// The scale that fits a screen of that height in design pixels.
  static float scaleFor(float screenHeight);

 private:
  void fit();
};

}  // namespace gacha
