// A series change flashes the whole machine evenly (body, glass, cap, outlet, slot and lever together),
// each part coming back to its own colour, and the new series' name stands in a banner meanwhile.

#include <gtest/gtest.h>

#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class SeriesFlashTest : public GameSceneTest {
 protected:
  void SetUp() override {
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    launch(false);
    until(5);
  }
  Color colourOf(const char* part) {
    return scene().find(std::string("Machine/") + part)->getComponent<SpriteRenderer>()->color;
  }
};

TEST_F(SeriesFlashTest, TheWholeMachineFlashesEvenlyAndComesBackToItsOwnColours) {
  const char* parts[] = {"body", "cap", "dome", "outlet", "outlet_front", "coinslot", "machineLever"};
  std::vector<Color> own;
  for (const char* p : parts) own.push_back(colourOf(p));
  ASSERT_TRUE(camera().playSeriesChange(1));
  driver.frames(2);
  const float bodyShade = colourOf("body").r;
  EXPECT_LT(bodyShade, 0.5f) << "the flash starts dark";
  for (std::size_t i = 0; i < std::size(parts); ++i)
    EXPECT_NEAR(colourOf(parts[i]).r, own[i].r * bodyShade, 0.02f) << parts[i] << " darkens with the body";

  ASSERT_NE(scene().find("seriesBanner"), nullptr);
  EXPECT_EQ(scene().find("seriesBannerLabel")->getComponent<Label>()->text, "ミルネアガチャ");

  driver.seconds(2);
  for (std::size_t i = 0; i < std::size(parts); ++i)
    EXPECT_EQ(colourOf(parts[i]), own[i]) << parts[i] << " is back to its own colour";
  driver.seconds(1);
  EXPECT_EQ(scene().find("seriesBanner"), nullptr) << "the banner goes with the light";
}

}  // namespace
}  // namespace gacha::test
