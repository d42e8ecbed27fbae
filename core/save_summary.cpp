/*
 * Condenses a save into three figures for display and leaves the store unchanged.
 */
#include "core/save_summary.h"

#include "core/prefs_codec.h"

namespace gacha {

SaveSummary summarizeSave(const KeyValueStore& save) {
  SaveSummary s;
  for (std::int32_t count : PrefsCodec::GetIntArray(save, "HAVEITEM"))
    if (count > 0) ++s.itemsOwned;
  s.capsulesOpened = save.getInt("NUMOFGETCAPSULE", 0);
  // No entry and a stored -1 both give 10.
  const std::int32_t coins = save.getInt("NUMOFCOIN", -1);
  s.coins = coins == -1 ? 10 : coins;  // as the first frame reads it
  return s;
}

}  // namespace gacha
