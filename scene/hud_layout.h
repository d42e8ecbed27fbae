#pragma once
// Where the HUD's bands lie, in design pixels from the screen's edges, so that the stage, the book and the
// buttons share the screen without covering each other on any screen height.
//
// From the bottom: the banner's strip (a phone banner, 50 dp on a 360 dp wide phone, is 89 of our pixels),
// then the row of navigation buttons. From the top: two rows of counters (the second with the apps link
// and the tilt setting), then a row of small links.

#include "platform/ads.h"

namespace gacha::hud {

/// The smallest touch area of a control and the smallest text, in design pixels: 44 and 11 points on the
/// narrowest phone the game supports, 360 points wide for the design's 640 pixels.
inline constexpr float kMinTouchSize = 80;
inline constexpr float kMinTextSize = 20;

/// The banner's strip is the ad network's (one constant for the game and the network).
using gacha::kBannerStripHeight;
/// The item rectangle of a reveal, at the bottom of the safe area (the network lays out one design pixel
/// per dp).
inline constexpr float kItemRectHeight = static_cast<float>(kMediumRectangle.height);
inline constexpr float kNavButtonSize = 112;
/// The navigation buttons' centre above the bottom edge.
inline constexpr float kNavRowY = kBannerStripHeight + kNavButtonSize / 2 + 10;
/// Everything at the bottom ends this far above the bottom edge.
inline constexpr float kBottomBand = kNavRowY + kNavButtonSize / 2 + 8;
/// The row of small links under the counters (rating, odds, settings, privacy), below the top edge.
inline constexpr float kLinkRowY = 216;
/// The links' row: the odds at the left, the settings at the right (the browser's links wait behind the
/// menu pill in the row above), clear of the machine's heart knob that rises between them.
inline constexpr float kLinkSideX = 84;       ///< a pill's centre from its edge of the screen
inline constexpr float kLinkScale = 0.85f;    ///< the pills' size, on the 176 x 64 pill picture
inline constexpr int kLinkFontSize = 24;      ///< their captions: 20.4 design pixels as drawn
/// The counters, the tilt setting and the links end this far below the top edge.
inline constexpr float kTopBand = kLinkRowY + 64 * kLinkScale / 2 + 8;

}  // namespace gacha::hud
