#pragma once
// BGMSpeakerScript: the music player. One track at a time from a fixed list, switched, set and faded.
// A fade never stops or changes the track: music faded to 0 keeps playing silently.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace gacha {

class BGMSpeakerScript : public Behaviour {
 public:
  /// Track numbers: indexes into `bgm`.
  enum BGM_NAME : std::int32_t { BGM_NORMAL = 0, BGM_BONUS = 1, ME_CHANGE = 2, BGM_OPENNING = 3, BGM_DEMO1 = 4, BGM_DEMO2 = 5 };

  BGMSpeakerScript();
  void start() override;

  /// The music clips by track number (set in the scene).
  std::vector<std::string> bgm;
  /// The audio player on this object, bound on the first frame.
  Ref<AudioSource> audioSource;

  /// Restarts from the beginning with `bgm[track]`, at the current volume.
  void playBGM(std::int32_t track);
  void stopBGM();
  void setBGMVolume(float volume);
  /// Fades to 0, to 0.3 and to 1 over the given seconds.
  void fadeOutBGM(float seconds);
  void fadeOutBGM2(float seconds);
  void fadeInBGM(float seconds);
  /// Every step of every fade (the fade-in too): sets the volume.
  void fadeOut(float volume);
  /// The player's music setting, 0..1: scales whatever volume the game sets, fades included.
  void setMusicVolume(float scale);
  float musicVolume() const { return musicVolume_; }
  /// The volume the game set (before the player's setting scales it).
  float volume() const { return volume_; }

 private:
  void fadeTo(float target, float seconds);
  void applyVolume();
  float volume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

}  // namespace gacha
