#pragma once
// The player's comfort settings: music and effect volumes and fewer effects. Saved with the progress;
// they change what the player hears and sees, never the draw or the economy. The tilt and vibration switch
// is the game controller's own `isGEnable`.

#include <cstdint>

#include "platform/prefs.h"

namespace gacha {

struct PlayerSettings {
  static constexpr std::int32_t kVolumeStep = 10;  ///< percent per press of minus or plus
  std::int32_t musicVolume = 100;                  ///< percent, 0..100
  std::int32_t effectVolume = 100;                 ///< percent, 0..100
  /// No fireworks and no shaking: for players who find them too much.
  bool fewerEffects = false;

  /// Reads the saved settings; a missing key keeps its default and a value out of range is brought in.
  void load(const KeyValueStore& store);
  void save(KeyValueStore& store) const;
  /// One step up or down, within 0..100.
  static std::int32_t stepped(std::int32_t volume, int steps);
};

}  // namespace gacha
