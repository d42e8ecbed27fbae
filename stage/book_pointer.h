#pragma once
// BookPointer: the game controller's `fb`, switched on a little after the first launch's opening. Once
// the tutorial is over it points at the book button with 「ずかんを ひらいてみよう」 whenever the plain machine
// is in view, and goes for good the first time the book is opened. It never takes a touch.

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class MainCameraScript;

class BookPointer : public Behaviour {
 public:
  Ref<GameObject> pointer;  ///< the hint picture, shown and hidden
  Ref<GameControllerScript> gameController;
  Ref<MainCameraScript> mainCamera;

  void update() override;
};

}  // namespace gacha
