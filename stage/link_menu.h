#pragma once
// The 「メニュー」 pill and the small menu it opens with the links that leave the game for a browser
// (rating, the maker's other apps, the privacy policy), so that the top of the screen is not a row of
// pills. The camera object still decides, every frame, which of the links the current view offers; the
// pill shows while any of them is offered, and the menu lays out those that are, one under the other.
// A link pressed, or a touch beside the menu, closes it. While it is open it is a panel over the game, as
// the settings are: the stage takes no touch and nothing of the plain view (the book's pointer) shows.

#include <vector>

#include "platform/scene.h"

namespace gacha {

class MainCameraScript;

class LinkMenu : public Behaviour {
 public:
  /// Design pixels from one link's centre to the next one's below it.
  static constexpr float kLinkPitch = 92;

  Ref<GameObject> menuButton;  ///< the pill
  Ref<GameObject> panel;       ///< the open menu (its veil and links' holder)
  Ref<GameObject> holder;      ///< holds the links, under the pill
  std::vector<Ref<GameObject>> links;  ///< in the menu's order; the camera object switches each on or off
  Ref<MainCameraScript> mainCamera;    ///< told while the menu is open

  LinkMenu();
  void update() override;
  void toggleMenu();
  void closeMenu();
  bool isOpen() const { return panel && panel->activeSelf(); }

 private:
  bool anyOffered() const;
  void layout();
  void setOpen(bool open);
};

}  // namespace gacha
