#pragma once
// SocialControllerScript: shares the item card. The share button hides itself and the promotion buttons,
// the logo comes up, the frame is saved as a picture, the card closes with a sound, and a moment later
// the picture goes to the share sheet with a short text: the item's name, a cheerful comment, where to
// download the game and its hashtag. The share button stays hidden for the whole capture, so one press
// makes one share.

#include <string>
#include <vector>

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class ItemWindowScript;
class GetItem;
class Label;
class MainCameraScript;
class SoundController;

class SocialControllerScript : public Behaviour {
 public:
  SocialControllerScript();

  // Fields, in the scene's order.
  Ref<GameControllerScript> gameController;
  Ref<MainCameraScript> mainCamera;
  Ref<Label> itemNameLabel, itemDescLabel;
  Ref<GameObject> twBtn;  ///< the share button
  Ref<ItemWindowScript> itemWindow;
  Ref<GetItem> getItem;
  Ref<Label> bonusMesLabel;  ///< beside the share button
  Ref<GameObject> coinButton, capsuleButton, bookButton, UFOButton;
  Ref<GameObject> PRButton1, PRButton2;  ///< hidden while the picture is taken
  Ref<GameObject> logo;                  ///< shown only in the picture
  bool capturering = false;              ///< from the press to the end of the share animation
  std::string postSE;
  Ref<SoundController> soundController;
  std::vector<std::string> additionalMes;  ///< the cheerful comments
  /// The game's download page, named in every shared text; the promotion buttons' page when left empty.
  std::string downloadPage;

  void start() override;

  void postTwitter();
  void doPostTwitter();
  /// Asks for the picture of the frame being drawn.
  void SaveScreenshot();
  void postAnim();
  void postting();
  void getShareBonus();

  /// The text handed to the share sheet with the picture.
  static std::string composeText(const std::string& itemName, const std::string& comment,
                                 const std::string& downloadPage);
  /// The card's name label without its "◆" marks (the text keeps one, before the download line).
  static std::string withoutDiamonds(std::string name);

  static constexpr const char* kScreenshotFile = "screenshot.png";
  static constexpr float kCaptureDelay = 0.1f, kAnimDelay = 2.0f, kShareDelay = 3.0f;
  static constexpr float kBonusDelay = 2.0f, kBonusSpread = 10.0f;
  static constexpr int kShareBonusCoins = 5;
};

}  // namespace gacha
