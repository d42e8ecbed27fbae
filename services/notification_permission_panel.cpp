/*
 * Polls the notification service every frame and opens the window once it is asking for
 * permission. A button's answer goes to the service, then the closing tween starts and hideWindow
 * ends the cycle. showing_ stays set from the opening until hideWindow, so update cannot reopen
 * the window while it folds.
 */
#include "services/notification_permission_panel.h"

#include "platform/notifications.h"
#include "platform/tween.h"
#include "services/sound_controller.h"

namespace gacha {

NotificationPermissionPanel::NotificationPermissionPanel() {
  GACHA_OP(pushAllowNotification);
  GACHA_OP(pushDenyNotification);
  GACHA_OP(hideWindow);
}

void NotificationPermissionPanel::update() {
  if (showing_ || !window) return;
  const Notifications* service = scene().platform().notifications;
  if (!service || !service->isAskingPermission()) return;
  showing_ = true;
  if (blocker) blocker->setActive(true);
  window->setActive(true);
  // Set before the tween so that the window grows from nothing, whatever scale it was left with.
  window->transform().localScale = kClosedScale;
  itween::scaleTo(*window, {.scale = kOpenScale, .time = kTweenSeconds, .easetype = Ease::OutBack});
}

void NotificationPermissionPanel::pushAllowNotification() { answer(true); }
void NotificationPermissionPanel::pushDenyNotification() { answer(false); }

void NotificationPermissionPanel::answer(bool allowed) {
  if (!showing_) return;  // a second tap while the window folds away
  if (SoundController* sound = SoundController::find(scene())) sound->playSE(buttonPushSE);
  if (Notifications* service = scene().platform().notifications) service->setPermission(allowed);
  if (blocker) blocker->setActive(false);
  if (window) itween::scaleTo(*window, {.scale = kClosedScale, .time = kTweenSeconds, .easetype = Ease::InBack});
  // The delay equals the tween's length; a shorter one would cut the fold off.
  invoke("hideWindow", kTweenSeconds);
}

void NotificationPermissionPanel::hideWindow() {
  if (window) window->setActive(false);
  showing_ = false;
}

}  // namespace gacha
