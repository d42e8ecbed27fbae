#pragma once
// SettingsPanelScript: the 「せってい」 window. Music and effect volumes in steps of ten percent, the tilt
// and vibration switch (the same saved flag as the tilt button), "fewer effects", and the way to the odds
// screen, and notifications on or off where the platform has them. Every change is applied at once and saved with the progress.
//
// While it is open the stage takes no touches (the camera's `isUiPanelOpen`), so a press on the panel never
// reaches the coin slot or the coins below it.

#include <string>
#include <vector>

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class MainCameraScript;
class Picture;

class SettingsPanelScript : public Behaviour {
 public:
  SettingsPanelScript();

  // Set in the scene.
  Ref<GameObject> gameController;
  Ref<GameObject> mainCamera;
  Ref<GameObject> mobileInput;   ///< the tilt setting's owner ("enableG" / "disenableG")
  Ref<GameObject> panel;         ///< the window; active while open
  Ref<GameObject> oddsPanel;     ///< the odds screen (OddsPanelScript) its button opens
  std::vector<Ref<Picture>> musicPips, effectPips;  ///< ten each, lit up to the volume
  Ref<Picture> tiltToggle, fewerEffectsToggle, notificationToggle;
  Ref<GameObject> notificationRow;  ///< shown only where the platform has notifications
  std::string buttonPushSE;

  bool isOpen() const { return panel && panel->activeSelf(); }

  void openSettings();
  void closeSettings();
  void musicDown();
  void musicUp();
  void effectDown();
  void effectUp();
  void switchTilt();
  void switchFewerEffects();
  /// Notifications on or off: the same kept answer as the permission question, which is then not asked.
  void switchNotifications();
  /// Closes this window and opens the odds screen.
  void openOdds();
  /// Pips and switches show the current settings.
  void refresh();

 private:
  GameControllerScript* controller() const;
  void changed();
  void setPanelOpen(bool open);
  void click() const;
};

}  // namespace gacha
