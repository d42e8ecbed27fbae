#pragma once
// The characters file read into looks: one entry per collectible character, with its kind, look and name.
// Shared by the character generator and the comic pages, so a character looks the same in both.

#include <string>
#include <vector>

#include "sprite.h"

namespace chars {

struct Entry {
  int no = 0;
  std::string kind;
  Look look;
  std::string name;
};

/// Reads "NNN kind key=value ... | name" lines; stops the program with a message on any fault, since a
/// picture drawn from a misread line would be wrong without anyone noticing.
std::vector<Entry> readCharacters(const std::string& file);

/// Draws one entry's character (without rarity decoration) on a fresh sprite.
Sprite drawEntry(const Entry& e);

}  // namespace chars
