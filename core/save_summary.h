#pragma once
// What a save holds, in the three figures a player recognises: before a save replaces theirs, the game
// shows both side by side.

#include <cstdint>

#include "platform/prefs.h"

namespace gacha {

struct SaveSummary {
  std::int32_t itemsOwned = 0;      ///< items obtained at least once
  std::int32_t capsulesOpened = 0;  ///< "NUMOFGETCAPSULE"
  std::int32_t coins = 0;           ///< the purse, as the game reads it (a new game's 10 for "none yet")
};

SaveSummary summarizeSave(const KeyValueStore& save);

}  // namespace gacha
