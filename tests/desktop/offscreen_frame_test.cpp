// Frames drawn offscreen with the software renderer, read back pixel by pixel: colours, flips, rotation,
// draw order, the UI's tints, clips and group alpha, label gradients and the symbol font, the bars' backdrop and
// the screenshot file. Each runs through SDL's renderer alone and with unscaled pictures copied straight
// into the target.

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "engine/resources/folder_resources.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "sdl/game_screen.h"
#include "sdl/scene_renderer.h"
#include "sdl/screenshot.h"
#include "services/render_above_ui.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

using sdl::GameScreen;
using sdl::SceneRenderer;
using test::describe;
using test::near;

// Builds small scenes, draws them into an offscreen surface and compares single pixels with
// colours worked out by hand. The fixture writes the test pictures, then ties scene, screen,
// resources and renderer together; a test adds sprites or widgets, sets their fields, calls
// drawFrame and looks up pixels by world position. The bool parameter decides whether the renderer
// is also handed the target surface, so the same expectations must hold on both paths. The
// background is neither black nor grey, which lets blending show in each channel.
constexpr SDL_Color kBackground{10, 20, 30, 255};
constexpr SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

class OffscreenFrameTest : public ::testing::TestWithParam<bool> {
 protected:
  // The output size is a parameter so that a derived fixture can ask for another shape; the scene
  // set up below stays the same.
  explicit OffscreenFrameTest(int outputW = 640, int outputH = 1136) : offscreen(outputW, outputH) {
    test::writePicture(folder.path(), "Test/white", 100, 100, kWhite);
    test::writePicture(folder.path(), "Test/red", 100, 100, kRed);
    test::writePicture(folder.path(), "Test/green", 100, 100, kGreen);
    test::writePicture(folder.path(), "Test/halves", 100, 100, kRed, kBlue);
    test::writePicture(folder.path(), "Test/quarters", 100, 100, kRed, kBlue, kGreen, kWhite);
    screen.fit(outputW, outputH);
    scene.platform().screen = &screen;
    scene.platform().resources = &resources;
    auto& cameraObject = scene.create("Main Camera");
    cameraObject.transform().localPosition = {0, 0, -10};
    camera = &cameraObject.addComponent<Camera>();
    // The camera clears to the same bytes the tests compare with, so kBackground means nothing was
    // drawn there.
    camera->backgroundColor = Color::bytes(kBackground.r, kBackground.g, kBackground.b);
    uiRoot = &scene.create("UI Root");
    uiRoot->layer = kLayerUi;
    // UI positions are in pixels and 100 of them make a world unit: a widget at (-200, 300) is
    // found at world (-2, 3).
    uiRoot->transform().localScale = {0.01f, 0.01f, 1};
  }

  // Adds a picture that covers one world unit, 100 pixels, centred on `at`. The returned reference
  // lets a test change colour, flips or order before the frame is drawn.
  SpriteRenderer& sprite(const std::string& picture, Vec2 at, GameObject* parent = nullptr) {
    auto& o = scene.create(picture, parent);
    o.transform().localPosition = at;
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = "Test/" + picture;
    return r;
  }
  template <class W>
  W& widget(Vec2 atPixels, GameObject* parent = nullptr) {
    // Without a parent the widget hangs under uiRoot and so gets its 0.01 scale; a given parent
    // must itself be below uiRoot for pixel positions to hold.
    auto& o = scene.create("widget", parent ? parent : uiRoot);
    o.layer = kLayerUi;
    o.transform().localPosition = atPixels;
    return o.addComponent<W>();
  }

  /// Runs a frame and draws it.
  void drawFrame() {
    driver.frames(1);
    renderer.draw(scene, screen);
  }
  /// The pixel at a world point, on a 640-wide design output with the camera at the origin.
  SDL_Color at(Vec2 world) const {
    const Viewport& vp = screen.viewport();
    const float ppu = static_cast<float>(vp.w) / 6.4f;
    return offscreen.pixel(vp.x + static_cast<int>((world.x + 3.2f) * ppu),
                           vp.y + static_cast<int>((camera->orthographicSize - world.y) * ppu));
  }
  using Viewport = sdl::Viewport;

