#pragma once
// The kinds of character the generator knows: each draws one creature or thing from a look.

#include <map>
#include <optional>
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

/// How the story's alien is drawn: the card shows the defaults (its big dark eyes, a smile, a page of the
/// story held up); the comic pages change the face and the hands.
struct StoryAlien {
  std::optional<Eyes> eyes;  // none: the big dark eyes of the card
  Mouth mouth = Mouth::Smile;
  bool page = true;        // holds a story page up and waves with the other hand
  bool armsUp = false;     // without the page: both hands up, else both down
  bool antennaLit = false; // the antenna tips glow pink (surprise, an idea)
  bool edge = true;        // the card's own white sticker edge
  Rgba skin = rgb("#8ee8b0"), suit = rgb("#7a8ae8");  // the comic's alien parents wear other colours
};

void drawStoryAlien(Sprite& s, const StoryAlien& a);

/// The special alien of the story card.
void drawAlienCard(Sprite& s);

}  // namespace chars
