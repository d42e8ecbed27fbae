// The real `gacha` binary, offscreen: a first launch played past its opening, then a screenshot of the
// machine that is not blank.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/prefs_codec.h"
#include "desktop_fixture.h"
#include "support/scoped_env.h"

extern char** environ;

namespace gacha {
namespace {

/// Runs the game binary with arguments; its exit status, or -1 when it could not run.
int runGacha(const std::vector<std::string>& args) {
  std::vector<std::string> all{GACHA_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, GACHA_BINARY, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(DesktopSmoke, HeadlessRunSavesAScreenshotThatShowsTheScene) {
  test::ScratchFolder folder;
  const auto shot = folder.path() / "out.png";
  ASSERT_EQ(runGacha({"--headless", "--data-dir", (folder.path() / "data").string(), "--screenshot", shot.string(),
                      "--frames", "1800"}),  // the first launch's opening lasts 47 s
            0);
  const test::LoadedPng png = test::loadPng(shot);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 1136);
  // Not one flat colour, nor just a cleared background: a grid of samples holds many different colours.
  std::set<std::uint32_t> colours;
  for (int y = 8; y < png.height; y += 64)
    for (int x = 8; x < png.width; x += 64) {
      const SDL_Color c = png.at(x, y);
      colours.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
    }
  EXPECT_GE(colours.size(), 12u);
}

TEST(DesktopSmoke, AScriptedShareWritesThePictureInTheDataFolder) {
  test::ScratchFolder folder;
  std::vector<std::int32_t> owned(256, 0);
  owned[1] = 1;  // the first key holder of the book is in colour
  const auto script = folder.path() / "share.txt";
  std::ofstream(script) << "clock 2024-01-01T00:00:00Z\nseed 5\nfresh-save\nsave FLAGFIRSTLAUNCH int 0\n"
                           "save TUTORIALSTAGE int 11\nsave HAVEITEM string "
                        << PrefsCodec::encodeIntArray(owned)
                        << "\nwait 8\npress bookButton\nwait 1\ntap-object KeyHolderBack 1\nwait 1.5\n"
                           "press shreButton\nwait 4\n";
  const auto data = folder.path() / "data";
  ASSERT_EQ(runGacha({"--headless", "--script", script.string(), "--data-dir", data.string()}), 0);
  const test::LoadedPng png = test::loadPng(data / "screenshot.png");
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 1136);
}

/// The brightest red of the won item as the reveal draws it: the first capsule of a game past its tutorial
/// is item 6, a red tomato, shown around (320, 370) of the design screen.
int revealedTomatoRed(bool alreadyOwned) {
  test::ScratchFolder folder;
  std::vector<std::int32_t> owned(256, 0);
  if (alreadyOwned) owned[6] = 1;
  const auto shot = folder.path() / "reveal.png";
  const auto script = folder.path() / "reveal.txt";
  std::ofstream(script) << "clock 2024-01-01T00:00:00Z\nseed 1\nfresh-save\nsave FLAGFIRSTLAUNCH int 0\n"
                           "save TUTORIALSTAGE int 11\nsave NUMOFCOIN int 10\nsave HAVEITEM string "
                        << PrefsCodec::encodeIntArray(owned)
                        << "\nwait 6\ntap-object CoinInsertArea\nwait 1\nhold-object LeverArea 0.8\nwait 1.5\n"
                           "tap-object Capsule(ejected)\nwait 5\nexpect HAVEITEM[6] "
                        << (alreadyOwned ? 2 : 1) << "\nscreenshot " << shot.string() << "\n";
  if (runGacha({"--headless", "--script", script.string()}) != 0) return -1;
  const test::LoadedPng png = test::loadPng(shot);
  int red = 0;
  for (int y = 290; y < 450; ++y)
    for (int x = 240; x < 400; ++x) {
      const SDL_Color c = png.at(x, y);
      if (c.r > 2 * c.g + 20 && c.r > 2 * c.b + 20) red = std::max(red, int{c.r});
    }
  return red;
}

TEST(DesktopSmoke, TheRevealShowsANewItemAsDrawnAndADuplicateDarker) {
  EXPECT_GE(revealedTomatoRed(false), 250) << "a new item at full brightness, as the book shows it";
  EXPECT_NEAR(revealedTomatoRed(true), 102, 10) << "a duplicate at (0.2, 0.2, 0.2) doubled: 0.4";
}

TEST(DesktopSmoke, AnOffscreenRunWithoutADataFolderLeavesThePlayersFolderAlone) {
  test::ScratchFolder folder;
  const test::ScopedEnv home("XDG_DATA_HOME", folder.path().c_str());
  const auto script = folder.path() / "play.txt";
  std::ofstream(script) << "clock 2024-01-01T00:00:00Z\nseed 5\nwait 60\nrestart\nwait 6\n";
  ASSERT_EQ(runGacha({"--headless", "--script", script.string()}), 0);
  ASSERT_EQ(runGacha({"--headless", "--frames", "30"}), 0);
  std::size_t written = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    written += entry.path() != script;
  EXPECT_EQ(written, 0u) << "no save, analytics log, lock or picture in the player's folder";
}

TEST(DesktopSmoke, BadFlagsExitWithStatusTwo) { EXPECT_EQ(runGacha({"--no-such-flag"}), 2); }

}  // namespace
}  // namespace gacha
