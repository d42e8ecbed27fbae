// The desktop pointer: window pixels to the game's screen through the letterbox, presses and releases
// one per frame, touches, the arrow-key tilt, and a UI button clicked only by a press and release on it.

#include <gtest/gtest.h>

#include "platform/render.h"
#include "platform/ui.h"
#include "sdl/game_screen.h"
#include "sdl/sdl_input.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

using sdl::GameScreen;
using sdl::SdlInput;

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode code) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = code;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() { screen.fit(405, 720); }
  void feed(const SDL_Event& e) { input.handle(e, screen, {1, 1}); }
  GameScreen screen;
  SdlInput input;
};

TEST_F(SdlInputTest, WindowPixelsBecomeDesignPixelsFromTheLowerLeft) {
  EXPECT_EQ(screen.width(), 640);
  EXPECT_EQ(screen.height(), 1138);  // 640 / 405 x 720, rounded
  feed(mouseMotion(0, 720));
  EXPECT_NEAR(input.sample().pointer.screenPosition.x, 0, 1e-3f);
  feed(mouseMotion(405, 0));
  const Vec2 topRight = input.sample().pointer.screenPosition;
  EXPECT_NEAR(topRight.x, 640, 1e-3f);
  EXPECT_NEAR(topRight.y, 1138, 1e-3f);

  // A window wider than the game: bars at the sides, the game's left edge at their end.
  screen.fit(1000, 720);
  const sdl::Viewport vp = screen.viewport();
  EXPECT_EQ(vp.w, 406);
  EXPECT_EQ(vp.x, 297);
  feed(mouseMotion(297, 720));
  const Vec2 corner = input.sample().pointer.screenPosition;
  EXPECT_NEAR(corner.x, 0, 1e-3f);
  EXPECT_NEAR(corner.y, 0, 1e-3f);
}

// A desktop scaled to 200 %: the window is 405 x 720 points drawn at 810 x 1440 pixels. The game fits the
// pixels (so it draws at twice the detail, its text rendered at the output's scale), and the mouse, which
// SDL reports in points, lands on the same spot of the game as at 100 %.
TEST_F(SdlInputTest, OnAScaledDesktopTheGameDrawsAtTheDrawablesPixelsAndTheMouseStillLandsTrue) {
  screen.fit(810, 1440);
  EXPECT_EQ(screen.height(), 1138);
  EXPECT_EQ(screen.viewport().w, 810);
  EXPECT_NEAR(screen.outputScale(), 810.0f / 640, 1e-4f);
  input.handle(mouseMotion(405, 0), screen, {2, 2});
  const Vec2 topRight = input.sample().pointer.screenPosition;
  EXPECT_NEAR(topRight.x, 640, 1e-3f);
  EXPECT_NEAR(topRight.y, 1138, 1e-3f);
  input.handle(mouseMotion(101, 540), screen, {2, 2});
  const Vec2 scaled = input.sample().pointer.screenPosition;
  screen.fit(405, 720);
  feed(mouseMotion(101, 540));
  const Vec2 plain = input.sample().pointer.screenPosition;
  EXPECT_NEAR(scaled.x, plain.x, 0.01f);
  EXPECT_NEAR(scaled.y, plain.y, 0.01f);
}

