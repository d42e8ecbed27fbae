/*
 * Flattens the scene into sorted passes. One walk over the hierarchy gathers enabled renderers and
 * cameras, then each camera filters the shared candidates by its mask and sorts its own copy.
 * Matrices and sorting layer indices are worked out during the walk, so another camera costs only
 * filtering and sorting. The result points into the scene and must not outlive the components it
 * names.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

namespace gacha {
namespace {

struct Candidate {
  const Renderer* renderer;
  Mat4 world;
  std::uint32_t layerBit;
  int sortingLayer;
  std::uint32_t sequence;
};

struct Collector {
  std::vector<Candidate>* renderers;
  std::vector<const Camera*>* cameras;
  std::uint32_t sequence = 0;

  void walk(const GameObject& object) {
    if (!object.activeSelf()) return;  // an inactive object hides its whole subtree
    bool matrixReady = false;
    Mat4 world;
    for (const auto& component : object.components()) {
      if (const auto* renderer = componentAs<Renderer>(component.get())) {
        if (!renderer->enabled) continue;
        // Computed at the first enabled renderer and shared by the others on the same object;
        // objects that draw nothing skip the work.
        if (!matrixReady) world = object.transform().localToWorld(), matrixReady = true;
        // Layer 5 gives 32. A layer outside 0 to 31 gets no bit, so no mask matches it, and the
        // shift stays defined.
        const std::uint32_t bit = object.layer >= 0 && object.layer < 32 ? 1u << object.layer : 0u;
        renderers->push_back({renderer, world, bit, sortingLayerIndex(renderer->sortingLayerName), sequence++});
      } else if (const auto* camera = componentAs<Camera>(component.get())) {
        if (camera->enabled) cameras->push_back(camera);
      }
    }
    for (const GameObject* child : object.children()) walk(*child);
  }
};

}  // namespace

std::size_t DrawList::size() const {
  std::size_t n = 0;
  for (const auto& pass : passes) n += pass.items.size();
  return n;
}

// With all else equal, distances 10 for a and 3 for b compare 3 < 10, so a draws first. The
// sequence differs between renderers, which settles full ties the same way on every run.
bool drawsBefore(const DrawItem& a, const DrawItem& b) {
  // Farther first: a larger distance sorts earlier, hence b's distance on the left.
  return std::tie(a.queue, a.layer, a.order, b.distance, a.sequence) <
         std::tie(b.queue, b.layer, b.order, a.distance, b.sequence);
}

void buildDrawList(const Scene& scene, DrawList& out) {
  // Kept between calls for their capacity; they must be cleared first, since they still hold the
  // last call's pointers.
  static thread_local std::vector<Candidate> renderers;
  static thread_local std::vector<const Camera*> cameras;
  renderers.clear();
  cameras.clear();
  Collector collect{&renderers, &cameras};
  for (const GameObject* root : scene.roots()) collect.walk(*root);

  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  out.passes.resize(cameras.size());
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const Camera& camera = *cameras[i];
    CameraPass& pass = out.passes[i];
    pass.camera = &camera;
    pass.view = camera.viewRect();
    // The resize keeps old passes with their items, so last frame's must go.
    pass.items.clear();
    const float cameraZ = camera.transform().position().z;
    for (const Candidate& c : renderers) {
      if (!(camera.cullingMask & c.layerBit)) continue;
      DrawItem item;
      item.renderer = c.renderer;
      item.world = c.world;
      item.queue = c.renderer->renderQueue;
      item.layer = c.sortingLayer;
      item.order = c.renderer->sortingOrder;
      item.distance = c.world.at(2, 3) - cameraZ;
      item.sequence = c.sequence;
      pass.items.push_back(item);
    }
    std::sort(pass.items.begin(), pass.items.end(), drawsBefore);
  }
}

DrawList buildDrawList(const Scene& scene) {
  DrawList list;
  buildDrawList(scene, list);
  return list;
}

}  // namespace gacha
