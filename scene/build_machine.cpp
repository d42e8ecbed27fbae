// The capsule machine on the stage: its pictures at their places, the glass dome's walls that hold the
// capsules, the outlet with its cup and its display capsule, the coin slot and the lever, and the game
// controller's scene values for the machine, the purse and the restock.
//
// World places (machine view, camera at y 0.3): dome centred at (0, 1.5) with an inner radius of 2, its
// floor the top edge of the body at y 0.24; the ejected capsule rests at (-0.25, -1.6); slot at
// (1.28, -0.52); lever at (1.28, -1.56).

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "collection/capsule.h"
#include "collection/capsule_area_script.h"
#include "collection/get_area_script.h"
#include "collection/machine_pic_script.h"
#include "core/game_controller.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scene/scene_parts.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Vec2 kDomeCentre{0, 1.5f};
constexpr float kDomeInnerRadius = 2.0f;
constexpr float kDomeFloorY = 0.24f;
constexpr Vec2 kSlot{1.28f, -0.52f};
constexpr Vec2 kLever{1.28f, -1.56f};
constexpr Vec2 kLeverCoinParent{1.28f, -0.75f};
constexpr Vec2 kOutletPicture{-0.24f, -1.6f};
constexpr float kTouchAreaDepth = 1;                 // z of the slot's and the lever's touch areas
constexpr Color kTintNeutral{0.5f, 0.5f, 0.5f, 1};  // shows a doubling sprite as drawn

SpriteRenderer& picture(Scene& scene, const std::string& name, const std::string& path, Vec3 at, int order,
                        GameObject* parent, const char* layer = "Default") {
  GameObject& o = scene.create(name, parent);
  o.transform().localPosition = at;
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = path;
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

/// The inside of the glass: the arc of the dome down to the floor on both sides, and the floor, as one
/// closed line, so that tilting the machine never loses a capsule.
std::vector<Vec2> domeOutline() {
  const float floor = kDomeFloorY - kDomeCentre.y;
  const float start = std::asin(floor / kDomeInnerRadius);  // right end of the floor, below the centre
  const float end = std::numbers::pi_v<float> - start;      // left end
  constexpr int kSegments = 36;
  std::vector<Vec2> points;
  for (int i = 0; i <= kSegments; ++i) {
    const float a = start + (end - start) * static_cast<float>(i) / kSegments;
    points.push_back({kDomeInnerRadius * std::cos(a), kDomeInnerRadius * std::sin(a)});
  }
  points.push_back(points.front());  // the floor closes the outline
  return points;
}

void buildDome(Scene& scene, SceneParts& parts) {
  GameObject& glass = scene.create("domeWalls", parts.machine);
  glass.transform().localPosition = kDomeCentre;
  auto& walls = glass.addComponent<EdgeCollider2D>();
  walls.points = domeOutline();
  walls.friction = 0.3f;
  walls.bounciness = 0.1f;

  GameObject& area = scene.create("capsulesArea");
  area.addComponent<CapsuleAreaScript>();
  parts.capsulesArea = &area;

  // Remembers the first capsule that comes down to the floor near the outlet chute.
  GameObject& getArea = scene.create("getArea", parts.machine);
  getArea.transform().localPosition = {-0.25f, kDomeFloorY + 0.3f, 0};
  auto& trigger = getArea.addComponent<BoxCollider2D>();
  trigger.isTrigger = true;
  trigger.size = {0.8f, 0.5f};
  getArea.addComponent<GetAreaScript>();
  parts.getArea = &getArea;
}

/// The outlet: a closed cup around the resting place, so the ejected capsule stays put whichever way the
/// machine is tilted, and the display capsule that stands in for it during the opening.
void buildOutlet(Scene& scene, SceneParts& parts) {
  const Vec3 rest = GameControllerScript::kOutletPosition;
  GameObject& marker = scene.create("ejectArea", parts.machine);
  marker.transform().localPosition = rest;
  parts.ejectArea = &marker;

  GameObject& cup = scene.create("outletCup", parts.machine);
  cup.transform().localPosition = rest;
  auto& walls = cup.addComponent<EdgeCollider2D>();
  walls.points = {{-0.5f, -0.36f}, {0.5f, -0.36f}, {0.5f, 0.38f}, {-0.5f, 0.38f}, {-0.5f, -0.36f}};
  walls.friction = 0.6f;

  // The display is drawn above the opening's backdrop, so it lives on the layer in front of the stage.
  GameObject& display = scene.create("ejectedCapsule", parts.machine);
  display.transform().localPosition = rest;
  auto part = [&](const std::string& name, const std::string& path, int order, GameObject& parent) -> GameObject& {
    SpriteRenderer& r = picture(scene, name, path, {0, 0, 0}, order, &parent, "Foreground");
    r.color = kTintNeutral;
    r.tintDoubles = true;
    return r.gameObject();
  };
  parts.ejectedCapsuleDown = &part("ejectedCapsuleDown", "Capsule/down_orange", 12, display);
  parts.ejectedCapsuleUp = &part("ejectedCapsuleUp", "Capsule/up_orange", 13, display);
  GameObject& inside = part("ejectedCapsuleInside", "", 11, display);
  inside.transform().localPosition = {0, 0, 1.618181f};
  inside.transform().localScale = {0.25f, 0.25f, 1};
  parts.ejectedCapsuleInside = &inside;
  GameObject& base = part("ejectedCapsuleInsideBase", "", 10, inside);
  base.transform().localPosition = {0, 0, 0.01f};
  parts.ejectedCapsuleInsideBase = &base;
  display.setActive(false);
  parts.ejectedCapsule = &display;
}

/// The coin slot and the lever: pictures, and the planar "3D" touch areas the camera's hit test finds.
/// The areas are triggers, so the book's key holders never bump into them, and they lie a unit behind the
/// stage's plane, so a key holder of the book slid over the machine is nearer the camera and wins the hit.
void buildSlotAndLever(Scene& scene, SceneParts& parts) {
  GameObject& coinHolder = scene.create("leverCoinSlot", parts.machine);
  coinHolder.transform().localPosition = kLeverCoinParent;
  SpriteRenderer& coin = picture(scene, "machineLeverCoin", "Machine/lever_coin", {0, 2.23f, 0}, 85, &coinHolder);
  coin.color = kTintNeutral.withAlpha(0);
  coin.tintDoubles = true;
  parts.machineLeverCoin = &coin;
  picture(scene, "coinslot", "Machine/coinslot", kSlot, 86, parts.machine);

  parts.machineLeverBase = &picture(scene, "machineLeverBase", "Machine/lever_base", kLever, 90, parts.machine).gameObject();
  parts.machineLeverShadow =
      &picture(scene, "machineLeverShadow", "Machine/lever_shadow", kLever, 91, parts.machine).gameObject();
  parts.machineLever = &picture(scene, "machineLever", "Machine/lever", kLever, 92, parts.machine).gameObject();

  GameObject& slotArea = scene.create("CoinInsertArea", parts.machine);
  slotArea.transform().localPosition = {kSlot.x, kSlot.y, kTouchAreaDepth};
  auto& slotBox = slotArea.addComponent<BoxCollider>();
  slotBox.isTrigger = true;
  slotBox.size = {1.0f, 1.1f, 1};
  parts.coinInsertArea = &slotArea;

  GameObject& leverArea = scene.create("LeverArea", parts.machine);
  leverArea.transform().localPosition = {kLever.x, kLever.y, kTouchAreaDepth};
  auto& leverBall = leverArea.addComponent<SphereCollider>();
  leverBall.isTrigger = true;
  leverBall.radius = 0.6f;
  leverArea.setActive(false);  // the lever can be turned only once a coin is in
  parts.leverRoteteArea = &leverArea;
}

void setUpController(SceneParts& parts) {
  if (!parts.gameController) return;
  auto* c = parts.gameController->getComponent<GameControllerScript>();
  if (!c) return;
  c->NUM_OF_CAPSULE_MAX = 20;
  c->numOfCoinMax = 99;
  c->numOfDropingCoinMax = 10;
  c->COIN_RESPAWN_TIME = 180;
  c->CAPSULE_RESPAWN_TIME = 600;
  c->coinSpawnSE = "Sound/coinSpawn";
  c->bubbleSE = "Sound/bubble";
  c->ShareBonusSE = "Sound/shareBonus";
  c->noCoinSE = "Sound/noCoin";
  c->bonusCapsule2SE = "Sound/bonusCapsule2";

  c->capsulesArea = parts.capsulesArea;
  c->ejectArea = parts.ejectArea;
  c->ejectedCapsule = parts.ejectedCapsule;
  c->ejectedCapsuleUp = parts.ejectedCapsuleUp;
  c->ejectedCapsuleDown = parts.ejectedCapsuleDown;
  c->ejectedCapsuleInside = parts.ejectedCapsuleInside;
  c->ejectedCapsuleInsideBase = parts.ejectedCapsuleInsideBase;
  c->coinLabel = parts.coinLabel;
  c->CounterLabel = parts.CounterLabel;
  c->remainLabelGF = parts.remainLabelGF;
  c->bonusPanel = parts.bonusPanel;
  c->buttonBlocker = parts.buttonBlocker;
  c->mesWindow = parts.mesWindow;
  c->fb = parts.fb;
  if (parts.mainCamera) c->mainCamera = parts.mainCamera;
}

}  // namespace

