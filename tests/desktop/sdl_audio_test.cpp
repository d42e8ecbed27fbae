// The desktop audio device on SDL's dummy driver (which plays to nowhere in real time) and in its silent
// mode: voices overlap, loops outlive their clip, stale voice numbers stay dead when their channel is
// reused, volumes reach the mixer scaled by the master volume, and clips that cannot play say so once.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "sdl/sdl_audio.h"
#include "support/scoped_env.h"
#include "support/scratch_folder.h"

namespace gacha {
namespace sdl {
// Plays short generated WAV clips through SdlAudio and checks the voice numbers, volumes and log
// lines that come back. The fixture writes its clips to a scratch folder, collects the log, then
// builds the device. Its tests run once per output mode, while two separate tests cover the silent
// mode's clock and the fallback driver. A voice is known by the number play returns, where 0 means
// that nothing was started, and later calls pass that number back.
void PrintTo(SdlAudio::Output output, std::ostream* out) { *out << (output == SdlAudio::Output::Mixer ? "Mixer" : "Silent"); }
}  // namespace sdl

namespace {

using sdl::SdlAudio;
using namespace std::chrono_literals;

// Serves both the WAV header and the tone's arithmetic, so the declared rate and the samples
// agree.
constexpr int kRate = 44100;
// Short, so that tests waiting for a clip to end stay quick: 0.1 s is 4410 frames.
constexpr double kBlipSeconds = 0.1;

// WAV numbers are little-endian, so the bytes are split by hand and do not depend on the host:
// 44100 (0xAC44) goes out as 44 AC.
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
// The low half goes first, which keeps the whole 32-bit number little-endian.
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

/// A 16-bit PCM WAV of a quiet 440 Hz tone.
void writeWav(const std::filesystem::path& file, double seconds, int channels) {
  std::filesystem::create_directories(file.parent_path());
  // Rounded, because a product that falls just short of a whole number would otherwise lose a
  // frame. Zero seconds gives zero frames, which leaves a well-formed header with no sound after
  // it.
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * kRate));
  // Two bytes per sample: 0.1 s takes 8820 bytes in mono and 17640 in stereo.
  const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data chunk's header make 36, and the samples come on top.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, kRate);
  // Bytes per second, then bytes per frame: 88200 and 2 for mono, 176400 and 4 for stereo.
  put32(out, static_cast<std::uint32_t>(kRate * channels * 2));
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto sample = static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * 440 * i / kRate));
    // Frames are interleaved, so a stereo file gets the same sample twice in a row.
    for (int c = 0; c < channels; ++c) put16(out, static_cast<std::uint16_t>(sample));
  }
}

using test::ScopedEnv;

/// Polls until `done` holds; false when it still does not after a limit far beyond any clip here.
template <class F>
bool eventually(F done) {
  // The steady clock keeps the limit right even if the system time is changed during a run.
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Gives each test a fresh folder, log and device, opened in the mode that is the test's parameter.
class SdlAudioTest : public ::testing::TestWithParam<SdlAudio::Output> {
 protected:
  SdlAudioTest() {
    writeWav(folder / "Sound/blip.wav", kBlipSeconds, 1);
    writeWav(folder / "Music/tune.wav", kBlipSeconds, 2);
    writeWav(folder / "Sound/empty.wav", 0, 1);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // device is built.
    std::ofstream(folder / "Sound/broken.wav") << "not a wave file";
    // Installed before the device exists, so whatever it logs while opening lands here and not in
    // the test output. Clearing the list afterwards lets tests count only the lines their own
    // calls cause.
    previousSink = log::setSink([this](log::Level, std::string_view text) { logged.emplace_back(text); });
    audio = std::make_unique<SdlAudio>(folder, GetParam());
    logged.clear();
  }
  ~SdlAudioTest() override {
    // The device goes first, while the sink that captures this fixture is still in place and the
    // list it fills still exists.
    audio.reset();
    log::setSink(previousSink);
  }

  // Counts log lines that hold the clip's name in double quotes. The quotes keep a search for
  // Sound/blip from matching a line about "../Sound/blip".
  int linesNaming(const std::string& clip) const {
    int n = 0;
    for (const auto& line : logged) n += line.find("\"" + clip + "\"") != std::string::npos;
    return n;
  }

  // Declared before the device, so the variable is set when SDL opens and is put back only after
  // the device is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};  // never the machine's speakers, whatever it has
  test::ScratchFolder scratch;
  // Refers into scratch, so it has to be declared after it.
  const std::filesystem::path& folder = scratch.path();
  std::vector<std::string> logged;
  log::Sink previousSink;
  std::unique_ptr<SdlAudio> audio;
};

TEST_P(SdlAudioTest, OpensAsAsked) {
  EXPECT_EQ(audio->output(), GetParam());
  // Checked before anything plays, so this is the number of channels the device starts with.
  EXPECT_GE(audio->channelCount(), 16);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
}

// Voices are numbered per call and not per clip, so the same sound can overlap itself and each
// copy can be asked about separately.
TEST_P(SdlAudioTest, OneClipPlayedTwiceSoundsTwiceThenEnds) {
  const int a = audio->play("Sound/blip", 1, false);
  const int b = audio->play("Sound/blip", 1, false);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));
  EXPECT_TRUE(eventually([&] { return !audio->isPlaying(a) && !audio->isPlaying(b); }));
}