TEST_F(SdlInputTest, AClickWithinOneFrameIsHeldForAFrameAndReleasedOnTheNext) {
  feed(mouseButton(true, 100, 100));
  feed(mouseMotion(120, 100));
  feed(mouseButton(false, 140, 100));
  const PointerState first = input.sample().pointer;
  EXPECT_TRUE(first.pressed && first.held && !first.released);
  EXPECT_NEAR(first.screenPosition.x, 100 * 640.0f / 405, 1e-3f) << "where it went down";
  const PointerState second = input.sample().pointer;
  EXPECT_TRUE(second.released && !second.held && !second.pressed);
  EXPECT_NEAR(second.screenPosition.x, 140 * 640.0f / 405, 1e-3f) << "where it came up";
  const PointerState third = input.sample().pointer;
  EXPECT_FALSE(third.pressed || third.released || third.held);
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndMouseCopiesOfTouchesAreIgnored) {
  feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  feed(mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID));  // SDL's copy of the same touch
  feed(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));          // a second finger: not the pointer
  PointerState p = input.sample().pointer;
  EXPECT_TRUE(p.pressed);
  EXPECT_NEAR(p.screenPosition.x, 320, 1e-2f);
  EXPECT_NEAR(p.screenPosition.y, 569, 1e-2f);
  feed(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  EXPECT_TRUE(input.sample().pointer.held) << "the second finger's lift changes nothing";
  feed(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  p = input.sample().pointer;
  EXPECT_TRUE(p.released);
  EXPECT_NEAR(p.screenPosition.x, 160, 1e-2f);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfTheButton) {
  feed(mouseButton(true, 100, 100));
  EXPECT_TRUE(input.sample().pointer.held);
  input.cancelPointer();
  EXPECT_TRUE(input.sample().pointer.released);
  feed(mouseButton(false, 100, 100));  // the late button-up of a press already let go
  EXPECT_FALSE(input.sample().pointer.released);
}

TEST_F(SdlInputTest, ArrowKeysPointGravityAndNoneHoldThePhoneUpright) {
  struct Case {
    std::vector<SDL_Keycode> held;
    Vec3 expected;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {{{}, {0, -1, 0}},
                        {{SDLK_LEFT}, {-1, 0, 0}},
                        {{SDLK_UP}, {0, 1, 0}},
                        {{SDLK_RIGHT, SDLK_DOWN}, {d, -d, 0}},
                        {{SDLK_LEFT, SDLK_RIGHT}, {0, -1, 0}}};
  for (const Case& c : cases) {
    for (SDL_Keycode k : c.held) feed(key(true, k));
    const Vec3 a = input.sample().acceleration;
    EXPECT_NEAR(a.x, c.expected.x, 1e-5f) << c.held.size() << " keys";
    EXPECT_NEAR(a.y, c.expected.y, 1e-5f) << c.held.size() << " keys";
    for (SDL_Keycode k : c.held) feed(key(false, k));
  }
}

/// A 200 x 100 button in the middle of the screen, clicked through the real desktop input.
class DesktopButtonTest : public SdlInputTest {
 protected:
  DesktopButtonTest() {
    scene.platform().screen = &screen;
    scene.platform().input = &input;
    auto& cameraObject = scene.create("UI Camera");
    cameraObject.transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = 5.69f;
    GameObject& root = scene.create("UI Root");
    root.layer = kLayerUi;
    root.transform().localScale = {0.01f, 0.01f, 1};
    GameObject& object = scene.create("coinButton", &root);
    object.layer = kLayerUi;
    auto& picture = object.addComponent<Picture>();
    picture.width = 200;
    picture.height = 100;
    button = &object.addComponent<Button>();
    button->onClickHandler = [this] { ++clicks; };
    driver.frames(1);
  }
  void frame() { driver.frames(1); }

  test::TestDriver driver;
  Scene& scene = *driver.scene;
  Button* button = nullptr;
  int clicks = 0;
};

// Window pixels: the button spans about x 139..266, y 328..392 of the 405 x 720 window.
TEST_F(DesktopButtonTest, PressAndReleaseOnTheButtonClicks) {
  feed(mouseButton(true, 202, 360));
  feed(mouseButton(false, 210, 365));
  frame();
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopButtonTest, PressedThenDraggedOffAndReleasedDoesNotClick) {
  feed(mouseButton(true, 202, 360));
  frame();
  feed(mouseMotion(202, 100));
  frame();
  feed(mouseButton(false, 202, 100));
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(DesktopButtonTest, PressedElsewhereThenReleasedOnTheButtonDoesNotClick) {
  feed(mouseButton(true, 202, 100));
  frame();
  feed(mouseMotion(202, 360));
  frame();
  feed(mouseButton(false, 202, 360));
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(DesktopButtonTest, ADisabledButtonDoesNotClick) {
  button->isEnabled = false;
  feed(mouseButton(true, 202, 360));
  feed(mouseButton(false, 202, 360));
  frame();
  frame();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace gacha
