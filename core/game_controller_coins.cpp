// GameControllerScript: the purse, the coin tray and its timer, filling the machine and its restock
// timer, the pending reward, and the per-frame handler that runs them.

#include <algorithm>
#include <cstdlib>

#include "collection/capsule.h"
#include "collection/coin.h"
#include "collection/mes_window.h"
#include "core/counts.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Color kLabelNormal{0.5f, 0.6f, 1, 1};
// Seconds between two restocked capsules coming in.
constexpr float kArrivalSpacing = 0.04f;

// Both ends included; the middle of the range when the platform has no generator.
float uniform(Random* rng, float a, float b) { return rng ? rng->range(a, b) : (a + b) / 2; }
// a to b - 1; a when the platform has no generator.
int uniform(Random* rng, int a, int b) { return rng ? rng->range(a, b) : a; }

}  // namespace

void GameControllerScript::registerCoinOperations() {
  op("addCoin", [this](float v) { addCoin(static_cast<std::int32_t>(v)); });
  op("useCoin", [this](float v) { useCoin(static_cast<std::int32_t>(v)); });
  op("respawnCapsule", [this](float v) { respawnCapsule(static_cast<std::int32_t>(v)); });
  GACHA_OP_FLOAT(DelayObjActive);
  GACHA_OP(getCoin);
  GACHA_OP(dropCoin);
  GACHA_OP(redropCoin);
  GACHA_OP(respawnCapsuleForInit);
  GACHA_OP(getCapsule);
  GACHA_OP(measureCapsules);
  GACHA_OP(resetCoinLabelColor);
  GACHA_OP(addCoinFromTapjoy);
  GACHA_OP(ObjActive);
}

void GameControllerScript::update() {
  if (coinLabel) coinLabel->text = std::to_string(numOfCoin);
  pullTimersBackToNow();
  updateRestockTimer();
  updateCoinDropTimer();
  if (tutorialStage <= 10) call("showTutorial");
  dispatchReward();
  warnOfSaveTrouble();
}

std::string GameControllerScript::remainText(TimeSpan remaining) {
  // Components of the span, as a clock shows them: whole hours fall off the minutes.
  const std::int64_t totalSeconds = remaining.ticks / TimeSpan::kTicksPerSecond;
  const std::int64_t minutes = totalSeconds / 60 % 60;
  const std::int64_t seconds = totalSeconds % 60;
  const std::int64_t s = std::llabs(seconds);
  return std::to_string(minutes) + ":" + (seconds < 0 ? "-" : "") + (s < 10 ? "0" : "") + std::to_string(s);
}

void GameControllerScript::pullTimersBackToNow() {
  // A clock put back (or put right after it ran ahead) leaves a timer's base in the future, and the timer
  // would pay nothing until the clock caught up. The base comes back to now: at most the part of a period
  // already waited is lost, and nothing is gained.
  const DateTime now = utcNow();
  const auto pull = [&](DateTime& base, const char* timer) {
    if (base <= now) return;
    log::warning(std::string("the clock is behind the ") + timer + " (" + base.toString() + " UTC); it restarts from " +
              now.toString() + " UTC");
    base = now;
  };
  pull(lastDateTime, "coin timer");
  pull(capsuleSapwnTime, "restock timer");
}

void GameControllerScript::updateRestockTimer() {
  if (!capsulesArea || !capsulesArea->activeInHierarchy() || numOfCapsule > 0) return;
  const TimeSpan elapsed = utcNow() - capsuleSapwnTime;
  const TimeSpan period = TimeSpan::seconds(CAPSULE_RESPAWN_TIME);
  if (remainLabelGF) remainLabelGF->text = remainText(period - elapsed);
  if (elapsed < period) return;

  if (rewardKind != 0) {
    // A pending reward brings its own coins or fever: no bonus capsules on top of it.
    numOfBonusCapsule = 0;
  } else {
    Random* rng = random();
    const int c = uniform(rng, 0, 101);
    if (c <= 4)
      numOfBonusCapsule = uniform(rng, 1, 4);
    else if (c <= 14)
      numOfBonusCapsule = uniform(rng, 1, 3);
    else if (c <= 49)
      numOfBonusCapsule = 1;
  }
  numOfBonusCapsule = std::min(numOfBonusCapsule, getNumberOfNotGetItem());
  respawnCapsule(NUM_OF_CAPSULE_MAX, true);
  isCapselNeedRespawn = false;
  if (remainLabelGF) remainLabelGF->text = "入荷済み";
  if (mainCamera) mainCamera->sendMessage("closeGameFeatWindow");
  machineFilled();
}

