#pragma once
// BookPointer: the game controller's `fb`, switched on a little after the opening of every launch. For a
// new player (no capsule opened yet when it comes on) it points at the book button with
// 「ずかんを ひらいてみよう」 once the tutorial is over, whenever the plain machine is in view with nothing open over it, and goes for good
// the first time the book is opened; for anyone else it goes at once. It never takes a touch.

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class MainCameraScript;

class BookPointer : public Behaviour {
 public:
  Ref<GameObject> pointer;  ///< the hint picture, shown and hidden
  Ref<GameControllerScript> gameController;
  Ref<MainCameraScript> mainCamera;

  void start() override;
  void update() override;
};

}  // namespace gacha