void buildMachine(Scene& scene, SceneParts& parts) {
  GameObject& machine = scene.create("Machine");
  parts.machine = &machine;

  picture(scene, "shadow", "Machine/shadow", {0, -2.66f, 0}, 0, &machine);
  picture(scene, "dome_back", "Machine/dome_back", kDomeCentre, 10, &machine);
  picture(scene, "dome", "Machine/dome", kDomeCentre, 30, &machine);
  picture(scene, "cap", "Machine/cap", {0, 3.8f, 0}, 40, &machine);
  SpriteRenderer& body = picture(scene, "body", "Machine/body", {0, -1.2f, 0}, 50, &machine);
  body.gameObject().addComponent<MachinePicScript>().seriesNo = 1;
  parts.machinePic = &body;
  picture(scene, "outlet", "Machine/outlet", kOutletPicture, 60, &machine);
  picture(scene, "outlet_front", "Machine/outlet_front", kOutletPicture, 80, &machine);

  buildDome(scene, parts);
  buildOutlet(scene, parts);
  buildSlotAndLever(scene, parts);
  setUpController(parts);

  // A series change flashes the whole machine, not its body alone.
  if (auto* camera = parts.mainCamera ? parts.mainCamera->getComponent<MainCameraScript>() : nullptr)
    for (const char* part : {"dome_back", "dome", "cap", "outlet", "outlet_front", "coinslot", "machineLeverBase",
                             "machineLeverShadow", "machineLever"}) {
      GameObject* o = machine.find(part);
      if (auto* sprite = o ? o->getComponent<SpriteRenderer>() : nullptr)
        camera->machineParts.push_back(sprite);
      else
        log::error(std::string("the series change flashes a machine part that is not there: ") + part);
    }
}

}  // namespace gacha
