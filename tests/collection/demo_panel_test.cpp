// The story comic panel: which page and button row each duplicate count opens on, the button states, the
// arrows, the page change that locks the panel for 2 s, the scroll reset, tall and missing pictures, and
// the comic scenes' receivers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/comic_scene_receivers.h"
#include "collection/demo_panel_script.h"
#include "core/game_controller.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha::test {
namespace {

// The tests compare this colour exactly, alpha included, with a button's disabledColor.
constexpr Color kOrange{1, 0.6f, 0, 1};

// Member order matters: resources and audio are declared before driver, so they are destroyed
// after the scene that holds pointers to them.
struct Panel {
  FakeResources resources;
  FakeAudio audio;
  TestDriver driver;
  GameControllerScript* controller = nullptr;
  DemoPanelScript* panel = nullptr;

  // The services are set on the scene before any component exists, and begin() runs after the last
  // reference is set, so the first frame meets a fully wired panel.
  Panel() {
    Scene& scene = *driver.scene;
    resources.smallTables(3);
    scene.platform().resources = &resources;
    scene.platform().audio = &audio;
    scene.create("SoundController").addComponent<SoundController>();
    GameObject& gc = scene.create("GameController");
    controller = &gc.addComponent<GameControllerScript>();
    GameObject& root = ui(scene, "demoPanel", nullptr);
    panel = &root.addComponent<DemoPanelScript>();
    panel->gameController = &gc;
    panel->demoBack = &ui(scene, "demoBack", &root).addComponent<Widget>();
    GameObject& view = ui(scene, "scrollView", &root);
    panel->scrollView = &view.addComponent<ScrollPanel>();
    panel->demoPic = &ui(scene, "demoPic", &view).addComponent<Picture>();
    panel->placeholder = &ui(scene, "placeholder", &view);
    panel->placeholder->addComponent<GroupAlpha>();
    panel->placeholderLabel = &ui(scene, "placeholderLabel", panel->placeholder.get()).addComponent<Label>();
    panel->scrollViewPic = &ui(scene, "scrollViewPic", &root).addComponent<Widget>();
    panel->numText = &ui(scene, "numText", &root).addComponent<Label>();
    GameObject& row = ui(scene, "buttonPanel", &root);
    panel->buttonPanel = &row;
    // Slots count from 0 and the page handlers from 1, so slot 0 calls PushPage1Button and slot 4
    // calls PushPage5Button.
    for (std::size_t i = 0; i < 5; ++i) {
      GameObject& b = ui(scene, "pageButton", &row);
      b.addComponent<Picture>();
      panel->pageButton[i] = &b.addComponent<Button>();
      // The handler is named by a string, so the compiler will not notice if a PushPage method is
      // renamed; a click() in a test is what exercises the binding.
      panel->pageButton[i]->onClick.push_back({panel, "PushPage" + std::to_string(i + 1) + "Button"});
      panel->pageText[i] = &ui(scene, "pageText", &b).addComponent<Label>();
    }
    panel->LButton = &ui(scene, "LButton", &row);
    panel->RButton = &ui(scene, "RButton", &row);
    panel->backButton = &ui(scene, "backButton", &root);
    GameObject& dog = ui(scene, "dogDemo4", &view);
    dog.addComponent<dogDemo4Script>().dogSE = "Sound/dog";
    // The dog starts hidden, so a test that finds it active knows that opening the page switched
    // it on.
    dog.setActive(false);
    panel->demo4Scene = &dog;
    driver.begin();
    driver.frames(1);
  }

