#include "scene/story_picture_fit.h"

#include <algorithm>

#include "platform/ui.h"
#include "scene/screen_anchor.h"

namespace gacha {

void StoryPictureFit::fit() {
  if (!story) return;
  const float h = ScreenAnchor::screenHeight(scene());
  // A screen shorter than the picture crops it evenly, as before; a taller one gets the bands.
  story->width = ScreenAnchor::kDesignWidth;
  story->height = pictureHeight;
  const float band = std::max(0.0f, (h - pictureHeight) / 2) + 2;  // 2 px under the picture's edge
  const auto place = [&](Picture* edge, const char* suffix, float sign) {
    if (!edge) return;
    edge->sprite = story->sprite.empty() ? std::string() : story->sprite + suffix;
    edge->color = story->color;
    edge->width = ScreenAnchor::kDesignWidth;
    edge->height = band;
    edge->transform().localPosition = {0, sign * (pictureHeight / 2 + band / 2 - 2), 0};
    edge->enabled = h > pictureHeight;
  };
  place(above.get(), "_top", 1);
  place(below.get(), "_bottom", -1);
}

}  // namespace gacha
