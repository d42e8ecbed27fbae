// The music player's tracks and fades, and the effect player's overlapping one-shots.

#include <gtest/gtest.h>

#include "services/bgm_speaker_script.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Plays music and effects through a fake audio device that records one voice per start, then reads
// volumes and voices back. The fixture installs the device before it creates any audio source and
// runs one frame so that both players have started. The recorded voices stay in the order they
// were started, which lets the tests tell a restart from a track that simply went on.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    driver.scene->platform().audio = &audio;
    GameObject& speaker = driver.scene->create("BGMSpeaker");
    source = &speaker.addComponent<AudioSource>();
    source->loop = true;
    bgm = &speaker.addComponent<BGMSpeakerScript>();
    // playBGM takes an index into this list, so the order has to match the script's track
    // constants; with four entries, 5 lies beyond the end.
    bgm->bgm = {"Music/BGM_NORMAL", "Music/BGM_BONUS", "Music/ME_CHANGE", "Music/BGM_OPENNING"};
    GameObject& effects = driver.scene->create("SoundController");
    effects.addComponent<AudioSource>();
    effects.addComponent<SoundController>();
    driver.frames(1);
  }
  test::FakeAudio audio;  // outlives the scene, whose players stop their voices as they go
  test::TestDriver driver;
  AudioSource* source = nullptr;
  BGMSpeakerScript* bgm = nullptr;
};

TEST_F(SoundTest, PlayingTheSameTrackRestartsIt) {
  bgm->playBGM(BGMSpeakerScript::BGM_NORMAL);
  bgm->playBGM(BGMSpeakerScript::BGM_NORMAL);
  ASSERT_EQ(audio.voices.size(), 2u);
  EXPECT_FALSE(audio.voices[0].playing) << "the first start is cut";
  EXPECT_TRUE(audio.voices[1].playing);
  EXPECT_TRUE(audio.voices[1].loop);
  bgm->playBGM(5);  // beyond the list: silence, no crash
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundTest, FadesMoveTheVolumeLinearlyAndNeverStopTheTrack) {
  bgm->playBGM(BGMSpeakerScript::BGM_OPENNING);
  bgm->fadeOutBGM2(1.0f);
  driver.seconds(0.5f);
  // Half way from 1 to 0.3 is 0.65; the tolerance covers the frame on which the time runs out.
  EXPECT_NEAR(source->volume(), 0.65f, 0.03f);
  driver.seconds(0.6f);
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  bgm->fadeOutBGM2(1.0f);  // from 0.3 to 0.3
  driver.seconds(1.2f);
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  // This fade goes down to 0, whereas fadeOutBGM2 stops at 0.3.
  bgm->fadeOutBGM(0.5f);
  driver.seconds(0.6f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "silent, still playing";
  // A single voice shows that no fade restarted the track.
  EXPECT_EQ(audio.voices.size(), 1u);
}

TEST_F(SoundTest, FadeInFromFullVolumeStaysFull) {
  bgm->playBGM(BGMSpeakerScript::BGM_NORMAL);
  bgm->fadeInBGM(2.0f);
  // The volume is checked on each frame because a fade that first dropped to 0 would be back at 1
  // by the end.
  for (int i = 0; i < 60; ++i) {
    driver.frames(1);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  }
}

TEST_F(SoundTest, EffectsOverlapAndScale) {
  bgm->playBGM(BGMSpeakerScript::BGM_NORMAL);
  auto* effects = SoundController::find(*driver.scene);
  ASSERT_NE(effects, nullptr);
  effects->playSE("Sound/coin");
  effects->playSE("Sound/coin");
  effects->playSE("Sound/dog", 0.6f);
  // Voice 0 is the music, 1 and 2 are the coins and 3 is the dog.
  ASSERT_EQ(audio.voices.size(), 4u);
  EXPECT_TRUE(audio.voices[0].playing) << "effects never cut the music";
  EXPECT_TRUE(audio.voices[1].playing && audio.voices[2].playing) << "two effects in one frame both sound";
  EXPECT_FLOAT_EQ(audio.voices[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio.voices[3].volume, 0.6f);
}

}  // namespace
}  // namespace gacha
