#pragma once
// The audio device of both builds: SDL_mixer at 44100 Hz stereo, every clip a WAV chunk read from the asset
// folder ("Sound/coinGet" is <folder>/Sound/coinGet.wav, or .ogg where the music is compressed) on its
// first play and kept.
//
// Music ("Music/..." clips read from files) streams from its file through the mixer's one music stream
// instead of being held whole in memory (a track is several MB of samples); a second track while one
// streams, or a track handed over already decoded, is a chunk like any clip.
//
// Each voice gets a mixer channel of its own; when every channel is busy the mixer grows, so effects
// overlap and nothing sounding is ever cut. A voice number names a channel and that channel's generation,
// so a number kept after its voice ended never answers for the next voice on the same channel.
// The master volume scales every channel's volume here rather than in the mixer, so music, effects and
// the silent mode share one rule: channel volume = round(voice volume × master × 128).
//
// Without a sound device (headless runs, CI) the mixer runs on SDL's "dummy" driver, which plays to
// nowhere in real time; if even that cannot open, the device is silent: it still hands out voices and
// reads each WAV's length, so `isPlaying` holds for as long as the clip would sound (on the clock that
// `setClock` gives, in headless runs the game's).
//
// Everything runs on the calling (main) thread; the mixer's own thread never calls back into the game.
// It starts and stops SDL's audio subsystem itself; destroy it before SDL_Quit.

#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio.h"

namespace gacha::sdl {

class SdlAudio final : public Audio {
 public:
  enum class Output {
    Mixer,   // SDL_mixer on a real or the dummy driver
    Silent,  // no mixer at all: voices are timed by their clips' lengths
  };

  /// Opens the mixer (or, with `Output::Silent`, skips it). Clips are read from `assetFolder`.
  explicit SdlAudio(std::filesystem::path assetFolder, Output wanted = Output::Mixer);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int play(const std::string& clip, float volume, bool loop) override;
  void setVolume(int voice, float volume) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return master_; }
  bool waitsForFirstTouch() const override { return waitsForFirstTouch_; }
  /// The page keeps the output silent until the player's first touch (browsers do).
  void setWaitsForFirstTouch(bool waits) { waitsForFirstTouch_ = waits; }

  /// Clips that are not there yet but will be (the browser fetches its music once the game runs): a
  /// looping voice of one of them waits, counted as playing, and starts when `arrived` says the file is in.
  void expect(const std::string& clip) { expected_.insert(clip); }
  /// The file of an expected clip is now in the asset folder: waiting voices of it start.
  void arrived(const std::string& clip);
  /// The samples of an expected clip, decoded elsewhere in the mixer's own format (the browser decodes
  /// its music away from the game's thread): waiting voices of it start. The chunk is the audio's now.
  void arrived(const std::string& clip, Mix_Chunk* decoded);

  /// Without a mixer, voices are timed on this clock (seconds, never going back) instead of the real one:
  /// a headless run gives its game time, which runs far faster than the real time.
  void setClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

  /// What the device ended up as.
  Output output() const { return output_; }
  /// Mixer channels in use so far (grows, never shrinks).
  int channelCount() const { return static_cast<int>(channels_.size()); }
  /// The 0..128 volume a voice's channel mixes at now; -1 when the voice is not the channel's current one.
  int mixVolume(int voice) const;

 private:
  using SteadyClock = std::chrono::steady_clock;
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };
  /// The mixer's music stream. Its voices are negative numbers, a new one for every track started.
  struct Stream {
    int generation = 0;
    float volume = 1.0f;
    std::unique_ptr<Mix_Music, MusicFree> music;
  };
  struct Clip {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // null in silent mode
    SteadyClock::duration length{};
    bool handedOver = false;  // decoded elsewhere (`arrived` with samples): there is no file to stream
  };
  struct Channel {
    int generation = 0;
    float volume = 1.0f;  // as the game asked, before the master volume
    // The silent mode's own bookkeeping; the mixer knows these itself.
    bool sounding = false;
    bool loop = false;
    SteadyClock::time_point end{};
    std::string waitingFor;  // an expected clip this looping voice starts with once it arrives
  };

  bool openMixer(std::string& why);
  /// The clip's file in the asset folder: its .wav, else its .ogg (where the music is compressed).
  std::optional<std::filesystem::path> clipFile(const std::string& name) const;
  /// The clip of a resource path, loaded on first use; null when it is missing or empty (logged once).
  const Clip* clip(const std::string& name);
  bool busy(int channel) const;
  /// A channel nothing sounds on, growing the mixer when there is none; -1 at the hard ceiling.
  int freeChannel();
  /// The channel a voice number names, while that voice is still the channel's latest; else -1.
  int channelOf(int voice) const;
  int voiceOf(int channel) const;
  int mixLevel(float volume) const;
  void applyVolume(int channel);
  /// Starts `c` on a channel already claimed for it; false (logged) when the mixer refused.
  bool start(int channel, const std::string& name, const Clip& c, bool loop);
  SteadyClock::time_point now() const;
  /// Streams a music clip from its file when the stream is free; 0 when it is not for the stream.
  int stream(const std::string& name, float volume, bool loop);
  bool isStreamVoice(int voice) const { return voice < 0 && voice == -stream_.generation && stream_.music; }
  /// Starts the looping voices that waited for `name` (they end when it has no clip).
  void startWaiting(const std::string& name, const Clip* c);

  std::filesystem::path folder_;
  Output output_ = Output::Silent;
  float master_ = 1.0f;
  bool ceilingLogged_ = false;
  bool waitsForFirstTouch_ = false;
  int bytesPerSecond_ = 0;  // of the opened mixer's format
  std::vector<Channel> channels_;
  Stream stream_;
  std::unordered_map<std::string, Clip> clips_;  // a missing clip stays in as an empty entry
  std::unordered_set<std::string> expected_;
  std::function<double()> clock_;  // empty: the real clock
};

}  // namespace gacha::sdl
