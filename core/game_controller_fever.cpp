// GameControllerScript: the fever offer's button, fever mode (fireworks, every ordinary capsule turned
// into a bonus capsule, the machine filled up with new ones) and bonus capsules added by the scene.
//
// Fever has no duration of its own: it is a burst of conversions and additions 0.14 s apart, after which
// the machine simply holds bonus capsules until they are played. `numOfCapsule` counts a converted
// capsule once (it was already in the machine); only added ones raise it.

#include "collection/capsule.h"
#include "collection/effect_spawn.h"
#include "core/fever_button_manager.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr const char* kCapsuleInMachine = "Capsule(Clone)";

// An ordinary capsule of the machine: one that fever or a scene binding may turn into a bonus capsule.
Capsule* ordinaryCapsule(GameObject* child) {
  if (!child || child->name != kCapsuleInMachine || child->destroyPending()) return nullptr;
  auto* capsule = child->getComponent<Capsule>();
  return capsule && !capsule->isBonusCapsule ? capsule : nullptr;
}

// Where an object seen by the UI camera appears on the stage: effects are drawn by the stage's camera.
Vec3 stagePointOf(const GameObject& object) {
  const Vec3 at = object.transform().position();
  if (object.layer != kLayerUi) return at;
  const Camera* stage = Camera::main(object.scene());
  const Camera* ui = nullptr;
  for (const Camera* camera : object.scene().findObjectsOfType<Camera>())
    if (camera->enabled && (camera->cullingMask & (1u << kLayerUi)) && camera != stage) ui = camera;
  if (!stage || !ui) return at;
  const Vec3 screen = ui->worldToScreenPoint(at);
  const Vec3 world = stage->screenToWorldPoint({screen.x, screen.y, 0});
  return {world.x, world.y, 0};
}

}  // namespace

void FeverButtonManager::disappearFeverButton() {
  if (!gameController) return;
  if (auto* c = gameController->getComponent<GameControllerScript>()) c->disappearFeverButton();
}

void GameControllerScript::registerFeverOperations() {
  GACHA_OP(pushFeverBtn);
  GACHA_OP(deactivateFeverBtn);
  GACHA_OP(startFeverMode);
  GACHA_OP(addFlashCapsule);
  GACHA_OP(disappearFeverButton);
  GACHA_OP_FLOAT(feverBtnFade);
  op("addBonusCapsule", [this](float v) { addBonusCapsule(static_cast<std::int32_t>(v)); });
}

void GameControllerScript::pushFeverBtn() {
  playSoundEffect(feverBtnSE);
  Button* button = feverButton ? feverButton->getComponent<Button>() : nullptr;
  if (button) button->isEnabled = false;
  itween::valueTo(gameObject(), {.from = 1, .to = 0, .time = 0.5f, .easetype = Ease::Linear, .onupdate = "feverBtnFade"});
  invoke("deactivateFeverBtn", 1);
  isFeverOK = false;
  feverSpanTime = utcNow();
  saveGameData();
  isCoupsuleReward = true;
  if (feverButtonEffect && feverNyanko)
    if (GameObject* effect = spawnEffect(feverButtonEffect, *feverNyanko)) effect->transform().setPosition(stagePointOf(*feverNyanko));
  // The video starts a second from now: the player watches it, and then the fever, at the machine.
  if (MainCameraScript* camera = mainCameraScript(); camera && camera->scene != MainCameraScript::CRANE) {
    camera->ScrollToGachaScene();
    // The switch makes a shown fever button pressable again; this one is on its way out, and a second
    // press would ask for a second video.
    if (button) button->isEnabled = false;
  }
}

void GameControllerScript::feverBtnFade(float val) {
  if (feverNyanko) {
    if (auto* sprite = feverNyanko->getComponent<SpriteRenderer>()) sprite->color = Color{1, 1, 1, val};
    if (auto* picture = feverNyanko->getComponent<Widget>()) picture->color = Color{1, 1, 1, val};
  }
  if (feverButton)
    if (auto* group = feverButton->getComponent<GroupAlpha>()) group->alpha = val;
}

void GameControllerScript::deactivateFeverBtn() {
  if (feverButton) feverButton->setActive(false);
  // The rewarded video belongs to advertising; a completed one pays capsules (`isCoupsuleReward`).
  call("ShowMovieRiwerd");
}

