#include "parts.h"

namespace art {

void drawEffects(Sheet& sheet) { (void)sheet; }

}  // namespace art
