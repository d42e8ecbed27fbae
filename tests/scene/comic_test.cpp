// The story comic in the whole game scene: comic 4 comes up over the stage and its dog barks once the page
// has faded in; the music steps back while a comic is up; a drag scrolls a tall page.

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

}  // namespace
}  // namespace gacha::test
