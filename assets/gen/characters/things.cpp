#include "kinds.h"

namespace chars {

void addThingKinds(KindTable&) {}

void drawAlienCard(Sprite& s) { s.part(circle(16, 16, 10), rgb("#8ee87a")); }

}  // namespace chars
