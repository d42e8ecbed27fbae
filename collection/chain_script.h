#pragma once
// ChainScript: one link of the chain a key holder of the collection book hangs from (planar "3D" world).
// When its joint breaks the link rattles, falls under gravity and asks for the chain-break vibration.

#include <string>

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;

class ChainScript : public Behaviour {
 public:
  std::string breakSE;
  Ref<GameObject> soundController;
  Ref<GameControllerScript> gameControllerScript;

  void start() override;
  void onJointBreak(float breakForce) override;
};

}  // namespace gacha
