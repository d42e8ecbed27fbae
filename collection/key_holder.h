#pragma once
// KeyHolderback: the plate of a key holder in the collection book ("chainBase/KeyHolderBack" below a
// "KeyHolder(Clone)"). It hangs on the chain in the planar 3D world: it clinks when it knocks hard against
// something and, when the chain above it is torn off, snaps and asks for the chain-break vibration.

#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;

class KeyHolderback : public Behaviour {
 public:
  /// Slower knocks than this along either axis (units per second) are silent.
  static constexpr float kClinkSpeed = 0.9f;

  /// Position in the current series' item list of the item on this plate.
  std::int32_t itemNoInSeries = 0;
  std::string chainSE, breakSE;
  Ref<GameObject> soundController;
  Ref<GameControllerScript> gameControllerScript;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;
  void onJointBreak(float breakForce) override;

 private:
  void playSE(const std::string& clip) const;
};

}  // namespace gacha
