#pragma once
// The moving code (「ひきつぎコード」): the whole save as a short text a player copies by hand to another
// device, with no server between.
//
// Only the keys of this game's save (core/save_keys.h) go in, packed as bits in the table's order: a bit
// for whether the key is there, then its value (an integer in the bits its range needs; a date as its
// difference from the date before it; an integer array as whichever of two packings is shorter). Ahead of
// them stand the format (5 bits), the number of groups (16 bits) and a CRC-32 of everything else, seeded
// with the game's name, so a wrong, missing or extra character, or another game's code, is caught. The
// bits are written in Crockford's base 32 (digits and capitals without I, L, O and U), in groups of four
// characters separated by spaces.
//
// Reading forgives what a person typing does: lowercase, full-width letters, O for 0, I and L for 1, and any
// spaces, line breaks and hyphens between groups.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "platform/prefs.h"

namespace gacha {

/// The format this version of the game writes and reads.
inline constexpr int kMovingCodeFormat = 1;

/// The code of the saved keys in `save` (other keys are left out).
std::string movingCode(const KeyValueStore& save);

/// Why a text is not a moving code of this game.
struct CodeProblem {
  enum class Kind {
    Empty,         ///< nothing but spaces
    TooLong,       ///< longer than any code (`count` bytes)
    BadCharacter,  ///< `character` (UTF-8) in group `group` is not one a code uses
    BadGroup,      ///< group `group` has `count` characters, not 4
    Cut,           ///< `count` characters: not whole groups
    WrongLength,   ///< `count` groups where the code says `expected`
    Checksum,      ///< a character is wrong, or it is not this game's code
    Newer,         ///< made in format `expected` by a newer version of the game
    Damaged,       ///< the checksum holds but a value cannot be a save's (`key`)
  };
  Kind kind = Kind::Empty;
  std::size_t group = 0;
  std::size_t count = 0;
  std::size_t expected = 0;
  std::string character;
  std::string key;
};

/// Reads a code into `save` (emptied first), or says why not and leaves it empty. Every value read is one
/// the save can hold (checkSavedValue).
std::optional<CodeProblem> readMovingCode(std::string_view text, MemoryStore& save);

/// One line for the command line, in English.
std::string describeCodeProblem(const CodeProblem& problem);

}  // namespace gacha
