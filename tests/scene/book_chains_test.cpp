// The book's key holders hang on chains that break only when pulled too hard: everything a player does
// with the book in ordinary play, tilting included, leaves them whole; a hard shake of the phone tears
// some off, each with its sound, and the heavy pulse follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class BookChainsTest : public GameSceneTest {
 protected:
  void toBook() {
    prefs.setInt("TUTORIALSTAGE", GameControllerScript::TUTORIAL_FINISHED);
    launch(false);
    until(4.6);
    tapButton("bookButton");
    driver.seconds(2.0f);
    ASSERT_EQ(camera().scene, MainCameraScript::COLLECTION);
    ASSERT_EQ(scene().findAll("KeyHolderBack").size(), 15u);
  }
  void tilt(float x, float y, int frames) {
    driver.input.state().acceleration = {x, y, 0};
    driver.frames(frames);
  }
  int breaks() const { return timesPlayed("Sound/break"); }
  int heavyPulses() const {
    return static_cast<int>(std::count(haptics.played.begin(), haptics.played.end(), "preset heavy"));
  }
  /// A hand shaking the phone up and down hard: 8 g each way, 7.5 times a second, for two seconds.
  void shakeHard() {
    for (int k = 0; k < 15; ++k) {
      tilt(0, -8, 2);
      tilt(0, 8, 2);
    }
    tilt(0, -1, 30);
  }
};

TEST_F(BookChainsTest, OrdinaryPlayNeverBreaksAChain) {
  toBook();
  // Fingers on every plate, twice.
  for (int round = 0; round < 2; ++round)
    for (GameObject* plate : scene().findAll("KeyHolderBack")) {
      driver.input.press(stageScreen(plate->transform().position()));
      driver.frames(2);
      driver.input.release();
      driver.frames(4);
    }
  // Tilting to and fro, gently and then as far as the phone turns, all at once and held.
  for (int k = 0; k < 8; ++k) {
    tilt(0.7f, -0.7f, 8);
    tilt(-0.7f, -0.7f, 8);
  }
  for (int k = 0; k < 8; ++k) {
    tilt(1, -0.2f, 21);
    tilt(-1, -0.2f, 21);
  }
  for (int k = 0; k < 4; ++k) {
    tilt(0, 1, 30);
    tilt(0, -1, 30);
  }
  // A light shake, as a hand walking with the phone.
  for (int k = 0; k < 20; ++k) {
    tilt(1.2f, -1, 3);
    tilt(-1.2f, -1, 3);
  }
  tilt(0, -1, 30);
  EXPECT_EQ(breaks(), 0);
  EXPECT_EQ(heavyPulses(), 0);
}

TEST_F(BookChainsTest, AHardShakeTearsHoldersOffWithTheirSoundAndAHeavyPulse) {
  toBook();
  shakeHard();
  EXPECT_GT(breaks(), 0);
  EXPECT_GE(heavyPulses(), 1);
  EXPECT_LE(heavyPulses(), breaks()) << "breaks close together share one pulse";
}

TEST_F(BookChainsTest, WithTiltSwitchedOffTheSameShakeMovesNothing) {
  prefs.setInt("FLAGGENABLE", 0);
  toBook();
  shakeHard();
  EXPECT_EQ(breaks(), 0);
}

}  // namespace
}  // namespace gacha::test