  // Members are built in this order and the later ones use the earlier: resources needs the
  // folder, scene needs the driver, and renderer needs both offscreen and resources. Keep the
  // order when adding a member.
  test::ScratchFolder folder;
  test::Offscreen offscreen;
  FolderResources resources{folder.path()};
  GameScreen screen;
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  // A null surface leaves the renderer with SDL's renderer alone; otherwise it also gets the
  // surface to copy into.
  SceneRenderer renderer{offscreen.renderer(), resources, GetParam() ? offscreen.surface() : nullptr};
  Camera* camera = nullptr;
  GameObject* uiRoot = nullptr;
};

// Compares with near rather than exactly, because halves round either way. A braced colour must be
// passed in parentheses, since the preprocessor would split it at its commas.
#define EXPECT_PIXEL(actual, expected) \
  EXPECT_PRED2([](SDL_Color a, SDL_Color b) { return near(a, b); }, actual, expected) << describe(actual)

TEST_P(OffscreenFrameTest, SpritesTakeTheirColourAlphaFlipsAndRotation) {
  sprite("white", {-2, 4}).color = {1, 0.5f, 0, 1};
  sprite("white", {-2, 2}).color = {1, 1, 1, 0.5f};
  sprite("halves", {0, 4});
  sprite("halves", {1.5f, 4}).flipX = true;
  sprite("halves", {0, 2}).flipY = true;  // a left/right split does not change when flipped upside down
  sprite("halves", {1.5f, 2}).transform().localEulerAngles = {0, 0, 90};
  sprite("halves", {-2, 0}).transform().localScale = {-2, 1, 1};  // a negative scale mirrors, and stretches
  sprite("quarters", {0, -2}).transform().localScale = {-1, 1, 1};  // mirrored, not turned upside down
  drawFrame();

  EXPECT_PIXEL(at({-2, 4}), (SDL_Color{255, 128, 0, 255}));
  // 0.5 * 255 + 0.5 * 10 = 132.5 for red; green and blue come to 137.5 and 142.5 in the same way.
  EXPECT_PIXEL(at({-2, 2}), (SDL_Color{133, 138, 143, 255}));  // half white over the background
  EXPECT_PIXEL(at({-0.25f, 4}), kRed);
  EXPECT_PIXEL(at({0.25f, 4}), kBlue);
  EXPECT_PIXEL(at({1.25f, 4}), kBlue);
  EXPECT_PIXEL(at({1.75f, 4}), kRed);
  EXPECT_PIXEL(at({-0.25f, 2}), kRed);
  // Turned a quarter counter-clockwise: the right (blue) half now points up.
  EXPECT_PIXEL(at({1.5f, 2.25f}), kBlue);
  EXPECT_PIXEL(at({1.5f, 1.75f}), kRed);
  // The sprite is centred on -2 and two units wide, so it spans -3 to -1. Mirrored, its blue half
  // lies on the left, from -3 to -2.
  EXPECT_PIXEL(at({-2.75f, 0}), kBlue);
  EXPECT_PIXEL(at({-1.25f, 0}), kRed);
  EXPECT_PIXEL(at({-0.9f, 0}), kBackground) << "two units wide, not more";
  // Unmirrored, the quarters are red and blue above, green and white below. Mirroring swaps left
  // and right but must keep the rows: blue and red above, white on the lower left. A half turn
  // would have brought white and green to the top.
  EXPECT_PIXEL(at({-0.25f, -1.75f}), kBlue);
  EXPECT_PIXEL(at({0.25f, -1.75f}), kRed);
  EXPECT_PIXEL(at({-0.25f, -2.25f}), kWhite);
  EXPECT_PIXEL(at({2.8f, -4}), kBackground);
}

// A doubling material reads grey 0.5 as the picture itself: the won item of a reveal, the padlocks.
TEST_P(OffscreenFrameTest, ADoublingTintShowsHalfGreyAsThePictureAndDarkerTintsDarker) {
  const struct {
    float grey;
    bool doubles;
    Vec2 at;
    Uint8 expected;
  } cases[] = {
      {0.5f, true, {-2, 4}, 255},   // the new item: as drawn
      {0.2f, true, {0, 4}, 102},    // the duplicate: darker
      {1.0f, true, {2, 4}, 255},    // twice as bright, held at white
      {0.5f, false, {-2, 2}, 128},  // a plain sprite multiplies plainly
  };
  for (const auto& c : cases) {
    SpriteRenderer& r = sprite("white", c.at);
    r.color = {c.grey, c.grey, c.grey, 1};
    r.tintDoubles = c.doubles;
  }
  drawFrame();
  for (const auto& c : cases)
    EXPECT_PIXEL(at(c.at), (SDL_Color{c.expected, c.expected, c.expected, 255})) << c.grey << (c.doubles ? " doubled" : "");
}