void GameControllerScript::disappearFeverButton() {
  if (feverButton) feverButton->setActive(false);
  isFeverOK = false;
  feverSpanTime = utcNow();
  saveGameData();
}

void GameControllerScript::startFeverMode() {
  playSoundEffect(feverSE);
  for (float at : {0.0f, 1.0f, 2.0f}) invoke("showFeverFireworks", at);
  isFeverRound = true;

  int c = 0;
  if (capsulesArea) {
    const auto& children = capsulesArea->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (!ordinaryCapsule(children[i])) continue;
      // The delay follows the capsule's place among all children, not how many were turned before it.
      startCoroutine(changeFlashCapsule(static_cast<float>(i) * kFlashInterval, children[i]));
      c += 1;
    }
  }
  for (std::int32_t place = numOfCapsule; place < NUM_OF_CAPSULE_MAX; ++place) {
    invoke("addFlashCapsule", static_cast<float>(c) * kFlashInterval);
    c += 1;
  }
}

Coroutine GameControllerScript::changeFlashCapsule(float delay, Ref<GameObject> obj) {
  co_await waitForSeconds(delay);
  // Ejected and opened meanwhile: nothing is left to turn.
  if (!obj || obj->destroyPending()) co_return;
  auto* capsule = obj->getComponent<Capsule>();
  if (!capsule) co_return;
  capsule->isBonusCapsule = true;
  numOfBonusCapsule += 1;
  // Saved at once: the player paid a video for these, and an app closed right after must keep them.
  saveGameData();
  if (changeParticle) spawnEffect(changeParticle, *obj);
  playSoundEffect(capsuleSpawnSE);
}

GameObject* GameControllerScript::makeBonusCapsule() {
  if (!capsuleTemplate) return nullptr;
  Random* rng = random();
  const float x = rng ? rng->range(-1.0f, 1.0f) : 0;
  const float y = rng ? rng->range(1.5f, 1.8f) : 1.65f;
  GameObject& made = scene().instantiate(capsuleTemplate, Vec3{x, y, 0}, capsulesArea.get());
  made.transform().localEulerAngles = {0, 0, rng ? rng->range(0.0f, 360.0f) : 0};
  auto* capsule = made.getComponent<Capsule>();
  if (capsule) capsule->capsleKind = rng ? rng->range(0, Capsule::kKindCount) : 0;
  made.setActive(true);
  if (capsule) capsule->isBonusCapsule = true;
  numOfBonusCapsule += 1;
  numOfCapsule += 1;
  machineFilled();
  return &made;
}

void GameControllerScript::addFlashCapsule() {
  // The call was scheduled for a free place; a restock or a second fever may have filled it meanwhile, and
  // every body past the machine's capacity makes the dome's physics slower.
  if (numOfCapsule >= NUM_OF_CAPSULE_MAX) return;
  GameObject* made = makeBonusCapsule();
  if (!made) return;
  saveGameData();  // as for a turned capsule
  if (changeParticle) spawnEffect(changeParticle, *made);
  if (smokeParticle) spawnEffect(smokeParticle, *made);
  // Its arrival plays the capsule's own ring and `capsuleSpawnSE`, so the sound is not played here too.
  if (auto* animator = made->getComponent<Animator>())
    animator->setBool("isSpawn", true);
  else
    playSoundEffect(capsuleSpawnSE);
}

void GameControllerScript::addBonusCapsule(std::int32_t val) {
  if (NUM_OF_CAPSULE_MAX - numOfCapsule < val) {
    // No room for new ones: ordinary capsules already in the machine shine instead.
    std::int32_t left = val;
    if (capsulesArea)
      for (GameObject* child : capsulesArea->children()) {
        if (left <= 0) break;
        if (Capsule* capsule = ordinaryCapsule(child)) {
          capsule->isBonusCapsule = true;
          numOfBonusCapsule += 1;
          left -= 1;
        }
      }
  } else {
    for (std::int32_t i = 0; i < val; ++i) makeBonusCapsule();
  }
  playSoundEffect(capsuleSpawnSE);
  if (isFirstBonusCapsule) {
    if (mesWindow) mesWindow->sendMessage("showBonusCapsuleMessage");
    isFirstBonusCapsule = false;
  }
  saveGameData();
}

}  // namespace gacha
