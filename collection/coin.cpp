/*
 * Gives a coin its sprite, its value and its effects when it appears or is collected. The scene's
 * controllers are found on the first frame, or on demand if the coin is collected earlier. Showing
 * the effect and paying the value are separate calls, so collecting a coin takes both.
 */
#include "collection/coin.h"

#include "collection/effect_spawn.h"
#include "core/game_controller.h"
#include "platform/render.h"
#include "services/sound_controller.h"

namespace gacha {

Coin::Coin() {
  GACHA_OP(getCoin);
  GACHA_OP(showSpawnEffect);
  GACHA_OP(showGetEffect);
}

void Coin::start() {
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->sprite = spriteFor(coinKind);
  findObjects();
}

void Coin::findObjects() {
  gameController = scene().find("GameController");
  soundController = scene().find("SoundController");
}

GameControllerScript* Coin::controller() {
  // A coin touched on the frame it fell has not had its first frame yet.
  if (!gameController) findObjects();
  // Null when the scene has no controller; getCoin then pays nothing.
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

std::int32_t Coin::valueOf(std::int32_t kind) {
  switch (kind) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 5;
    case 4: return 10;
    default: return 1;
  }
}

const std::string& Coin::spriteFor(std::int32_t kind) const {
  switch (kind) {
    case 1: return coinBlue;
    case 2: return coinOrange;
    case 3: return coinPurple;
    case 4: return coinBlack;
    default: return coinYellow;
  }
}

void Coin::getCoin() {
  if (GameControllerScript* c = controller()) {
    // Kind 3, for example, pays 5 here, while the call after it concerns the tray and not the
    // value.
    c->addCoin(valueOf(coinKind));
    c->getCoin();
  }
}

void Coin::showSpawnEffect() { spawnEffect(spawnParticle, gameObject()); }

void Coin::showGetEffect() {
  spawnEffect(starParticle, gameObject(), true);
  // The same early touch can reach this method first, so the lookup is repeated here.
  if (!soundController) findObjects();
  if (soundController)
    if (auto* player = soundController->getComponent<SoundController>()) player->playSE(coinGetSE);
}

}  // namespace gacha
