#pragma once
// Draws an object and its direct children above the UI widgets, so effects placed over a window stay
// visible: every frame their renderers get render queue `rQueue`. Each renderer keeps its own queue, so
// objects sharing a picture are not raised with them. Children added later are raised on the next frame.

#include <cstdint>

#include "platform/render.h"
#include "platform/scene.h"

namespace gacha {

class RenderAboveUi : public Behaviour {
 public:
  /// Render queue given to the renderers; above the UI widgets' queues.
  std::int32_t rQueue = 4000;

  void update() override;
};

}  // namespace gacha
