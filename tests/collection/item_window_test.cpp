// The item card's fill: rarity, pictures by position, new mark and duplicate count, the share line of a
// book card, the flag a capsule's fill consumes, and the alien's story chapters.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "collection/item_window_script.h"
#include "core/game_controller.h"
#include "platform/ui.h"
#include "stage/main_camera.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Series 2 comes first in the table, so series 1's positions and item numbers differ by three.
const char* const kItems =
    "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share\n"
    "1,2,p,そらねこ,d,,0,0,0,0,0,0,0\n"
    "2,2,p,うみねこ,d,,0,0,0,0,0,0,0\n"
    "3,2,p,やまねこ,d,,0,0,0,0,0,0,0\n"
    "4,1,p,ふわもこ ひつじ,くもの うえで#ねむるのが すき。,SR,0,0,0,0,0,0,100\n"
    "5,1,p,こいぬ,d,R,0,0,0,0,0,0,0\n"
    "6,1,p,おばけ,d,UR,0,0,0,0,0,0,50\n"
    "7,1,p,かえる,d,r,0,0,0,0,0,0,0\n"
    "8,1,p,いし,d,,0,0,0,0,0,0,0";

// Builds the story table with 17 chapters, the count at which the paging wraps. Each row starts
// with its line break, so there is no empty row at the end. Chapter 1 reads "1,1にちめ,おはなし1#つづき,20",
// where the # becomes a line break on the card.
std::string scenario() {
  std::string t = "no,date,text,fonts";
  for (int p = 1; p <= 17; ++p) t += "\n" + std::to_string(p) + "," + std::to_string(p) + "にちめ,おはなし" + std::to_string(p) + "#つづき,20";
  return t;
}

// Wires one card to a real controller and camera. The services stand before driver, so they
// outlive the scene. Tests set ownership or chapter counts on the controller, fill the card with
// one of the two helpers and read the labels.
class ItemWindowTest : public ::testing::Test {
 protected:
  test::FakeResources resources;
  test::TestDriver driver;
  GameControllerScript* controller = nullptr;
  MainCameraScript* camera = nullptr;
  ItemWindowScript* card = nullptr;

  ItemWindowTest() {
    // Has to come first: the items table is then replaced, and the series table is extended with
    // the row for series 2, which the items above refer to.
    resources.smallTables();
    resources.texts["tables/items"] = kItems;
    resources.texts["tables/series"] += "\n2,ねこ,Cats,Series02,m,mm,t,b";
    resources.texts["tables/scenario"] = scenario();
    driver.scene->platform().resources = &resources;
    Scene& scene = *driver.scene;
    GameObject& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    // The camera is here for its scene field, which the helpers use to tell a capsule from the
    // book; its own frames are not wanted.
    camera->setEnabled(false);
    controller = &scene.create("GameController").addComponent<GameControllerScript>();
    controller->mainCamera = &cameraObject;

    GameObject& window = scene.create("Itemwindow");
    card = &window.addComponent<ItemWindowScript>();
    card->mainCamera = camera;
    card->gameController = controller;
    card->itemNameLabel = &label("itemNameLabel");
    card->itemDescLabel = &label("itemDescLabel");
    card->rareStar = &label("rareStar");
    card->rareLabel = &label("rareLabel");
    card->itemPic = &scene.create("itemPic").addComponent<Picture>();
    card->itemBase = &scene.create("itemBase").addComponent<Picture>();
    card->bonusMesLabel = &label("bonusMesLabel");
    for (auto& o : card->outline) o = &scene.create("outline").addComponent<Picture>();
    card->shreButton = &scene.create("shreButton");
    card->pagePrevButton = &scene.create("pagePrevButton");
    card->pageNextButton = &scene.create("pageNextButton");
    card->pageLabel = &label("pageLabel");
    card->newLabel = &scene.create("newLabel");
    card->numLabel = &label("numLabel");
    card->itemNameLabel2 = &label("itemNameLabel2");
    driver.frames(1);  // the controller reads the tables and makes series 1's list
    controller->setEnabled(false);  // no tutorial, no timers from here: only the card's fill
    // capsuleFill relies on this value and does not set it. After a bookFill the scene stays
    // COLLECTION, so a test that needs a capsule's card after a book card must set CRANE again.
    camera->scene = MainCameraScript::CRANE;
  }

  Label& label(const char* name) { return driver.scene->create(name).addComponent<Label>(); }
  bool shown(const Ref<GameObject>& o) const { return o->activeSelf(); }
  bool shown(const Ref<Label>& l) const { return l->gameObject().activeSelf(); }

