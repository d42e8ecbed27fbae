// MesWindow: opening, closing and the four announcements.

#include "collection/mes_window.h"

#include "platform/tween.h"
#include "platform/ui.h"
#include "services/sound_controller.h"

namespace gacha {

MesWindow::MesWindow() {
  GACHA_OP(closeMesWindow);
  GACHA_OP(SetCloseFlag);
  GACHA_OP(tapToClose);
  GACHA_OP(showBonusCapsuleMessage);
  GACHA_OP(showUpdateMessage);
  GACHA_OP(showCompMessage);
  op("showUnlockMessage", [this](float v) { showUnlockMessage(static_cast<std::int32_t>(v)); });
}

void MesWindow::start() { soundController = SoundController::find(scene()); }

void MesWindow::openMesWindow(const std::string& mes) {
  isWindowShowing = true;
  closing_ = false;
  if (blocker) blocker->setActive(true);
  if (messageLabel) messageLabel->text = mes;
  if (soundController) soundController->playSE(buttonPushSE);
  itween::scaleTo(gameObject(), {.scale = kOpenScale, .time = kTweenSeconds, .easetype = Ease::OutBack});
}

void MesWindow::closeMesWindow() {
  closing_ = true;
  invoke("SetCloseFlag", kCloseFlagDelay);
  itween::scaleTo(gameObject(), {.scale = kClosedScale, .time = kTweenSeconds, .easetype = Ease::InBack});
}

void MesWindow::SetCloseFlag() {
  isWindowShowing = false;
  if (blocker) blocker->setActive(false);
}

void MesWindow::tapToClose() {
  if (isWindowShowing && !closing_) closeMesWindow();
}

bool isMessageShowing(const GameObject* window) {
  const MesWindow* mes = window ? window->getComponent<MesWindow>() : nullptr;
  return mes && mes->isWindowShowing;
}

void MesWindow::show(const std::string& mes, float seconds) {
  openMesWindow(mes);
  // Never cancels an earlier close: the window has no queue, the first close due folds it.
  invoke("closeMesWindow", seconds);
}

std::string MesWindow::unlockText(std::int32_t lockLevel) const {
  // Calling an empty std::function throws, hence the test before the call.
  const std::string title = getpageTitle ? getpageTitle(lockLevel) : std::string();
  return "「" + title + "」が\n開放されたよ！";
}

void MesWindow::showUnlockMessage(std::int32_t lockLevel) { show(unlockText(lockLevel), kUnlockSeconds); }
void MesWindow::showBonusCapsuleMessage() { show(kBonusCapsuleText, kBonusCapsuleSeconds); }
void MesWindow::showUpdateMessage() { show(kUpdateText, kUpdateSeconds); }
void MesWindow::showCompMessage() { show(kCompText, kCompSeconds); }

std::string MesWindow::saveFailedText(const std::string& where) {
  return "- セーブできません -\n\nあそんだ記録を保存できません\n保存先を確かめてね\n" + where;
}

void MesWindow::showSaveFailedMessage(const std::string& where) { show(saveFailedText(where), kSaveFailedSeconds); }

}  // namespace gacha
