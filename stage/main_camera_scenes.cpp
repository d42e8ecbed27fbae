// MainCameraScript: the scenes of the stage and the travel between them, the machine-empty handling with
// the present button and the restock window, the navigation and promotion buttons, and completion.

#include <cmath>
#include <cstdio>

#include "collection/mes_window.h"
#include "core/game_controller.h"
#include "platform/log.h"
#include "collection/social_controller_script.h"
#include "platform/settings.h"
#include "platform/share.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "stage/main_camera.h"
#include "stage/notice.h"

namespace gacha {
namespace {

// The present button keeps a tall, thin shape; only its width grows and shrinks.
constexpr Vec3 kPresentShown{0.4f, 1.6f, 1};
// A width of zero doubles as the hidden state: updateMachineEmpty reads localScale.x to decide
// whether the button still has to shrink or may grow.
constexpr Vec3 kPresentHidden{0, 1.6f, 1};
constexpr Vec3 kRestockWindowShown{5, 5, 1};
constexpr Vec3 kRestockWindowHidden{0, 5, 1};
constexpr float kPopTime = 0.3f;

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void enable(const Ref<Button>& button, bool enabled) {
  if (button) button->isEnabled = enabled;
}

// An object that is switched on under an inactive parent counts as inactive here, and so does an
// empty reference.
bool isActive(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

GameObject* objectOf(const Ref<Button>& button) { return button ? &button->gameObject() : nullptr; }

// Moves one coordinate of a position towards a rest value at a speed, clamping once it passes it.
float approach(float value, float rest, float step) {
  // The step is a positive distance, whichever way the value travels. From 1.0 towards 0 with a
  // step of 0.3 the result is 0.7; from 0.2 the raw -0.1 is clamped to 0. A value already at rest
  // stays there.
  if (value < rest) return std::min(value + step, rest);
  return std::max(value - step, rest);
}

}  // namespace

// Timers, tween callbacks and call() reach these methods by text name, as
// invoke("changeModeToCrane") does in endOpenning. Renaming a method therefore means changing
// those strings too.
void MainCameraScript::registerSceneOperations() {
  GACHA_OP(ScrollToGachaScene);
  GACHA_OP(ScrollToCoinScene);
  GACHA_OP(switchCollectionWindow);
  GACHA_OP(changeModeToCrane);
  GACHA_OP(startOpenning);
  GACHA_OP(endOpenning);
  GACHA_OP(openGameFeatWindow);
  GACHA_OP(closeGameFeatWindow);
  GACHA_OP(enableCloseBtn);
  GACHA_OP(askingNotification);
  GACHA_OP(showCompMess);
  GACHA_OP(closeCompMess);
  GACHA_OP(UpdateCompRateLabel);
  GACHA_OP(presentBtnHideComplete);
  GACHA_OP(pushPRBtn1);
  GACHA_OP(pushMoreAppBtn);
  GACHA_OP(pushInfoBtn);
  GACHA_OP(pushReviewBtn);
}

// Openness is judged by the window's height, not by its active flag, so a window still moving
// counts as open only while it is above the threshold.
bool MainCameraScript::isItemWindowOpen() const {
  return itemWindow && itemWindow->transform().position().y > kItemWindowOpenAboveY;
}

// The scene becomes CRANE as soon as the travel starts, while the camera may still be down at the
// tray. The height test, with its 0.05 tolerance, holds the answer back until the camera has
// arrived.
bool MainCameraScript::isAtMachine() const {
  return scene == CRANE && std::fabs(transform().position().y - kMachineY) < 0.05f;
}

// True only when nothing covers or occupies the machine: no play, window, panel, ad, event or
// message, and no capsule waiting at the outlet.
bool MainCameraScript::isPlainMachineView() const {
  return isAtMachine() && !isInPlay && !isItemWindowOpen() && !isUiPanelOpen &&
         !isInterstitialADShowing && !isRectADShowing && eventName == NONE && !isActive(bonusPanel) &&
         !isActive(compPanel) && !isMessageShowing(messageWindow()) && !stage().find("Capsule(ejected)");
}

// ---- Scene switches ----

void MainCameraScript::setFeverButtonShown(bool shown) {
  // Only the components are switched, never the object itself. Deactivating the object would make
  // this very check refuse to bring the button back.
  if (!isActive(feverButton)) return;
  if (feverNyanko) feverNyanko->enabled = shown;
  if (auto* button = feverButton->getComponent<Button>()) button->isEnabled = shown;
}

// The scene switches only change state; updateTravel then moves the camera and the book over the
// following frames. The capsules are switched on at once because the book turns them off when it
// arrives.
void MainCameraScript::ScrollToGachaScene() {
  scene = CRANE;
  setActive(capsulesArea, true);
  setFeverButtonShown(true);
}

void MainCameraScript::ScrollToCoinScene() {
  scene = COIN;
  if (tutorialStage() == GameControllerScript::CHENGE_SCENE_AFTER) tutorialStageUp();
  setFeverButtonShown(true);
}

void MainCameraScript::switchCollectionWindow() {
  // A second press in the book must not restart collectShowTime, and the restock window has to be
  // closed before the book can open.
  if (scene == COLLECTION || scene == GFWINDOW) return;
  scene = COLLECTION;
  setActive(collectWindow, true);
  setFeverButtonShown(false);
  setActive(CollectWindowBtns, true);
  if (getItem) getItem->sendMessage("itemWindowClose");
  setActive(buttonBlocker, false);
  // Without a platform clock the show time falls back to a zero UTC time rather than keeping the
  // value of an earlier visit.
  const Clock* clock = stage().platform().clock;
  collectShowTime = clock ? clock->utcNow() : DateTime{0, DateTimeKind::Utc};
}

void MainCameraScript::changeModeToCrane() {
  scene = CRANE;
  if (GameControllerScript* c = controller()) c->isCanCapsuleSpawn = true;
  showUpdateNotice();
}

void MainCameraScript::startOpenning() {
  setActive(capsulesArea, false);
  enable(bookButton, false);
  enable(UFOButton, false);
  setActive(itemWindowBackBlocker, true);
  scene = OPENNING;
}

void MainCameraScript::endOpenning() {
  // The scene stays OPENNING until the delayed changeModeToCrane runs. Until then
  // updateNavigationButtons keeps the buttons disabled and the blocker up, even though they are
  // released below.
  openingHandedOver_ = true;
  invoke("changeModeToCrane", 2.0f);
  setActive(capsulesArea, true);
  // The capsules are respawned with the count the controller already holds, and clearing the flag
  // makes this happen once per request.
  if (GameControllerScript* c = controller(); c && c->isCapselNeedRespawn) {
    c->respawnCapsule(c->numOfCapsule);
    c->isCapselNeedRespawn = false;
  }
  call("showBannerAD");
  enable(bookButton, true);
  enable(UFOButton, true);
  setActive(itemWindowBackBlocker, false);
  setActive(skipButton, false);
  setActive(skipButton2, false);
  stage().time().timeScale = 1;
}

// ---- Travel, every frame ----

void MainCameraScript::updateTravel() {
  const float dt = stage().time().deltaTime;
  Transform& camera = transform();
  Vec3 at = camera.position();
  // The camera only sinks for COIN and only rises for CRANE, each time stopping exactly on the
  // rest height. In the other scenes apart from COLLECTION it stays where it is.
  if (scene == COIN && at.y > kTrayY) {
    at.y = approach(at.y, kTrayY, kCameraSpeed * dt);
    camera.setPosition(at);
  }
  if (scene == CRANE && at.y < kMachineY) {
    at.y = approach(at.y, kMachineY, kCameraSpeed * dt);
    camera.setPosition(at);
  }

  // Every scene but COLLECTION sends the book and its buttons back out. Each has its own speed and
  // limits, so one may be gone before the other.
  if (scene != COLLECTION) {
    if (collectWindow) {
      Vec3 p = collectWindow->transform().position();
      if (p.x > kBookHiddenX) {
        p.x -= kBookSpeed * dt;
        // Landing exactly on the rest counts as arriving: the test above would never run again.
        if (p.x <= kBookHiddenX) {
          // The snap to the exact rest matters beyond looks: the next opening builds the book's
          // screen only if x equals kBookHiddenX. The key holders are told to go while the window
          // is still active, just before it is switched off.
          p.x = kBookHiddenX;
          collectWindow->transform().setPosition(p);
          collectWindow->sendMessage("destroyKeyHolders");
          collectWindow->setActive(false);
        } else {
          collectWindow->transform().setPosition(p);
        }
      }
    }
    if (CollectWindowBtns) {
      Vec3 p = CollectWindowBtns->transform().position();
      if (p.x > kBookButtonsHiddenX) {
        p.x -= kBookButtonsSpeed * dt;
        const bool gone = p.x <= kBookButtonsHiddenX;
        if (gone) p.x = kBookButtonsHiddenX;
        CollectWindowBtns->transform().setPosition(p);
        if (gone) CollectWindowBtns->setActive(false);
      }
    }
    return;
  }

  if (collectWindow) {
    Vec3 p = collectWindow->transform().position();
    if (p.x < kBookShownX) {
      // Only a window that starts from its rest outside builds the book; one turned back on its way out
      // still holds its screen.
      if (p.x == kBookHiddenX) collectWindow->sendMessage("createCollectScreen");
      p.x += kBookSpeed * dt;
      const bool arrived = p.x >= kBookShownX;
      if (arrived) p.x = kBookShownX;
      collectWindow->transform().setPosition(p);
      // The capsules stay visible while the book slides in and go only once it has arrived.
      if (arrived) setActive(capsulesArea, false);
    }
  }
  if (CollectWindowBtns) {
    Vec3 p = CollectWindowBtns->transform().position();
    if (p.x < kBookButtonsShownX) {
      p.x = std::min(p.x + kBookButtonsSpeed * dt, kBookButtonsShownX);
      CollectWindowBtns->transform().setPosition(p);
    }
  }
  // Opening the book from the tray also lifts the camera to machine height, alongside the slide of
  // the book.
  at = camera.position();
  at.y += kCameraSpeed * dt;
  if (at.y > kMachineY) at.y = kMachineY;
  camera.setPosition(at);
}

// ---- Machine-empty handling, every frame ----

void MainCameraScript::updateMachineEmpty() {
  if (!presentButton) return;
  GameObject& button = *presentButton;
  // Zero means fully hidden; a width above zero means shown or still on its way in or out.
  const float width = button.transform().localScale.x;
  if (scene != CRANE) {
    // Away from the machine the button only shrinks and stays active, as no completion callback is
    // given. Coming back to an empty machine finds width zero and grows it again.
    if (width > 0) itween::scaleTo(button, {.scale = kPresentHidden, .time = kPopTime, .easetype = Ease::OutBack});
    return;
  }
  const GameControllerScript* c = controller();
  // During a play or a story event nothing is decided, so the button keeps its present state until
  // both are over.
  if (!c || isInPlay || eventName != NONE) return;
  if (c->numOfCapsule != 0) {
    // The tween runs on the button, but presentBtnHideComplete is registered on the camera script,
    // so the completion has to be directed to this object.
    if (width > 0)
      itween::scaleTo(button, {.scale = kPresentHidden, .time = kPopTime, .easetype = Ease::OutBack,
                               .oncomplete = "presentBtnHideComplete", .oncompletetarget = &gameObject()});
    return;
  }
  if (width == 0) {
    // The button may have been deactivated by presentBtnHideComplete, so it is activated before it
    // grows.
    button.setActive(true);
    itween::scaleTo(button, {.scale = kPresentShown, .time = kPopTime, .easetype = Ease::OutBack});
  }
  // This runs every frame while the machine is empty. Raising the flag together with the timer
  // keeps later frames from queueing more windows, and closing the window does not lower it.
  if (!isGFWindowOpend) {
    invoke("openGameFeatWindow", 0.1f);
    isGFWindowOpend = true;
  }
}

void MainCameraScript::presentBtnHideComplete() { setActive(presentButton, false); }

// ---- Restock window ----

void MainCameraScript::openGameFeatWindow() {
  if (isActive(bonusPanel)) return;
  // An open item window only postpones the restock window: the method calls itself again after a
  // second until the card is gone.
  if (isItemWindowOpen()) {
    invoke("openGameFeatWindow", 1.0f);
    return;
  }
  setActive(machineButton1, false);
  setActive(machineButton2, false);
  enable(bookButton, false);
  enable(UFOButton, false);
  isGFFilmButtonPushed = false;
  // Leaving CRANE has side effects in the per-frame updates: updateMachineEmpty shrinks the
  // present button and updateNavigationButtons locks navigation for as long as the window's scene
  // lasts.
  scene = GFWINDOW;
  playSE(waitSE);
  if (gameFeatWindow)
    itween::scaleTo(*gameFeatWindow, {.scale = kRestockWindowShown, .time = kPopTime, .easetype = Ease::OutBack});
  call("PlayMovieNative");
  if (getItem) getItem->sendMessage("itemWindowClose");
  // The close button appears a second after the window, so the window cannot be dismissed through
  // it at once.
  invoke("enableCloseBtn", 1.0f);
  invoke("askingNotification", 1.0f);
}

void MainCameraScript::closeGameFeatWindow() {
  setActive(gameFeatCloseButton, false);
  setActive(filmButton, false);
  setActive(PRButton1, false);
  setActive(PRButton2, false);
  setActive(MoreAppButton, false);
  setActive(wallButton, false);
  setActive(machineButton1, true);
  setActive(machineButton2, true);
  enable(bookButton, true);
  enable(UFOButton, true);
  // The controller also closes the window at every restock, which may come while the player is in the
  // tray, the book or the completion panel; only the window's own scene gives way to the machine.
  if (scene == GFWINDOW) scene = CRANE;
  if (gameFeatWindow)
    itween::scaleTo(*gameFeatWindow, {.scale = kRestockWindowHidden, .time = kPopTime, .easetype = Ease::InBack});
  call("HideMovieNative");
  const GameControllerScript* c = controller();
  // The present button shrank while the scene was GFWINDOW; if the machine is still empty it is
  // brought back here.
  if (presentButton && c && c->numOfCapsule == 0)
    itween::scaleTo(*presentButton, {.scale = kPresentShown, .time = kPopTime, .easetype = Ease::OutBack});
}

void MainCameraScript::enableCloseBtn() { setActive(gameFeatCloseButton, true); }

void MainCameraScript::askingNotification() {
  if (GameControllerScript* c = controller()) c->askingNotification();
}

// ---- Navigation buttons, every frame ----

void MainCameraScript::setNavigationEnabled(bool book, bool coin, bool capsule) {
  enable(bookButton, book);
  enable(coinButton, coin);
  enable(capsuleButton, capsule);
}

void MainCameraScript::offerRule(bool bounce) {
  const GameControllerScript* c = controller();
  // The readiness check is a callable that may be unset, which counts as no movie ready.
  const bool movieReady = isPreparedMovieReward && isPreparedMovieReward();
  // Coins still falling count as coins in hand: one held and none falling gives 1 and passes, one
  // held and one falling gives 2 and fails. The sum is taken in 64 bits so that two large counts
  // cannot overflow.
  const bool offer = c && std::int64_t{c->numOfCoin} + c->numOfDropingCoin <= 1 && !isActive(bonusPanel) &&
                     c->numOfCapsule >= 1 && c->numOfGetCapsule >= 11 && movieReady && !isInPlay;
  // The old state must be read before the next line overwrites it. It lets the sound and the hop
  // below play only when the offer newly appears, not on every frame it stands.
  const bool wasEnabled = UFOButton && UFOButton->isEnabled;
  enable(UFOButton, offer);
  setActive(bonusCoinText, offer);
  if (bounce && offer && !wasEnabled && UFOButton) {
    playSE(bonusStartSE);
    GameObject& ufo = UFOButton->gameObject();
    // The second move waits for the first to end and undoes it: up 0.1 in half a second, then down
    // 0.1, so the button ends where it began.
    itween::moveBy(ufo, {.amount = Vec3{0, 0.1f, 0}, .time = 0.5f, .easetype = Ease::OutSine});
    itween::moveBy(ufo, {.amount = Vec3{0, -0.1f, 0}, .time = 0.5f, .delay = 0.5f, .easetype = Ease::OutBounce});
  }
}

void MainCameraScript::updateNavigationButtons() {
  const bool shown = !isRectADShowing;
  for (GameObject* b : {objectOf(bookButton), objectOf(coinButton), objectOf(capsuleButton), objectOf(UFOButton)})
    if (b) b->setActive(shown);

  // These states outrank the scene: whatever the scene would allow, an ad, the bonus panel or an
  // open card locks all four buttons.
  const bool locked = isInterstitialADShowing || isActive(bonusPanel) || isItemWindowOpen();
  if (locked) {
    setNavigationEnabled(false, false, false);
    enable(UFOButton, false);
    setActive(itemWindowBackBlocker, true);
  } else {
    switch (scene) {
      case CRANE:
        // In the three places the player can visit, the button leading to the current place is the
        // one disabled.
        setNavigationEnabled(true, true, false);
        offerRule(true);
        setActive(itemWindowBackBlocker, false);
        break;
      case COIN:
        setNavigationEnabled(true, false, true);
        offerRule(true);
        setActive(itemWindowBackBlocker, false);
        break;
      case COLLECTION:
        setNavigationEnabled(false, true, true);
        // In the book the offer is kept up to date without the sound and the hop.
        offerRule(false);
        setActive(itemWindowBackBlocker, false);
        break;
      // BONUS changes nothing, so the buttons and the blocker keep the state of the frame before.
      case BONUS: break;
      case OPENNING:
      case GFWINDOW:
      case END:
        setNavigationEnabled(false, false, false);
        enable(UFOButton, false);
        setActive(bonusCoinText, false);
        setActive(itemWindowBackBlocker, true);
        break;
    }
  }
  // This comes after the scene switch so that a running play overrides what the scene has just
  // enabled.
  if (isInPlay) {
    setNavigationEnabled(false, false, false);
    enable(UFOButton, false);
  }
  // The first play cannot be left while the tutorial walks the player through it.
  if (tutorialStage() <= GameControllerScript::ITEM_DISC_SHOWING) {
    setNavigationEnabled(false, false, false);
    enable(UFOButton, false);
  }
}

// ---- Promotion buttons, every frame ----

void MainCameraScript::updatePromotionButtons() {
  // A share picture is being taken: the promotion buttons stay out of it.
  const auto* social = socialController ? socialController->getComponent<SocialControllerScript>() : nullptr;
  // Without a social controller nothing can be capturing, so the buttons follow the scene alone.
  const bool capturing = social && social->capturering;
  if ((scene == CRANE || scene == COIN || scene == GFWINDOW) && eventName == NONE && !capturing) {
    setActive(PRButton1, true);
    setActive(PRButton2, true);
    setActive(InfoButton, true);
    setActive(MoreAppButton, false);
    return;
  }
  setActive(PRButton1, false);
  setActive(PRButton2, false);
  // The book swaps the info button for the more-apps button. In the remaining cases those two keep
  // their state and only the PR buttons are hidden.
  if (scene == COLLECTION) {
    setActive(MoreAppButton, true);
    setActive(InfoButton, false);
  }
}

void MainCameraScript::openAddress(const std::string& address) {
  if (!isWebAddress(address)) {
    log::warning("link: not an http or https address, not opened");
    return;
  }
  // The address is recorded before the share service is looked up, so it is set even on a platform
  // that has none.
  lastOpenedAddress = address;
  if (Share* share = gameObject().scene().platform().share) share->openURL(address);
}

void MainCameraScript::pushPRBtn1() { openAddress(developerPageAddress); }
void MainCameraScript::pushMoreAppBtn() { openAddress(moreAppsAddress); }
void MainCameraScript::pushInfoBtn() { openAddress(privacyPolicyAddress); }
void MainCameraScript::pushReviewBtn() { requestRating(); }

bool MainCameraScript::requestRating() {
  Share* share = gameObject().scene().platform().share;
  if (!share) return false;
  // True means the platform accepted the request. The paths below return false even when the
  // address was copied, because no review page was opened.
  if (share->requestReview()) return true;
  // Neither a rating dialog nor a browser: the player can still take the address to a browser by hand.
  const bool copied = isWebAddress(reviewPageAddress) && share->copyText(reviewPageAddress);
  showNotice(copied ? "ブラウザをひらけませんでした。\nアドレスをコピーしたので、ブラウザにはりつけてね。"
                    : "ブラウザをひらけませんでした。");
  return false;
}

void MainCameraScript::showNotice(const std::string& message) {
  if (Notice* n = notice.get()) {
    n->show(message);
    return;
  }
  log::warning("notice: no notice object to show \"" + message + "\" on");
}

// ---- Completion ----

void MainCameraScript::showCompMess() {
  GameControllerScript* c = controller();
  if (!c) return;
  // An empty series (no table loaded) is not a completed one.
  if (c->MAX_ITEM > 0 && c->getNumberOfHavingItem() == c->MAX_ITEM && !c->isComp) {
    playSE(compSE);
    if (compPanelTemplate) compPanel = &stage().instantiate(compPanelTemplate, std::nullopt, compPanelParent.get());
    // END keeps navigation locked while the panel is up. After 8 seconds closeCompMess destroys
    // the panel and moves on to the book, which switchCollectionWindow allows from END.
    scene = END;
    invoke("closeCompMess", 8.0f);
    // The flag is set before saving so that the save contains it; together with the isComp test
    // above, it keeps the celebration from repeating on later calls.
    c->isComp = true;
    c->saveGameData();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(stage())) analytics->LogCapsuleComplete();
  }
  // The label is refreshed on every call, whether or not the series was completed.
  UpdateCompRateLabel();
}

void MainCameraScript::closeCompMess() {
  stage().destroy(compPanel.get());
  switchCollectionWindow();
  // The congratulations follow the panel, over the completed book, rather than covering the panel.
  showMessage("showCompMessage");
}

std::string MainCameraScript::compRateText(std::int32_t owned, std::int32_t total) {
  // Equal counts return early, which gives "100%" without a decimal and keeps a total of zero with
  // nothing owned away from the division. Otherwise 7 of 30 gives 23.33, then 233 tenths, and the
  // text "23.3%".
  if (owned == total) return "100%";
  const double rate = static_cast<double>(owned) / static_cast<double>(total) * 100.0;
  // One decimal, halves rounded away from zero.
  const double rounded = std::round(rate * 10.0) / 10.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", rounded);
  return text;
}

void MainCameraScript::UpdateCompRateLabel() {
  const GameControllerScript* c = controller();
  if (!c) return;
  const std::int32_t owned = c->getNumberOfHavingItem();
  if (compRateLabel) compRateLabel->text = compRateText(owned, c->MAX_ITEM);
  if (owned == c->MAX_ITEM) setActive(compRateIcon, true);
}

}  // namespace gacha
