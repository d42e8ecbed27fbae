/*
 * Places and shows the two cues each frame from the scroll view's clip rectangle and content
 * bounds. A change of the panel's demoNo or a new enabling clears the scrolled state, which
 * otherwise stays set even if the reader returns to the top.
 */
#include "collection/comic_scroll_cue.h"

#include <cmath>

#include "collection/demo_panel_script.h"
#include "platform/ui.h"

namespace gacha {

bool ComicScrollCue::moreBelow() const {
  if (!view) return false;
  const auto content = view->contentBounds();
  if (!content) return false;
  // Heights grow upwards, so content ending at -500 under a clip ending at -300 goes on below. The
  // 1 absorbs rounding at the page's end.
  return content->y < view->localClipRect().y - 1;
}

bool ComicScrollCue::arrowShown() const { return arrow && arrow->activeSelf(); }

void ComicScrollCue::update() {
  if (!view) return;
  if (panel && panel->demoNo != shownPage_) {
    shownPage_ = panel->demoNo;
    scrolled_ = false;
  }
  if (std::fabs(view->clipOffset.y - restClipOffsetY) > kScrolledPixels) scrolled_ = true;
  const float alpha = page ? page->color.a : 1;
  const bool more = moreBelow();
  // The clip stands still in the view's parent while the view scrolls: its place there is fixed.
  const Rect clip = view->localClipRect();
  const Vec3 at = view->transform().localPosition;
  const float bottom = at.y + clip.y;
  if (fade) {
    fade->color.a = more ? alpha : 0;
    fade->width = clip.width;
    fade->transform().localPosition = {at.x + clip.x + clip.width / 2, bottom + fade->height / 2, 0};
  }
  if (arrow) {
    const bool shown = more && !scrolled_ && alpha > 0;
    if (arrow->activeSelf() != shown) arrow->setActive(shown);
    // Unscaled time keeps the arrow bobbing while game time is slowed or stopped.
    clock_ += scene().time().unscaledDeltaTime;
    const float bob = kBob * std::sin(clock_ * 2 * 3.14159265f);
    arrow->transform().localPosition = {at.x + clip.x + clip.width / 2, bottom + 34 + bob, 0};
    if (auto* label = arrow->getComponent<Label>()) label->color.a = alpha;
  }
}

}  // namespace gacha
