#pragma once
// Coin: a coin lying in the coin tray. Its kind gives its sprite and its value; the touch loop collects it
// with `showGetEffect` and `getCoin` and then destroys it. A coin in the tray is named "Coin(Clone)".

#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;

class Coin : public Behaviour {
 public:
  Coin();

  // Fields, in the scene's order.
  std::int32_t coinKind = 0;
  std::string coinYellow, coinBlue, coinOrange, coinPurple, coinBlack;
  std::string coinGetSE;
  Prefab starParticle;   ///< the pick-up sparkle
  Prefab spawnParticle;  ///< the appearing ring
  Ref<GameObject> gameController;
  Ref<GameObject> soundController;

  void start() override;

  /// Coins a kind is worth: 1, 2, 3, 5, 10 for kinds 0 to 4; 1 for any other kind.
  static std::int32_t valueOf(std::int32_t kind);
  /// The sprite of a kind; any other kind shows the yellow one.
  const std::string& spriteFor(std::int32_t kind) const;

  /// Adds this coin's value to the purse, then takes it off the tray's count.
  void getCoin();
  void showSpawnEffect();
  void showGetEffect();

 private:
  void findObjects();
  GameControllerScript* controller();
};

}  // namespace gacha
