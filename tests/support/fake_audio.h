#pragma once
// An audio device that records every voice: what played, at which volume, looping or not, and when it stopped.

#include <string>
#include <vector>

#include "platform/audio.h"

namespace gacha::test {

class FakeAudio final : public Audio {
 public:
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    bool playing;
  };
  std::vector<Voice> voices;  // voice n is voices[n - 1]
  float master = 1.0f;
  bool silentUntilTouched = false;  ///< plays the browser, whose sound starts with the first touch

  int play(const std::string& clip, float volume, bool loop) override {
    if (clip.empty()) return 0;
    voices.push_back({clip, volume, loop, true});
    return static_cast<int>(voices.size());
  }
  void setVolume(int voice, float volume) override {
    if (valid(voice)) voices[static_cast<std::size_t>(voice - 1)].volume = volume;
  }
  void stop(int voice) override {
    if (valid(voice)) voices[static_cast<std::size_t>(voice - 1)].playing = false;
  }
  bool isPlaying(int voice) const override { return valid(voice) && voices[static_cast<std::size_t>(voice - 1)].playing; }
  void setMasterVolume(float volume) override { master = volume; }
  float masterVolume() const override { return master; }
  bool waitsForFirstTouch() const override { return silentUntilTouched; }

  /// Clips started so far, in order.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (auto& v : voices) out.push_back(v.clip);
    return out;
  }

 private:
  bool valid(int voice) const { return voice >= 1 && static_cast<std::size_t>(voice) <= voices.size(); }
};

}  // namespace gacha::test
