#pragma once
// The instruments of the sound generator. Each renders one note (or one hit) into a fresh mono buffer that
// starts at zero and ends at zero; loudness is roughly comparable across instruments at velocity 1.

#include <cstdint>
#include <functional>
#include <vector>

#include "dsp.h"

namespace snd {

/// A decaying sine partial: frequency as a ratio of the fundamental (or in Hz for `modal`).
struct Partial {
  double freq;
  double amp;
  double decay;  ///< seconds to fall by 1/e
};

/// Sum of decaying sines with a soft 1 ms onset: bells, tines, marimba bars, metal and plastic bodies.
Mono modal(const std::vector<Partial>& partials, double seconds, double baseHz = 1.0);

/// Noise through a band-pass whose centre may move; envelope by attack and exponential decay.
Mono noiseBurst(std::uint64_t seed, double seconds, double attack, double decay, double fromHz, double toHz,
                double q);

/// An oscillator tone following frequency and amplitude curves over its length (t in seconds).
enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };
Mono tone(Wave wave, double seconds, const std::function<double(double)>& hz,
          const std::function<double(double)>& amp);

// Melodic instruments: hz, note length held in seconds, velocity 0..1.
/// FM glockenspiel: bright, quick shimmer. `ring` is its decay time in seconds (0: by pitch, as in music).
Mono bell(double hz, double held, double vel, double ring = 0.0);
Mono musicBox(double hz, double held, double vel);     ///< tine with a soft metallic overtone
Mono marimba(double hz, double held, double vel);      ///< wooden bar, warm and short
Mono pluck(double hz, double held, double vel, std::uint64_t seed);  ///< Karplus-Strong nylon string
Mono chipLead(double hz, double held, double vel);     ///< soft pulse lead with late vibrato
Mono flute(double hz, double held, double vel);        ///< breathy sine lead
Mono brass(double hz, double held, double vel);        ///< trumpet-like saw with a brightening attack
Mono pad(double hz, double held, double vel);          ///< three detuned saws, slow swell
Mono bass(double hz, double held, double vel);         ///< round plucked bass
Mono pizz(double hz, double held, double vel);         ///< short string pizzicato

// Drum hits, velocity 0..1.
Mono kick(double vel);
Mono snare(double vel);
Mono clap(double vel);
Mono hat(double vel, bool open);
Mono shaker(double vel);
Mono crash(double vel);
Mono timpani(double hz, double vel);

/// A point of a voiced sound's path; the voice glides between points.
struct VoicePoint {
  double t;       ///< seconds from the start
  double f0;      ///< pitch, Hz
  double amp;     ///< loudness 0..1
  double f1, f2, f3;  ///< formant centres, Hz
  double breath;  ///< share of noise in the source, 0..1
};

/// Source-filter voice: a glottal-like buzz shaped by three moving formants, with vibrato and jitter.
/// Used for the animals' calls.
Mono formantVoice(const std::vector<VoicePoint>& path, double vibratoHz, double vibratoCents, double roughness,
                  std::uint64_t seed);

}  // namespace snd