void GameControllerScript::updateCoinDropTimer() {
  const MainCameraScript* camera = mainCameraScript();
  if (!camera || camera->scene != MainCameraScript::COIN || COIN_RESPAWN_TIME <= 0) return;
  const DateTime now = utcNow();
  TimeSpan elapsed = now - lastDateTime;
  const TimeSpan period = TimeSpan::seconds(COIN_RESPAWN_TIME);
  float delay = 0;
  // Owed coins fall a tenth of a second apart, as many as the tray has room for; the base restarts now,
  // so time short of a whole period, and time owed to a full tray, is not carried over.
  for (int k = 0; elapsed >= period; ++k) {
    lastDateTime = now;
    if (k + numOfDropingCoin >= numOfDropingCoinMax) break;
    delay += 0.1f;
    invoke("dropCoin", delay);
    elapsed = elapsed - period;
  }
}

TimeSpan GameControllerScript::timeToNextCoin() const {
  const TimeSpan left = TimeSpan::seconds(COIN_RESPAWN_TIME) - (utcNow() - lastDateTime);
  return left.ticks > 0 ? left : TimeSpan{};
}

TimeSpan GameControllerScript::timeToRestock() const {
  const TimeSpan left = TimeSpan::seconds(CAPSULE_RESPAWN_TIME) - (utcNow() - capsuleSapwnTime);
  return left.ticks > 0 ? left : TimeSpan{};
}

void GameControllerScript::machineFilled() {
  if (auto* camera = mainCameraScript()) camera->isGFWindowOpend = false;
}

bool GameControllerScript::isMessageWindowShowing() const {
  const MesWindow* window = mesWindow ? mesWindow->getComponent<MesWindow>() : nullptr;
  return window && window->isWindowShowing;
}

void GameControllerScript::dispatchReward() {
  if (!isOpeninngDone || rewardKind == 0 || isMessageWindowShowing()) return;
  if (rewardKind == 1 || rewardKind == 3)
    addCoinFromTapjoy();
  else if (rewardKind == 2)
    call("startFeverMode");
  rewardKind = 0;
}

void GameControllerScript::playSoundEffect(const std::string& clip) const {
  GameObject* object = soundController ? soundController.get() : scene().find("SoundController");
  if (!object) return;
  if (auto* player = object->getComponent<SoundController>()) player->playSE(clip);
}

void GameControllerScript::addCoin(std::int32_t val) {
  numOfCoin = addAtMost(numOfCoin, val, numOfCoinMax);
  saveGameData();
}

void GameControllerScript::getCoin() {
  numOfDropingCoin -= 1;
  saveGameData();
}

void GameControllerScript::useCoin(std::int32_t val) { numOfCoin = std::max(numOfCoin - val, 0); }

void GameControllerScript::makeTrayCoin(float halfWidth) {
  if (!coinTemplate) return;
  Random* rng = random();
  const float x = uniform(rng, -halfWidth, halfWidth);
  const float y = uniform(rng, -7.8f, -5.0f);
  GameObject& made = scene().instantiate(coinTemplate, Vec3{x, y, 0}, coinArea.get());
  auto* coin = made.getComponent<Coin>();
  if (coin) coin->coinKind = 0;
  made.setActive(true);
  if (auto* animator = made.getComponent<Animator>()) animator->setBool("isSpawn", true);
  if (coin) coin->showSpawnEffect();
}

void GameControllerScript::dropCoin() {
  if (numOfDropingCoin < numOfDropingCoinMax) {
    playSoundEffect(coinSpawnSE);
    makeTrayCoin(1.7f);
    numOfDropingCoin += 1;
  }
  saveGameData();
}

