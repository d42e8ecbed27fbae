#pragma once
// OpenningScript: the opening over the stage at every start. The publisher's logo, then on the very first
// launch a 55-second story in four pictures with its own music ending on the title logo, or on later
// launches a short 4.5-second fade with the title logo; then the machine is handed to the player and the
// opening object destroys itself. Everything is one timeline of scheduled calls and value tweens set up on
// the first frame; there is no per-frame logic and no input.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace gacha {

class BGMSpeakerScript;
class Label;
class MainCameraScript;
class Picture;
class Widget;

class OpenningScript : public Behaviour {
 public:
  OpenningScript();

  // Fields, in the scene's order.
  Ref<Widget> openningFront;    ///< full-screen front panel
  Ref<Picture> openningBack;    ///< full-screen story panel, also the black curtain
  Ref<Widget> logo;             ///< the title logo
  Ref<Widget> Quarnelologo;     ///< the publisher's logo
  Ref<BGMSpeakerScript> BGMSpeaker;
  Ref<GameObject> gameController;
  Ref<MainCameraScript> mainCamera;
  Ref<Label> HelpLabel;         ///< the first play's hint, shown after a first launch
  Ref<GameObject> itemWindowBackBlocker;
  std::vector<std::string> storyImage;  ///< the story pictures in order (at least four)
  std::int32_t storyImageNo = 0;
  Ref<Label> versionLabel;
  /// The quiet "tap to skip" line of the long opening; left off by the short one.
  Ref<GameObject> skipCue;

  /// The long timeline ends here: seconds after the first frame.
  static constexpr float kLongLength = 55.0f;
  static constexpr float kShortLength = 4.5f;

  void start() override;

  // Steps of the value tweens.
  void QuarneloLogoFadeOut(float v);
  void openingbackFadein(float v);
  void openingPanelFadeOut(float v);
  void openingPanelFadeOut2(float v);
  void frontPanelFadeOut(float v);
  void logoFadein(float v);
  void helplabelFadein(float v);
  void BGMFadeOut(float v);

  void openingbackChange();
  void playOpeningBGM();
  void playMainBGM();
  void activateMachine();
  void deactivateOpenning();

  /// "Ver. " and the build's version string.
  static std::string versionText();

 private:
  void longOpening();
  void shortOpening();
  /// A linear value tween on this object from `from` to `to`, `delay` seconds from now.
  void fade(const char* step, float from, float to, float delay, float time, const char* oncomplete = "");
  bool isFirstLaunch() const;
};

}  // namespace gacha
