// The opening as a player meets it: the long story on the first launch, the short fade afterwards, and
// the long one run seven times faster by a skip.

#include <gtest/gtest.h>

#include "gacha_version.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

// Drives the opening through both launch kinds and checks pictures, music, scene and machine at
// chosen moments of its timeline. The timeline tests call `begin` first, which launches and
// records the start, then `at` with rising offsets, since the clock is only run onward. Checks
// read the live scene between those steps. The test at seven times speed launches by itself and
// measures unscaled time instead, so it uses neither helper.
class OpeningTest : public GameSceneTest {
 protected:
  void begin(bool firstLaunch) {
    launch(firstLaunch);
    // Taken after `launch` returns, so time that passes inside the launch does not count towards
    // the offsets given to `at`.
    start_ = now();
  }
  /// The first frame at or after `t` seconds of the opening's timeline.
  void at(double t) { until(start_ + t + 0.01); }
  // Dereferences `openning()`, which turns null once the opening has removed itself; `script()`
  // and `back()` may be called only before that point.
  OpenningScript& script() { return *openning()->getComponent<OpenningScript>(); }
  Color back() { return script().openningBack->color; }
  // Relies on `find` giving null while the machine is hidden, so null here means not active yet.
  bool machineActive() { return scene().find("capsulesArea") != nullptr; }
  int capsules() { return static_cast<int>(scene().findAll("Capsule(Clone)").size()); }

 private:
  double start_ = 0;
};

TEST_F(OpeningTest, TheFirstLaunchTellsTheStoryAndHandsOverTheMachineAtFifty) {
  begin(true);
  EXPECT_EQ(script().versionLabel->text, std::string("Ver. ") + GACHA_VERSION_STRING);
  EXPECT_EQ(camera().scene, MainCameraScript::OPENNING);
  EXPECT_FALSE(machineActive()) << "the machine is hidden during the opening";
  EXPECT_EQ(script().Quarnelologo->color.a, 1);

  at(1.95);
  EXPECT_EQ(script().Quarnelologo->color.a, 1) << "the publisher's logo shows for 2 s";
  at(3.0);
  EXPECT_NEAR(script().Quarnelologo->color.a, 0, 1e-4f);
  // Half brightness is 0.5, so half way there is 0.25. The colour is still moving at this moment,
  // hence the wide tolerance; at 36 s it rests at 0.5 and is held to 1e-4.
  EXPECT_NEAR(back().r, 0.25f, 0.02f) << "the first picture half way to half brightness";
  EXPECT_EQ(timesPlayed("Music/BGM_OPENNING"), 1) << "the opening music starts at 3 s";

  at(13.0);
  // The number runs one behind the sprite's name: 1 goes with story2.
  EXPECT_EQ(script().storyImageNo, 1);
  EXPECT_EQ(script().openningBack->sprite, "Story/story2");
  at(36.0);
  EXPECT_EQ(script().openningBack->sprite, "Story/story4");
  EXPECT_NEAR(back().r, 0.5f, 1e-4f);

  at(46.6);
  EXPECT_FLOAT_EQ(music("Music/BGM_OPENNING")->volume, 0) << "faded out by 46.5 s";
  // Together with the zero volume above, this pins a silent gap between the two pieces of music.
  EXPECT_EQ(timesPlayed("Music/BGM_NORMAL"), 0);
  at(47.0);
  ASSERT_NE(music("Music/BGM_NORMAL"), nullptr) << "the main music at 47 s";
  EXPECT_FLOAT_EQ(music("Music/BGM_NORMAL")->volume, 1) << "at full volume after the fade to 0";
  at(48.0);
  EXPECT_FLOAT_EQ(script().logo->color.a, 1) << "the title logo faded in from 46 s";

  // `at` adds 0.01 s, so this stops at the first frame from 49.91 s and the next step at the first
  // from 50.01 s, which brackets the activation closely.
  at(49.9);
  EXPECT_FALSE(machineActive());
  at(50.0);
  EXPECT_TRUE(machineActive()) << "the machine comes into view at 50 s";
  EXPECT_EQ(capsules(), 20);
  GameObject* hint = scene().find("HelpLabel");
  ASSERT_NE(hint, nullptr) << "the first play's hint shows after a first launch";
  at(50.6);
  EXPECT_FLOAT_EQ(hint->getComponent<Label>()->color.a, 1);
  // The machine is already visible here, but the scene changes and capsules may spawn only later,
  // by 52 s.
  EXPECT_EQ(camera().scene, MainCameraScript::OPENNING);
  EXPECT_FALSE(controller().isCanCapsuleSpawn);
  at(52.0);
  EXPECT_EQ(camera().scene, MainCameraScript::CRANE);
  EXPECT_TRUE(controller().isCanCapsuleSpawn);
  EXPECT_FLOAT_EQ(back().a, 0) << "the curtain is gone";

  at(54.9);
  ASSERT_NE(openning(), nullptr);
  EXPECT_TRUE(controller().isFirstLaunch);
  at(55.1);
  EXPECT_EQ(openning(), nullptr) << "the opening removes itself at 55 s";
  EXPECT_FALSE(controller().isFirstLaunch);
  EXPECT_TRUE(controller().isOpeninngDone);
}

