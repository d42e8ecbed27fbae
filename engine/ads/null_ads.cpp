/*
 * Keeps a made flag, a shown flag and a request count per placement; hiding a placement that was
 * never shown changes nothing.
 */
#include "engine/ads/null_ads.h"

namespace gacha {

void NullAds::show(AdPlacement placement) {
  Slot& s = slot(placement);
  if (!s.made) {
    s.made = true;
    s.requests += 1;
  }
  s.shown = true;
}

void NullAds::hide(AdPlacement placement, bool reload) {
  Slot& s = slot(placement);
  if (!s.made) return;
  if (reload) s.requests += 1;
  s.shown = false;
}

bool NullAds::isShown(AdPlacement placement) const { return slot(placement).shown; }

}  // namespace gacha