  // Creates an object on the UI layer; a null parent is how the constructor makes the panel's
  // root.
  static GameObject& ui(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.layer = kLayerUi;
    return o;
  }

  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& t : panel->pageText) out.push_back(t->text);
    return out;
  }
  std::vector<bool> enabled() const {
    std::vector<bool> out;
    for (const auto& b : panel->pageButton) out.push_back(b->isEnabled);
    return out;
  }
  /// The slot drawn orange (the page shown), or -1.
  int orange() const {
    // Being disabled is not enough to find the page shown, because locked pages are disabled too.
    // With 44 duplicates slots 2, 3 and 4 are all disabled, but slot 2 alone (page 3) is orange.
    for (std::size_t i = 0; i < 5; ++i)
      if (!panel->pageButton[i]->isEnabled && panel->pageButton[i]->disabledColor == kOrange) return static_cast<int>(i);
    return -1;
  }
  // Reads the object's own flag, not its parents'. In the story case for page 7 both arrows count
  // as shown although the button row that holds them is hidden.
  bool shown(const Ref<GameObject>& o) const { return o->activeSelf(); }
};

TEST(DemoPanel, EachDuplicateCountOpensOnItsPageAndRow) {
  struct Case {
    int duplicates;
    int no;  // 0: browse mode
    // The expected values follow from the duplicates: maxDemoNo is duplicates / 15 + 1, so 14
    // gives 1, 15 gives 2 and 2000 gives 134. Browse mode opens on that page, story mode on the
    // given one, both held to 110. pageNo is the row, (demoNo - 1) / 5, so page 110 is in row 21
    // and page 7 in row 1.
    int maxDemoNo, demoNo, pageNo;
    std::vector<std::string> labels;
    std::vector<bool> enabled;
    int orange;
    bool left, right, buttonRow;
    std::string number;  // story mode
  };
  const std::vector<std::string> first{"1", "2", "3", "4", "5"};
  // The rows sit on the edges: 14 and 15 duplicates around the first unlock, 2000 well past the
  // last page. The story case with 5 duplicates opens page 7 although page 1 is the highest
  // unlocked, so story mode is not held back by the count.
  const Case cases[] = {
      {0, 0, 1, 1, 0, first, {false, false, false, false, false}, 0, false, true, true, ""},
      {14, 0, 1, 1, 0, first, {false, false, false, false, false}, 0, false, true, true, ""},
      {15, 0, 2, 2, 0, first, {true, false, false, false, false}, 1, false, true, true, ""},
      {44, 0, 3, 3, 0, first, {true, true, false, false, false}, 2, false, true, true, ""},
      {2000, 0, 134, 110, 21, {"106", "107", "108", "109", "110"}, {true, true, true, true, false}, 4, true, false, true, ""},
      {5, 7, 1, 7, 1, {"6", "7", "8", "9", "10"}, {false, false, false, false, false}, 1, true, true, false, "【7/110】"},
      {2000, 134, 134, 110, 21, {"106", "107", "108", "109", "110"}, {true, true, true, true, false}, 4, true, false, false,
       "【110/110】"},
  };
  for (const Case& c : cases) {
    // A new panel for each case keeps button states and colours of the previous one from leaking
    // in.
    Panel p;
    p.controller->numOfGetSame = c.duplicates;
    p.panel->StartDemo(c.no);
    const std::string at = std::to_string(c.duplicates) + " duplicates, StartDemo(" + std::to_string(c.no) + ")";
    EXPECT_EQ(p.panel->maxDemoNo, c.maxDemoNo) << at;
    EXPECT_EQ(p.panel->demoNo, c.demoNo) << at;
    EXPECT_EQ(p.panel->pageNo, c.pageNo) << at;
    EXPECT_EQ(p.labels(), c.labels) << at;
    EXPECT_EQ(p.enabled(), c.enabled) << at;
    EXPECT_EQ(p.orange(), c.orange) << at;
    EXPECT_EQ(p.shown(p.panel->LButton), c.left) << at;
    EXPECT_EQ(p.shown(p.panel->RButton), c.right) << at;
    EXPECT_EQ(p.shown(p.panel->buttonPanel), c.buttonRow) << at;
    EXPECT_EQ(p.panel->numText->gameObject().activeSelf(), c.no != 0) << at;
    // In browse mode the number label is hidden, so its text is left unchecked there.
    if (c.no != 0) {
      EXPECT_EQ(p.panel->numText->text, c.number) << at;
    }
    // Locked pages are dimmed; unlocked ones plain.
    for (std::size_t i = 0; i < 5; ++i) {
      // Locking is judged by the page number on the label, not by the slot. Labels 6 to 10 with
      // one page unlocked are all dimmed, while 110 in the last row is plain: its button is
      // disabled because it is the page shown, not because it is locked.
      const bool locked = std::stoi(c.labels[i]) > c.maxDemoNo;
      EXPECT_FLOAT_EQ(p.panel->pageText[i]->color.a, locked ? 0.3f : 1.0f) << at << ", slot " << i;
    }
  }
}

