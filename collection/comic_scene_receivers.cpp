/*
 * Answers events raised by name from the comic scenes: one class plays a bark if a sound
 * controller was found, the other registers empty handlers.
 */
#include "collection/comic_scene_receivers.h"

#include "services/sound_controller.h"

namespace gacha {

dogDemo4Script::dogDemo4Script() { GACHA_OP(playSE_dog); }

void dogDemo4Script::start() { soundController = SoundController::find(scene()); }

void dogDemo4Script::playSE_dog() {
  if (soundController) soundController->playSE(dogSE, kBarkVolume);
}

dummyDemo3::dummyDemo3() {
  for (const char* event : kEvents) op(event, [] {});
}

}  // namespace gacha
