#include "kinds.h"

namespace chars {

void addFoodKinds(KindTable&) {}

}  // namespace chars
