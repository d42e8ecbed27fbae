#pragma once
// Tells the player at an empty coin tray when the next coin comes: the coin-drop timer's time left,
// shown only while the camera looks at the tray and no coin lies in it.

#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha {

class NextCoinLabel : public Behaviour {
 public:
  Ref<GameObject> gameController;
  Ref<GameObject> mainCamera;
  Ref<Label> label;  ///< shown and written here; hidden otherwise

  void update() override;
};

}  // namespace gacha
