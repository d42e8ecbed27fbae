#pragma once
// Tells the player at an empty machine when capsules come back: the restock timer's time left, over the
// empty dome, while the machine is in view and no play or window is on. A tap on the slot of the empty
// machine makes the line pulse (`pulse`), so the tap gets its answer.

#include <string>

#include "platform/scene.h"
#include "platform/system.h"

namespace gacha {

class Label;

class NextCapsuleLabel : public Behaviour {
 public:
  Ref<GameObject> gameController;
  Ref<GameObject> mainCamera;
  Ref<Label> label;  ///< shown and written here; hidden otherwise

  NextCapsuleLabel();
  void update() override;
  /// A short swell of the line; shows it first if it was not up.
  void pulse();
  /// "つぎの カプセルまで " and the time left, counted up to the whole second.
  static std::string text(TimeSpan left);
  /// The line is wanted now: the machine in view, empty, and nothing else on it.
  bool wanted() const;
};

}  // namespace gacha
