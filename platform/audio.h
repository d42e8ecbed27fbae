#pragma once
// Audio output: a device that mixes voices, and the audio players (sources) that objects carry.
//
// A clip is named by its resource path without extension ("Sound/coin", "Music/BGM_NORMAL"); an empty
// name plays nothing. The desktop mixes with SDL_mixer; tests record what was played.

#include <string>

#include "platform/scene.h"

namespace gacha {

/// The mixer. Voices are numbered by the device; 0 is never a voice.
class Audio {
 public:
  virtual ~Audio() = default;
  /// Starts a clip from its beginning; returns its voice, or 0 when the clip is missing or empty.
  virtual int play(const std::string& clip, float volume, bool loop) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void stop(int voice) = 0;
  /// Still sounding (a looping voice until stopped).
  virtual bool isPlaying(int voice) const = 0;
  /// The global output volume that scales every voice (1 at start).
  virtual void setMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
  /// The output stays silent until the player first touches the screen (a browser's rule); the game then
  /// says that a touch brings the sound.
  virtual bool waitsForFirstTouch() const { return false; }
};

/// An audio player on an object: one current clip that plays, loops and stops, plus one-shot effects that
/// overlap freely and are never cut by `play`, `stop` or each other.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  /// The clip `play` starts.
  std::string clip;
  bool loop = false;

  float volume() const { return volume_; }
  /// Takes effect at once, also on the clip playing now.
  void setVolume(float volume);
  /// Stops the current clip and starts `clip` from the beginning.
  void play();
  void stop();
  bool isPlaying() const;
  /// Plays `oneShotClip` once at this player's volume times `volumeScale`, over whatever is sounding.
  void playOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);

 private:
  Audio* device() const;
  float volume_ = 1.0f;
  int voice_ = 0;
};

}  // namespace gacha
