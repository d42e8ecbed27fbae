// The collection book: which page opens, titles, arrows, the lock panel, the look of every key holder,
// and the unlock presentation that takes the padlocks off a page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/book_fixture.h"
#include "collection/key_holder.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "scene/scene_fixture.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

using test::BookFixture;

// Drives the book that the fixture builds and reads the result back from its labels, buttons, key
// holders and the recorded sounds. Most tests set the lock level, the owned items or the page
// first and then call createCollectScreen, because the build takes its look from those values. The
// unlock tests start from a page built while locked, run unlockDemo and step the clock to see what
// happens when. The last group leaves the fixture and lets the camera open and close the book in
// the full game scene.
class BookTest : public BookFixture {
 protected:
  bool panelShown() const { return book->lockNumberPanel->activeSelf(); }
  bool shown(const Ref<Button>& b) const { return b->gameObject().activeSelf(); }
};

TEST_F(BookTest, FirstOpeningShowsTheLockLevelsPageAndTheNextPageTellsItsGoal) {
  // No page has been chosen yet, so the lock level picks it. Pages count from 0 and labels from 1:
  // page 3 reads "4" and carries the title number ４.
  controller->lockLevel = 3;
  book->createCollectScreen();
  EXPECT_EQ(book->page, 3);
  EXPECT_EQ(book->titleLabel->text, "ミルネア４");
  EXPECT_EQ(book->pageLabel->text, "4");
  EXPECT_FALSE(panelShown());

  book->nextPage();
  EXPECT_EQ(book->page, 4);
  EXPECT_EQ(book->titleLabel->text, "ミルネア５");
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(book->counterLabel->text, std::to_string(controller->getUnlockExp(4)));
  // The line before follows the goal table wherever it goes; this one pins the value, so a changed
  // goal for page 4 shows up here.
  EXPECT_EQ(book->counterLabel->text, "190");
}

TEST_F(BookTest, FirstOpeningAboveTheLastPageStaysOnTheLastPage) {
  controller->lockLevel = 40;  // a damaged save: the book still opens on a page it has
  book->createCollectScreen();
  EXPECT_EQ(book->page, CollectWindow::getMaxLockLevel());
  EXPECT_EQ(book->titleLabel->text, "ミルネア17");
}

TEST_F(BookTest, ArrowsShowOnlyWherePagesExistAndNeverLeaveTheBook) {
  // A page set before the build takes the place of the lock level's choice. 255 items at 15 a page
  // give pages 0 to 16, so this is the last one.
  book->setPage(16);
  book->createCollectScreen();
  EXPECT_TRUE(shown(book->LButton));
  EXPECT_FALSE(shown(book->RButton));
  EXPECT_EQ(book->pageLabel->text, "17");
  book->nextPage();
  EXPECT_EQ(book->page, 16);

  book->setPage(0);
  book->destroyKeyHolders();
  book->createCollectScreen();
  EXPECT_FALSE(shown(book->LButton));
  EXPECT_TRUE(shown(book->RButton));
  EXPECT_EQ(book->titleLabel->text, "ミルネア");
  book->prevPage();
  EXPECT_EQ(book->page, 0) << "page -1 would mean 'not chosen yet'";
}

TEST_F(BookTest, ShorterSeriesEndsItsArrowsAtItsOwnLastPage) {
  // 15 + 15 + 1 items: page 1 still has a neighbour on the right, while page 2, with its single
  // item, ends the book.
  controller->MAX_ITEM = 31;  // three pages, the last one partly filled
  book->setPage(1);
  book->createCollectScreen();
  EXPECT_TRUE(shown(book->RButton));
  book->nextPage();
  EXPECT_EQ(book->page, 2);
  EXPECT_FALSE(shown(book->RButton));
}

