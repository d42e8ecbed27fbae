#pragma once
// DemoPanelScript: the panel that shows the story comics, one tall page at a time in a scrolling view.
// Story mode shows the page a story event hands it, with its number 【n/110】; browse mode (from the book)
// opens on the newest unlocked page and offers a row of five page buttons with arrows that move the row by
// five pages. Every 15 duplicates unlock one more page. The camera object opens and closes the panel
// (switching its object on and off) and fades the panel behind it; this behaviour fills the panel, fades
// its parts and handles its buttons.
//
// A page whose picture is missing from the resources shows a plain framed placeholder with its number; a
// picture that turns up while its page is shown (the browser fetches pages on demand) replaces it.

#include <array>
#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class Button;
class Label;
class Picture;
class ScrollPanel;
class Widget;

class DemoPanelScript : public Behaviour {
 public:
  static constexpr std::int32_t kMaxDemoNo = 110;  ///< pages in all
  static constexpr std::int32_t kPagesPerRow = 5;
  static constexpr std::int32_t MAX_DEMO_PAGE = 21;  ///< the last button row
  /// Where `ResetScrollPos` puts the scroll view: its local y and its clip offset, design pixels.
  static constexpr float kScrollTopY = 289;
  static constexpr Vec2 kScrollTopClipOffset{0, 450};
  /// The page change: the picture fades out over this, then in again over the second.
  static constexpr float kChangeFadeOutSeconds = 1.5f, kChangeFadeInSeconds = 0.5f;
  /// The placeholder of a missing page, design pixels.
  static constexpr Vec2 kPlaceholderSize{560, 740};

  DemoPanelScript();

  // Fields, in the scene's order.
  Ref<GameObject> gameController;
  Ref<GameObject> buttonPanel;  ///< the page buttons and arrows (browse mode)
  Ref<Picture> demoPic;         ///< the comic page, hung from its top edge inside the scroll view
  Ref<Widget> demoBack;
  Ref<ScrollPanel> scrollView;
  Ref<Widget> scrollViewPic;    ///< the drag surface of the scroll view; takes no touches during a change
  Ref<Label> numText;
  /// The "つづく" under the page's corner; the last page ends the story instead.
  Ref<Label> tudukiText;
  std::array<Ref<Button>, kPagesPerRow> pageButton{};
  std::array<Ref<Label>, kPagesPerRow> pageText{};
  Ref<GameObject> LButton, RButton;
  Ref<GameObject> backButton;
  std::int32_t demoNo = 1;
  std::int32_t maxDemoNo = 1;
  std::int32_t pageNo = 0;
  std::int32_t pushBtnNo = 0;

  /// Shown instead of the picture when the page's picture is missing; its label gets "第n話".
  Ref<GameObject> placeholder;
  Ref<Label> placeholderLabel;
  /// Comic 4's animated scene (the dog), shown only while its page is.
  Ref<GameObject> demo4Scene;

  /// Switched on: nothing of the last page shows until `StartDemo` fills the panel.
  void onEnable() override;
  /// Looks for the picture of a page shown without one.
  void update() override;
  /// Opens the panel: `no` is the page of a story event, 0 opens browse mode on the newest unlocked page.
  void StartDemo(std::int32_t no);
  /// The story event ends: the picture, the number and the background fade out.
  void EndDemoGif();
  static std::int32_t GetMaxDemoNo() { return kMaxDemoNo; }
  /// Shows page `no` (capped at 110) and the button row that holds it.
  void SetDemoNo(std::int32_t no);
  void SetButtons();
  void ResetScrollPos();
  /// Scrolls the page by `steps` wheel notches' worth (positive: further down the page), never past its
  /// ends; nothing while a page change runs. What the keyboard's arrows call.
  void scrollPage(float steps);
  static constexpr float kScrollStep = 90;  ///< design pixels a step scrolls

  void PushPage1Button();
  void PushPage2Button();
  void PushPage3Button();
  void PushPage4Button();
  void PushPage5Button();
  void PushRButton();
  void PushLButton();
  /// The page change: fade out (buttons hidden, no dragging), show the pushed page, fade in, give back.
  void ChangeDemoPIc();
  void SetNextDemoPIc();
  void SetNextDemoPIcEnd();

  void PicFade(float val);
  void PicFlash(float val);
  void BackFade(float val);
  void numtextlFade(float val);
  void PicFadeIn();
  void NumTextFadeIn();
  void BackFadeIn();
  void PicFadeOut();
  void NumTextFadeOut();
  void BackFadeOut();

  /// The highest unlocked page for a count of duplicates (not capped at 110).
  static std::int32_t unlockedPages(std::int32_t numOfGetSame);
  /// "【n/110】".
  static std::string numberText(std::int32_t no);

 private:
  /// The picture of page `demoNo`, or the placeholder while it is missing.
  void showPicture();
  void pushPage(std::int32_t slot);
  void valueFade(float from, float to, float seconds, float delay, const char* step, const char* complete = "");

  bool waitingForPicture_ = false;
};

}  // namespace gacha