TEST_F(OpeningTest, LaterLaunchesFadeInTheMachineAtTwoAndEndAtFourAndAHalf) {
  begin(false);
  EXPECT_EQ(camera().scene, MainCameraScript::OPENNING);
  at(1.9);
  EXPECT_FALSE(machineActive());
  EXPECT_EQ(timesPlayed("Music/BGM_NORMAL"), 0);
  at(2.0);
  EXPECT_TRUE(machineActive()) << "activated at 2 s";
  EXPECT_EQ(timesPlayed("Music/BGM_NORMAL"), 1);
  // The step lands at least 0.01 s into the fade, so the alpha may already be slightly under 1.
  EXPECT_NEAR(script().openningFront->color.a, 1, 0.05f) << "the front panel starts fading from black";
  at(3.05);
  EXPECT_FLOAT_EQ(script().openningFront->color.a, 0);
  EXPECT_FLOAT_EQ(back().a, 0);
  EXPECT_NEAR(script().logo->color.a, 1, 0.05f);
  at(4.0);
  EXPECT_EQ(camera().scene, MainCameraScript::CRANE);
  at(4.4);
  ASSERT_NE(openning(), nullptr);
  at(4.55);
  EXPECT_EQ(openning(), nullptr) << "gone at 4.5 s";
  // The count covers the whole launch, so checking it once at the end is enough.
  EXPECT_EQ(timesPlayed("Music/BGM_OPENNING"), 0) << "the opening music never plays";
  EXPECT_FALSE(scene().find("HelpLabel")) << "the first play's hint is for the first launch";
}

TEST_F(OpeningTest, AtSevenTimesSpeedTheMachineComesAtOneSeventhAndTheRestAtNormalSpeed) {
  launch(true);
  scene().time().timeScale = 7;
  const double start = scene().time().unscaledTime;
  // Unscaled time ignores `timeScale`, so this gives the seconds a player would wait.
  auto real = [&] { return scene().time().unscaledTime - start; };
  while (!machineActive()) driver.frames(1);
  // 50 / 7 is about 7.14 s, so 6.89 to 7.39 s passes.
  EXPECT_NEAR(real(), 50.0 / 7.0, 0.25) << "the timeline runs seven times faster";
  // Were the scale still 7, the last 5 s would take only about 0.71 s and the final check would
  // fail.
  EXPECT_FLOAT_EQ(scene().time().timeScale, 1) << "the machine's activation sets the clock back";
  const double activated = real();
  while (openning()) driver.frames(1);
  // The activation lands on the first fast frame past 50 s, up to 7 frames' worth of the timeline late.
  EXPECT_NEAR(real() - activated, 5.0, 0.25) << "the last 5 s of the timeline at normal speed";
}

// The story can be skipped from its first picture on: a quiet line says so, on the first launch only.
TEST_F(OpeningTest, AQuietLineSaysATapSkipsTheStoryFromItsFirstPicture) {
  begin(true);
  GameObject* cue = scene().find("skipCue");
  ASSERT_NE(cue, nullptr) << "the first launch's story says that it can be skipped";
  Label& line = *cue->getComponent<Label>();
  EXPECT_EQ(line.text, "タップで スキップ") << "the desktop's sound needs no touch";
  // The line exists from the start and is merely transparent, which is why the reference taken
  // above can be read at every later step.
  EXPECT_FLOAT_EQ(line.color.a, 0) << "not over the publisher's logo";
  at(2.5);
  EXPECT_GT(line.color.a, 0.2f) << "fading in with the first story picture";
  at(3.1);
  EXPECT_FLOAT_EQ(line.color.a, 0.8f) << "quiet: not at full strength";
  at(40);
  EXPECT_FLOAT_EQ(line.color.a, 0.8f) << "through the whole story";
  at(44.1);
  EXPECT_FLOAT_EQ(line.color.a, 0) << "gone as the story darkens";
}

TEST_F(OpeningTest, WhereSoundWaitsForATouchTheSameLineSaysSoUntilTheFirstTouch) {
  // Set before the launch, because the text is checked straight after it with no further frame
  // run.
  audio.silentUntilTouched = true;
  begin(true);
  Label& line = *scene().find("skipCue")->getComponent<Label>();
  EXPECT_EQ(line.text, "タップで スキップ\nタッチで おとが でるよ");
  at(3);
  driver.input.press({10, 10});
  driver.frames(1);
  driver.input.release();
  driver.frames(1);
  EXPECT_EQ(line.text, "タップで スキップ") << "sound is on: the skip is what is left to say";
  EXPECT_NE(scene().find("skipButton2"), nullptr) << "the tap still brings the skip button";
}

TEST_F(OpeningTest, TheShortOpeningHasNoSkipLine) {
  begin(false);
  // The same moment at which the first launch's line is checked to be fading in.
  at(2.5);
  EXPECT_EQ(scene().find("skipCue"), nullptr);
}

}  // namespace
}  // namespace gacha::test
