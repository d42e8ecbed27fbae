// The story comic in the whole game scene: comic 4 comes up over the stage and its dog barks once the page
// has faded in, where the page draws it, on any screen; the music steps back while a comic is up; a drag
// scrolls a tall page.

#include <gtest/gtest.h>

#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class ComicTest : public GameSceneTest {};

TEST_F(ComicTest, ComicFoursDogBarksOnceThePageHasFadedIn) {
  launch(false);
  until(5);
  ASSERT_EQ(camera().scene, MainCameraScript::CRANE);
  controller().numOfGetSame = 45;  // the comic of 45 duplicates is comic 4
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  ASSERT_TRUE(camera().isInterstitialADShowing);
  const double start = now();
  until(start + 1 + 2.4);
  EXPECT_EQ(timesPlayed("Sound/dog"), 0) << "not before the page is up";
  until(start + 1 + 3.0);
  ASSERT_EQ(timesPlayed("Sound/dog"), 1);
  EXPECT_EQ(analytics.events.back(), "open_comic_5");
  until(start + 10);
  EXPECT_EQ(timesPlayed("Sound/dog"), 1) << "one bark per showing";
}

TEST_F(ComicTest, TheMusicStepsBackWhileTheComicIsUpAndADragScrollsItsTallPage) {
  launch(false);
  until(5);
  controller().numOfGetSame = 5;
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  const double start = now();
  until(start + 3);
  ASSERT_NE(music("Music/BGM_NORMAL"), nullptr);
  EXPECT_NEAR(music("Music/BGM_NORMAL")->volume, 0.3f, 0.01f) << "faded to 0.3 over 1 s";

  // Comic 1 is taller than its view: a drag up of 400 px brings its lower part in and it stays there.
  auto* view = scene().find("scrollView");
  ASSERT_NE(view, nullptr);
  const float top = view->transform().localPosition.y;
  const Vec2 centre{320, 568};
  driver.input.press(centre);
  driver.frames(1);
  for (int i = 1; i <= 10; ++i) {
    driver.input.moveTo({320, 568 + 40.0f * static_cast<float>(i)});
    driver.frames(1);
  }
  driver.input.release();
  until(now() + 2);
  EXPECT_GT(view->transform().localPosition.y, top + 300) << "the page moved up under the finger";

  tapButton("backButton");
  until(now() + 2.6);
  EXPECT_FALSE(camera().isInterstitialADShowing);
  until(now() + 2.1);
  EXPECT_NEAR(music("Music/BGM_NORMAL")->volume, 1, 0.01f) << "back to full over 2 s";
}

struct ScreenSize {
  int width, height;
};

class ComicDogTest : public GameSceneTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  struct Box {
    float left, top, right, bottom;
  };
  /// Where a widget is drawn, in the pixels of comic page `page` from its top-left.
  Box onPage(const Widget& widget, const Widget& page) {
    const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
    const auto at = [ui](const Vec3& world) { return ui->worldToScreenPoint(world).xy(); };
    const auto pageCorners = page.worldCorners();
    const Vec2 origin = at(pageCorners[1]);
    const float scale = (at(pageCorners[2]).x - origin.x) / page.width;
    const auto corners = widget.worldCorners();
    const Vec2 upperLeft = at(corners[1]), lowerRight = at(corners[3]);
    return {(upperLeft.x - origin.x) / scale, (origin.y - upperLeft.y) / scale, (lowerRight.x - origin.x) / scale,
            (origin.y - lowerRight.y) / scale};
  }
};

// The comic generator draws comic 4's dog as a 192 x 192 picture at (224, 80) of the page, in the first
// panel, the box (16, 16)-(624, 280); the bark stands on it and its word stays in that panel.
TEST_P(ComicDogTest, TheBarkStandsWhereThePageDrawsTheDog) {
  screen.resize(GetParam().width, GetParam().height);
  launch(false);
  until(5);
  controller().numOfGetSame = 45;
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  const double start = now();
  until(start + 1 + 2.95);  // the word has popped up
  const Widget& page = *scene().find("demoPic")->getComponent<Picture>();
  ASSERT_EQ(page.width, 640);
  const GameObject* dog = scene().find("dogDemo4");
  ASSERT_TRUE(dog && dog->activeInHierarchy());
  const Box d = onPage(*dog->getComponent<Widget>(), page);
  EXPECT_NEAR(d.left, 224, 1);
  EXPECT_NEAR(d.top, 80, 1);
  EXPECT_NEAR(d.right, 416, 1);
  EXPECT_NEAR(d.bottom, 272, 1);
  for (double t : {2.95, 3.75}) {  // popped up, and at its highest
    until(start + 1 + t);
    const Box w = onPage(*scene().find("barkLabel")->getComponent<Widget>(), page);
    EXPECT_TRUE(w.left >= 16 && w.top >= 16 && w.right <= 624 && w.bottom <= 280)
        << "the word leaves the dog's panel at " << t << " s: " << w.left << "," << w.top << " " << w.right << ","
        << w.bottom;
    EXPECT_LE(w.right, d.left + 8) << "the word covers the dog";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ComicDogTest,
                         ::testing::Values(ScreenSize{640, 1136}, ScreenSize{1280, 720}, ScreenSize{720, 1680}));

}  // namespace
}  // namespace gacha::test
