// The window's place and size across starts: kept in the data folder, read back, and always fitted to
// the display and to the smallest size the game can be read at.

#include "desktop/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_folder.h"

namespace gacha::desktop {
namespace {

// Runs one folder through its life: no file, a saved placement, then a damaged file. The negative
// y in the placement matters, since a monitor above or left of the primary has negative
// coordinates and the file must keep the sign.
TEST(WindowPlacement, KeptInTheDataFolderAndReadBack) {
  test::ScratchFolder folder;
  EXPECT_FALSE(loadPlacement(folder.path())) << "a first start has none";
  const WindowPlacement placed{120, -40, 450, 800};
  ASSERT_TRUE(savePlacement(folder.path(), placed));
  EXPECT_EQ(loadPlacement(folder.path()), placed);
  // This must name the file savePlacement wrote, or the earlier placement would still load and the
  // next check would fail. The temporary stream closes at the end of the statement, so the text is
  // on disk before it is read.
  std::ofstream(folder.path() / "window.txt", std::ios::trunc) << "12 ab 400 700\n";
  EXPECT_FALSE(loadPlacement(folder.path())) << "a damaged file is ignored";
}

TEST(WindowPlacement, OnlyFourWholeNumbersWithASizeAreAPlacement) {
  struct Case {
    const char* text;
    bool ok;
  };
  // x and y may be negative, but width and height must be above zero. The line feed at the end is
  // optional, while a fifth number or a fraction rejects the whole text.
  for (const Case& c : {Case{"0 0 405 720\n", true}, Case{"-5 10 405 720", true}, Case{"1 2 3", false},
                        Case{"1 2 3 4 5", false}, Case{"1 2 0 720", false}, Case{"1 2 405 -720", false},
                        Case{"1.5 2 405 720", false}, Case{"", false}})
    EXPECT_EQ(parsePlacement(c.text).has_value(), c.ok) << c.text;
}

TEST(WindowPlacement, FittedOntoTheDisplayAndNeverTooSmallToRead) {
  const WindowPlacement display{0, 0, 1920, 1040};
  struct Case {
    const char* why;
    WindowPlacement saved, opened;
  };
  // The size is settled before the position. For the lost display, x becomes 1920 - 450 = 1470 and
  // y becomes 1040 - 800 = 240, so the far edges touch the display's.
  const Case cases[] = {
      {"a place on the display stays", {100, 80, 450, 800}, {100, 80, 450, 800}},
      {"too small grows to the minimum", {100, 80, 200, 300}, {100, 80, kMinWindowWidth, kMinWindowHeight}},
      {"off a display that is gone comes back onto this one", {2500, 1300, 450, 800}, {1470, 240, 450, 800}},
      {"taller than the display shrinks to it", {0, -50, 700, 1400}, {0, 0, 700, 1040}},
  };
  for (const Case& c : cases) EXPECT_EQ(fitPlacement(c.saved, display), c.opened) << c.why;
}

TEST(WindowPlacement, OpensOnTheMonitorItStoodOnLast) {
  // A laptop's screen and, to its right, a larger monitor set a little higher.
  const std::vector<WindowPlacement> displays{{0, 0, 1920, 1040}, {1920, -200, 2560, 1400}};
  struct Case {
    const char* why;
    WindowPlacement saved;
    std::size_t display;
  };
  // The top edge decides first. The straddling window has its top at y = -100, above the primary,
  // which starts at 0, but inside the second, which starts at -200. With the top at -260 no
  // display holds it, so the overlap of the body decides.
  const Case cases[] = {
      {"on the primary", {100, 80, 450, 800}, 0},
      {"on the second monitor", {2400, 100, 450, 800}, 1},
      {"straddling, the title bar on the second", {1800, -100, 450, 800}, 1},
      {"the title bar above every screen, the body mostly on the second", {2000, -260, 450, 800}, 1},
      {"a monitor that is gone: the primary", {6000, 100, 450, 800}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(displayFor(c.saved, displays), c.display) << c.why;
  EXPECT_EQ(fitPlacement({2400, 100, 450, 800}, displays[1]), (WindowPlacement{2400, 100, 450, 800}))
      << "a place on the second monitor stays there";
}

}  // namespace
}  // namespace gacha::desktop
