#include "parts.h"

namespace art {

void drawLogos(Sheet& sheet, Fonts& fonts) { (void)sheet; }

}  // namespace art
