#include "parts.h"

namespace art {

void drawBook(Sheet& sheet, Fonts& fonts) { (void)sheet; }

}  // namespace art
