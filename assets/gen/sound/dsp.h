#pragma once
// Building blocks of the sound generator: buffers, a seeded noise source, oscillators, envelopes,
// filters and the two room effects (echo and reverb). Everything is plain double/float arithmetic with no
// hidden state besides the objects' own, so the same calls always give the same samples.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
  Mono l, r;
  explicit Stereo(std::size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
  std::size_t size() const { return l.size(); }
};

inline std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
inline double hzOf(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double lerp(double a, double b, double x) { return a + (b - a) * x; }
inline double clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

/// xorshift64*: our own generator, so the noise is the same on every standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { next(); }
  std::uint64_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  /// Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  /// Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t s_;
};

/// A phase accumulator with band-limited (polyBLEP) saw and pulse, so high notes do not alias into hiss.
class Osc {
 public:
  explicit Osc(double startPhase = 0.0) : phase_(startPhase) {}
  double sine(double hz) { return advance(hz, [](double p, double) { return std::sin(kTwoPi * p); }); }
  double saw(double hz) {
    return advance(hz, [](double p, double dt) { return 2.0 * p - 1.0 - blep(p, dt); });
  }
  double pulse(double hz, double duty) {
    return advance(hz, [duty](double p, double dt) {
      double q = p - duty;
      if (q < 0.0) q += 1.0;
      return (p < duty ? 1.0 : -1.0) + blep(p, dt) - blep(q, dt);
    });
  }
  double triangle(double hz) {
    return advance(hz, [](double p, double) { return 1.0 - 4.0 * std::fabs(p - 0.5); });
  }
  double phase() const { return phase_; }

 private:
  static double blep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }
  template <class F>
  double advance(double hz, F shape) {
    const double dt = hz / kRate;
    const double v = shape(phase_, dt);
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
  }
  double phase_;
};

/// Attack-decay-sustain-release, linear attack and exponential-looking decay and release.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  /// Level at time t after the note starts, for a note held for `held` seconds.
  double at(double t, double held) const;
  double length(double held) const { return held + release; }
};

/// RBJ biquad. Coefficients can be changed between samples for sweeps.
class Biquad {
 public:
  void lowpass(double hz, double q);
  void highpass(double hz, double q);
  /// Band-pass with 0 dB gain at the centre.
  void bandpass(double hz, double q);
  void peak(double hz, double q, double gainDb);
  double process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

/// One-pole low-pass; `highpass` returns the complement.
class OnePole {
 public:
  void cutoff(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }
  double lowpass(double x) { return y_ += a_ * (x - y_); }
  double highpass(double x) { return x - lowpass(x); }

 private:
  double a_ = 1.0, y_ = 0.0;
};

/// Freeverb-style room: eight damped combs and four all-passes per channel.
class Reverb {
 public:
  /// size 0..1 sets the decay (about 0.5 s to 4 s), damp 0..1 darkens the tail.
  Reverb(double size, double damp);
  /// Adds the reverberated input to out (left, right).
  void process(double in, double& outL, double& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    std::size_t pos = 0;
  };
  static double comb(Comb& c, double in, double feedback, double damp);
  static double allpass(AllPass& a, double in);
  Comb combL_[8], combR_[8];
  AllPass apL_[4], apR_[4];
  double feedback_, damp_;
};

/// Stereo ping-pong echo with a darkening feedback path.
class Echo {
 public:
  Echo(double seconds, double feedback, double toneHz);
  void process(double inL, double inR, double& outL, double& outR);

 private:
  std::vector<float> l_, r_;
  std::size_t pos_ = 0;
  double feedback_;
  OnePole toneL_, toneR_;
};

// Buffer helpers.
void mixInto(Mono& dst, const Mono& src, double atSeconds, double gain = 1.0);
void mixInto(Stereo& dst, const Mono& src, std::size_t at, double gain, double pan, bool wrap);
double peakOf(const Mono& x);
/// Raised-cosine fades over the first and last given seconds.
void fadeEdges(Mono& x, double inSeconds, double outSeconds);
/// Removes DC and sub-audio rumble (a gentle 2nd-order high-pass).
void removeRumble(Mono& x, double hz = 25.0);
/// Cuts the tail once it stays below `db` relative to the peak.
void trimTail(Mono& x, double db = -50.0);

}  // namespace snd
