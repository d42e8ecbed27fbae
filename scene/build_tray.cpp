// The coin tray below the machine (seen with the camera at y -6): its pictures, the walls that keep the
// coins in it, and the coin area the game controller drops coins into. Coins fall in at x -1.8 ... 1.8,
// y -7.8 ... -5 and settle on the floor at y -8.2 between the inner walls at x +-2.15.

#include "core/game_controller.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scene/scene_parts.h"

namespace gacha {
namespace {

constexpr Vec3 kTrayPicture{0, -6.5f, 0};
constexpr float kInnerWallX = 2.15f;
constexpr float kFloorY = -8.2f;
constexpr float kLidY = -4.35f;  // an unseen lid just under the rim, above where coins appear

void picture(Scene& scene, const char* name, const char* path, int order, GameObject& parent) {
  GameObject& o = scene.create(name, &parent);
  o.transform().localPosition = kTrayPicture;
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = path;
  r.sortingOrder = order;
}

}  // namespace

void buildTray(Scene& scene, SceneParts& parts) {
  GameObject& tray = scene.create("Tray");
  parts.tray = &tray;
  picture(scene, "tray_back", "Tray/tray_back", 100, tray);
  picture(scene, "tray_front", "Tray/tray_front", 120, tray);

  // One closed line, so that no tilt of the device spills coins out of the tray.
  GameObject& walls = scene.create("trayWalls", &tray);
  auto& edge = walls.addComponent<EdgeCollider2D>();
  edge.points = {{-kInnerWallX, kFloorY}, {kInnerWallX, kFloorY}, {kInnerWallX, kLidY}, {-kInnerWallX, kLidY},
                 {-kInnerWallX, kFloorY}};
  edge.friction = 0.6f;

  GameObject& area = scene.create("coinArea");
  parts.coinArea = &area;

  if (parts.gameController)
    if (auto* controller = parts.gameController->getComponent<GameControllerScript>()) controller->coinArea = &area;
}

}  // namespace gacha
