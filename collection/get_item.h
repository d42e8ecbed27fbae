#pragma once
// GetItem: presents a won item and moves the item card (the scene object "Itemwindow") on and off the
// screen. It opens the card for a newly won item (after a capsule) or for an owned item touched in the
// book, and closes it again, running the checks that follow every closed card: the tutorial's step, the
// completion panel and the unlock of the next lock level. It also pops the share-bonus label and carries
// the actions of the alien comic's button and of the surprise present panel.
//
// What the card shows is filled beforehand by `ItemWindowScript::SetItemWindow`; this only moves and gates
// it. The card's place is its state: open at `openPosition` ((0, -2.75) unless the scene fits the card to a
// screen), closed at (0, -5.8); it counts as open while its world y is above -5.7.

#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class Button;
class GameControllerScript;
class MainCameraScript;
class SoundController;

class GetItem : public Behaviour {
 public:
  GetItem();

  // Fields, in the scene's order.
  Ref<MainCameraScript> mainCamera;
  Ref<GameControllerScript> gameController;
  Ref<GameObject> ShareLabel;            ///< the share-bonus label
  Ref<GameObject> itemPic;               ///< the card's picture: hidden while a new item stands on the stage
  Ref<GameObject> ejectedCapsuleInside;  ///< the opened capsule's item picture
  Ref<GameObject> collectWindowBtns;     ///< the book's buttons, hidden while the card is up
  Ref<GameObject> collectWindow;
  Ref<GameObject> getCapsule;            ///< found on the first frame: where the won item comes into view
  Ref<GameObject> itemWindow;            ///< found on the first frame: the card
  Ref<SoundController> soundController;  ///< found on the first frame
  std::string ShareBonusSE;
  /// Where the card opens; the scene may raise it so that the card clears what the screen's bottom shows.
  Vec3 openPosition = kOpenPosition;

  static constexpr Vec3 kOpenPosition{0, -2.75f, 0};
  static constexpr Vec3 kClosedPosition{0, -5.8f, 0};
  /// Seconds the card ignores taps after it came up, so the tap that opened it cannot close it.
  static constexpr float kButtonGuard = 1.0f;
  /// Seconds the card and the backdrop take to slide and to dim.
  static constexpr float kSlideTime = 0.5f;

  void start() override;

  /// The capsule's animation: the item-get sprite comes on where the capsule stands.
  void showGetItem();
  /// The capsule's animation: the sprite rises to where the won item stands.
  void moveGetItem();
  /// Brings the card up: at once for a new item (the backdrop is dimmed already), sliding for the book's.
  /// Ignored while the restock window is up.
  void itemWindowOpen(bool isNewItem);
  void reactivateButtons();
  void labelPopup();
  void itemWindowFade(float val);
  /// Puts the card away and ends the play, then the checks of every close. Nothing while it is down.
  void itemWindowClose();
  void startAlienDEmo();
  /// The surprise present panel was pressed: the panel and the reveal go, the present follows.
  void pushBonusPanel2();
  void setRewardKind();

  /// The card is up (the test every part of the game uses).
  bool isItemWindowOpen() const;

 private:
  Button* windowButton() const;
  GameObject* controllerObject() const;
};

}  // namespace gacha