TEST_P(OffscreenFrameTest, OverlapsFollowLayerOrderAndRenderQueue) {
  sprite("red", {0, 0}).sortingOrder = 1;
  sprite("green", {0, 0});  // later in the scene but lower in order: under the red one
  // There is no picture called blue; the path is replaced on the next line, before a frame is
  // drawn.
  auto& back = sprite("blue", {1, 0});
  back.sprite = "Test/halves";
  back.sortingLayerName = "GUI";
  sprite("green", {1, 0}).sortingOrder = 100;  // a high order in a lower layer stays under
  // A UI picture over two sprites; the one raised above the UI shows through.
  auto& panel = widget<Picture>({-200, -300});
  // At 200 pixels wide the panel spans world x -3 to -1, enough to lie over both the plain sprite
  // at -2.5 and the raised one at -1.5.
  panel.sprite = "Test/white";
  panel.width = 200;
  panel.setDepth(10);
  auto& plain = sprite("red", {-2.5f, -3});
  auto& raised = sprite("green", {-1.5f, -3});
  raised.gameObject().addComponent<RenderAboveUi>();
  drawFrame();

  EXPECT_PIXEL(at({0, 0}), kRed);
  // The red sprite at the origin ends at 0.5, so red at 0.75 can come only from the halves
  // picture, in spite of the green one's order of 100.
  EXPECT_PIXEL(at({0.75f, 0}), kRed) << "the GUI layer's left half";
  EXPECT_PIXEL(at({-2.2f, -3}), kWhite) << "queue " << plain.renderQueue << " under the UI";
  EXPECT_PIXEL(at({-1.5f, -3}), kGreen) << "queue " << raised.renderQueue << " over it";
}

TEST_P(OffscreenFrameTest, WidgetsDrawWithTintsClipsAndGroupAlpha) {
  auto& tinted = widget<Picture>({-200, 300});
  tinted.sprite = "Test/white";
  auto& button = tinted.gameObject().addComponent<Button>();
  button.isEnabled = false;  // disabled tint (0.78, 0.78, 0.78, 0.5)

  GameObject& faded = scene.create("faded", uiRoot);
  faded.layer = kLayerUi;
  // The alpha sits on the parent, while the picture itself stays opaque: the test is that it
  // reaches the child.
  faded.addComponent<GroupAlpha>().alpha = 0.5f;
  auto& inFaded = widget<Picture>({100, 300}, &faded);
  inFaded.sprite = "Test/red";

  // A 100 x 100 clip at (0, -200); its content is a 300-wide picture.
  GameObject& panel = scene.create("panel", uiRoot);
  panel.layer = kLayerUi;
  panel.transform().localPosition = {0, -200, 0};
  auto& scroll = panel.addComponent<ScrollPanel>();
  // The clip spans world x -0.5 to 0.5, while the content spans -1.5 to 1.5. The points at 0.6 and
  // -1.2 are therefore inside the picture and blank only because of the clip.
  scroll.clipSize = {100, 100};
  auto& content = widget<Picture>({0, 0}, &panel);
  content.sprite = "Test/green";
  content.width = 300;
  drawFrame();

  // 0.78 * 255 is about 199; half of that plus half of 10 is about 104 for red.
  EXPECT_PIXEL(at({-2, 3}), (SDL_Color{104, 109, 114, 255}));  // 0.78 white at half alpha over the background
  // Half of 255 plus half of 10 is 132.5 for red, and the background's 20 and 30 are halved.
  EXPECT_PIXEL(at({1, 3}), (SDL_Color{132, 10, 15, 255}));
  EXPECT_PIXEL(at({0, -2}), kGreen);
  EXPECT_PIXEL(at({0.4f, -2}), kGreen);
  EXPECT_PIXEL(at({0.6f, -2}), kBackground) << "clipped";
  EXPECT_PIXEL(at({-1.2f, -2}), kBackground) << "clipped";
}

