#pragma once
// The tutorial's pieces outside the game controller: which stage shows which hint, and the hint objects'
// gentle motion. The stage itself lives in the game controller (`tutorialStage`, saved), which shows the
// hints (`showTutorial`, stage/tutorial.cpp); the parts of the game that see the player's actions advance
// it (`tutorialStageUp`), each only from the stage that waits for its action.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

/// The hint (0 to 4, the order of the controller's `tutorialTemplate`) that a stage shows as soon as it is
/// reached, or -1 for a stage that shows none (it waits for the player, or the tutorial is over).
int tutorialHintOf(std::int32_t stage);

/// Bobs a hint's pointer towards its target and back, so the eye finds it: the object's local position
/// moves along `direction` (in its parent's space) and back over `period` seconds, from where it was first
/// placed.
class TutorialHint : public Behaviour {
 public:
  Vec3 direction{0, -0.12f, 0};  ///< offset at the far end of the bob
  float period = 0.9f;           ///< seconds
  /// The object (by name) the hint points at: a touch on the hint's picture is a touch on it, since the
  /// hint stands over it. Empty: the hint takes no part in touches.
  std::string passTo;
  /// Half the picture's width and height on the stage, world units, around this object.
  Vec2 halfSize{};

  void start() override;
  void update() override;
  /// The stage point lies on the hint's picture.
  bool covers(Vec2 worldPoint) const;

 private:
  Vec3 rest_;
  float elapsed_ = 0;
};

/// The object a touch at this stage point reaches through a hint: the target (active, by name) of an
/// active hint among `hints` (the scene's, active or not) whose picture is under the point and that points
/// at `target`; null otherwise.
GameObject* hintedTarget(const Scene& scene, const std::vector<TutorialHint*>& hints, Vec2 worldPoint,
                         std::string_view target);

}  // namespace gacha
