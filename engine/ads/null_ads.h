#pragma once
// An ad network that never fills a view: every placement can be shown and hidden, and nothing is ever
// drawn. It serves until the house-ad network arrives, and wherever no ads are wanted (tests, tools). It
// keeps what it was asked, so callers can see which placements are up and how many ads were requested.

#include <array>

#include "platform/ads.h"

namespace gacha {

class NullAds final : public Ads {
 public:
  void show(AdPlacement placement) override;
  void hide(AdPlacement placement, bool reload) override;
  bool isShown(AdPlacement placement) const override;

  /// The placement's view was made (by its first `show`).
  bool hasView(AdPlacement placement) const { return slot(placement).made; }
  /// Ads requested into the placement's view: one when it was made, one per reload.
  int requests(AdPlacement placement) const { return slot(placement).requests; }

 private:
  struct Slot {
    bool made = false;
    bool shown = false;
    int requests = 0;
  };
  Slot& slot(AdPlacement placement) { return slots_[static_cast<std::size_t>(placement)]; }
  const Slot& slot(AdPlacement placement) const { return slots_[static_cast<std::size_t>(placement)]; }
  std::array<Slot, 3> slots_{};
};

}  // namespace gacha
