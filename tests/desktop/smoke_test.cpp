// The real `gacha` binary, offscreen: a first launch played past its opening, then a screenshot of the
// machine that is not blank.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>
#include <string>
#include <vector>

#include "desktop_fixture.h"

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

TEST(DesktopSmoke, BadFlagsExitWithStatusTwo) { EXPECT_EQ(runGacha({"--no-such-flag"}), 2); }

}  // namespace
}  // namespace gacha
