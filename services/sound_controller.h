#pragma once
// SoundController: the effect player, found by the scene name "SoundController". Effects play once and
// overlap freely, over each other and over the music.

#include <string>

#include "platform/audio.h"
#include "platform/scene.h"

namespace gacha {

class SoundController : public Behaviour {
 public:
  /// Plays `clip` once at the player's volume, scaled by `volumeScale`.
  void playSE(const std::string& clip, float volumeScale = 1.0f);
  /// The player's effect setting, 0..1: scales every effect.
  float effectVolume = 1.0f;

  /// The effect player of a scene, or null when it has none.
  static SoundController* find(const Scene& scene);
};

}  // namespace gacha