TEST_F(BookTest, ReopeningKeepsTheLastPageWhateverTheLockLevel) {
  controller->lockLevel = 2;
  book->setPage(5);
  book->createCollectScreen();
  book->destroyKeyHolders();
  // The lock level is below the chosen page at the first opening and above it at the second, so
  // neither a rise nor a clamp to it may move the page.
  controller->lockLevel = 9;
  book->createCollectScreen();
  EXPECT_EQ(book->page, 5);
  EXPECT_EQ(book->titleLabel->text, "ミルネア６");
}

TEST_F(BookTest, ComicButtonNeedsFiveDuplicates) {
  // 4 and 5 stand on either side of the limit; 0 and 30 show that the button keeps its state
  // further out.
  for (auto [duplicates, enabled] : std::vector<std::pair<int, bool>>{{0, false}, {4, false}, {5, true}, {30, true}}) {
    controller->numOfGetSame = duplicates;
    book->createCollectScreen();
    EXPECT_EQ(book->BButton->isEnabled, enabled) << duplicates << " duplicates";
    book->destroyKeyHolders();
  }
}

TEST_F(BookTest, HideButtonsDisablesButLeavesThemShown) {
  // A middle page has both arrows, so a hidden one could only come from hideButtons.
  book->setPage(3);
  book->createCollectScreen();
  book->hideButtons();
  for (const Ref<Button>* b : {&book->LButton, &book->RButton, &book->GButton}) {
    EXPECT_FALSE((*b)->isEnabled) << (*b)->gameObject().name;
    EXPECT_TRUE(shown(*b)) << (*b)->gameObject().name;
  }
  book->destroyKeyHolders();
  book->createCollectScreen();
  EXPECT_TRUE(book->GButton->isEnabled) << "the next build gives them back";
}

// ---- Key holders ----

TEST_F(BookTest, EachSlotHangsItsItemAtTheSeriesSlotPosition) {
  book->setPage(2);
  book->createCollectScreen();
  ASSERT_EQ(holders().size(), 15u);
  for (int i = 0; i < 15; ++i) {
    // Page 2 starts at position 2 * 15 = 30, so slot 0 holds position 30, which is item number 31.
    const int n = 30 + i;
    GameObject& holder = *holders()[static_cast<std::size_t>(i)];
    // The fixture repeats the same grid every 15 items, so entry i gives the place of position 30
    // + i as well: entry 7 and position 37 both lie in column 2 of row 1.
    const ItemData& slot = controller->itemDataInSeries[static_cast<std::size_t>(i)];
    EXPECT_EQ(holder.transform().localPosition, (Vec3{slot.posX, slot.posY, 0})) << i;
    EXPECT_EQ(plate(i).name, "KeyHolderBack");
    EXPECT_EQ(plate(i).getComponent<KeyHolderback>()->itemNoInSeries, n);
    // The fixed "0" gives three digits because this page only has items 31 to 45, for example
    // "Dots/031".
    EXPECT_EQ(picture(i).sprite, "Dots/0" + std::to_string(n + 1));
    EXPECT_EQ(base(i).sprite, "Dots/0" + std::to_string(n + 1) + "_d");
    EXPECT_EQ(holder.getComponent<SpriteRenderer>()->sprite, "Image/pinOrange");
  }
}

TEST_F(BookTest, CompletePageWearsTheMedalAndNoPadlockEvenWhenLocked) {
  // Lock level 0 leaves page 4 locked. Owning all 15 items must win over that, as there is nothing
  // left to hide.
  controller->lockLevel = 0;
  ownPage(4);
  book->setPage(4);
  book->createCollectScreen();
  EXPECT_TRUE(book->medal->activeSelf());
  for (int i = 0; i < 15; ++i) {
    EXPECT_FALSE(padlock(i).activeSelf()) << i;
    EXPECT_TRUE(isInColour(i)) << i;
  }
}

