// The command line of `gacha` and the fitting of the game into a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/options.h"
#include "desktop/renderer_choice.h"
#include "sdl/game_screen.h"

namespace gacha::desktop {
namespace {

// Taking the vector by value lets tests pass a braced list. When `error` is given it is
// overwritten on success too, with whatever parseOptions left in `why`.
std::optional<Options> parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string why;
  auto o = parseOptions(args, why);
  if (error) *error = why;
  return o;
}

TEST(CommandLine, HeadlessScreenshotRunReadsEveryValue) {
  // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, so a seed parsed through a signed
  // 32-bit integer would not survive.
  const auto o = parse({"--headless", "--screenshot", "out.png", "--frames", "30", "--data-dir", "/tmp/d", "--seed",
                        "4294967295"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->frames, 30);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 4294967295u);
  // A lone dash is accepted as a value, whereas the next test has --headless refused as the value
  // of --screenshot. A check for a leading dash alone would break this.
  const auto stdoutExport = parse({"--export-save", "-"});
  ASSERT_TRUE(stdoutExport);
  EXPECT_EQ(stdoutExport->exportSave, "-");
  const auto timer = parse({"--show-notification", "3", "--data-dir", "/tmp/d"});
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->showNotification, 3u);
  // Zero is a proper value here, unlike for --frames, so the option has to tell 0 from not given.
  EXPECT_EQ(parse({"--opened-notification", "0"})->openedNotification, 0u);
}

TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // Only a fragment of the message, so the wording around it may change without breaking the
    // case.
    const char* mentions;
  };
  // The rows cover missing values, numbers out of range, and options that conflict or need
  // another. "12x" must be refused whole rather than read as 12, and --headless on its own fails
  // because nothing tells the run when to end.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "above 0"},
      {{"--frames", "12x"}, "\"12x\""},
      {{"--seed", "-1"}, "--seed"},
      {{"--screenshot", "--headless"}, "--screenshot needs a value"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--script", "a.txt"}, "--headless"},
      {{"--headless"}, "to know when to stop"},
      {{"--export-save", "a", "--import-save", "b"}, "cannot be combined"},
      {{"--show-notification", "-1"}, "needs a whole number"},
      {{"--opened-notification"}, "--opened-notification needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.args, &error)) << c.args.front();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(CommandLine, HelpListsEveryFlag) {
  const std::string help = usageText();
  // The flags are written out rather than taken from the parser, so a new one is checked only once
  // it is added to this list.
  for (const char* flag : {"--help", "--version", "--data-dir", "--headless", "--frames", "--screenshot", "--script",
                           "--seed", "--record", "--simulate", "--odds", "--export-save", "--import-save", "--reset",
                           "--show-notification", "--opened-notification"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

TEST(RendererChoice, AGlThatDrawsOnTheProcessorIsToldFromAGpu) {
  struct Case {
    const char* gl;
    bool software;
  };
  // Single words mislead: the Radeon row contains "LLVM" and the Intel row "Mesa", as software
  // rows do, yet both are GPUs. A looser match on either word would turn those rows wrong.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSoftwareGlRenderer(c.gl), c.software) << c.gl;
}

TEST(RendererChoice, AnXServerWithoutDirectRenderingIsToldBeforeAnyGlIsLoaded) {
  struct Case {
    std::vector<std::string> extensions;
    bool software;
  };
  // GLX by itself doesn't prove a GPU: the first row has it and still counts as software, because
  // DRI2, DRI3 and NV-GLX are all absent. Present decides nothing, as it occurs on both sides.
  const Case cases[] = {
      {{"GLX", "MIT-SHM", "Present", "RENDER"}, true},  // Xvfb, a virtual machine's framebuffer
      {{"MIT-SHM", "RENDER"}, true},                    // no GLX: no GL at all
      {{"GLX", "DRI3", "DRI2", "Present"}, false},      // Xorg on a GPU, XWayland with glamor
      {{"GLX", "DRI2"}, false},                         // an older driver
      {{"GLX", "NV-GLX", "NV-CONTROL"}, false},         // NVIDIA's own
  };
  for (const Case& c : cases) {
    // The function asks about extensions through a callback, so these lists can stand in for an X
    // server. std::find compares each string with `name` by content, not by pointer.
    const bool software = x11GlIsSoftware([&](const char* name) {
      return std::find(c.extensions.begin(), c.extensions.end(), name) != c.extensions.end();
    });
    EXPECT_EQ(software, c.software) << c.extensions.size() << " extensions, the first " << c.extensions.front();
  }
  for (const char* yes : {"1", "true", "TRUE", "yes", "y"}) EXPECT_TRUE(softwareGlForced(yes)) << yes;
  // An empty value and "2" don't force software drawing, so merely being set is not enough. The
  // null case below is what getenv gives for an unset variable.
  for (const char* no : {"0", "false", "no", "", "2"}) EXPECT_FALSE(softwareGlForced(no)) << no;
  EXPECT_FALSE(softwareGlForced(nullptr));
}

TEST(GameScreenFit, TheGameKeepsItsAspectRangeInAnyWindow) {
  struct Case {
    int w, h;
    // The viewport is x, y, width and height in window pixels, while `screenHeight` is in the
    // game's own units, 640 of which span the width.
    sdl::Viewport expected;
    int screenHeight;
  };
  // Worked through: 405 x 720 gives 640 * 720 / 405 = 1137.8, so 1138. At 1920 x 1080 the width is
  // 1080 * 640 / 1136 = 608 and the left bar (1920 - 608) / 2 = 656; the height stays 1136, though
  // recomputing it from the rounded 608 would give 1136.8. At 300 x 900 the height stops at 300 *
  // 21 / 9 = 700, leaving bars of 100 and a screen height of 1493.
  const Case cases[] = {
      {405, 720, {0, 0, 405, 720}, 1138},       // the default window: 9:16, a little taller than the design
      {640, 1136, {0, 0, 640, 1136}, 1136},     // the offscreen target
      {1920, 1080, {656, 0, 608, 1080}, 1136},  // full screen on a wide monitor: bars left and right
      {300, 900, {0, 100, 300, 700}, 1493},     // taller than a 9:21 phone: bars above and below
      {270, 480, {0, 0, 270, 480}, 1138},       // the smallest window
      {0, 0, {0, 0, 0, 0}, 1136},               // minimised: nothing to draw, the last size kept
  };
  for (const Case& c : cases) {
    // A new screen for each row keeps the rows independent. It matters for 0 x 0, where the height
    // kept is the one a fresh screen starts with, 1136.
    sdl::GameScreen screen;
    screen.fit(c.w, c.h);
    EXPECT_EQ(screen.viewport(), c.expected) << c.w << " x " << c.h;
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), c.screenHeight) << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace gacha::desktop
