#pragma once
// The receivers of the animated comic scenes' events. Comic 4 has a dog whose scene barks; comic 3's
// scene raises six voice events that are silent by design.

#include <string>

#include "platform/scene.h"

namespace gacha {

class SoundController;

/// Plays the dog's bark of comic 4's scene, at 0.6 of the effect player's volume.
class dogDemo4Script : public Behaviour {
 public:
  static constexpr float kBarkVolume = 0.6f;

  dogDemo4Script();
  std::string dogSE;
  Ref<SoundController> soundController;  ///< "SoundController", found on the first frame

  void start() override;
  void playSE_dog();
};

/// Takes comic 3's voice events and does nothing with them.
class dummyDemo3 : public Behaviour {
 public:
  dummyDemo3();
  static constexpr const char* kEvents[] = {"playSE_waa",    "playSE_yaa",   "playSE_ooo",
                                            "playSE_zannen", "playSE_kaero", "playSE_okashi"};
};

}  // namespace gacha