  /// A capsule's fill, as the opening makes it.
  void capsuleFill(int position) {
    // Set before each fill because SetItemWindow clears the flag.
    card->isBonusON = true;
    // The position counts from 0 within the series; -1 stands for the alien.
    card->SetItemWindow(position);
  }
  /// A key holder's fill in the book.
  void bookFill(int position) {
    camera->scene = MainCameraScript::COLLECTION;
    card->isBonusON = false;
    card->SetItemWindow(position);
  }
};

// Rarity is matched exactly: lower-case "r" and "UR " with a trailing space get the grey of an
// item without rarity.
TEST_F(ItemWindowTest, RarityGivesStarsWordAndTheNamesLowerColourComparedExactly) {
  struct Case {
    const char* rarity;
    const char* stars;
    const char* word;
    Color name;
  };
  const Case cases[] = {{"R", "★", "レア", {0.6f, 0, 0, 1}},
                        {"SR", "★★", "スーパーレア", {0.6f, 0, 0.6f, 1}},
                        {"UR", "★★★", "ウルトラレア", {0, 0.6f, 0, 1}},
                        {"r", "", "", {0.5f, 0.5f, 0.5f, 1}},
                        {"", "", "", {0.5f, 0.5f, 0.5f, 1}},
                        {"UR ", "", "", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Case& c : cases) {
    const auto r = ItemWindowScript::rarityOf(c.rarity);
    // STREQ compares the characters; plain EQ on these C strings would compare pointers.
    EXPECT_STREQ(r.stars, c.stars) << c.rarity;
    EXPECT_STREQ(r.word, c.word) << c.rarity;
    EXPECT_EQ(r.nameColor, c.name) << c.rarity;
  }
  // Through the card: the lower-case r of position 3 and the empty rarity of position 4 show nothing.
  for (int position : {3, 4}) {
    capsuleFill(position);
    EXPECT_EQ(card->rareStar->text, "") << position;
    EXPECT_EQ(card->rareLabel->text, "") << position;
    EXPECT_EQ(card->itemNameLabel->gradientBottom, (Color{0.5f, 0.5f, 0.5f, 1})) << position;
    EXPECT_EQ(card->itemNameLabel2->gradientBottom, (Color{0.5f, 0.5f, 0.5f, 1})) << position;
  }
}

TEST_F(ItemWindowTest, ANewItemsCardShowsItsNameDescriptionPicturesByPositionAndTheNewMark) {
  // Position 0 is item 4. Ownership is looked up by item number, the pictures by position + 1, and
  // the offset of three between them would expose a mix-up.
  capsuleFill(0);
  EXPECT_EQ(card->itemNameLabel->text, "・ふわもこ ひつじ・");
  EXPECT_EQ(card->itemNameLabel2->text, "・ふわもこ ひつじ・");
  EXPECT_EQ(card->itemDescLabel->text, "くもの うえで\nねむるのが すき。");
  EXPECT_EQ(card->itemPic->sprite, "Dots/001") << "position + 1, not the item number 4";
  EXPECT_EQ(card->itemBase->sprite, "Dots/001_d");
  EXPECT_EQ(card->rareStar->text, "★★");
  EXPECT_EQ(card->rareLabel->text, "スーパーレア");
  EXPECT_EQ(card->itemNameLabel->gradientBottom, (Color{0.6f, 0, 0.6f, 1}));
  // The card's itemNo holds the position, not the item number 4 from the table.
  EXPECT_EQ(card->itemNo, 0);
  EXPECT_TRUE(shown(card->newLabel));
  EXPECT_FALSE(shown(card->numLabel));
  EXPECT_FALSE(shown(card->pageNextButton));
  EXPECT_FALSE(shown(card->pagePrevButton));
  EXPECT_FALSE(shown(card->pageLabel));
  for (auto& o : card->outline) EXPECT_EQ(o->sprite, "") << "the outline copies are the alien's";
}

TEST_F(ItemWindowTest, AThirdDuplicateShowsTheCount3InBlackTwoSecondsLater) {
  controller->isHaveItem[5] = 2;  // position 1 is item 5, owned twice
  // The count includes the capsule being opened, so two owned make this the third.
  capsuleFill(1);
  EXPECT_FALSE(shown(card->newLabel));
  EXPECT_FALSE(shown(card->numLabel));
  // The text is written at once, while the label is still hidden; the delay concerns its
  // visibility alone.
  EXPECT_EQ(card->numLabel->text, "（ダブり3個目）\n\n\n" + std::string(23, ' '));
  EXPECT_EQ(card->itemNameLabel->gradientBottom, Color::black());
  EXPECT_EQ(card->itemNameLabel2->gradientBottom, Color::black());
  // Hidden by the test so that the check at the end proves the delayed step switches the second
  // name label on.
  card->itemNameLabel2->gameObject().setActive(false);
  // 1.95 s and 2.05 s bracket the two-second delay.
  driver.seconds(1.95f);
  EXPECT_FALSE(shown(card->numLabel));
  driver.seconds(0.1f);
  EXPECT_TRUE(shown(card->numLabel));
  EXPECT_TRUE(shown(card->itemNameLabel2));
}

TEST_F(ItemWindowTest, ADuplicateCountAtTheCeilingSaysItStopped) {
  struct Case {
    std::int32_t owned;
    const char* shown;
  };
  // An imported or edited save may hold any count; the card never reads past the ceiling.
  for (const Case& c : {Case{9998, "（ダブり9999個目）"}, Case{9999, "（ダブり9999個以上）"},
                        Case{2147483647, "（ダブり9999個以上）"}}) {
    controller->isHaveItem[5] = c.owned;
    capsuleFill(1);
    EXPECT_EQ(card->numLabel->text, c.shown + std::string("\n\n\n") + std::string(23, ' ')) << c.owned;
  }
}

TEST_F(ItemWindowTest, TheSameDuplicateInTheBookHasNeitherMarkNorCountAndKeepsItsColour) {
  controller->isHaveItem[5] = 2;
  bookFill(1);
  EXPECT_FALSE(shown(card->newLabel));
  EXPECT_FALSE(shown(card->numLabel));
  // The dark red of rarity R, where a capsule's duplicate would be black.
  EXPECT_EQ(card->itemNameLabel->gradientBottom, (Color{0.6f, 0, 0, 1}));
  // Waits past the two seconds after which a capsule's count would appear.
  driver.seconds(2.5f);
  EXPECT_FALSE(shown(card->numLabel)) << "no count comes up later either";
}

TEST_F(ItemWindowTest, ACapsulesCardHasNoShareButtonAndConsumesTheFlag) {
  capsuleFill(0);
  EXPECT_FALSE(shown(card->shreButton));
  EXPECT_EQ(card->bonusMesLabel->text, "");
  EXPECT_FALSE(card->isBonusON);
  // The same item on the same card: the share button hidden by the capsule's fill must come back.
  bookFill(0);
  EXPECT_TRUE(shown(card->shreButton)) << "the book's card can be shared";
  EXPECT_FALSE(card->isBonusON);
}

// An item with share value s gets an inviting line in s + 1 of 101 cases: 100 gives 101 of 101, 50
// gives 51 of 101, and 0 still gives 1 of 101.
TEST_F(ItemWindowTest, TheBookCardInvitesToShareInShareRatePlusOneOf101Cases) {
  const std::set<std::string> lines(card->additionalMes.begin(), card->additionalMes.end());
  ASSERT_EQ(lines, (std::set<std::string>{"シェアそれは愛！", "友達にシェアしよう！", "かわいいをシェア", "カワイすぎてシェア",
                                           "友だちにも見せる", "シェアしない？"}));
  // Fills the book card repeatedly and counts the fills whose text is not the plain "シェアする". A
  // line outside the known set fails; seen, when given, collects those that came up.
  auto invitations = [&](int position, int fills, std::set<std::string>* seen = nullptr) {
    int n = 0;
    for (int i = 0; i < fills; ++i) {
      bookFill(position);
      const std::string& text = card->bonusMesLabel->text;
      if (text == "シェアする") continue;
      EXPECT_TRUE(lines.count(text)) << text;
      if (seen) seen->insert(text);
      ++n;
    }
    return n;
  };
  std::set<std::string> seen;
  // With six lines drawn evenly, 600 invitations make it practically impossible to miss one.
  EXPECT_EQ(invitations(0, 600, &seen), 600) << "shareRate 100: always";
  EXPECT_EQ(seen, lines) << "every line can come";
  // 20200 / 101 = 200 expected, with a standard deviation of about 14, so the limits lie about
  // five deviations away. Fewer fills would need wider limits.
  const int rare = invitations(1, 20200);  // shareRate 0: 1 in 101, about 200
  EXPECT_GT(rare, 130);
  EXPECT_LT(rare, 280);
  // 10100 * 51 / 101 = 5100 expected, with a standard deviation of about 50; the limits are again
  // five deviations out.
  const int half = invitations(2, 10100);  // shareRate 50: 51 in 101, about 5100
  EXPECT_GT(half, 4850);
  EXPECT_LT(half, 5350);
}

TEST_F(ItemWindowTest, TheAlienOnItsFirstChapterHasNoChapterButtons) {
  controller->numOfGetPage = 1;
  capsuleFill(-1);
  // Chapters count from 1, and the card opens on the newest one won.
  EXPECT_EQ(card->currentPage, 1);
  EXPECT_EQ(card->itemNameLabel->text, "・1にちめ・");
  EXPECT_EQ(card->itemDescLabel->text, "おはなし1\nつづき");
  EXPECT_EQ(card->pageLabel->text, "1");
  EXPECT_TRUE(shown(card->pageLabel));
  EXPECT_FALSE(shown(card->pageNextButton));
  EXPECT_FALSE(shown(card->pagePrevButton));
  EXPECT_EQ(card->itemPic->sprite, "Image/alien");
  for (auto& o : card->outline) EXPECT_EQ(o->sprite, "Image/alien");
  EXPECT_EQ(card->itemBase->sprite, "") << "the alien has no base";
  EXPECT_EQ(card->rareStar->text, "");
  EXPECT_EQ(card->rareLabel->text, "");
  EXPECT_FALSE(shown(card->newLabel));
  EXPECT_FALSE(shown(card->numLabel));
  EXPECT_FALSE(shown(card->shreButton));
  EXPECT_FALSE(shown(card->bonusMesLabel));
  EXPECT_FALSE(card->isBonusON);
}

TEST_F(ItemWindowTest, TheAlienPagesThroughTheChaptersWonStartingAtTheNewest) {
  // All 17 chapters won: the newest is also the last, so there is nothing after it to page to.
  controller->numOfGetPage = 17;
  capsuleFill(-1);
  EXPECT_EQ(card->currentPage, 17);
  EXPECT_FALSE(shown(card->pageNextButton)) << "only the previous button at the last chapter";
  EXPECT_TRUE(shown(card->pagePrevButton));

  // With three won, paging back from chapter 3 passes the middle, where both buttons show, and
  // ends at chapter 1, where the previous button goes.
  controller->numOfGetPage = 3;
  capsuleFill(-1);
  EXPECT_EQ(card->currentPage, 3);
  card->PagePrevDesc();
  EXPECT_EQ(card->currentPage, 2);
  EXPECT_TRUE(shown(card->pageNextButton));
  EXPECT_TRUE(shown(card->pagePrevButton));
  card->PagePrevDesc();
  EXPECT_EQ(card->currentPage, 1);
  EXPECT_TRUE(shown(card->pageNextButton));
  EXPECT_FALSE(shown(card->pagePrevButton));
  EXPECT_EQ(card->itemNameLabel->text, "・1にちめ・");
  // Calls the method directly, as its button is hidden at chapter 1. The wrap goes to 17, the
  // length of the story table, not to the three chapters won.
  card->PagePrevDesc();
  EXPECT_EQ(card->currentPage, 17) << "from the first back round to the last";
  card->PageNextDesc();
  EXPECT_EQ(card->currentPage, 1) << "and from the last on to the first";
  card->PageNextDesc();
  EXPECT_EQ(card->currentPage, 2);
  EXPECT_EQ(card->pageLabel->text, "2");

  controller->numOfGetPage = 40;  // more than the story has
  capsuleFill(-1);
  // A count above the table's length is cut to the last chapter, so no row beyond it is looked up.
  EXPECT_EQ(card->currentPage, 17);
}

TEST_F(ItemWindowTest, AnItemAfterTheAlienShowsItsOwnCardAgain) {
  controller->numOfGetPage = 2;
  // The alien's fill hides the share line and sets the outlines and the chapter label. The item's
  // fill on the same card must undo each of these, as nothing else resets the card in between.
  capsuleFill(-1);
  capsuleFill(2);
  EXPECT_EQ(card->itemNameLabel->text, "・おばけ・");
  // Position 2 gives picture 003, although the item's number is 6.
  EXPECT_EQ(card->itemBase->sprite, "Dots/003_d");
  EXPECT_FALSE(shown(card->pageLabel));
  EXPECT_FALSE(shown(card->pagePrevButton));
  EXPECT_TRUE(shown(card->bonusMesLabel));
  for (auto& o : card->outline) EXPECT_EQ(o->sprite, "");
}

}  // namespace
}  // namespace gacha