TEST_F(BookTest, LockedPageDarkensAndLocksOnlyItsMissingItems) {
  controller->lockLevel = 1;
  // Positions count through the whole series: 30 and 37 are slots 0 and 7 of page 2.
  own({30, 37});
  book->setPage(2);
  book->createCollectScreen();
  EXPECT_FALSE(book->medal->activeSelf());
  for (int i = 0; i < 15; ++i) {
    const bool owned = i == 0 || i == 7;
    EXPECT_EQ(isInColour(i), owned) << i;
    EXPECT_EQ(isDark(i), !owned) << i;
    EXPECT_EQ(padlock(i).activeSelf(), !owned) << i;
  }
}

TEST_F(BookTest, UnlockedPageShowsMissingItemsDarkWithoutPadlocks) {
  // A lock level equal to the page number already counts as unlocked; with level 1 in the test
  // above, the same page is locked.
  controller->lockLevel = 2;
  own({31});
  book->setPage(2);
  book->createCollectScreen();
  for (int i = 0; i < 15; ++i) {
    EXPECT_FALSE(padlock(i).activeSelf()) << i;
    EXPECT_EQ(isDark(i), i != 1) << i;
  }
}

TEST_F(BookTest, OwnedPlatesPopInAWaveAndPopAgainAfterTurningThePage) {
  own({0, 14});
  book->setPage(0);
  book->createCollectScreen();
  const Vec3 rest = book->plateRestScale;
  // Steps 40 frames and keeps the largest scale seen, since a plate that has popped is back at
  // rest by the end and a single reading would miss it. The calls use up game time, so their order
  // matters.
  auto peak = [&](int slot) {
    float highest = 0;
    for (int f = 0; f < 40; ++f) {
      driver.frames(1);
      highest = std::max(highest, plate(slot).transform().localScale.x);
    }
    return highest;
  };
  EXPECT_GT(peak(14), rest.x * 1.1f) << "the last slot pops too, 0.42 s after the first";
  EXPECT_EQ(plate(0).transform().localScale, rest);
  EXPECT_EQ(plate(1).transform().localScale, rest) << "a missing item does not pop";

  book->nextPage();
  book->prevPage();
  driver.frames(1);
  // holders() skips objects waiting to be destroyed, so the two sets dropped by turning there and
  // back don't count.
  ASSERT_EQ(holders().size(), 15u);
  EXPECT_GT(peak(0), rest.x * 1.1f);
  EXPECT_EQ(plate(0).transform().localScale, rest);
}

TEST_F(BookTest, BuildingTwiceHangsOneSet) {
  book->setPage(1);
  book->createCollectScreen();
  book->createCollectScreen();
  driver.frames(1);
  // Counts the raw children, after a frame in which dropped holders can go. A second set left
  // behind would make this 30.
  EXPECT_EQ(book->gameObject().children().size() - 4, 15u) << "page board, medal, widgets and veil besides the holders";
  EXPECT_EQ(holders().size(), 15u);
}

TEST_F(BookTest, TurningThePageReplacesItsKeyHolders) {
  book->setPage(0);
  book->createCollectScreen();
  driver.frames(1);
  book->nextPage();
  driver.frames(1);
  int count = 0;
  // Counts by name without skipping pending objects, unlike holders(), so holders of the old page
  // that outlive the frame would be found.
  for (GameObject* c : book->gameObject().children()) count += c->name == "KeyHolder(Clone)";
  EXPECT_EQ(count, 15);
  EXPECT_EQ(plate(0).getComponent<KeyHolderback>()->itemNoInSeries, 15);
  EXPECT_NE(book->gameObject().find("page"), nullptr) << "only key holders go";
}

// ---- The unlock presentation ----

