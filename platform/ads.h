#pragma once
// Advertising as the game sees it: the ad network's views of the banner kind, placed over the game.
//
// The game says which placement it wants up and when it goes down; the network makes a placement's view
// on first use, loads an ad into it and draws it once the ad has arrived (a view that failed to load
// simply stays empty: the game is never told). Calls come from the game thread; a network that loads in
// the background keeps its results until the driver's next frame.
//
// Rewarded videos and the app-open ad join this interface together with the house-ad network that
// serves them on the desktop.

#include <string_view>

namespace gacha {

/// The banner-type placements and where each sits on the screen.
enum class AdPlacement {
  Banner,           ///< anchored adaptive banner across the bottom, during normal play
  ItemRectangle,    ///< medium rectangle at the bottom, while a capsule's item is revealed
  WindowRectangle,  ///< medium rectangle in the centre, while the restock window is open
};

/// The placement's name in log lines and tools: "banner", "rect", "rect2".
constexpr std::string_view adPlacementName(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Banner: return "banner";
    case AdPlacement::ItemRectangle: return "rect";
    case AdPlacement::WindowRectangle: return "rect2";
  }
  return "banner";
}

class Ads {
 public:
  virtual ~Ads() = default;
  /// Shows the placement's view, making it and requesting its first ad when it has none yet.
  virtual void show(AdPlacement placement) = 0;
  /// Hides the placement's view, if it has one. With `reload`, a fresh ad is requested into it first, so
  /// that its next showing presents a new ad.
  virtual void hide(AdPlacement placement, bool reload) = 0;
  /// The placement is shown (since its last `show`, not hidden since).
  virtual bool isShown(AdPlacement placement) const = 0;
};

}  // namespace gacha
