/*
 * Builds the table of drawing functions on first use and shares it afterwards.
 */
#include "kinds.h"

namespace chars {

const KindTable& kinds() {
  static const KindTable table = [] {
    KindTable t;
    addAnimalKinds(t);
    addCreatureKinds(t);
    addFoodKinds(t);
    addThingKinds(t);
    return t;
  }();
  return table;
}

}  // namespace chars