class UnlockTest : public BookTest {
 protected:
  /// Page 3 built while still locked; every item owned except those in `missing`.
  void buildLockedPage(std::initializer_list<int> missing) {
    // Level 2 is one short of page 3, so the missing items get padlocks.
    controller->lockLevel = 2;
    ownPage(3);
    // Has to follow ownPage, which marks the whole page. Page 3 starts at position 45, so slot 2
    // clears index 48, the item's number.
    for (int slot : missing) controller->isHaveItem[static_cast<std::size_t>(45 + slot + 1)] = 0;
    book->setPage(3);
    book->createCollectScreen();
    driver.frames(1);
  }
  /// Game time at which the n-th "Sound/unlock" started, stepping frame by frame up to `until`.
  std::vector<double> unlockSoundTimes(double until) {
    std::vector<double> times;
    const double start = driver.scene->time().time;
    int heard = 0;
    while (driver.scene->time().time - start < until) {
      driver.frames(1);
      // Adds one entry for each new sound, so two padlocks opening in the same frame give two
      // equal times. A time is read after its frame has run and can be late by up to that frame.
      for (int now = timesPlayed("Sound/unlock"); heard < now; ++heard)
        times.push_back(driver.scene->time().time - start);
    }
    return times;
  }
};

TEST_F(UnlockTest, OnlyShownPadlocksOpenEachAtItsSlotsTime) {
  buildLockedPage({2, 9});
  book->unlockDemo(true);
  EXPECT_EQ(timesPlayed("Sound/trumpet"), 1);
  const std::vector<double> times = unlockSoundTimes(3.5);
  ASSERT_EQ(times.size(), 2u);
  // Slots 2 and 9 lie 7 slots and 0.7 s apart, or 0.1 s a slot. Counted back, slot 0 falls at 1.5
  // s, and slot 14 at 2.9 s is still inside the 3.5 s listened to.
  EXPECT_NEAR(times[0], 1.7, 1.0 / 30 + 1e-4);
  EXPECT_NEAR(times[1], 2.4, 1.0 / 30 + 1e-4);
  EXPECT_EQ(book->lockPic[2].get(), &padlock(2));
  EXPECT_EQ(book->lockPic[9].get(), &padlock(9));
  EXPECT_EQ(book->lockPic[0].get(), &padlock(0)) << "hidden padlocks are counted and kept too";
  for (int slot : {2, 9}) {
    const SpriteRenderer& lock = *padlock(slot).getComponent<SpriteRenderer>();
    EXPECT_EQ(lock.color, (Color{0.5f, 0.5f, 0.5f, 0})) << slot;
    EXPECT_GT(padlock(slot).transform().localScale.x, 1.0f) << "it opens up as it fades";
  }
}

TEST_F(UnlockTest, EachOpeningPadlockSpawnsOneEffectWhereItHangs) {
  buildLockedPage({5});
  book->unlockDemo(false);
  // By the same count slot 5 opens at 1.5 + 5 * 0.1 = 2.0 s, so the effect is looked up just after
  // it appears.
  driver.seconds(2.05f);
  const std::vector<GameObject*> effects = driver.scene->findAll("unlockParticle(Clone)");
  ASSERT_EQ(effects.size(), 1u);
  const Vec3 at = effects[0]->transform().position(), lock = padlock(5).transform().position();
  EXPECT_NEAR(at.x, lock.x, 0.05f);
  EXPECT_NEAR(at.y, lock.y, 0.05f);
}

TEST_F(UnlockTest, CapsuleUnlockGrowsTheGoalAndFadesThePanelOut) {
  buildLockedPage({0});
  book->unlockDemo(true);
  EXPECT_TRUE(panelShown());
  // Read before the 2 s hold ends: the number has grown while the panel is still opaque.
  driver.seconds(1.9f);
  EXPECT_NEAR(book->counterLabel->transform().localScale.x, 1.5f, 0.01f);
  EXPECT_EQ(book->keyIocn->color.a, 1.0f) << "the panel holds for 2 s";
  // 3.6 s in total, by which time the fade is over.
  driver.seconds(1.7f);
  for (const Widget* w : {static_cast<const Widget*>(book->keyIocn.get()), static_cast<const Widget*>(book->caupseleIcon.get()),
                          static_cast<const Widget*>(book->counterLabel.get())})
    EXPECT_EQ(w->color, (Color{1, 1, 1, 0})) << w->gameObject().name;

  // The next build puts the panel back as it was.
  controller->lockLevel = 3;
  book->destroyKeyHolders();
  book->createCollectScreen();
  EXPECT_EQ(book->counterLabel->color, Color::white());
  // The label rests at 0.5, so the demo had tripled it. Without this reset the next locked page
  // would show an oversized goal.
  EXPECT_EQ(book->counterLabel->transform().localScale, (Vec3{0.5f, 0.5f, 1}));
  EXPECT_FALSE(panelShown());
  // Slot 0 is still missing, yet it has no padlock now because level 3 opens page 3.
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(padlock(i).activeSelf()) << i;
}

