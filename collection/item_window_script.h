#pragma once
// ItemWindowScript: fills the item card ("Itemwindow") with one item: its picture, its name between dots,
// its rarity as stars and a word, its description, whether it is new, and a share button with an inviting
// line. For the alien (the story-page result of a capsule) the card pages through the story's chapters
// instead. Moving the card on and off the screen is the item-get presentation's business (GetItem).
//
// The card is filled after every opened capsule (with `isBonusON` set, so it has no share button) and
// when the player touches an owned key holder in the book (share button shown, now and then with an
// inviting line). The script does nothing on its first frame or per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class Label;
class MainCameraScript;
class Picture;

class ItemWindowScript : public Behaviour {
 public:
  ItemWindowScript();

  // Fields, in the scene's order.
  Ref<MainCameraScript> mainCamera;
  Ref<Label> itemNameLabel;  ///< "・name・", or the chapter's date line
  Ref<Label> itemDescLabel;  ///< the description, or the chapter's text
  Ref<Label> rareStar;       ///< "★", "★★" or "★★★"
  Ref<Label> rareLabel;      ///< the rarity word
  Ref<Picture> itemPic;
  Ref<Picture> itemBase;     ///< drawn under the picture
  Ref<Label> bonusMesLabel;  ///< beside the share button
  Ref<GameControllerScript> gameController;
  std::vector<Ref<Picture>> outline = std::vector<Ref<Picture>>(4);  ///< the alien's outline around its picture
  Ref<GameObject> shreButton;
  Ref<GameObject> pagePrevButton, pageNextButton;
  Ref<Label> pageLabel;
  Ref<GameObject> newLabel;       ///< the new-item mark
  Ref<Label> numLabel;            ///< a duplicate's count, shown on the stage while the card stays down
  Ref<Label> itemNameLabel2;      ///< its name, shown with the count
  bool isBonusON = false;         ///< the card is being filled for a capsule's item; every fill clears it
  std::vector<std::string> additionalMes;  ///< the inviting share lines
  std::int32_t itemNo = 0;        ///< position in the current series of the item shown last
  std::int32_t currentPage = 0;   ///< the story chapter on the alien card

  /// Fills the card for the item at this position of the current series, or for the alien with -1.
  void SetItemWindow(std::int32_t itemNoInSeries);
  /// Shows the duplicate's count and name.
  void HazureLabelOn();
  /// Shows chapter `currentPage` and sets the chapter buttons.
  void PageControll();
  /// The next chapter, round from the last to the first.
  void PageNextDesc();
  /// The previous chapter, round from the first to the last.
  void PagePrevDesc();

  /// Seconds after a duplicate's fill until its count and name come up.
  static constexpr float kHazureLabelDelay = 2.0f;
  /// Stars, word and name colour (the lower colour of the name's gradient) of a rarity, compared exactly.
  struct Rarity {
    const char* stars;
    const char* word;
    Color nameColor;
  };
  static Rarity rarityOf(const std::string& rarelyty);
  /// "（ダブり" + the count this capsule makes + "個目）", then the lines and spaces that place it.
  static std::string duplicateText(std::int32_t countBefore);
  /// "#" marks a line break in the tables.
  static std::string withLineBreaks(std::string text);

 private:
  void fillAlien();
  void fillItem(std::int32_t n);
  void setNameColor(Color color);
};

}  // namespace gacha
