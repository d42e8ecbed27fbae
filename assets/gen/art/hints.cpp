#include "parts.h"

namespace art {

void drawHints(Sheet& sheet, Fonts& fonts) { (void)sheet; }

}  // namespace art