TEST(DemoPanel, ArrowsMoveOnlyTheRowWithinItsLimits) {
  Panel p;
  p.controller->numOfGetSame = 44;
  p.panel->StartDemo(0);
  // Moves from row 0 to row 1, pages 6 to 10. With 44 duplicates three pages are unlocked, so the
  // new row has no enabled button, and no orange one either because page 3 is not in it.
  p.panel->PushRButton();
  EXPECT_EQ(p.labels(), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
  EXPECT_EQ(p.panel->demoNo, 3) << "the page shown stays";
  EXPECT_EQ(p.orange(), -1);
  EXPECT_EQ(p.enabled(), (std::vector<bool>{false, false, false, false, false})) << "locked rows can be looked at";
  EXPECT_TRUE(p.shown(p.panel->LButton));
  p.panel->PushLButton();
  // The first press returned to row 0; this second one has nowhere to go and must leave pageNo at
  // 0 instead of making it negative.
  p.panel->PushLButton();
  EXPECT_EQ(p.panel->pageNo, 0) << "not below the first row";
  EXPECT_EQ(p.orange(), 2);
  // Thirty presses are more than the 21 needed to get from row 0 to the row of page 110, so the
  // later ones run against the limit.
  for (int i = 0; i < 30; ++i) p.panel->PushRButton();
  EXPECT_EQ(p.panel->pageNo, DemoPanelScript::MAX_DEMO_PAGE) << "not past the last row";
  EXPECT_FALSE(p.shown(p.panel->RButton));
}

TEST(DemoPanel, APageChangeLocksThePanelForTwoSecondsAndStartsAtTheTop) {
  Panel p;
  p.controller->numOfGetSame = 44;
  p.panel->StartDemo(0);
  // Lets the opening finish, so that the times measured below belong to the click alone.
  p.driver.seconds(3);
  // The reader scrolled down the page.
  p.panel->scrollView->scrollBy({0, 600});
  // Goes through the onClick binding to page 1, which is unlocked. Unlike a direct StartDemo,
  // which swaps the page within the call, this takes the slow path with the fade.
  p.panel->pageButton[0]->click();
  EXPECT_FALSE(p.shown(p.panel->buttonPanel));
  EXPECT_FALSE(p.shown(p.panel->backButton));
  EXPECT_FALSE(p.panel->scrollViewPic->raycastTarget) << "no dragging meanwhile";
  // The checks at 1.4 s and 1.6 s bracket the moment the page is swapped, and those at 1.6 s and
  // 2.1 s bracket the unlocking. Both leave room for frame steps, so keep the margins if a
  // duration changes.
  p.driver.seconds(1.4f);
  EXPECT_EQ(p.panel->demoNo, 3) << "still fading out the old page";
  EXPECT_LT(p.panel->demoPic->color.a, 0.2f);
  p.driver.seconds(0.2f);
  EXPECT_EQ(p.panel->demoNo, 1);
  EXPECT_FLOAT_EQ(p.panel->scrollView->transform().localPosition.y, DemoPanelScript::kScrollTopY);
  // Position and clip offset are separate values, and both have to return to the top.
  EXPECT_EQ(p.panel->scrollView->clipOffset, DemoPanelScript::kScrollTopClipOffset);
  EXPECT_FALSE(p.shown(p.panel->buttonPanel));
  p.driver.seconds(0.5f);
  EXPECT_TRUE(p.shown(p.panel->buttonPanel));
  EXPECT_TRUE(p.shown(p.panel->backButton));
  EXPECT_TRUE(p.panel->scrollViewPic->raycastTarget);
  EXPECT_FLOAT_EQ(p.panel->demoPic->color.a, 1);
  EXPECT_EQ(p.orange(), 0);
}

TEST(DemoPanel, APageShowsItsPictureAtItsOwnHeightOrAFramedPlaceholder) {
  Panel p;
  // Page 2 is the one page given a picture here; page 3 has none and must fall back to the
  // placeholder.
  p.resources.pictures["Comic/comic002"] = {640, 3400};
  p.controller->numOfGetSame = 30;
  p.panel->StartDemo(2);
  EXPECT_EQ(p.panel->demoPic->sprite, "Comic/comic002");
  EXPECT_FLOAT_EQ(p.panel->demoPic->height, 3400);
  EXPECT_FALSE(p.panel->placeholder->activeSelf());
  // Reusing the same panel checks that the picture of page 2 is switched off, not just covered by
  // the placeholder.
  p.panel->StartDemo(3);
  EXPECT_FALSE(p.panel->demoPic->enabled);
  EXPECT_TRUE(p.panel->placeholder->activeSelf());
  EXPECT_EQ(p.panel->placeholderLabel->text, "第3話");
}

// The browser fetches a comic page when it is first shown: the framed sheet stands in until the picture
// is there, then the page takes its place at its own height.
TEST(DemoPanel, APagePictureArrivingWhileShownReplacesThePlaceholder) {
  Panel p;
  p.panel->StartDemo(1);
  p.driver.frames(2);
  EXPECT_TRUE(p.panel->placeholder->activeSelf());
  // The picture turns up after the page was opened. StartDemo is not called again, so the panel
  // has to notice it in its own frame, and one frame must be enough.
  p.resources.pictures["Comic/comic001"] = {640, 2600};
  p.driver.frames(1);
  EXPECT_FALSE(p.panel->placeholder->activeSelf());
  EXPECT_TRUE(p.panel->demoPic->enabled);
  EXPECT_EQ(p.panel->demoPic->sprite, "Comic/comic001");
  EXPECT_FLOAT_EQ(p.panel->demoPic->height, 2600);
}

TEST(DemoPanel, ComicFoursDogBarksAtSixTenthsOfTheEffectVolumeOnlyOnItsPage) {
  Panel p;
  // 60 duplicates unlock five pages, so page 4 is within reach.
  p.controller->numOfGetSame = 60;
  p.panel->StartDemo(4);
  p.driver.frames(1);
  EXPECT_TRUE(p.panel->demo4Scene->activeSelf());
  // Sent by name to the dog object itself, which takes the message through its dogDemo4Script.
  p.panel->demo4Scene->sendMessage("playSE_dog");
  // An ASSERT, because back() on an empty list would be undefined behaviour.
  ASSERT_FALSE(p.audio.voices.empty());
  EXPECT_EQ(p.audio.voices.back().clip, "Sound/dog");
  EXPECT_FLOAT_EQ(p.audio.voices.back().volume, dogDemo4Script::kBarkVolume);
  p.panel->StartDemo(3);
  EXPECT_FALSE(p.panel->demo4Scene->activeSelf());
}

TEST(DemoPanel, ComicThreesVoiceEventsAreTakenAndIgnored) {
  TestDriver driver;
  GameObject& o = driver.scene->create("demo3");
  o.addComponent<dummyDemo3>();
  driver.begin();
  // sendMessage returns true when a receiver took the message, so an event name without a handler
  // fails here. No sound service is set up, as the handlers have nothing to play.
  for (const char* event : dummyDemo3::kEvents) EXPECT_TRUE(o.sendMessage(event)) << event;
}

}  // namespace
}  // namespace gacha::test
