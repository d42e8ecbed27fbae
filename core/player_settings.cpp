/*
 * Moves the comfort settings between the key-value store and memory, holding volumes to 0..100
 * when they are read or stepped, while saving writes them as they are.
 */
#include "core/player_settings.h"

#include <algorithm>

#include "core/prefs_codec.h"

namespace gacha {

void PlayerSettings::load(const KeyValueStore& store) {
  musicVolume = std::clamp(store.getInt("MUSICVOLUME", 100), 0, 100);
  effectVolume = std::clamp(store.getInt("SEVOLUME", 100), 0, 100);
  fewerEffects = PrefsCodec::GetBool(store, "FLAGFEWEFFECTS", false);
}

void PlayerSettings::save(KeyValueStore& store) const {
  store.setInt("MUSICVOLUME", musicVolume);
  store.setInt("SEVOLUME", effectVolume);
  PrefsCodec::SetBool(store, "FLAGFEWEFFECTS", fewerEffects);
}

std::int32_t PlayerSettings::stepped(std::int32_t volume, int steps) {
  // The clamp can shorten a step: 95 goes up to 100, and the next step down gives 90.
  return std::clamp(volume + steps * kVolumeStep, 0, 100);
}

}  // namespace gacha
