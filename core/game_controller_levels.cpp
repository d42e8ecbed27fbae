// Progress levels: the opened-capsule counter, its thresholds and the level rise.

#include <algorithm>

#include "core/counts.h"
#include "core/game_controller.h"
#include "core/play_rate_simulation.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "stage/main_camera.h"

namespace gacha {

namespace {
// Counts opened capsules and asks the camera for the unlock event when the count reaches the next
// threshold. Reaching it does not change the level: incLockLevel is a separate operation that does
// so and saves. Until it runs, isUnlockDue stays true and each further capsule requests the event
// again.
constexpr Color kCounterNormal{0.5f, 0.6f, 1, 1};
constexpr Color kCounterGoal{0, 0, 1, 1};
}  // namespace

void GameControllerScript::registerLevelOperations() {
  GACHA_OP(reflashCounterLabel);
  GACHA_OP(incLockLevel);
  op("addGetCapsule", [this](float v) { addGetCapsule(static_cast<std::int32_t>(v)); });
  op("Debug_TestPlay", [this] { Debug_TestPlay(); });
}

void GameControllerScript::addGetCapsule(std::int32_t val) {
  // The count must rise before isUnlockDue compares it, or the capsule that reaches the threshold
  // would go unnoticed. Saving is left to the caller, as openEjectCapsule does.
  numOfGetCapsule = addAtMost(numOfGetCapsule, val, kMaxCounter);
  reflashCounterLabel();
  if (isUnlockDue()) {
    if (CounterLabel) CounterLabel->color = kCounterGoal;
    if (auto* camera = mainCameraScript()) camera->eventName = MainCameraScript::UNLOCK;
  }
  if (auto* analytics = AnalyticsManager::Instance(scene())) analytics->LogGetCapsuleNumber(numOfGetCapsule);
}

bool GameControllerScript::isUnlockDue() const {
  const auto next = static_cast<std::size_t>(lockLevel + 1);
  // The table holds one entry past the top level; at the top there is no next threshold to test.
  return next < numOfUnlockExp.size() && numOfGetCapsule >= numOfUnlockExp[next];
}

// Repeats the request without a new capsule, leaving the count and the label colour alone.
void GameControllerScript::raiseDueUnlock() {
  if (!isUnlockDue()) return;
  if (auto* camera = mainCameraScript()) camera->eventName = MainCameraScript::UNLOCK;
}

void GameControllerScript::incLockLevel() {
  // At kMaxLockLevel the level stays put, though the save and the analytics call still happen.
  lockLevel = std::min(lockLevel + 1, kMaxLockLevel);
  saveGameData();
  if (auto* analytics = AnalyticsManager::Instance(scene())) analytics->LogCollectionPage(lockLevel);
}

std::int32_t GameControllerScript::getUnlockExp(std::int32_t level) const {
  // A level outside the table, negative ones included, gets the last threshold, and an empty table
  // gives 0.
  if (level < 0 || static_cast<std::size_t>(level) >= numOfUnlockExp.size()) return numOfUnlockExp.empty() ? 0 : numOfUnlockExp.back();
  return numOfUnlockExp[static_cast<std::size_t>(level)];
}

void GameControllerScript::reflashCounterLabel() {
  if (CounterLabel) CounterLabel->text = std::to_string(numOfGetCapsule);
}

std::string GameControllerScript::Debug_TestPlay() {
  // Used only when the platform has no random source; the fixed seed makes such a run repeatable.
  SeededRandom fallback(1);
  Random* rng = random();
  PlayRateInputs inputs{.maxItem = MAX_ITEM, .numOfUnlockExp = numOfUnlockExp, .sameRate = SAME_RATE, .demoRate = DEMO_RATE};
  const PlayRateResult r = simulatePlayRate(inputs, rng ? *rng : fallback);
  log::info(r.header);
  log::info(r.summary);
  return r.header + "\n" + r.summary;
}

}  // namespace gacha
