#include "services/render_above_ui.h"

namespace gacha {

void RenderAboveUi::update() {
  if (auto* own = gameObject().getComponent<Renderer>()) own->renderQueue = rQueue;
  // Direct children only: deeper descendants keep their own queue.
  for (GameObject* child : gameObject().children())
    if (auto* renderer = child->getComponent<Renderer>()) renderer->renderQueue = rQueue;
}

}  // namespace gacha
