// The screen's layout on the design screen and on a tall one: in the book, nothing the player reads or
// presses lies on the page, and the page keeps clear of the bottom strip the banner takes; in a reveal,
// the card lies between the won item and the rectangle (or the present panel) at the bottom; the duplicate
// counter keeps its numbers on its pill; the tray view brings the tray closer on a tall screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/get_item.h"
#include "platform/ui.h"
#include "scene/hud_layout.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

struct Box {
  float left, bottom, right, top;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

class LayoutTest : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Where a widget is drawn, in screen pixels.
  Box onScreen(const std::string& name) {
    GameObject* o = scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec3& corner : o->getComponent<Widget>()->worldCorners()) {
      const Vec2 p = ui->worldToScreenPoint(corner).xy();
      b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
    }
    return b;
  }
  Box onScreen(const Widget& widget) {
    const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec3& corner : widget.worldCorners()) {
      const Vec2 p = ui->worldToScreenPoint(corner).xy();
      b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
    }
    return b;
  }
  /// The book's page board as the main camera shows it.
  Box page() {
    GameObject* board = scene().find("CollectWindow/page");
    const Transform& t = board->transform();
    const Vec3 c = t.position(), s = t.lossyScale();
    const Vec2 lo = stageScreen({c.x - 3.0f * s.x, c.y - 4.8f * s.y, 0});
    const Vec2 hi = stageScreen({c.x + 3.0f * s.x, c.y + 4.8f * s.y, 0});
    return {lo.x, lo.y, hi.x, hi.y};
  }
};

TEST_P(LayoutTest, InTheBookNothingToReadOrPressLiesOnThePage) {
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  camera().switchCollectionWindow();
  until(9);
  const Box board = page();
  for (const char* name : {"coinLabelBack", "CounterLabelBack", "compRateLabelBack", "GButton", "menuButton",
                           "oddsButton", "settingsButton", "bookGButton", "bookBButton", "bookButton", "UFOButton",
                           "capsuleButton", "coinButton"}) {
    const Box b = onScreen(name);
    EXPECT_FALSE(b.overlaps(board)) << name << " lies on the page at screen height " << GetParam();
  }
  EXPECT_GE(board.bottom, hud::kBannerStripHeight) << "the banner's strip stays free";
  EXPECT_GT(board.right - board.left, 400) << "the page is still large enough to read";
}

TEST_P(LayoutTest, TheLinksRowLeavesTheMachinesHeartKnobFreeAndItsPillsApart) {
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  // The knob crowns the cap's picture: its top 34 of 112 pixels, 56 wide.
  const Vec3 cap = scene().find("cap")->transform().position();
  const Vec2 lo = stageScreen({cap.x - 0.28f, cap.y + 0.22f, 0}), hi = stageScreen({cap.x + 0.28f, cap.y + 0.56f, 0});
  const Box knob{lo.x, lo.y, hi.x, hi.y};
  const std::vector<std::string> row{"oddsButton", "settingsButton"};
  for (std::size_t k = 0; k < row.size(); ++k) {
    const Box b = onScreen(row[k]);
    EXPECT_FALSE(b.overlaps(knob)) << row[k] << " at screen height " << GetParam();
    EXPECT_GE(b.left, 0) << row[k];
    EXPECT_LE(b.right, 640) << row[k];
    if (k > 0) {
      EXPECT_FALSE(b.overlaps(onScreen(row[k - 1]))) << row[k - 1] << " and " << row[k];
    }
  }
}

TEST_P(LayoutTest, TheRevealsBackdropCoversTheWholeViewOfTheMachine) {
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  // The backdrop is a 640 x 1136 picture.
  const Transform& back = scene().find("fadeBack")->transform();
  const Vec3 c = back.position(), s = back.lossyScale();
  const Vec2 lo = stageScreen({c.x - 3.2f * s.x, c.y - 5.68f * s.y, 0});
  const Vec2 hi = stageScreen({c.x + 3.2f * s.x, c.y + 5.68f * s.y, 0});
  EXPECT_LE(lo.x, 0);
  EXPECT_LE(lo.y, 0);
  EXPECT_GE(hi.x, screen.width());
  EXPECT_GE(hi.y, screen.height()) << "at screen height " << GetParam();
}

TEST_P(LayoutTest, TheRevealedCardLiesBetweenTheWonItemAndTheBottomRectangle) {
  withAds = true;
  // The card opens on another screen height, and follows the window resized to this one.
  screen.resize(640, GetParam() == 1136 ? 1493 : 1136);
  launch(false);
  until(6);
  controller().showNativeADforNewItem();
  GetItem& presentation = *scene().find("GetItem")->getComponent<GetItem>();
  presentation.itemWindowOpen(true);
  driver.frames(2);
  ASSERT_TRUE(presentation.isItemWindowOpen());
  ASSERT_NE(scene().find("rectAdBottom"), nullptr) << "the item rectangle is up";

  screen.resize(640, GetParam());
  driver.frames(2);
  ASSERT_TRUE(presentation.isItemWindowOpen());
  const Box card = onScreen("Itemwindow");
  EXPECT_FALSE(card.overlaps(onScreen("HouseAds/rectAdBottom/adFrame"))) << "at screen height " << GetParam();
  camera().showBonusPanel2();
  EXPECT_FALSE(card.overlaps(onScreen("bonusPanel2"))) << "at screen height " << GetParam();
  // The won item stands on the stage at y 2.1, its picture 1.38 units tall.
  EXPECT_LE(card.top, stageScreen({0, 2.1f - 0.69f, 0}).y) << "the card keeps below the won item";
  EXPECT_GT(card.top - card.bottom, 0.75f * 520) << "the card is still large enough to read";
}

