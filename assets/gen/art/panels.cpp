#include "parts.h"

namespace art {

void drawPanels(Sheet& sheet, Fonts& fonts) { (void)sheet; }

}  // namespace art
