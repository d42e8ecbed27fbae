// A window's frame with SDL's software renderer: upright scaled sprites copied from pictures scaled once,
// crisp or translucent, tinted or faded, inside the window or partly out of it, must give exactly the pixels
// SDL gives when it scales every copy itself, at any window size.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <vector>

#include "desktop_fixture.h"
#include "engine/resources/folder_resources.h"
#include "platform/render.h"
#include "sdl/game_screen.h"
#include "sdl/scene_renderer.h"
#include "support/scoped_env.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

/// A picture with a translucent middle, clear corners and soft edges: blended with SDL's arithmetic.
void writeTranslucent(const std::filesystem::path& folder) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
  const SDL_Rect middle{15, 15, 30, 30};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 20, 240, 90, 100));
  for (int i = 0; i < 8; ++i) {  // a clear corner, and edges fading out in steps
    const SDL_Rect corner{0, 0, 8 - i, 8 - i};
    SDL_FillRect(s, &corner, 0);
    const SDL_Rect edge{52 + i, 10, 1, 40};
    SDL_FillRect(s, &edge, SDL_MapRGBA(s->format, 250, 250, 30, static_cast<Uint8>(230 - 30 * i)));
  }
  std::filesystem::create_directories(folder / "Test");
  IMG_SavePNG(s, (folder / "Test/translucent.png").c_str());
  SDL_FreeSurface(s);
}