TEST_P(OffscreenFrameTest, LabelsShadeTopToBottomAndDrawSymbolsMplusLacks) {
  auto& square = widget<Label>({-150, 200});
  square.text = "■";
  square.fontSize = 200;
  square.width = square.height = 240;
  square.gradient = true;
  square.gradientTop = {1, 0, 0, 1};
  square.gradientBottom = {0, 0, 1, 1};
  auto& star = widget<Label>({150, 200});
  star.text = "★";
  star.fontSize = 200;
  star.width = star.height = 240;
  auto& grown = widget<Label>({0, -300});
  grown.text = "一行目\n二行目\n三行目";
  grown.fontSize = 30;
  grown.lineSpacing = 4;
  // With this overflow the label's height is a result: the frame writes it back, and the last
  // expectation reads it.
  grown.overflow = TextOverflow::ResizeHeight;
  drawFrame();

  // Both points lie on the glyph, half a unit above and below the label's centre. Comparing
  // channels by ratio leaves room for how the font places the square.
  const SDL_Color top = at({-1.5f, 2.5f}), bottom = at({-1.5f, 1.5f});
  EXPECT_GT(top.r, 2 * top.b) << "near the top: red " << describe(top);
  EXPECT_GT(bottom.b, 2 * bottom.r) << "near the bottom: blue " << describe(bottom);
  // A missing glyph would be an empty box; the fallback font's star is solid in the middle.
  EXPECT_PIXEL(at({1.5f, 2}), kWhite);
  // Spacing counts between lines and not after the last: 90 + 8 = 98.
  EXPECT_FLOAT_EQ(grown.height, 3 * 30 + 2 * 4);
}

TEST_P(OffscreenFrameTest, ParticlesAreSquaresOfTheirSizeBlendedOrAdded) {
  auto emitter = [&](Vec2 at, Color color, ParticleBlend blend) -> ParticleSystem& {
    auto& o = scene.create("effect");
    o.transform().localPosition = at;
    auto& p = o.addComponent<ParticleSystem>();
    // Nothing may be emitted on its own, or a second particle would blend over the first and
    // change the colour.
    p.playOnAwake = false;
    p.shape.shape = EmitterShape::Point;
    // With no speed and a point shape the particle stays on the emitter's position, and its
    // lifetime of 10 outlasts the one frame run.
    p.startSpeed = 0;
    p.startSize = 1;
    p.startLifetime = 10;
    p.startColor = color;
    p.renderer().texture = "Test/white";
    p.renderer().blend = blend;
    return p;
  };
  auto& blended = emitter({-2, -4}, {1, 0, 0, 0.5f}, ParticleBlend::Alpha);
  auto& added = emitter({1, -4}, {0, 0.5f, 0, 1}, ParticleBlend::Additive);
  driver.begin();
  blended.emit(1);
  added.emit(1);
  drawFrame();
  EXPECT_PIXEL(at({-2, -4}), (SDL_Color{133, 10, 15, 255}));
  // This point is close to the corner of the square, where a round particle would leave the
  // background showing.
  EXPECT_PIXEL(at({-1.6f, -4.4f}), (SDL_Color{133, 10, 15, 255})) << "one unit square";
  // The square ends at -1.5, a tenth of a unit before this point.
  EXPECT_PIXEL(at({-1.4f, -4}), kBackground);
  // Adding keeps the background: 20 + 128 = 148 for green, with red and blue unchanged. Ordinary
  // blending at full alpha would have given 0, 128, 0.
  EXPECT_PIXEL(at({1, -4}), (SDL_Color{10, 148, 30, 255}));
}

