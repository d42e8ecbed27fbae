#include "parts.h"

namespace art {

void drawStory(Sheet& sheet) { (void)sheet; }

}  // namespace art
