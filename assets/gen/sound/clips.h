#pragma once
// The game's clips: every effect and music track the generator writes, by file name.

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

struct EffectClip {
  std::string name;  ///< file name without extension, under Sound/
  std::function<Mono()> make;
  double peakDb = -3.0;  ///< where the loudest sample lands after levelling
  double maxSeconds = 1.5;  ///< longer ring-outs are faded away smoothly to end by then
};

struct MusicClip {
  std::string name;  ///< file name without extension, under Music/
  std::function<Stereo()> make;
  bool loop = false;  ///< a loop is written untouched at its edges: its last sample runs into its first
};

std::vector<EffectClip> effectClips();
std::vector<MusicClip> musicClips();

// Small processing steps shared by the effect recipes.
Mono lowpassed(Mono x, double hz, double q = 0.7071);
Mono highpassed(Mono x, double hz, double q = 0.7071);
/// Adds a small room (reverb tail of about `size` 0..1) at `wet` level, lengthening the clip for the tail.
Mono roomy(const Mono& x, double wet, double size = 0.4);
/// Random bell pings from a pentatonic set between two MIDI notes, over `seconds`.
Mono sparkle(std::uint64_t seed, int count, double seconds, int lowMidi, int highMidi, double vel = 0.5);

}  // namespace snd
