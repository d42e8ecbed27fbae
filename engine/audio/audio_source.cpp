/*
 * Plays one tracked clip, plus one-shots it keeps no hold on, through the platform's audio device,
 * and does nothing without a device. The voice number ties volume changes, stop and destruction to
 * the tracked clip; 0 means there is none.
 */
#include <algorithm>

#include "platform/audio.h"

namespace gacha {

AudioSource::~AudioSource() {
  // A player that goes away takes its music with it; one-shots already started finish on their own.
  if (Audio* a = device(); a && voice_) a->stop(voice_);
}

Audio* AudioSource::device() const { return scene().platform().audio; }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Audio* a = device(); a && voice_) a->setVolume(voice_, volume_);
}

void AudioSource::play() {
  Audio* a = device();
  if (!a) return;
  // Restarts rather than overlaps; with an empty clip the source just falls silent.
  if (voice_) a->stop(voice_);
  voice_ = clip.empty() ? 0 : a->play(clip, volume_, loop);
}

void AudioSource::stop() {
  if (Audio* a = device(); a && voice_) a->stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  const Audio* a = device();
  return a && voice_ && a->isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
  Audio* a = device();
  if (!a || oneShotClip.empty()) return;
  a->play(oneShotClip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false);
}

}  // namespace gacha
