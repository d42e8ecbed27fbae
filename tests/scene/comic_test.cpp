// The story comic in the whole game scene: comic 4 comes up over the stage and its dog barks once the page
// has faded in.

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

}  // namespace
}  // namespace gacha::test
