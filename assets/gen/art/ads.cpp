// The house ads' frames: the bottom banner, the medium rectangle, the full-screen video card, the "PR" tag
// every house ad carries, the icon ads' own tile, and a plain white square the ad screens stretch into
// their dimming backdrop.

#include "parts.h"

namespace art {

namespace {

// A little "PR" plate for a frame's top-left corner: every ad says it is one.
Canvas prTag(Fonts& fonts) {
  Canvas plate = buttonArt(18, 9, pal::lemon, 3);
  Canvas big = plate.scaled(kPx);
  const Canvas pr = lettering(fonts, "PR", 7, pal::ink, pal::ink, pal::white, 1, Face::Black, false);
  stampCentred(big, pr, kUiPx, 9 * kPx, 4 * kPx);
  return big;
}

// A framed ad face at art resolution, `w` x `h` art pixels, with the tag in its corner.
Canvas adFrame(Fonts& fonts, int w, int h, const Ramp& frame, int radius) {
  Canvas big = panelArt(w, h, pal::creamR, frame, radius, 2, false).scaled(kPx);
  big.draw(prTag(fonts), 3 * kPx, 3 * kPx);
  return big;
}

}  // namespace

void drawAds(Sheet& sheet, Fonts& fonts) {
  sheet.saveFinal("Ads/banner_frame", adFrame(fonts, 160, 25, pal::sky, 4));    // 640 x 100
  sheet.saveFinal("Ads/rect_frame", adFrame(fonts, 75, 63, pal::sky, 6));       // 300 x 252
  sheet.saveFinal("Ads/video_frame", adFrame(fonts, 150, 210, pal::pink, 10));  // 600 x 840
  // The icon ads' own picture while no list is loaded: a capsule on a framed tile.
  Canvas tile = panelArt(22, 22, pal::creamR, pal::pink, 6, 2, false);
  tile.draw(withShadow(capsuleArt(14, pal::orange), 1), 4, 3);
  sheet.save("Ads/icon_default", tile);  // 88 x 88
  Canvas white(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) white.set(x, y, pal::white);
  sheet.saveFinal("Ads/white", white);
}

}  // namespace art