TEST_P(SdlAudioTest, LoopOutlivesItsClipUntilStopped) {
  // Started before the one-shot, so the end of the one-shot proves that at least one full length
  // of the loop has gone by.
  const int loop = audio->play("Music/tune", 1, true);
  const int once = audio->play("Music/tune", 1, false);
  ASSERT_NE(loop, 0);
  // The one-shot of the same clip started together with it: once it is over, the loop has passed its end.
  ASSERT_TRUE(eventually([&] { return !audio->isPlaying(once); }));
  EXPECT_TRUE(audio->isPlaying(loop));

  const int other = audio->play("Sound/blip", 1, true);
  audio->stop(loop);
  EXPECT_FALSE(audio->isPlaying(loop));
  EXPECT_TRUE(audio->isPlaying(other)) << "stopping one voice leaves the others sounding";
}

TEST_P(SdlAudioTest, MusicThatArrivesLaterWaitsCountedAsPlayingAndThenSounds) {
  // Announces a clip whose file does not exist yet. A looped request for it then gets a real
  // number and waits, while a one-shot gets 0.
  audio->expect("Music/late");
  EXPECT_EQ(audio->play("Music/late", 1, false), 0) << "a one-shot of a missing clip is simply not heard";
  const int waiting = audio->play("Music/late", 0.5f, true);
  const int stopped = audio->play("Music/late", 1, true);
  ASSERT_NE(waiting, 0);
  EXPECT_TRUE(audio->isPlaying(waiting));
  // Stopped before the clip is there, to show that arrival starts only the requests still wanted.
  audio->stop(stopped);
  EXPECT_EQ(linesNaming("Music/late"), 0) << "an expected clip is not reported missing";

  // The file must be complete on disk before arrived is called, since that call is what lets the
  // waiting voice start.
  writeWav(folder / "Music/late.wav", kBlipSeconds, 2);
  audio->arrived("Music/late");
  EXPECT_TRUE(audio->isPlaying(waiting));
  EXPECT_FALSE(audio->isPlaying(stopped)) << "a voice stopped while waiting stays silent";
  if (GetParam() == SdlAudio::Output::Mixer) {
    // The volume given while waiting is kept for the start: 0.5 of 128 is 64.
    EXPECT_EQ(audio->mixVolume(waiting), 64);
  }
  // Twice the clip's length, so a voice that did not loop would be over by now.
  std::this_thread::sleep_for(std::chrono::duration<double>(kBlipSeconds * 2));
  EXPECT_TRUE(audio->isPlaying(waiting)) << "it loops like any music";
  audio->stop(waiting);
  EXPECT_FALSE(audio->isPlaying(waiting));
}

