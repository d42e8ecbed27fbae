#pragma once
// The kinds of character the generator knows: each draws one creature or thing from a look.

#include <map>
#include <string>

#include "sprite.h"

namespace chars {

using DrawFn = void (*)(Sprite&, const Look&);
using KindTable = std::map<std::string, DrawFn>;

void addAnimalKinds(KindTable& t);
void addCreatureKinds(KindTable& t);  // birds, sea and water life, bugs, reptiles
void addFoodKinds(KindTable& t);
void addThingKinds(KindTable& t);     // objects, plants, sky, spirits, robots and aliens

/// Every kind by name.
const KindTable& kinds();

/// The special alien of the story card.
void drawAlienCard(Sprite& s);

}  // namespace chars
