/*
 * Refits the clip, the page and the drag surface only when the design height changes.
 */
#include "scene/comic_view_fit.h"

#include <algorithm>

#include "scene/screen_anchor.h"

namespace gacha {

void ComicViewFit::fit() {
  const float h = ScreenAnchor::screenHeight(scene());
  if (h == fittedHeight_ || !view) return;
  // Stored only once a view exists, so a missing view is tried again next frame.
  fittedHeight_ = h;
  // Height 1136 gives 460 and -340.
  const float top = h / 2 - kTopMargin, bottom = -h / 2 + kBottomMargin;
  const float height = std::max(0.0f, top - bottom), centre = (top + bottom) / 2;
  view->clipSize = {ScreenAnchor::kDesignWidth, height};
  view->clipCenter = {0, centre - restY - restClipOffsetY};
  if (page) page->transform().localPosition = {0, top - restY, 0};
  if (surface) {
    surface->height = height;
    surface->transform().localPosition = {0, centre, 0};
  }
}

}  // namespace gacha
