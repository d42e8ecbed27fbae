// GameControllerScript: local notifications while the app is in the background, the permission question
// and the present paid when the app is opened through one.

#include "core/application_background_observer.h"
#include "core/game_controller.h"

namespace gacha {

void GameControllerScript::registerNotificationOperations() {
  GACHA_OP(registerNotificationHandlers);
  GACHA_OP(prepareNotifications);
  GACHA_OP(askingNotification);
}

Notifications* GameControllerScript::notifications() const { return scene().platform().notifications; }

// Both handlers capture this object, so onDestroy must detach them before it goes away.
void GameControllerScript::registerNotificationHandlers() {
  if (Notifications* service = notifications())
    service->setOpenedHandler([this](const NotificationContent& delivered) { OnLocalNotificationOpened(delivered); });
  // The handle is kept because removal needs it; zero stands for no subscription.
  if (ApplicationBackgroundObserver* observer = ApplicationBackgroundObserver::Instance)
    backgroundHandler_ = observer->ChangedBackgroundStatus.add([this](bool isBackground) { OnChangeBackgroundStatus(isBackground); });
}

void GameControllerScript::onDestroy() {
  // The service and the observer may outlive this scene (a relaunch): leave no handler behind.
  if (Notifications* service = notifications()) service->setOpenedHandler({});
  if (ApplicationBackgroundObserver* observer = ApplicationBackgroundObserver::Instance; observer && backgroundHandler_)
    observer->ChangedBackgroundStatus.remove(backgroundHandler_);
  backgroundHandler_ = 0;
}

// Drops notifications left from an earlier stay in the background, so none fires while the game is
// open.
void GameControllerScript::prepareNotifications() {
  Notifications* service = notifications();
  if (!service) return;
  service->start();
  service->clearDelivered();
  service->cancelPending();
}

// Does nothing until askingNotification has set its flag. Leaving schedules everything anew and
// returning cancels it, so repeated switches do not pile up notifications.
void GameControllerScript::OnChangeBackgroundStatus(bool isBackground) {
  if (!isNotificationAsked) return;
  Notifications* service = notifications();
  if (!service) return;
  if (!isBackground) {
    service->clearDelivered();
    service->cancelPending();
    return;
  }
  for (double delay : kPresentDelays) ScheduleLocalNotificationForReward(delay);
  // The restock timer runs only for an empty machine. With a period of 600 s and 200 s gone, the
  // notice is due in 400 s.
  if (numOfCapsule <= 0) {
    // The time left on the restock timer; already over, it is handed on as it is (zero or less).
    const double left = CAPSULE_RESPAWN_TIME - (utcNow() - capsuleSapwnTime).totalSeconds();
    ScheduleLocalNotification(notificationMessage_Capsule, left);
  }
}

void GameControllerScript::ScheduleLocalNotification(const std::string& message, double delay) {
  if (Notifications* service = notifications()) service->schedule(PrepareNotificationContent(message), delay);
}

void GameControllerScript::ScheduleLocalNotificationForReward(double delay) {
  if (Notifications* service = notifications()) service->schedule(PrepareNotificationContentForReward(), delay);
}

// Only marks the present as pending. dispatchReward pays it on a later frame, once the opening is
// done and no message window shows; kind 3 makes rewardCoins draw 10, 4 or 2 coins.
void GameControllerScript::OnLocalNotificationOpened(const NotificationContent& delivered) {
  if (delivered.flag("isReward")) rewardKind = 3;
}

// The flag is saved before the service starts, so the question is not repeated after a restart.
void GameControllerScript::askingNotification() {
  if (isNotificationAsked) return;
  isNotificationAsked = true;
  saveGameData();
  if (Notifications* service = notifications()) service->start();
}

NotificationContent GameControllerScript::PrepareNotificationContent(const std::string& message) const {
  NotificationContent c;
  c.title = "ミルネアガチャ";
  c.subtitle = "ミルネアからのお知らせ";
  c.body = message;
  // Opening this one pays nothing; the key must match the one OnLocalNotificationOpened reads.
  c.userData = {{"isReward", false}};
  c.largeIcon = "notification_icon_color";
  c.smallIcon = "ic_stat_notification_icon_mono2";
  return c;
}

NotificationContent GameControllerScript::PrepareNotificationContentForReward() const {
  NotificationContent c;
  // Chosen when scheduled, not when shown. The comparison is strict: with a capacity of 20, the
  // 20th capsule still gets the download title and the 21st the special one.
  c.title = numOfGetCapsule > NUM_OF_CAPSULE_MAX ? "特別プレゼント！" : "ダウンロード記念！";
  c.subtitle = "ミルネアからのお知らせ";
  c.body = notificationMessage_Reward;
  c.userData = {{"isReward", true}};
  c.largeIcon = "notification_icon_color2";
  c.smallIcon = "ic_stat_notification_icon_mono2";
  c.categoryIdentifier = "notification.category.zorvanel2";
  return c;
}

}  // namespace gacha
