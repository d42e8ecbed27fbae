// MainCameraScript: the story events. The unlock sequence opens the book on the page that is about to
// open, lets the book take its padlocks off, announces the page and comes back to the machine one lock
// level higher. The announcements of the message window are handed on from here.

#include "collection/collect_window.h"
#include "collection/mes_window.h"
#include "core/game_controller.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

constexpr Color kCounterNormal{0.5f, 0.6f, 1, 1};

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

MainCameraScript::EventOperations::EventOperations(MainCameraScript& camera) {
  camera.op("showUnlockDemo", [&camera](float v) { camera.showUnlockDemo(static_cast<std::int32_t>(v)); });
  camera.op("collectWindowHideBtns", [&camera] { camera.collectWindowHideBtns(); });
  camera.op("showUnlockDemoCorut", [&camera] { camera.showUnlockDemoCorut(); });
  camera.op("showUnlockMessage", [&camera] { camera.showUnlockMessage(); });
  camera.op("showUpdateNotice", [&camera] { camera.showUpdateNotice(); });
  camera.op("endUnlockDemo", [&camera] { camera.endUnlockDemo(); });
  camera.op("eventSkip", [&camera] { camera.eventSkip(); });
  camera.op("showSkipBtn", [&camera] { camera.showSkipBtn(); });
  camera.op("hideSkipBtn", [&camera] { camera.hideSkipBtn(); });
  camera.op("showAlienkDemo", [&camera] { camera.showAlienkDemo(); });
  camera.op("startAlienDemo", [&camera] { camera.startAlienDemo(); });
  camera.op("endAlienDemo", [&camera] { camera.endAlienDemo(); });
  camera.op("endAlienDemoComplate", [&camera] { camera.endAlienDemoComplate(); });
  camera.op("presentBtnBook", [&camera] { camera.presentBtnBook(); });
  camera.op("demoPanelFade", [&camera](float v) { camera.demoPanelFade(v); });
  camera.op("setEventName", [&camera](float v) { camera.setEventName(static_cast<EVENT_NAME>(static_cast<std::int32_t>(v))); });
}

void MainCameraScript::showUnlockDemo(std::int32_t lockLevel) {
  // Owning every item keeps asking for an unlock even when no page is left to open; without this the
  // sequence would replay after every card for ever.
  const CollectWindow* book = collectWindow ? collectWindow->getComponent<CollectWindow>() : nullptr;
  const bool noPageLeft = lockLevel >= CollectWindow::getMaxLockLevel() || (book && book->pageCount() > 0 && lockLevel + 1 >= book->pageCount());
  if (noPageLeft) {
    eventName = NONE;
    return;
  }

  lockLevelForEvent = lockLevel + 1;
  scene = COLLECTION;
  if (collectWindow) {
    if (auto* window = collectWindow->getComponent<CollectWindow>()) window->page = lockLevelForEvent;
    else collectWindow->sendMessage("setPage", static_cast<float>(lockLevelForEvent));
    // The travel builds the page only when the book starts from its rest outside the view. A book still
    // sliding out (the player has only just come back from it) would keep the old page, so it is sent
    // back to its rest at once.
    Vec3 p = collectWindow->transform().position();
    if (p.x != kBookHiddenX) {
      collectWindow->sendMessage("destroyKeyHolders");
      p.x = kBookHiddenX;
      collectWindow->transform().setPosition(p);
    }
  }
  setActive(collectWindow, true);
  setActive(CollectWindowBtns, true);
  isInterstitialADShowing = true;

  invoke("collectWindowHideBtns", kUnlockHideBtnsAt);
  invoke("showUnlockDemoCorut", kUnlockDemoAt);
  invoke("showUnlockMessage", kUnlockMessageAt);
  invoke("endUnlockDemo", kUnlockEndAt);
}

void MainCameraScript::collectWindowHideBtns() {
  if (collectWindow) collectWindow->sendMessage("hideButtons");
}

void MainCameraScript::showUnlockDemoCorut() {
  const GameControllerScript* c = controller();
  // Reached by capsules, or by owning everything before the capsule goal: the book shows which.
  const bool isNormal = c && c->numOfGetCapsule >= c->getUnlockExp(lockLevelForEvent);
  if (collectWindow) collectWindow->sendMessage("unlockDemo", isNormal ? 1.0f : 0.0f);
}

GameObject* MainCameraScript::messageWindow() const {
  if (mesWindow) return mesWindow.get();
  const GameControllerScript* c = controller();
  return c ? c->mesWindow.get() : nullptr;
}

void MainCameraScript::showMessage(const char* operation, OpArg value) {
  GameObject* window = messageWindow();
  if (!window || !window->sendMessage(operation, value)) log::error(std::string("no message window to ") + operation);
}

void MainCameraScript::showUnlockMessage() { showMessage("showUnlockMessage", static_cast<float>(lockLevelForEvent)); }

void MainCameraScript::showUpdateNotice() {
  GameControllerScript* c = controller();
  if (!c || !c->hasUnseenItems) return;
  // The window has no queue: wait for whatever it shows (the first bonus capsule's note) to fold away.
  const GameObject* window = messageWindow();
  const MesWindow* mes = window ? window->getComponent<MesWindow>() : nullptr;
  if (mes && mes->isWindowShowing) {
    invoke("showUpdateNotice", kUpdateNoticeRetry);
    return;
  }
  c->hasUnseenItems = false;
  showMessage("showUpdateMessage");
  // The save now holds a count for every item: the notice is not shown again, even after a crash.
  c->saveGameData();
}

void MainCameraScript::endUnlockDemo() {
  isInterstitialADShowing = false;
  scene = CRANE;
  eventName = NONE;
  setActive(capsulesArea, true);
  // A skipped unlock ran the clock fast; nothing else would bring it back.
  stage().time().timeScale = 1;
  GameControllerScript* c = controller();
  if (c) c->incLockLevel();
  Ref<Label> counter = CounterLabel;
  if (!counter && c) counter = c->CounterLabel;
  // The counter turned blue when the goal was reached; the goal is now the next level's.
  if (counter) counter->color = kCounterNormal;
}

// ---- Skip ----

void MainCameraScript::eventSkip() {
  // Only a running sequence ends by itself and brings the speed back.
  if (isSkippable()) stage().time().timeScale = kSkipTimeScale;
  hideSkipBtn();
}

// Step 13: a tap anywhere while the opening, an unlock or a story comic runs brings the skip buttons up.
// Reading the book's comics runs nothing by itself: there a skip would only stand on the page.
bool MainCameraScript::isSkippable() const {
  return (scene == OPENNING && !openingHandedOver_) || (isInterstitialADShowing && !comicBrowsing_);
}

void MainCameraScript::offerSkip() {
  // On the tap's release: a finger that scrolled the comic's page was reading, not asking to skip.
  if (!stage().input().pointer.released) return;
  if (const UiInput* ui = stage().findSystem<UiInput>(); ui && ui->pressWasDrag()) return;
  if (!isSkippable()) return;
  if (stage().time().timeScale != 1) return;  // already skipping
  const bool shown = (skipButton && skipButton->activeSelf()) || (skipButton2 && skipButton2->activeSelf());
  if (!shown && (skipButton || skipButton2)) showSkipBtn();
}

void MainCameraScript::showSkipBtn() {
  setActive(skipButton, true);
  setActive(skipButton2, true);
  invoke("hideSkipBtn", kSkipButtonSeconds);
}

void MainCameraScript::hideSkipBtn() {
  setActive(skipButton, false);
  setActive(skipButton2, false);
}

}  // namespace gacha