std::vector<Uint32> frame(SDL_Window* window, SDL_Renderer* renderer, FolderResources& resources,
                          bool scaledCopies, int w, int h) {
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  sdl::GameScreen screen;
  screen.fit(w, h);
  scene.platform().screen = &screen;
  scene.platform().resources = &resources;
  auto& cameraObject = scene.create("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  cameraObject.addComponent<Camera>().backgroundColor = Color::bytes(10, 20, 30);
  const struct {
    const char* picture;
    Vec2 at;
    Vec3 scale;
    float angle;
    Color color;
  } sprites[] = {
      {"halves", {-2, 4}, {1, 1, 1}, 0, {1, 1, 1, 1}},
      {"quarters", {0.3f, 3.7f}, {1.7f, 0.6f, 1}, 0, {1, 1, 1, 1}},
      {"quarters", {2.9f, 0}, {1, 1, 1}, 0, {1, 1, 1, 1}},  // partly outside the screen
      {"halves", {-1, 0}, {-1, 1, 1}, 0, {1, 1, 1, 1}},    // mirrored
      {"halves", {1, -2}, {1, 1, 1}, 30, {1, 1, 1, 1}},    // turned
      {"white", {-1.5f, -3}, {1, 1, 1}, 0, {1, 0.5f, 0, 0.7f}},  // tinted and faded
      {"translucent", {1, -4}, {1.3f, 1.3f, 1}, 0, {1, 1, 1, 1}},
      {"halves", {-0.5f, 1.6f}, {1, 1, 1}, 0, {1, 1, 1, 1}},  // over the others
      {"translucent", {0.6f, -3.4f}, {0.7f, 1.9f, 1}, 0, {1, 1, 1, 1}},  // translucent over translucent
      {"translucent", {-3.1f, -1}, {1.2f, 1.2f, 1}, 0, {1, 1, 1, 1}},    // translucent, partly outside
      {"translucent", {2.2f, 5.5f}, {2, 1, 1}, 0, {0.3f, 0.9f, 1, 0.6f}}, // tinted, faded, partly outside
      {"quarters", {-2.1f, -4.6f}, {0.8f, 0.8f, 1}, 0, {0.2f, 1, 0.5f, 1}},  // crisp but tinted
      {"quarters", {-3, 2}, {1, 1, 1}, 0, {1, 1, 1, 0.4f}},                  // crisp, faded, partly outside
      {"translucent", {1.6f, 1.2f}, {1, 1, 1}, 0, {0.8f, 0.8f, 0.8f, 1}},    // tinted, over the mirrored
  };
  for (const auto& s : sprites) {
    auto& o = scene.create(s.picture);
    o.transform().localPosition = s.at;
    o.transform().localScale = s.scale;
    o.transform().localEulerAngles = {0, 0, s.angle};
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = std::string("Test/") + s.picture;
    r.color = s.color;
  }
  driver.frames(1);
  // The same window textures both ways (their layout decides which of SDL's blitters blends them).
  sdl::SceneRenderer drawer(renderer, resources, nullptr, window);
  drawer.setScaledCopies(scaledCopies);
  drawer.draw(scene, screen);  // copies are made for sizes asked for again
  drawer.draw(scene, screen);
  std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

TEST(WindowFrame, ScaledCopiesDrawExactlyWhatSdlDrawsAtEveryWindowSize) {
  test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  // As the game's own window on a software GL: the window's surface in memory, no GL behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  test::ScratchFolder folder;
  test::writePicture(folder.path(), "Test/white", 100, 100, SDL_Color{255, 255, 255, 255});
  test::writePicture(folder.path(), "Test/halves", 100, 100, SDL_Color{255, 0, 0, 255}, SDL_Color{0, 0, 255, 255});
  test::writePicture(folder.path(), "Test/quarters", 100, 100, SDL_Color{255, 0, 0, 255}, SDL_Color{0, 0, 255, 255},
                     SDL_Color{0, 255, 0, 255}, SDL_Color{255, 255, 255, 255});
  writeTranslucent(folder.path());
  FolderResources resources(folder.path());
  for (const auto& [w, h] : {std::pair{405, 720}, std::pair{320, 568}, std::pair{900, 1100}, std::pair{640, 1136},
                              std::pair{1280, 720}}) {
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const std::vector<Uint32> bySdl = frame(window, renderer, resources, false, w, h);
    const std::vector<Uint32> byCopies = frame(window, renderer, resources, true, w, h);
    std::size_t differing = 0, drawn = 0, first = 0;
    for (std::size_t i = 0; i < bySdl.size(); ++i) {
      if (bySdl[i] != byCopies[i] && differing++ == 0) first = i;
      drawn += bySdl[i] != 0xFF0A141Eu;
    }
    EXPECT_EQ(differing, 0u) << w << " x " << h << ", the first at (" << first % static_cast<std::size_t>(w) << ", "
                             << first / static_cast<std::size_t>(w) << "): " << std::hex << bySdl[first] << " by SDL, "
                             << byCopies[first] << " by the copies";
    EXPECT_GT(drawn, bySdl.size() / 20) << "the sprites are on screen at " << w << " x " << h;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

TEST(WindowFrame, ScaledCopiesAreMadeForSizesHeldTwoFramesRunningAndDroppedWhenNoLongerDrawn) {
  test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  test::ScratchFolder folder;
  writeTranslucent(folder.path());
  FolderResources resources(folder.path());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    sdl::TextureCache cache(renderer, resources, false, true);
    const sdl::Texture& picture = cache.get("Test/translucent");
    ASSERT_TRUE(picture.readable);
    EXPECT_EQ(cache.scaledPlain(picture, 90, 90), nullptr) << "first asked";
    EXPECT_EQ(cache.scaledPlain(picture, 90, 90), nullptr) << "asked again in the same frame";
    cache.frameDrawn();
    const sdl::ScaledCopy* copy = cache.scaledPlain(picture, 90, 90);
    ASSERT_NE(copy, nullptr) << "asked in a second frame running";
    EXPECT_EQ(copy->surface->w, 90);
    EXPECT_EQ(copy->rows[0], (std::uint32_t{12} << 16) | 90u) << "the clear corner, scaled, is left out";

    // A size a pulse passes through every other frame is never copied.
    for (int frame = 0; frame < 6; ++frame) {
      if (frame % 2 == 0) {
        EXPECT_EQ(cache.scaledPlain(picture, 75, 75), nullptr) << "frame " << frame;
      }
      cache.scaledPlain(picture, 90, 90);
      cache.frameDrawn();
    }
    // A copy no longer drawn goes after three seconds; asked again, it is made anew two frames later.
    for (int frame = 0; frame < 91; ++frame) cache.frameDrawn();
    EXPECT_EQ(cache.scaledPlain(picture, 90, 90), nullptr) << "dropped";
    cache.frameDrawn();
    EXPECT_NE(cache.scaledPlain(picture, 90, 90), nullptr) << "made again";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace gacha