// Under an opaque picture over the whole screen nothing is drawn or even read; a cover that is faded, turned,
// short of an edge or has see-through pixels hides nothing.
TEST_P(OffscreenFrameTest, WhatAnOpaqueFullScreenPictureHidesIsNeitherDrawnNorRead) {
  test::writePicture(folder.path(), "Test/seeThrough", 100, 100, kGreen, SDL_Color{0, 255, 0, 128});
  struct Case {
    const char* name;
    const char* picture;
    float alpha, turn, height;
    bool hides;
  };
  // The first case is the one that hides; the others each change one thing about it, so a failure
  // names the condition that was missed.
  const Case cases[] = {
      {"opaque over everything", "green", 1, 0, 1136, true},
      {"faded", "green", 0.9f, 0, 1136, false},
      {"turned a little", "green", 1, 3, 1136, false},
      {"short of the bottom", "green", 1, 0, 1100, false},
      {"see-through pixels", "seeThrough", 1, 0, 1136, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Offscreen out(640, 1136);
    // A new renderer for each case starts with no textures loaded, which the count at the end
    // relies on.
    SceneRenderer drawer(out.renderer(), resources, GetParam() ? out.surface() : nullptr);
    test::TestDriver d;
    Scene& s = *d.scene;
    s.platform().screen = &screen;
    s.platform().resources = &resources;
    auto& cam = s.create("cam");
    cam.transform().localPosition = {0, 0, -10};
    cam.addComponent<Camera>();
    auto& hidden = s.create("hidden");
    hidden.addComponent<SpriteRenderer>().sprite = "Test/red";
    auto& root = s.create("root");
    root.layer = kLayerUi;
    root.transform().localScale = {0.01f, 0.01f, 1};
    auto& cover = s.create("cover", &root);
    cover.layer = kLayerUi;
    cover.transform().localEulerAngles = {0, 0, c.turn};
    auto& p = cover.addComponent<Picture>();
    p.sprite = std::string("Test/") + c.picture;
    // 640 x 1136 pixels is the whole output, so a height of 1100 leaves 36 rows uncovered.
    p.width = 640;
    p.height = c.height;
    p.color.a = c.alpha;
    d.frames(1);
    drawer.draw(s, screen);
    // One texture is the cover alone; two means the red sprite beneath was read as well. The count
    // stands in for a pixel check, which could not tell skipped from covered.
    EXPECT_EQ(drawer.texturesLoaded(), c.hides ? 1u : 2u) << "the hidden sprite's picture read or not";
  }
}

// The warm-up makes what the frame shows before it is drawn: small pictures first, then each large one in a
// call of its own (the cover first, to know what it hides), then the fonts, then the texts from a call of
// their own; nothing under the cover is read, and the frame drawn afterwards reads nothing more and looks as
// one drawn without a warm-up.
TEST_P(OffscreenFrameTest, WarmingUpMakesTheFramesPicturesSmallFirstAndEachLargeOneAlone) {
  test::writePicture(folder.path(), "Test/cover", 640, 1136, kGreen);
  test::writePicture(folder.path(), "Test/big", 600, 600, kBlue, kWhite);
  sprite("halves", {0, 0}).sortingLayerName = "Background";  // under the cover
  auto& cover = widget<Picture>({0, 0});
  cover.sprite = "Test/cover";
  cover.width = 640;
  cover.height = 1136;
  auto& big = widget<Picture>({0, 100});
  big.sprite = "Test/big";
  big.width = big.height = 300;
  auto& small = widget<Picture>({0, -300});
  small.sprite = "Test/red";
  small.width = small.height = 100;
  auto& text = widget<Label>({0, -450});
  text.text = "ガチャ";
  text.fontSize = 40;
  text.width = 300;
  text.height = 60;
  driver.frames(1);

  const auto made = [&](std::initializer_list<const char*> paths) {
    std::string out;
    for (const char* p : paths) out += renderer.textures().has(p) ? std::string(p) + " " : "";
    return out;
  };
  constexpr double kAmpleMs = 60000;
  ASSERT_FALSE(renderer.warmUp(scene, screen, kAmpleMs));
  EXPECT_EQ(renderer.texturesLoaded(), 1u);
  EXPECT_TRUE(renderer.textures().has("Test/red")) << made({"Test/red", "Test/cover", "Test/big"});
  ASSERT_FALSE(renderer.warmUp(scene, screen, kAmpleMs));
  EXPECT_EQ(renderer.texturesLoaded(), 2u);
  EXPECT_TRUE(renderer.textures().has("Test/cover")) << made({"Test/red", "Test/cover", "Test/big"});
  ASSERT_FALSE(renderer.warmUp(scene, screen, kAmpleMs));
  EXPECT_EQ(renderer.texturesLoaded(), 3u);
  ASSERT_FALSE(renderer.warmUp(scene, screen, kAmpleMs)) << "the first text was drawn in the pictures' call";
  ASSERT_FALSE(renderer.warmUp(scene, screen, kAmpleMs)) << "the first text was drawn in the fonts' call";
  EXPECT_TRUE(renderer.warmUp(scene, screen, kAmpleMs));
  EXPECT_FALSE(renderer.textures().has("Test/halves")) << "the picture under the cover was read";

  renderer.draw(scene, screen);
  EXPECT_EQ(renderer.texturesLoaded(), 3u) << "the frame read pictures the warm-up had not made";
  test::Offscreen plain(offscreen.width(), offscreen.height());
  SceneRenderer unwarmed(plain.renderer(), resources, GetParam() ? plain.surface() : nullptr);
  unwarmed.draw(scene, screen);
  int differing = 0;
  for (int y = 0; y < plain.height(); y += 7)
    for (int x = 0; x < plain.width(); x += 7) differing += !near(plain.pixel(x, y), offscreen.pixel(x, y));
  EXPECT_EQ(differing, 0);
  EXPECT_PIXEL(offscreen.pixel(320, 568 + 300), kRed);
}

TEST_P(OffscreenFrameTest, MissingPictureDrawsNothingAndTheRestStillDraws) {
  sprite("nowhere", {0, 0});
  sprite("red", {1, 0});
  // The second frame shows that a failed load in the first doesn't upset later drawing.
  drawFrame();
  drawFrame();
  EXPECT_PIXEL(at({0, 0}), kBackground);
  EXPECT_PIXEL(at({1, 0}), kRed);
}

class LetterboxedFrameTest : public OffscreenFrameTest {
 protected:
  // 1000 is wider than the game's shape at a height of 1136, so the viewport can't fill the
  // output.
  LetterboxedFrameTest() : OffscreenFrameTest(1000, 1136) {}
};

// The bars show the stage's backdrop zoomed to cover the output, dimmed; the rest of the stage stays in the
// game's column.
TEST_P(LetterboxedFrameTest, AWideOutputFillsItsBarsWithTheDimmedBackdropAndTheScreenshotHoldsOnlyTheGame) {
  sprite("red", {-3.1f, 0});
  sprite("green", {-3.1f, 0}).sortingLayerName = "Background";
  drawFrame();
  const Viewport& vp = screen.viewport();
  ASSERT_EQ(vp.x, 180);
  ASSERT_EQ(vp.w, 640);
  // Zoomed by 1000 / 640 around the centre: the backdrop's green, 1 unit at x -3.1, covers x -62 .. 94.
  const SDL_Color leftBar = offscreen.pixel(50, 568), rightBar = offscreen.pixel(910, 568);
  EXPECT_TRUE(leftBar.g > 120 && leftBar.g < 230 && leftBar.r < 60 && leftBar.b < 60) << "dimmed green: " << describe(leftBar);
  // The camera's background under 64/255 of the house ink (0x2a1f36).
  EXPECT_PIXEL(rightBar, (SDL_Color{18, 23, 36, 255}));
  EXPECT_PIXEL(offscreen.pixel(185, 568), kRed);
  EXPECT_PIXEL(offscreen.pixel(300, 568), kBackground) << "the column shows the backdrop as it is";

  const auto file = folder.path() / "shot.png";
  std::string error;
  ASSERT_TRUE(sdl::saveScreenshot(offscreen.renderer(), vp, file.string(), error)) << error;
  const test::LoadedPng png = test::loadPng(file);
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 1136);
  EXPECT_PIXEL(png.at(5, 568), kRed);
  EXPECT_PIXEL(png.at(600, 10), kBackground);
}