// The duplicate counter's pill holds the cat, the count and its goal side by side, up to the largest count.
TEST_P(LayoutTest, TheDuplicateCounterKeepsItsNumbersOnItsPillAndOffTheCat) {
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  for (int count : {999, GameControllerScript::MAX_SAME}) {
    controller().numOfGetSame = count;
    controller().reflashSameCount();
    driver.frames(1);
    const Box pill = onScreen("nopeIcon"), cat = onScreen("nopeCat");
    const Box number = onScreen("nopeLabel");
    EXPECT_FALSE(number.overlaps(cat)) << count;
    EXPECT_LE(number.right, pill.right - 4) << count;
    if (scene().find("nopeMaxLabel")) {
      const Box goal = onScreen("nopeMaxLabel");
      EXPECT_FALSE(goal.overlaps(number)) << count;
      EXPECT_LE(goal.right, pill.right - 4) << count << ": the goal runs onto the pill's rim";
    }
  }
}

TEST_P(LayoutTest, ABookCardLeavesTheBannerUpAndClear) {
  withAds = true;
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  camera().switchCollectionWindow();
  until(8);
  scene().find("GetItem")->getComponent<GetItem>()->itemWindowOpen(false);
  until(9);
  ASSERT_NE(scene().find("bannerAd"), nullptr) << "the banner stays up under a book card";
  EXPECT_FALSE(onScreen("Itemwindow").overlaps(onScreen("HouseAds/bannerAd/adFrame"))) << "at screen height "
                                                                                      << GetParam();
}

// A press on the fever offer plays a video and uses the offer up: it must never lie over another button,
// over the machine or over the tray it is offered at.
TEST_P(LayoutTest, TheFeverOfferAndItsWordsCoverNoOtherButton) {
  prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  GameObject& offer = *camera().feverButton;
  offer.setActive(true);
  for (const bool atTray : {false, true}) {
    if (atTray) {
      camera().ScrollToCoinScene();
      until(now() + 2);
      ASSERT_EQ(camera().scene, MainCameraScript::COIN);
    }
    driver.frames(1);
    const Box button = onScreen("feverButton"), words = onScreen("feverOfferText");
    EXPECT_EQ(scene().find("feverOfferText")->getComponent<Label>()->text,
              "どうがを みると マシンの カプセルが\nぜんぶ あたらしい なかまに なるよ");
    for (const Button* other : scene().findObjectsOfType<Button>()) {
      const GameObject& o = other->gameObject();
      if (&o == &offer || !o.activeInHierarchy() || !other->tintTarget()) continue;
      const Box b = onScreen(*other->tintTarget());
      EXPECT_FALSE(button.overlaps(b)) << o.name << (atTray ? " at the tray" : " at the machine") << ", height "
                                       << GetParam();
      EXPECT_FALSE(words.overlaps(b)) << o.name << (atTray ? " at the tray" : " at the machine") << ", height "
                                      << GetParam();
    }
  }
}

// The round tilt switch has a caption as the other round buttons do, beside it and on no other button.
TEST_P(LayoutTest, TheTiltSwitchHasACaptionBesideItOnNoOtherButton) {
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  ASSERT_NE(scene().find("GButtonCaption"), nullptr);
  EXPECT_EQ(scene().find("GButtonCaption")->getComponent<Label>()->text, "かたむき");
  const Box caption = onScreen("GButtonCaption"), button = onScreen("GButton");
  EXPECT_LT(caption.right, button.right) << "beside the switch";
  EXPECT_GT(caption.right, button.left - 24) << "close to it";
  for (const Button* other : scene().findObjectsOfType<Button>()) {
    if (!other->gameObject().activeInHierarchy() || !other->tintTarget()) continue;
    EXPECT_FALSE(caption.overlaps(onScreen(*other->tintTarget()))) << other->gameObject().name << ", height "
                                                                    << GetParam();
  }
}

// The tray view brings the tray closer on a tall screen, keeps the design screen's view as it is, and the
// tray stays between the HUD's bands with the next coin's label on its wall.
TEST_P(LayoutTest, TheTrayViewFitsTheTrayToATallScreen) {
  screen.resize(640, GetParam());
  launch(false);
  until(6);
  camera().ScrollToCoinScene();
  until(9);
  // The tray's picture: 4.8 x 4.4 units around (0, -6.5).
  const Vec2 lo = stageScreen({-2.4f, -8.7f, 0}), hi = stageScreen({2.4f, -4.3f, 0});
  const float h = static_cast<float>(GetParam());
  if (GetParam() == 1136) {
    EXPECT_NEAR(Camera::main(scene())->orthographicSize, 5.68f, 1e-4f) << "the design screen's view is kept";
  } else {
    EXPECT_GE(hi.x - lo.x, 0.9f * 640) << "the tray fills the width of a tall screen";
  }
  EXPECT_GE(lo.y, hud::kBottomBand) << "the tray keeps above the navigation row";
  EXPECT_LE(hi.y, h - hud::kTopBand) << "the tray keeps below the counters";
  const Box label = onScreen("nextCoinLabel");
  const Vec2 signLo = stageScreen({-2.4f, -7.6f, 0}), signHi = stageScreen({2.4f, -5.0f, 0});
  EXPECT_TRUE(label.bottom >= signLo.y && label.top <= signHi.y) << "the next coin's time leaves the tray's wall";

  camera().ScrollToGachaScene();
  until(12);
  EXPECT_NEAR(Camera::main(scene())->orthographicSize, h / 200, 0.01f) << "the machine's view is the design width's";
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, LayoutTest, ::testing::Values(1136, 1386, 1493));

}  // namespace
}  // namespace gacha::test
