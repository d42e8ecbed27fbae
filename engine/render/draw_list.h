#pragma once
// The draw list: what one frame draws, in order, worked out from the scene without touching any graphics
// library. A driver walks the passes and draws each item as it comes.
//
// One pass per enabled camera on an active object, by increasing `depth` (ties keep scene order). A pass
// holds the visible renderers on objects whose layer is in the camera's `cullingMask`, sorted by render
// queue, sorting layer, order in layer, distance from the camera (farther first) and finally scene order
// (depth-first over the hierarchy, children in order), which stands in for creation order.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace gacha {

struct DrawItem {
  const Renderer* renderer = nullptr;
  Mat4 world;               ///< the renderer's object to world
  int queue = 0;            ///< render queue
  int layer = 0;            ///< index in `sortingLayers()`
  int order = 0;            ///< order in layer
  float distance = 0;       ///< world z minus camera z: larger is farther
  std::uint32_t sequence = 0;  ///< scene order
};

struct CameraPass {
  const Camera* camera = nullptr;
  Rect view;  ///< the camera's visible area in world units
  std::vector<DrawItem> items;
};

struct DrawList {
  std::vector<CameraPass> passes;
  /// Items over all passes.
  std::size_t size() const;
};

/// True when `a` draws before `b` within a pass.
bool drawsBefore(const DrawItem& a, const DrawItem& b);

/// Fills `out` with this frame's passes. Reusing one list across frames keeps its storage.
void buildDrawList(const Scene& scene, DrawList& out);
DrawList buildDrawList(const Scene& scene);

}  // namespace gacha