// Retires one voice by stopping it and another by letting it run out, because both ways free a
// channel for reuse.
TEST_P(SdlAudioTest, OldVoiceNumberNeverAnswersForItsChannelsNextVoice) {
  const int stopped = audio->play("Sound/blip", 1, true);
  audio->stop(stopped);
  const int ended = audio->play("Sound/blip", 1, false);
  ASSERT_TRUE(eventually([&] { return !audio->isPlaying(ended); }));

  // Both channels are free again; the next voices take them over.
  const int next1 = audio->play("Sound/blip", 1, true);
  const int next2 = audio->play("Sound/blip", 1, true);
  for (int old : {stopped, ended}) {
    EXPECT_FALSE(audio->isPlaying(old));
    // A retired number reports -1, which cannot be confused with a living voice at volume 0.
    EXPECT_EQ(audio->mixVolume(old), -1);
    // Had either call reached the channel's new owner, that voice would be at volume 0 or stopped
    // in the checks after the loop.
    audio->setVolume(old, 0);
    audio->stop(old);
  }
  EXPECT_TRUE(audio->isPlaying(next1));
  EXPECT_TRUE(audio->isPlaying(next2));
  EXPECT_EQ(audio->mixVolume(next1), 128);
  EXPECT_EQ(audio->mixVolume(next2), 128);
}

TEST_P(SdlAudioTest, ManyVoicesAtOnceGrowTheMixerAndNoneIsCut) {
  std::vector<int> voices;
  // More than double the starting channels: 16 of them would mean 37 voices. All are loops, so
  // none can end by itself before it is checked.
  const int count = audio->channelCount() * 2 + 5;
  for (int i = 0; i < count; ++i) voices.push_back(audio->play(i % 2 ? "Sound/blip" : "Music/tune", 1, true));
  EXPECT_GE(audio->channelCount(), count);
  for (int v : voices) EXPECT_TRUE(audio->isPlaying(v)) << "voice " << v;
}

TEST_P(SdlAudioTest, VoiceVolumeTimesMasterReachesTheMixer) {
  struct Case {
    float volume, master;
    int mixed;  // 0..128
  };
  // The mixed value is volume times master on a scale of 128, kept within 0 to 128: 0.3 gives 38.4
  // and so 38, 1.5 times 2 stops at 128, and -1 becomes 0.
  const Case cases[] = {{1, 1, 128}, {0.5f, 1, 64}, {0.5f, 0.5f, 32}, {0.3f, 1, 38},
                        {0, 1, 0},   {1, 0, 0},     {1.5f, 2, 128},   {-1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", master " << c.master);
    audio->setMasterVolume(c.master);
    const int v = audio->play("Sound/blip", c.volume, true);
    EXPECT_EQ(audio->mixVolume(v), c.mixed);
    audio->stop(v);
  }

  audio->setMasterVolume(1);
  const int music = audio->play("Music/tune", 1, true);
  // The voice's own volume is remembered apart from the master: 0.25 gives 32, a master of 0.5
  // halves it to 16, and a master of 1 brings back 32.
  audio->setVolume(music, 0.25f);
  EXPECT_EQ(audio->mixVolume(music), 32);
  audio->setMasterVolume(0.5f);  // also reaches voices already sounding
  EXPECT_EQ(audio->mixVolume(music), 16);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.5f);
  audio->setMasterVolume(1);
  EXPECT_EQ(audio->mixVolume(music), 32);
}

// Music streams from its file through the mixer's one stream: a second track meanwhile is not cut off, and
// the number of a track that streamed before never answers for the one streaming now.
TEST_P(SdlAudioTest, TracksShareTheMusicStreamWithoutCuttingOneAnotherOrMixingUpTheirNumbers) {
  writeWav(folder / "Music/other.wav", kBlipSeconds, 2);
  const int first = audio->play("Music/tune", 0.5f, true);
  const int second = audio->play("Music/other", 1, true);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio->isPlaying(first));
  EXPECT_TRUE(audio->isPlaying(second)) << "a track started while another sounds plays too";
  // Ending the first track frees the stream for the third one below, while the second must go on
  // sounding until its own stop.
  audio->stop(first);
  EXPECT_FALSE(audio->isPlaying(first));
  EXPECT_TRUE(audio->isPlaying(second));
  audio->stop(second);

  const int third = audio->play("Music/other", 0.25f, true);  // once a chunk, now streamed
  ASSERT_NE(third, 0);
  for (int old : {first, second}) {
    EXPECT_FALSE(audio->isPlaying(old));
    // Volume 1 would show up as 128 on the third track if an old number still reached it.
    audio->setVolume(old, 1);
    audio->stop(old);
  }
  EXPECT_TRUE(audio->isPlaying(third)) << "an old number stopped the track that sounds now";
  if (GetParam() == SdlAudio::Output::Mixer) {
    EXPECT_EQ(audio->mixVolume(third), 32) << "an old number set the volume of the track that sounds now";
    audio->setMasterVolume(0.5f);
    EXPECT_EQ(audio->mixVolume(third), 16);
  }
  const int once = audio->play("Music/tune", 1, false);  // a track that is not looped ends by itself
  EXPECT_TRUE(eventually([&] { return !audio->isPlaying(once); }));
  EXPECT_TRUE(audio->isPlaying(third));
}

