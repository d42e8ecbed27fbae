// A page of the book that is not open yet says what opens it: the plays still needed under its plate,
// and, on a tap on one of its key holders, a notice that also tells, for the next page, that owning every
// item open so far opens it too; a second tap while it is up does not say it again.

#include <gtest/gtest.h>

#include "collection/collect_window.h"
#include "scene/scene_fixture.h"
#include "stage/notice.h"

namespace gacha::test {
namespace {

class LockedPageTest : public GameSceneTest {
 protected:
  void SetUp() override {
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    prefs.setInt("NUMOFGETCAPSULE", 10);
    launch(false);
    until(5);
    tapButton("bookButton");
    driver.seconds(1.5f);
    ASSERT_EQ(camera().scene, MainCameraScript::COLLECTION);
  }
  CollectWindow& book() { return *scene().find("CollectWindow")->getComponent<CollectWindow>(); }
  std::string plate() {
    GameObject* line = scene().find("lockHintLabel");
    return line ? line->getComponent<Label>()->text : "(hidden)";
  }
  void tapHolder(int n) {
    GameObject* plate = scene().findAll("KeyHolderBack").at(static_cast<std::size_t>(n));
    driver.input.press(stageScreen(plate->transform().position()));
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }
  const Notice& notice() { return *camera().notice; }
};

TEST_F(LockedPageTest, ThePlateOfALockedPageSaysHowManyPlaysOpenIt) {
  EXPECT_EQ(plate(), "(hidden)") << "the open first page has no plate";
  tapButton("RButton");
  driver.seconds(1);
  EXPECT_EQ(plate(), "あと 20かい で ひらく") << "page 2 opens at 30 plays; 10 are made";
  tapButton("RButton");
  driver.seconds(1);
  EXPECT_EQ(plate(), "あと 70かい で ひらく") << "page 3 at 80";
  controller().numOfGetCapsule = 80;
  book().createCollectScreen();
  EXPECT_EQ(plate(), "もうすぐ ひらくよ");
}

TEST_F(LockedPageTest, ATapOnALockedKeyHolderSaysWhatOpensThePageOnce) {
  tapButton("RButton");
  driver.seconds(1);
  const int clicks = timesPlayed("Sound/buttonPush");
  tapHolder(2);
  ASSERT_TRUE(notice().isShowing());
  EXPECT_EQ(notice().text->text,
            "この ページは まだ ひらいていないよ\nあと 20かい で ひらく\nいまの なかまを ぜんぶ そろえても ひらくよ");
  EXPECT_EQ(timesPlayed("Sound/buttonPush"), clicks + 1);
  tapHolder(4);
  EXPECT_EQ(timesPlayed("Sound/buttonPush"), clicks + 1) << "said once while it is up";
  EXPECT_EQ(scene().find("Itemwindow")->transform().position().y < MainCameraScript::kItemWindowOpenAboveY, true)
      << "no card for an item not owned";

  tapButton("RButton");
  driver.seconds(5);
  tapHolder(0);
  EXPECT_EQ(notice().text->text, "この ページは まだ ひらいていないよ\nあと 70かい で ひらく")
      << "a later page opens only by its plays";
}

}  // namespace
}  // namespace gacha::test