TEST_F(UnlockTest, CompletionUnlockDropsThePanelAtOnce) {
  buildLockedPage({4});
  // Stops the test if the panel was hidden from the start, since the check after the demo would
  // then prove nothing.
  ASSERT_TRUE(panelShown());
  book->unlockDemo(false);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(unlockSoundTimes(3.5).size(), 1u);
}

TEST_F(UnlockTest, PageTurnedInTheSameFrameOnlyUnlocksTheNewHolders) {
  buildLockedPage({1});
  // No frame runs between the turn and the demo, so the old holders, with the padlock of slot 1,
  // may still be waiting for removal when unlockDemo gathers its padlocks.
  book->prevPage();  // page 2 is unlocked: its holders carry no padlock
  book->unlockDemo(true);
  EXPECT_TRUE(unlockSoundTimes(3.5).empty()) << "the padlocks of the page just left are going with it";
}

}  // namespace
}  // namespace gacha

// ---- In the game scene ----

namespace gacha {
namespace {

class BookInGameTest : public test::GameSceneTest {
 protected:
  GameObject& window() { return *camera().collectWindow; }
  int keyHolders() {
    int n = 0;
    // Holders already marked for destruction count as gone, so the result doesn't depend on when
    // in the frame they are removed.
    for (GameObject* c : window().children()) n += c->name == "KeyHolder(Clone)" && !c->destroyPending();
    return n;
  }
};

TEST_F(BookInGameTest, OpeningSlidesThePageInWithItsHoldersAndClosingTakesThemAway) {
  launch(false);
  until(4.6);
  ASSERT_FALSE(window().activeSelf()) << "the book rests out of sight";
  camera().switchCollectionWindow();
  driver.seconds(0.5f);
  // Half a second is enough for the slide, and both parts must have arrived at their end
  // positions.
  EXPECT_FLOAT_EQ(window().transform().position().x, MainCameraScript::kBookShownX);
  EXPECT_FLOAT_EQ(camera().CollectWindowBtns->transform().position().x, MainCameraScript::kBookButtonsShownX);
  CollectWindow* found = window().getComponent<CollectWindow>();
  ASSERT_NE(found, nullptr) << "the scene entry builds the book";
  CollectWindow& book = *found;
  EXPECT_EQ(book.page, 0);
  EXPECT_EQ(book.titleLabel->text, "ミルネア");
  EXPECT_EQ(keyHolders(), 15);

  // Every plate hangs on its chain below its pin, on the page.
  driver.seconds(1.5f);
  for (GameObject* holder : window().children()) {
    if (holder->name != "KeyHolder(Clone)") continue;
    const Vec3 pin = holder->transform().position(), plate = holder->find("chainBase/KeyHolderBack")->transform().position();
    EXPECT_LT(plate.y, pin.y);
    // Leaves 0.2 to either side, as a hanging plate need not be exactly below its pin.
    EXPECT_NEAR(plate.x, pin.x, 0.2f);
  }
  EXPECT_EQ(timesPlayed("Sound/break"), 0);

  camera().ScrollToGachaScene();
  driver.seconds(0.5f);
  EXPECT_FALSE(window().activeSelf());
  EXPECT_EQ(keyHolders(), 0);
  // Reads through the reference taken while the book was open: closing hides the window and drops
  // the holders, but the component and its page must live on.
  EXPECT_EQ(book.page, 0) << "kept for the next opening";
}

}  // namespace
}  // namespace gacha
