#pragma once
// Tells a reader that a story comic page goes on below its view: a soft dark edge along the view's bottom
// while more of the page lies below it, and a small bobbing ▼ over it until the page has been scrolled.
// Both follow the page's own fade, so neither shows before the page does. The ▼ comes back with the next
// page and the next opening of the panel.

#include <cstdint>

#include "platform/scene.h"

namespace gacha {

class DemoPanelScript;
class Picture;
class ScrollPanel;

class ComicScrollCue : public Behaviour {
 public:
  /// Design pixels the page must move from its rest before the ▼ goes.
  static constexpr float kScrolledPixels = 24;
  /// The ▼ bobs this far (design pixels) once a second.
  static constexpr float kBob = 6;

  Ref<ScrollPanel> view;
  Ref<DemoPanelScript> panel;
  Ref<Picture> page;   ///< the page's picture: its alpha is the cue's
  Ref<Picture> fade;   ///< the soft edge, in the view's parent, stretched along the clip's bottom
  Ref<GameObject> arrow;  ///< the ▼, in the view's parent
  float restClipOffsetY = 0;  ///< the view's clip offset at the top of a page

  void onEnable() override { scrolled_ = false; }
  void update() override;

  /// More of the page lies below the view.
  bool moreBelow() const;
  /// The ▼ is up.
  bool arrowShown() const;

 private:
  bool scrolled_ = false;
  std::int32_t shownPage_ = -1;
  float clock_ = 0;
};

}  // namespace gacha
