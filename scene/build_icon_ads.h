#pragma once
// The icon ads of the game scene.

namespace gacha {

class GameObject;
class Scene;

/// The two icon ads ("iconAD", "iconAD2") under the UI root, with their addresses from the settings.
void buildIconAds(Scene& scene, GameObject& uiRoot);

}  // namespace gacha
