#pragma once
// The game's audio as a script sees it: every call goes on to the driver's audio, and each clip started
// is counted, so a script can check that a sound came (and came once).

#include <map>
#include <string>

#include "platform/audio.h"

namespace gacha::desktop::automation {

class CountedAudio final : public Audio {
 public:
  explicit CountedAudio(Audio& inner) : inner_(inner) {}

  int play(const std::string& clip, float volume, bool loop) override {
    const int voice = inner_.play(clip, volume, loop);
    if (voice != 0) ++started_[clip];  // a missing clip never sounded
    return voice;
  }
  void setVolume(int voice, float volume) override { inner_.setVolume(voice, volume); }
  void stop(int voice) override { inner_.stop(voice); }
  bool isPlaying(int voice) const override { return inner_.isPlaying(voice); }
  void setMasterVolume(float volume) override { inner_.setMasterVolume(volume); }
  float masterVolume() const override { return inner_.masterVolume(); }

  /// How often `clip` started since the last time this was asked of it (or since the run began).
  int takeStarts(const std::string& clip) {
    const auto it = started_.find(clip);
    if (it == started_.end()) return 0;
    const int n = it->second;
    started_.erase(it);
    return n;
  }

 private:
  Audio& inner_;
  std::map<std::string, int> started_;
};

}  // namespace gacha::desktop::automation
