#pragma once
// The fever round, seen: a 「フィーバー!」 banner over the machine and the bonus capsules still in it,
// from the fever's start until the last of them is played. Shown only over the machine, and not during a
// play (the reveal stands where it does).

#include <string>

#include "platform/scene.h"

namespace gacha {

class Label;

class FeverBanner : public Behaviour {
 public:
  Ref<GameObject> gameController;
  Ref<GameObject> mainCamera;
  Ref<GameObject> banner;  ///< shown and hidden here
  Ref<Label> countLabel;   ///< how many bonus capsules are left

  void update() override;
  /// "のこり " and the count of bonus capsules, "こ".
  static std::string countText(std::int32_t bonusCapsules);
};

}  // namespace gacha
