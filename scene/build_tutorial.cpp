// The tutorial's five hints, as templates on the game controller: a speech bubble with a pointer on the
// thing to do. Four stand on the stage beside what they point at (coin slot, lever, outlet, tray); the one
// that sends the player to the tray points at the coin button, so it hangs from the bottom of the screen.
//
// Each hint picture has a point meant to sit on its target (a fingertip, an arrow's tip or centre), given
// in pixels from the picture's top-left corner; the sprite is offset so that point lands on the target.

#include <string>

#include "core/game_controller.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scene/hud_layout.h"
#include "scene/scene_parts.h"
#include "scene/screen_anchor.h"
#include "stage/book_pointer.h"
#include "stage/main_camera.h"
#include "stage/tutorial.h"

namespace gacha {
namespace {

constexpr float kHintWidth = 360, kHintHeight = 224;  // the hint pictures, but for the lever's taller one
constexpr int kHintOrder = 50;                        // over the machine and its effects

/// A hint on the stage: the object sits on the target, the picture hangs off it so that its pointing
/// spot (pixels from the picture's top-left) is there, and bobs towards it. A touch on the picture goes
/// to `passTo`, the touch area it stands over.
Prefab stageHint(std::string name, std::string path, Vec2 target, Vec2 pointPx, Vec3 bob, std::string passTo = {},
                 float heightPx = kHintHeight) {
  return {std::move(name), [=](GameObject& o) {
            o.transform().localPosition = {target.x, target.y, 0};
            GameObject& picture = o.scene().create("picture", &o);
            picture.transform().localPosition = {(kHintWidth / 2 - pointPx.x) / 100, (pointPx.y - heightPx / 2) / 100, 0};
            auto& sprite = picture.addComponent<SpriteRenderer>();
            sprite.sprite = path;
            sprite.sortingLayerName = "GUI";
            sprite.sortingOrder = kHintOrder;
            auto& hint = picture.addComponent<TutorialHint>();
            hint.direction = bob;
            hint.passTo = passTo;
            hint.halfSize = {kHintWidth / 200, heightPx / 200};
          }};
}

/// The hint that points at a button at the bottom of the screen, in design pixels from the bottom centre.
Prefab bottomHint(std::string name, std::string path, Ref<GameObject> bottom, Vec2 targetPx, Vec2 pointPx) {
  return {std::move(name), [=](GameObject& o) {
            o.layer = kLayerUi;
            if (bottom) o.setParent(bottom.get(), false);
            o.transform().localPosition = {targetPx.x, targetPx.y, 0};
            auto& picture = o.addComponent<Picture>();
            picture.sprite = path;
            picture.makePixelPerfect();
            picture.pivot = {pointPx.x / kHintWidth, 1 - pointPx.y / kHintHeight};
            picture.setDepth(45);
            o.addComponent<TutorialHint>().direction = {0, -12, 0};
          }};
}

}  // namespace

void buildTutorial(Scene& scene, SceneParts& parts) {
  auto* controller = parts.gameController ? parts.gameController->getComponent<GameControllerScript>() : nullptr;
  if (!controller) return;

  GameObject* bottom = nullptr;
  if (parts.uiRoot) {
    bottom = &scene.create("TutorialBottom", parts.uiRoot);
    bottom->layer = kLayerUi;
    bottom->addComponent<ScreenAnchor>().point = {0.5f, 0};
  }

  const Vec3 down{0, -0.1f, 0};
  controller->tutorialTemplate = {
      // The finger rests on the coin slot's top edge.
      stageHint("tutorialInsertCoin", "Hint/insert_coin", {1.28f, -0.2f}, {290, 218}, down, "CoinInsertArea"),
      // The turning arrow is centred on the lever's dial; the bubble stands clear of the price plate.
      stageHint("tutorialTurnLever", "Hint/turn_lever", {1.28f, -1.56f}, {180, 240}, Vec3{0, -0.04f, 0}, "LeverArea", 288),
      // The finger touches the capsule at the outlet.
      stageHint("tutorialTapCapsule", "Hint/tap_capsule", {-0.12f, -1.36f}, {74, 218}, down, "Capsule(ejected)"),
      // The arrow's tip stands just above the coin button (x 246 from the bottom centre).
      bottomHint("tutorialGoTray", "Hint/go_tray", bottom, {246, hud::kNavRowY + hud::kNavButtonSize / 2 + 8}, {290, 220}),
      // The finger sweeps over the tray's floor.
      stageHint("tutorialGetCoin", "Hint/get_coin", {0.4f, -7.6f}, {242, 218}, Vec3{-0.2f, 0, 0}),
  };

  // After the first launch: the arrow's tip stands just above the book button (x -246 from the bottom
  // centre). Switched on by the controller a little after the opening.
  GameObject& fb = scene.create("fb", bottom);
  fb.layer = kLayerUi;
  auto& pointer = fb.addComponent<BookPointer>();
  pointer.gameController = controller;
  if (parts.mainCamera) pointer.mainCamera = parts.mainCamera->getComponent<MainCameraScript>();
  GameObject& hint = scene.instantiate(
      bottomHint("bookPointer", "Hint/open_book", bottom, {-246, hud::kNavRowY + hud::kNavButtonSize / 2 + 8}, {74, 220}));
  hint.setParent(&fb, true);
  hint.setActive(false);
  pointer.pointer = &hint;
  fb.setActive(false);
  controller->fb = &fb;
}

}  // namespace gacha
