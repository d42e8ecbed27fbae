// `gacha`: plays the game in a window, or offscreen for automation. See `gacha --help`.

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/driver.h"
#include "desktop/options.h"
#include "gacha_version.h"

int main(int argc, char** argv) {
  using namespace gacha::desktop;
  std::string error;
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "gacha: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("ミルネアガチャ %s\n", GACHA_VERSION_STRING);
    return 0;
  }
  // Commands that do their work and quit instead of playing.
  if (options->exportSave || options->importSave || options->exportCode || options->importCode || options->reset)
    return runSaveCommand(*options);
  if (options->simulate) return runSimulation();
  if (options->showNotification) return runShowNotification(*options);
  if (options->odds) return runOdds(*options);
  return runGame(*options);
}
