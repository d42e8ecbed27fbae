#pragma once
// Fits the comic page's scrolling view to the screen's height: the clip runs from below the number label to
// above the page buttons (and the banner under them) on any screen, and the page hangs from the clip's top
// edge when the view is at its rest (where the comic panel's scroll reset puts it). Runs every frame, so a
// resized window is followed at once; it changes nothing while the height stays.

#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha {

class ComicViewFit : public Behaviour {
 public:
  /// Design pixels kept free above the clip (number label) and below it (page buttons, banner).
  static constexpr float kTopMargin = 108, kBottomMargin = 228;

  Ref<ScrollPanel> view;
  Ref<GameObject> page;   ///< holds the page and what stands on it, below the view
  Ref<Widget> surface;    ///< the drag surface over the clip, outside the view
  /// Where the view rests, in its parent's design pixels: local y and clip offset y.
  float restY = 0, restClipOffsetY = 0;

  void awake() override { fit(); }
  void update() override { fit(); }

 private:
  void fit();
  float fittedHeight_ = -1;
};

}  // namespace gacha
