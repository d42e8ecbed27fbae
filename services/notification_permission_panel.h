#pragma once
// NotificationPermissionPanel: the game's own yes/no question for a notification service that has no
// system prompt. It comes up whenever the service asks (the first time the restock window opens) and hands
// the player's answer back to the service, which keeps it.
//
// The behaviour sits on an always-active holder; `window` (its picture, text and two buttons) and
// `blocker` (a full-screen touch catcher below it) are shown only while the question is open.

#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class NotificationPermissionPanel final : public Behaviour {
 public:
  static constexpr Vec3 kOpenScale{1, 1, 1};
  static constexpr Vec3 kClosedScale{0, 0, 1};
  static constexpr float kTweenSeconds = 0.3f;
  static constexpr const char* kQuestionText =
      "- お知らせ -\n\nカプセルが入荷したときや\nプレゼントがあるときに\nお知らせしてもいいですか？";

  Ref<GameObject> window;
  Ref<GameObject> blocker;
  std::string buttonPushSE;

  NotificationPermissionPanel();
  void update() override;
  /// The player's answers, bound to the two buttons.
  void pushAllowNotification();
  void pushDenyNotification();
  bool isShowing() const { return showing_; }

 private:
  void answer(bool allowed);
  void hideWindow();
  bool showing_ = false;
};

}  // namespace gacha