TEST_P(SdlAudioTest, ClipsThatCannotPlayReturnNoVoiceAndSaySoOnce) {
  // In order: no such file, a valid file without samples, a file that is not a WAV, a path that
  // climbs out of the folder, and an absolute path.
  for (const char* clip : {"Sound/nothere", "Sound/empty", "Sound/broken", "../Sound/blip", "/Sound/blip"}) {
    SCOPED_TRACE(clip);
    EXPECT_EQ(audio->play(clip, 1, false), 0);
    EXPECT_EQ(audio->play(clip, 1, true), 0);
    // Two failed plays, one line: the complaint is made once per clip and not once per call.
    EXPECT_EQ(linesNaming(clip), 1);
  }
  logged.clear();
  EXPECT_EQ(audio->play("", 1, false), 0);
  EXPECT_TRUE(logged.empty()) << "an empty clip slot is not a fault";
  EXPECT_NE(audio->play("Sound/blip", 1, false), 0) << "a missing clip does not spoil the others";
}

TEST(SdlAudioSilentTest, AHeadlessRunTimesItsVoicesOnTheGameClock) {
  test::ScratchFolder scratch;
  writeWav(scratch.path() / "Sound/blip.wav", kBlipSeconds, 1);
  SdlAudio audio(scratch.path(), SdlAudio::Output::Silent);
  double gameSeconds = 0;
  // The clock reads the variable by reference, so adding to gameSeconds is all it takes to move
  // the voices' time on.
  audio.setClock([&] { return gameSeconds; });
  // A long run played far faster than the real time, a new effect every frame: each ends as the game's
  // time passes its length, so a few channels serve them all and none is dropped.
  for (int frame = 0; frame < 3000; ++frame) {
    // The 3000 frames cover 100 s of game time but run in far less. A 0.1 s clip spans about three
    // frames of 1/30 s, so only a handful of voices overlap at once.
    ASSERT_GT(audio.play("Sound/blip", 1, false), 0) << "frame " << frame;
    gameSeconds += 1.0 / 30;
  }
  EXPECT_LE(audio.channelCount(), 32);
  const int voice = audio.play("Sound/blip", 1, false);
  EXPECT_TRUE(audio.isPlaying(voice));
  std::this_thread::sleep_for(std::chrono::duration<double>(kBlipSeconds * 2));
  EXPECT_TRUE(audio.isPlaying(voice)) << "the real time has no say";
  // Slightly more than the clip's length, so rounding cannot leave the voice just short of its
  // end.
  gameSeconds += kBlipSeconds * 1.01;
  EXPECT_FALSE(audio.isPlaying(voice));
}

TEST(SdlAudioFallbackTest, WithoutASoundDeviceTheMixerRunsOnTheDummyDriver) {
  std::vector<std::string> logged;
  const log::Sink previous = log::setSink([&](log::Level, std::string_view text) { logged.emplace_back(text); });
  {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // No clip is played here, so any existing folder will do. The inner block ends the device and
    // restores the variable before the sink that captures the list is replaced.
    SdlAudio audio(std::filesystem::temp_directory_path());
    EXPECT_EQ(audio.output(), SdlAudio::Output::Mixer);
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  }
  log::setSink(previous);
  ASSERT_FALSE(logged.empty());
  // The first line logged has to name the driver that was fallen back to.
  EXPECT_NE(logged.front().find("dummy"), std::string::npos) << logged.front();
}

// Runs the fixture's tests in both modes and puts the mode's name in the test's name in place of
// an index.
INSTANTIATE_TEST_SUITE_P(Outputs, SdlAudioTest, testing::Values(SdlAudio::Output::Mixer, SdlAudio::Output::Silent),
                         [](const auto& p) { return p.param == SdlAudio::Output::Mixer ? "Mixer" : "Silent"; });

}  // namespace
}  // namespace gacha
