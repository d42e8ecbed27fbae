// Writes every picture of the game except the collectible characters.
// Usage: gacha_art <asset dir> <preview dir>

#include "art.h"

#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  // Both directories are required up front although the preview one is read only near the end.
  // Wrong usage exits with 2, a font or sheet failure with 1.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <asset dir> <preview dir>\n", argv[0]);
    return 2;
  }
  SDL_SetMainReady();
  art::Fonts fonts;
  if (!fonts.ok()) {
    std::fprintf(stderr, "gacha_art: the M+ font is needed for the lettering\n");
    return 1;
  }
  art::Sheet sheet(argv[1]);
  art::drawMachine(sheet, fonts);
  art::drawCapsulesAndCoins(sheet);
  art::drawEffects(sheet);
  art::drawCard(sheet, fonts);
  art::drawButtons(sheet, fonts);
  art::drawPanels(sheet, fonts);
  art::drawHints(sheet, fonts);
  art::drawLogos(sheet, fonts);
  art::drawStory(sheet);
  art::drawBook(sheet);
  art::drawScenery(sheet);
  art::drawAds(sheet, fonts);
  // Previews are drawn only when the sheet reports no failure; otherwise the run stops here with
  // status 1 and no count is printed.
  if (sheet.failed()) return 1;
  art::drawPreviews(sheet, fonts, argv[2]);
  std::printf("gacha_art: %zu pictures\n", sheet.count());
  return 0;
}
