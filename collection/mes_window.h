#pragma once
// MesWindow: the small pop-up panel that shows one fixed announcement over the stage and folds itself
// away after a set time (a newly opened book page, the first bonus capsule, an update notice, the
// completed collection). While it is up the game controller holds pending rewards back.
//
// The panel is this behaviour's own object: open at scale (5, 5, 1), closed at (5, 0, 1), flattened to
// nothing in height. It has no queue: a second message replaces the text at once, and every message's
// own scheduled close still runs, so the earlier close wins.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class Label;
class SoundController;

class MesWindow : public Behaviour {
 public:
  static constexpr Vec3 kOpenScale{5, 5, 1};
  static constexpr Vec3 kClosedScale{5, 0, 1};
  static constexpr float kTweenSeconds = 0.3f;
  /// From the start of the close until `isWindowShowing` drops.
  static constexpr float kCloseFlagDelay = 0.5f;
  /// How long each message stays up before it starts to close, seconds.
  static constexpr float kUnlockSeconds = 3, kBonusCapsuleSeconds = 6, kUpdateSeconds = 6, kCompSeconds = 30,
                         kSaveFailedSeconds = 10;

  static constexpr const char* kBonusCapsuleText =
      "- 当たりカプセル -\n\n光っているカプセルからは\n必ず新しいキャラが出るよ\nつまり、ダブりなし！！";
  static constexpr const char* kUpdateText = "- アップデート予告 -\n\n・新しい想い出追加\n・ストーリー完結！";
  static constexpr const char* kCompText =
      "- コンプおめでとう！ -\n\nあなたは〜えらい！！\n最後まで遊んでくれて\nありがとうございます！！";

  MesWindow();

  // Fields, in the scene's order.
  Ref<Label> messageLabel;
  Ref<GameObject> collectWindow;  ///< the book window, whose page titles the unlock message quotes
  std::string buttonPushSE;
  Ref<SoundController> soundController;  ///< found by name on the first frame
  /// True from the moment the panel opens until half a second after it starts closing.
  bool isWindowShowing = false;
  /// A full-screen touch catcher under the panel, up while `isWindowShowing`: the message is modal, and a
  /// tap anywhere folds it away early (`tapToClose`).
  Ref<GameObject> blocker;

  /// The book's page title of a lock level (`getpageTitle` of the book window); set where the scene wires
  /// the book. Without it the unlock message quotes an empty title.
  std::function<std::string(std::int32_t)> getpageTitle;

  void start() override;

  void openMesWindow(const std::string& mes);
  void closeMesWindow();
  void SetCloseFlag();
  /// A tap on the blocker: the open message starts closing now rather than at its time.
  void tapToClose();
  void showUnlockMessage(std::int32_t lockLevel);
  void showBonusCapsuleMessage();
  void showUpdateMessage();
  void showCompMessage();
  /// Progress cannot be saved: says so, and where the game tries to keep it (`where`, a folder).
  void showSaveFailedMessage(const std::string& where);
  static std::string saveFailedText(const std::string& where);

  /// The announcement of a newly opened page, with the book's title of `lockLevel`.
  std::string unlockText(std::int32_t lockLevel) const;

 private:
  void show(const std::string& mes, float seconds);
  bool closing_ = false;  ///< the panel is folding away
};

/// The message window on `window` is up (a null window or one without the behaviour is not).
bool isMessageShowing(const GameObject* window);

}  // namespace gacha