void GameControllerScript::redropCoin() { makeTrayCoin(1.8f); }

void GameControllerScript::respawnCapsule(std::int32_t val, bool isArriving) {
  if (val > 0 && capsuleTemplate) {
    Random* rng = random();
    std::int32_t bonusLeft = numOfBonusCapsule;
    for (std::int32_t i = 0; i < val; ++i) {
      const float x = uniform(rng, -0.6f, 0.6f);
      const float y = uniform(rng, 1.5f, 1.8f);
      GameObject& made = scene().instantiate(capsuleTemplate, Vec3{x, y, 0}, capsulesArea.get());
      made.transform().localEulerAngles = {0, 0, uniform(rng, 0.0f, 360.0f)};
      auto* capsule = made.getComponent<Capsule>();
      if (capsule) capsule->capsleKind = uniform(rng, 0, Capsule::kKindCount);
      made.setActive(true);
      // One after another: twenty pops at once would be one loud, clipped bang.
      if (isArriving) startCoroutine(arriveInTurn(static_cast<float>(i) * kArrivalSpacing, &made));
      if (capsule && bonusLeft > 0) {
        capsule->isBonusCapsule = true;
        bonusLeft -= 1;
        if (isFirstBonusCapsule) {
          if (mesWindow) mesWindow->sendMessage("showBonusCapsuleMessage");
          isFirstBonusCapsule = false;
        }
      }
    }
  }
  numOfCapsule = val;
  if (val > 0) machineFilled();
  measureCapsules();
}

Coroutine GameControllerScript::arriveInTurn(float delay, Ref<GameObject> capsule) {
  // Hidden, and its animation held, until its turn; the body already lies in the machine.
  auto* animator = capsule->getComponent<Animator>();
  if (auto* sprite = capsule->getComponent<SpriteRenderer>()) sprite->color.a = 0;
  if (animator) animator->setEnabled(false);
  co_await waitForSeconds(delay);
  if (!capsule || capsule->destroyPending()) co_return;
  if (animator) {
    animator->setEnabled(true);
    animator->setBool("isSpawn", true);
  } else if (auto* sprite = capsule->getComponent<SpriteRenderer>()) {
    sprite->color.a = 1;
  }
}

void GameControllerScript::respawnCapsuleForInit() {
  if (!isCapselNeedRespawn) return;
  respawnCapsule(numOfCapsule);
  isCapselNeedRespawn = false;
}

void GameControllerScript::getCapsule() {
  numOfCapsule -= 1;
  measureCapsules();
}

void GameControllerScript::measureCapsules() {
  playSoundEffect(bubbleSE);
  if (bubbleEffect1) scene().instantiate(bubbleEffect1);
  if (bubbleEffect2) scene().instantiate(bubbleEffect2);
}

void GameControllerScript::resetCoinLabelColor() {
  if (coinLabel) coinLabel->color = kLabelNormal;
}

std::int32_t GameControllerScript::rewardCoins(std::int32_t kind) {
  if (kind != 3) return 8;
  const int b = uniform(random(), 0, 101);
  if (b <= 1) return 10;
  if (b <= 29) return 4;
  return 2;
}

void GameControllerScript::addCoinFromTapjoy() {
  numOfRewardCoin = rewardCoins(rewardKind);
  if (bonusPanel) bonusPanel->setActive(true);
  if (buttonBlocker) buttonBlocker->setActive(true);
  playSoundEffect(ShareBonusSE);
  itween::valueTo(gameObject(), {.from = 0, .to = 0.7f, .time = 0.5f, .delay = 0.2f, .easetype = Ease::Linear,
                                 .onupdate = "bonusBacklFade"});
  // Filed by name even before the present box can open, so the schedule shows what is coming.
  invoke("openPresentBox", 1.0f, [this] { call("openPresentBox"); });
}

void GameControllerScript::DelayObjActive(float time) {
  isOpeninngDone = true;
  invoke("ObjActive", time);
}

void GameControllerScript::ObjActive() {
  if (fb) fb->setActive(true);
}

}  // namespace gacha
