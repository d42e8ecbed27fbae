#pragma once
// The background sets behind the machine and the tray, and the object that picks one of them.

#include <vector>

#include "platform/scene.h"
#include "scene/scene_parts.h"
#include "scene/stage_build.h"

namespace gacha {

/// The background sets in the order they become eligible, each a template of moving decorations.
std::vector<Prefab> backgroundSets();

/// Gives the scenery object `back` (made by `buildScenery`; made here when missing) its `BackScript` and
/// sets. The still pictures (sky, clouds, hills, meadow) stay; the single decoration pictures left there
/// give way to the chosen set's moving ones.
void buildBackSets(Scene& scene, SceneParts& parts, StageParts& stage);

}  // namespace gacha
