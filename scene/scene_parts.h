#pragma once
// The objects the scene builders make, gathered so the entry (`buildGameScene`) can wire the references
// between them. Valid only while the scene is being built: nothing keeps these pointers afterwards.
//
// Order: the entry makes "GameController", "SoundController", the cameras and the UI and fills the first
// block; then it calls `buildTemplates`, `buildMachine` and `buildTray` (any order), which fill theirs and
// set the game controller's own scene values and references; then the entry wires the camera object from
// the second block.

#include "platform/scene.h"

namespace gacha {

class Label;
class SpriteRenderer;

struct SceneParts {
  // ---- Made by the entry before the stage builders run ----
  GameObject* gameController = nullptr;  ///< "GameController" with its GameControllerScript
  GameObject* mainCamera = nullptr;      ///< the camera object with MainCameraScript
  GameObject* soundController = nullptr;
  GameObject* admob = nullptr;  ///< "AdMob", the ad adapter
  GameObject* uiRoot = nullptr;
  Label* coinLabel = nullptr;
  Label* CounterLabel = nullptr;
  Label* remainLabelGF = nullptr;
  GameObject* bonusPanel = nullptr;
  GameObject* buttonBlocker = nullptr;
  Label* HelpLabel = nullptr;
  /// Made by later parts of the game when they exist; the builders pass on whatever is set.
  GameObject* mesWindow = nullptr;
  GameObject* fb = nullptr;
  GameObject* getItem = nullptr;  ///< the item-get overlay; set it before `buildTemplates` (capsules keep it)

  // ---- The machine (build_machine.cpp) ----
  GameObject* machine = nullptr;       ///< parent of the machine's pictures
  SpriteRenderer* machinePic = nullptr;  ///< the machine's body, the picture that flashes at a series change
  GameObject* capsulesArea = nullptr;  ///< parent of the capsules in the dome (CapsuleAreaScript)
  GameObject* ejectArea = nullptr;     ///< marker at the outlet
  GameObject* ejectedCapsule = nullptr;  ///< the outlet display, inactive; parts below it
  GameObject* ejectedCapsuleUp = nullptr;
  GameObject* ejectedCapsuleDown = nullptr;
  GameObject* ejectedCapsuleInside = nullptr;
  GameObject* ejectedCapsuleInsideBase = nullptr;
  GameObject* coinInsertArea = nullptr;   ///< "CoinInsertArea": planar 3D trigger over the slot, active
  GameObject* leverRoteteArea = nullptr;  ///< "LeverArea": planar 3D trigger over the lever, inactive
  GameObject* machineLeverBase = nullptr;  ///< the three lever sprites turn together about their centre
  GameObject* machineLever = nullptr;
  GameObject* machineLeverShadow = nullptr;
  SpriteRenderer* machineLeverCoin = nullptr;  ///< rests at local y 2.23, hidden at 0.23; colour (0.5, 0.5, 0.5, a)
  GameObject* getArea = nullptr;               ///< GetAreaScript at the bottom of the dome

  // ---- The coin tray (build_tray.cpp) ----
  GameObject* tray = nullptr;      ///< parent of the tray's pictures and walls
  GameObject* coinArea = nullptr;  ///< parent of the tray's coins

  // ---- Templates (templates.cpp) ----
  Prefab capsuleTemplate;  ///< "Capsule"
  Prefab coinTemplate;     ///< "Coin"
  Prefab bubbleEffect1, bubbleEffect2;
  Prefab spawnParticle, smokeParticle, starParticle;
  Prefab machineChangeEffect;  ///< the series change's burst of light
};

/// The capsule and coin templates and their effects; sets them on the game controller.
void buildTemplates(Scene& scene, SceneParts& parts);
/// The machine: pictures, the glass dome's walls, the capsule area, the outlet with its display, the coin
/// slot and the lever; the game controller's scene values, clips and references of the machine and labels.
void buildMachine(Scene& scene, SceneParts& parts);
/// The coin tray: pictures, walls and the coin area; sets the coin area on the game controller.
void buildTray(Scene& scene, SceneParts& parts);

// ---- Item card, reveal and tutorial (build_item_window.cpp, build_tutorial.cpp) ----
/// The item card "Itemwindow", the item-get presentation "GetItem" (sets `getItem`: call it before
/// `buildTemplates`), a duplicate's count, name and skip button, the surprise present panel and the
/// duplicate counter. Needs the first block.
void buildItemWindow(Scene& scene, SceneParts& parts);
/// What the opened capsule shows on the stage: the backdrop, the ring of light and the stage behind the
/// item on the outlet display, the effects and the clips of the reveal. Call it after `buildMachine`.
void buildReveal(Scene& scene, SceneParts& parts);
/// The five tutorial hints, as templates on the game controller. Call it after `buildMachine`.
void buildTutorial(Scene& scene, SceneParts& parts);

}  // namespace gacha
