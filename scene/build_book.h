#pragma once
// The collection book: the book window with its page, its labels, arrows and lock panel, the key holder
// and unlock effect templates, and the book's button group; wired into the camera object.

#include "platform/scene.h"
#include "scene/scene_parts.h"

namespace gacha {

/// Needs the camera object and the UI root of `parts`. Takes over the book window the scenery already made
/// ("CollectWindow", the camera object's `collectWindow`) or makes it, and sets the camera object's
/// `collectWindow` and `CollectWindowBtns`.
void buildBook(Scene& scene, SceneParts& parts);

}  // namespace gacha
