/*
 * Plays one-shot effects through an AudioSource on the player's own object, adding one when it is
 * absent, and finds the player by object name, giving null if object or script is missing.
 */
#include "services/sound_controller.h"

namespace gacha {

void SoundController::playSE(const std::string& clip, float volumeScale) {
  AudioSource* source = gameObject().getComponent<AudioSource>();
  if (!source) source = &gameObject().addComponent<AudioSource>();  // the player needs an outlet to sound
  source->playOneShot(clip, volumeScale * effectVolume);
}

SoundController* SoundController::find(const Scene& scene) {
  GameObject* object = scene.find("SoundController");
  return object ? object->getComponent<SoundController>() : nullptr;
}

}  // namespace gacha
