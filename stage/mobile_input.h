#pragma once
// MobileInput: gravity for the capsules and coins, and the one setting that switches tilt and vibration.
// With the setting on, gravity follows the way the phone is held (the device's acceleration in the screen
// plane, at full strength whatever its size); off, it points straight down the screen. Its button
// toggles the setting, shows the new state in a label for a few seconds, and saves it.

#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class Button;
class GameControllerScript;
class Label;

class MobileInput : public Behaviour {
 public:
  /// Gravity strength, world units per second squared.
  static constexpr float kGravity = 9.8f;
  /// The label texts of the two states; the trailing line feeds lift the text within its label.
  static const std::string kOffText;
  static const std::string kOnText;

  MobileInput();

  Ref<GameObject> gameController;
  Ref<Button> GButton;  ///< the setting's button; its picture is "UI/btn_g" when on, "UI/btn_g2" when off
  Ref<Label> HelpLabel;  ///< shows the new state for a moment

  /// Every frame: both worlds' gravity from the reading (or straight down with the setting off).
  void update() override;

  /// Toggles the setting (bound to `GButton`).
  void switchG();
  void enableG();
  void disenableG();
  void helplabelFadein(float val);
  void helplabelFadeOut(float val);

  /// The gravity for a device reading: its direction in the screen plane at full strength, or zero when
  /// the reading has no direction there (the phone lies flat).
  static Vec2 gravityFor(bool tiltEnabled, Vec3 acceleration);

 private:
  GameControllerScript* controller() const;
  void setButtonPicture(const char* path);
};

}  // namespace gacha
