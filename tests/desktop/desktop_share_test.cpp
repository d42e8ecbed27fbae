// Only plain web addresses reach the browser, and a rating request says whether the review page opened.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "desktop/desktop_share.h"
#include "desktop/pictures_folder.h"
#include "support/scoped_env.h"
#include "support/scratch_folder.h"

namespace gacha::desktop {
namespace {

TEST(DesktopShare, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://quarnelo.example/apps", true},
      {"http://quarnelo.example/privacy?lang=ja", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a.example/ ; rm -rf ~", false},
      {"https://a.example/$(id)`x`", false},
      {"https://a.example/\"x", false},
      {"--help", false},
      {"HTTPS://A.EXAMPLE", true},  // schemes are case-blind
  };
  for (auto [address, safe] : cases) EXPECT_EQ(DesktopShare::isSafeAddress(address), safe) << address;
}

// A stand-in xdg-open on PATH writes its arguments to a file and exits with the status it is given.
TEST(DesktopShare, ARatingRequestReportsWhetherTheReviewPageOpened) {
  test::ScratchFolder folder;
  const std::filesystem::path args = folder.path() / "args";
  const auto writeXdgOpen = [&](int status) {
    const std::filesystem::path program = folder.path() / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" << args.string()
                           << "'\nexit " << status << "\n";
    ::chmod(program.c_str(), 0700);
  };
  const test::ScopedEnv path("PATH", folder.path().c_str());
  struct Case {
    const char* page;
    int status;      // of xdg-open; -1: there is none
    bool browser;    // false: offscreen
    bool opened;
  };
  const Case cases[] = {
      {"https://quarnelo.example/review", 0, true, true},
      {"https://quarnelo.example/review", 3, true, false},  // xdg-open found no browser
      {"https://quarnelo.example/review", -1, true, false},
      {"", 0, true, false},                                 // no review page in the settings
      {"file:///etc/passwd", 0, true, false},
      {"https://quarnelo.example/review", 0, false, true},  // offscreen: logged, never started
  };
  for (const Case& c : cases) {
    std::filesystem::remove(args);
    std::filesystem::remove(folder.path() / "xdg-open");
    if (c.status >= 0) writeXdgOpen(c.status);
    DesktopShare share(c.browser);
    share.setReviewPage(c.page);
    EXPECT_EQ(share.requestReview(), c.opened) << c.page << " status " << c.status;
    const bool started = c.browser && c.status >= 0 && DesktopShare::isSafeAddress(c.page);
    ASSERT_EQ(std::filesystem::exists(args), started) << c.page;
    if (started) {
      std::stringstream got;
      got << std::ifstream(args).rdbuf();
      EXPECT_EQ(got.str(), "[" + std::string(c.page) + "]\n") << "the address is one argument";
    }
  }
}

// A stand-in xdg-user-dir answers what the user's settings would; only a real folder of its own counts.
TEST(DesktopShare, SharedPicturesAreAlsoKeptInTheUsersPicturesFolder) {
  test::ScratchFolder folder;
  const std::filesystem::path home = folder.path() / "home", pictures = home / "Pictures";
  std::filesystem::create_directories(pictures);
  const test::ScopedEnv homeEnv("HOME", home.c_str());
  const test::ScopedEnv path("PATH", folder.path().c_str());
  const auto answer = [&](const std::string& script) {
    const std::filesystem::path program = folder.path() / "xdg-user-dir";
    std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
    ::chmod(program.c_str(), 0700);
  };
  const std::pair<std::string, std::optional<std::filesystem::path>> cases[] = {
      {"[ \"$1\" = PICTURES ] && echo '" + pictures.string() + "'", pictures},
      {"echo '" + home.string() + "'", std::nullopt},            // nothing set: it answers the home folder
      {"echo '" + (home / "Bilder").string() + "'", std::nullopt},  // named but never made
      {"echo Pictures", std::nullopt},                              // not a path
      {"exit 1", std::nullopt},
  };
  for (const auto& [script, expected] : cases) {
    answer(script);
    EXPECT_EQ(picturesFolder(), expected) << script;
  }
  std::filesystem::remove(folder.path() / "xdg-user-dir");
  EXPECT_EQ(picturesFolder(), std::nullopt) << "no xdg-user-dir at all";

  const std::filesystem::path shot = folder.path() / "screenshot.png";
  std::ofstream(shot) << "png";
  const auto kept = keepInPictures(shot, pictures, "20270102-174503");
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, pictures / "milnea-gacha-20270102-174503.png");
  EXPECT_TRUE(std::filesystem::exists(shot)) << "the data folder keeps its copy";
  EXPECT_EQ(pathForPlayer(*kept), "~/Pictures/milnea-gacha-20270102-174503.png");
  EXPECT_EQ(keepInPictures(shot, home / "missing", "x"), std::nullopt);
  EXPECT_EQ(pathForPlayer("/tmp/a.png"), "/tmp/a.png");
  EXPECT_EQ(pathForPlayer(home.string() + "x/a.png"), home.string() + "x/a.png") << "only the home folder itself";
}

}  // namespace
}  // namespace gacha::desktop
