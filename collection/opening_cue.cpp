/*
 * Fades one label in and out by the scene's clock: `start` notes the time and writes the text,
 * then `update` sets the opacity and drops the sound line at the first press.
 */
#include "collection/opening_cue.h"

#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/ui.h"

namespace gacha {

void OpeningCue::start() {
  startedAt_ = scene().time().time;
  const Audio* audio = scene().platform().audio;
  soundWaits_ = audio && audio->waitsForFirstTouch();
  writeText();
}

void OpeningCue::writeText() {
  if (label) label->text = soundWaits_ ? std::string(kSkipLine) + "\n" + kSoundLine : kSkipLine;
}

void OpeningCue::update() {
  if (!label) return;
  if (soundWaits_ && scene().input().pointer.pressed) {
    soundWaits_ = false;
    writeText();
  }
  const float t = static_cast<float>(scene().time().time - startedAt_);
  const float in = std::clamp((t - showAt) / fadeSeconds, 0.0f, 1.0f);
  const float out = std::clamp((t - hideAt) / fadeSeconds, 0.0f, 1.0f);
  Color c = label->color;
  // By default t = 2.5 gives 0.8 * 0.5 = 0.4, and so does 43.5.
  c.a = shownAlpha * in * (1 - out);
  label->color = c;
}

}  // namespace gacha
