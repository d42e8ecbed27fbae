#pragma once
// The quiet line at the bottom of the first launch's story that says a tap skips it, and, where sound
// waits for the player's first touch (a browser), that a touch brings the sound. It fades in a little
// after the first story picture and out with the last; once touched, the sound line has done its work.
// It runs on the game clock, so a skip speeds it like the rest of the opening.

#include "platform/scene.h"

namespace gacha {

class Label;

class OpeningCue : public Behaviour {
 public:
  Ref<Label> label;
  /// Seconds after its start: fully shown from `showAt` + `fadeSeconds`, gone by `hideAt` + `fadeSeconds`.
  float showAt = 2, hideAt = 43, fadeSeconds = 1;
  /// Opacity while shown: a cue, not a message.
  float shownAlpha = 0.8f;

  static constexpr const char* kSkipLine = "タップで スキップ";
  static constexpr const char* kSoundLine = "タッチで おとが でるよ";

  void start() override;
  void update() override;

 private:
  void writeText();
  double startedAt_ = 0;
  bool soundWaits_ = false;
};

}  // namespace gacha
