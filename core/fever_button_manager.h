#pragma once
// FeverButtonManager: sits on the fever button so that the button's own animation can end the offer
// (`disappearFeverButton`, bound where the button's showing runs out); it only forwards to the game
// controller.

#include "platform/scene.h"

namespace gacha {

class FeverButtonManager : public Behaviour {
 public:
  FeverButtonManager() { GACHA_OP(disappearFeverButton); }

  Ref<GameObject> gameController;

  void disappearFeverButton();
};

}  // namespace gacha
