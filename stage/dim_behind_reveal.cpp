/*
 * Turns the backdrop's alpha into one shade for all groups, 1 when the backdrop is hidden or
 * unset.
 */
#include "stage/dim_behind_reveal.h"

#include <algorithm>

#include "platform/render.h"
#include "platform/ui.h"

namespace gacha {

float DimBehindReveal::shadeFor(float backdropAlpha) {
  // Alpha 0.4 gives k = 0.5 and shade 0.725; above 0.8 it stays 0.45.
  const float k = std::clamp(backdropAlpha / kBackdropFull, 0.0f, 1.0f);
  return 1 - (1 - kShadeAtFull) * k;
}

void DimBehindReveal::update() {
  const bool up = backdrop && backdrop->visible();
  const float shade = up ? shadeFor(backdrop->color.a) : 1;
  for (const Ref<GroupShade>& group : groups)
    if (group) group->shade = shade;
}

}  // namespace gacha