// A picture that hides the whole game (the opening's story) is what the bars show, dimmed, instead of a
// backdrop nobody sees.
TEST_P(LetterboxedFrameTest, APictureCoveringTheWholeGameFillsTheBarsInsteadOfTheBackdrop) {
  sprite("green", {-3.1f, 0}).sortingLayerName = "Background";
  auto& cover = widget<Picture>({0, 0});
  cover.sprite = "Test/red";
  cover.width = 640;
  cover.height = 1136;
  drawFrame();
  const SDL_Color leftBar = offscreen.pixel(50, 568), rightBar = offscreen.pixel(910, 568);
  for (const SDL_Color bar : {leftBar, rightBar})
    EXPECT_TRUE(bar.r > 150 && bar.r < 230 && bar.g < 60 && bar.b < 60) << "dimmed red: " << describe(bar);
  EXPECT_PIXEL(offscreen.pixel(300, 568), kRed);

  cover.color.a = 0.9f;  // no longer hides the game: the backdrop is back in the bars
  drawFrame();
  const SDL_Color seen = offscreen.pixel(50, 568);
  EXPECT_TRUE(seen.g > 120 && seen.r < 60) << "dimmed green: " << describe(seen);
}

std::string pathName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Direct" : "Renderer"; }
INSTANTIATE_TEST_SUITE_P(Paths, OffscreenFrameTest, ::testing::Bool(), pathName);
// The derived fixture is a test suite of its own, and its parameters have to be given separately.
INSTANTIATE_TEST_SUITE_P(Paths, LetterboxedFrameTest, ::testing::Bool(), pathName);

}  // namespace
}  // namespace gacha
