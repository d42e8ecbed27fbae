/*
 * Plays one music clip at a time and keeps two volumes apart: the one the game sets and the
 * player's own setting. Each change goes through `applyVolume`, which sends their product to the
 * audio source. Fades are tweens that call back by operation name on each step. `start` has to
 * bind the source before tracks or fades have an effect.
 */
#include "services/bgm_speaker_script.h"

#include <algorithm>

#include "platform/tween.h"

namespace gacha {

BGMSpeakerScript::BGMSpeakerScript() {
  // Named operations carry a float, so the track number is cast back to an integer.
  op("playBGM", [this](float track) { playBGM(static_cast<std::int32_t>(track)); });
  GACHA_OP(stopBGM);
  GACHA_OP_FLOAT(setBGMVolume);
  GACHA_OP_FLOAT(fadeOutBGM);
  GACHA_OP_FLOAT(fadeOutBGM2);
  GACHA_OP_FLOAT(fadeInBGM);
  GACHA_OP_FLOAT(fadeOut);
}

void BGMSpeakerScript::start() {
  audioSource = gameObject().getComponent<AudioSource>();
  // The game volume begins at the source's own level, replacing a value set before the first
  // frame.
  if (audioSource) volume_ = audioSource->volume();
  applyVolume();
}

void BGMSpeakerScript::playBGM(std::int32_t track) {
  if (!audioSource) return;
  // Stopping comes before the range check, so an invalid track number silences the music.
  audioSource->stop();
  if (track < 0 || static_cast<std::size_t>(track) >= bgm.size()) return;  // an empty slot plays nothing
  audioSource->clip = bgm[static_cast<std::size_t>(track)];
  audioSource->play();
}

void BGMSpeakerScript::stopBGM() {
  if (audioSource) audioSource->stop();
}

void BGMSpeakerScript::setBGMVolume(float volume) {
  volume_ = volume;
  applyVolume();
}

void BGMSpeakerScript::setMusicVolume(float scale) {
  musicVolume_ = std::clamp(scale, 0.0f, 1.0f);
  applyVolume();
}

void BGMSpeakerScript::applyVolume() {
  // A game volume of 0.3 with the player's setting at 0.5 plays at 0.15.
  if (audioSource) audioSource->setVolume(volume_ * musicVolume_);
}

void BGMSpeakerScript::fadeTo(float target, float seconds) {
  if (!audioSource) return;
  // Starts from the unscaled `volume_`, so the player's setting is not applied twice. The steps
  // arrive through the "fadeOut" operation registered in the constructor; without that entry the
  // volume would not move.
  itween::valueTo(gameObject(), {.from = volume_, .to = target, .time = seconds,
                                 .easetype = Ease::Linear, .onupdate = "fadeOut"});
}

void BGMSpeakerScript::fadeOutBGM(float seconds) { fadeTo(0.0f, seconds); }
void BGMSpeakerScript::fadeOutBGM2(float seconds) { fadeTo(0.3f, seconds); }
void BGMSpeakerScript::fadeInBGM(float seconds) { fadeTo(1.0f, seconds); }
void BGMSpeakerScript::fadeOut(float volume) { setBGMVolume(volume); }

}  // namespace gacha
