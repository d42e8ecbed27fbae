#pragma once
// The frame systems of the UI, the particles and the animators, made together by whichever of their components
// awakens first. Scene::frame walks its list of systems while it runs a phase, so a system first made from
// inside a phase (a click that spawns the first effect, a tween callback that makes the first animator) would
// change that list under it; the scene's own buttons and effects awaken at `begin`, outside any phase.

#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/ui.h"

namespace gacha::ui_detail {

inline void ensureFrameSystems(Scene& scene) {
  scene.system<UiInput>();
  scene.system<ParticleSimulation>();
  scene.system<AnimationSystem>();
}

}  // namespace gacha::ui_detail
