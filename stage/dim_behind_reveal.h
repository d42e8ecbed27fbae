#pragma once
// Dims the screen's edges behind a won item and its card: the counters, the top row's buttons and the icon
// ads take no touch while the reveal's backdrop is up, so they darken with it instead of staying bright
// over the dimmed stage. Their groups' shade follows the backdrop's opacity every frame.

#include <vector>

#include "platform/scene.h"

namespace gacha {

class GroupShade;
class SpriteRenderer;

class DimBehindReveal : public Behaviour {
 public:
  Ref<SpriteRenderer> backdrop;          ///< the reveal's backdrop; its alpha is how dim the stage is
  std::vector<Ref<GroupShade>> groups;   ///< the groups dimmed with it
  /// The backdrop's alpha at its fullest, and the shade the groups get then.
  static constexpr float kBackdropFull = 0.8f, kShadeAtFull = 0.45f;

  void update() override;
  /// The groups' shade for a backdrop alpha.
  static float shadeFor(float backdropAlpha);
};

}  // namespace gacha
