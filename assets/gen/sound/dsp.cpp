/*
 * Shapes and combines audio samples: note envelopes, second-order filters, a reverb, a ping-pong
 * echo and helpers for whole buffers. Filters, reverb and echo take one sample per process() call
 * and carry state between calls, so samples must arrive in order and separate signals need
 * separate objects. Reverb and Echo add to their outputs, so the caller sets the starting values.
 */
#include "dsp.h"

#include <algorithm>

namespace snd {

double Adsr::at(double t, double held) const {
  if (t < 0.0) return 0.0;
  auto heldLevel = [this](double u) {
    if (u < attack) return u / attack;
    const double d = u - attack;
    // decay is a time constant: after that many seconds, about 37% of the drop from 1 to sustain
    // is still left.
    return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4));
  };
  if (t < held) return heldLevel(t);
  // The release starts from the level reached when the note ends, even mid-attack: attack 0.1 and
  // held 0.05 give a start of 0.5.
  const double r = t - held;
  if (r >= release) return 0.0;
  // Exponential release that still lands exactly on zero at its end, so notes never end in a step.
  const double start = heldLevel(held);
  const double x = r / release;
  return start * (std::exp(-4.0 * x) - std::exp(-4.0)) / (1.0 - std::exp(-4.0));
}

// Divides by a0 because process() has no such term. z1_ and z2_ stay as they are, so a sweep does
// not restart the filter.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {
// The upper limit, 19845 Hz, is below half the sample rate, so sin(w) stays positive in the filter
// formulas.
double clampHz(double hz) { return std::clamp(hz, 10.0, kRate * 0.45); }
}  // namespace

void Biquad::lowpass(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::highpass(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::bandpass(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
  set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void Biquad::peak(double hz, double q, double gainDb) {
  // A is the square root of the peak gain, as it acts in both numerator and denominator: 6 dB
  // gives about 1.41, hence about 2 at the centre.
  const double A = std::pow(10.0, gainDb / 40.0);
  const double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
  set(1 + a * A, -2 * c, 1 - a * A, 1 + a / A, -2 * c, 1 - a / A);
}

namespace {
constexpr int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

// Feedback lands between 0.7 and 0.98; it must stay under 1 for the tail to die away.
Reverb::Reverb(double size, double damp) : feedback_(0.7 + 0.28 * clamp01(size)), damp_(0.4 * clamp01(damp)) {
  for (int i = 0; i < 8; ++i) {
    combL_[i].buf.assign(static_cast<std::size_t>(kCombTuning[i]), 0.0f);
    combR_[i].buf.assign(static_cast<std::size_t>(kCombTuning[i] + kStereoSpread), 0.0f);
  }
  for (int i = 0; i < 4; ++i) {
    apL_[i].buf.assign(static_cast<std::size_t>(kAllPassTuning[i]), 0.0f);
    apR_[i].buf.assign(static_cast<std::size_t>(kAllPassTuning[i] + kStereoSpread), 0.0f);
  }
}

double Reverb::comb(Comb& c, double in, double feedback, double damp) {
  const double out = c.buf[c.pos];
  // A low-pass inside the loop, so high tones lose more than low ones on each pass.
  c.store = out * (1.0 - damp) + c.store * damp;
  c.buf[c.pos] = static_cast<float>(in + c.store * feedback);
  if (++c.pos == c.buf.size()) c.pos = 0;
  return out;
}

double Reverb::allpass(AllPass& a, double in) {
  const double delayed = a.buf[a.pos];
  const double out = delayed - in;
  a.buf[a.pos] = static_cast<float>(in + delayed * 0.5);
  if (++a.pos == a.buf.size()) a.pos = 0;
  return out;
}

void Reverb::process(double in, double& outL, double& outR) {
  const double x = in * 0.015;  // Freeverb's fixed input gain keeps the comb sums in range
  double l = 0, r = 0;
  for (int i = 0; i < 8; ++i) {
    l += comb(combL_[i], x, feedback_, damp_);
    r += comb(combR_[i], x, feedback_, damp_);
  }
  for (int i = 0; i < 4; ++i) {
    l = allpass(apL_[i], l);
    r = allpass(apR_[i], r);
  }
  outL += l;
  outR += r;
}

Echo::Echo(double seconds, double feedback, double toneHz)
    : l_(std::max<std::size_t>(1, frames(seconds)), 0.0f), r_(l_.size(), 0.0f), feedback_(feedback) {
  toneL_.cutoff(toneHz);
  toneR_.cutoff(toneHz);
}

void Echo::process(double inL, double inR, double& outL, double& outR) {
  // Both sides are read before either is written, since each feeds the other. With feedback 0.5, a
  // click on the left returns on the right at full level, then on the left at no more than half.
  const double dl = l_[pos_], dr = r_[pos_];
  // Ping-pong: each repeat crosses to the other side.
  l_[pos_] = static_cast<float>(inR + toneR_.lowpass(dr) * feedback_);
  r_[pos_] = static_cast<float>(inL + toneL_.lowpass(dl) * feedback_);
  if (++pos_ == l_.size()) pos_ = 0;
  outL += dl;
  outR += dr;
}

void mixInto(Mono& dst, const Mono& src, double atSeconds, double gain) {
  const std::size_t at = frames(atSeconds);
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void mixInto(Stereo& dst, const Mono& src, std::size_t at, double gain, double pan, bool wrap) {
  // Equal-power pan, pan in [-1, 1].
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  // The sqrt(2) makes the centre neutral: pan 0 leaves gain unchanged on both sides, while pan -1
  // gives 1.41 times gain left and nothing right.
  const double gl = gain * std::cos(angle) * std::sqrt(2.0), gr = gain * std::sin(angle) * std::sqrt(2.0);
  const std::size_t n = dst.size();
  if (!wrap && n < at + src.size()) {
    dst.l.resize(at + src.size(), 0.0f);
    dst.r.resize(at + src.size(), 0.0f);
  }
  const std::size_t len = dst.size();
  for (std::size_t i = 0; i < src.size(); ++i) {
    // Wrapping keeps the length of dst, which must already be set: 20 samples placed at 90 in a
    // 100-sample loop finish on 0 to 9.
    const std::size_t k = wrap ? (at + i) % len : at + i;
    dst.l[k] += static_cast<float>(src[i] * gl);
    dst.r[k] += static_cast<float>(src[i] * gr);
  }
}

double peakOf(const Mono& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

void fadeEdges(Mono& x, double inSeconds, double outSeconds) {
  const std::size_t n = x.size();
  // Capped at the clip length; on a short clip the two fades overlap and multiply.
  const std::size_t fi = std::min(n, frames(inSeconds)), fo = std::min(n, frames(outSeconds));
  for (std::size_t i = 0; i < fi; ++i) x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fi));
  for (std::size_t i = 0; i < fo; ++i)
    x[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fo));
}

void removeRumble(Mono& x, double hz) {
  Biquad hp;
  hp.highpass(hz, 0.7071);
  for (float& v : x) v = static_cast<float>(hp.process(v));
}

void trimTail(Mono& x, double db) {
  // For silence the limit is 0 and nothing is below it, so the clip keeps its length.
  const double limit = peakOf(x) * dbToGain(db);
  std::size_t end = x.size();
  while (end > 0 && std::fabs(x[end - 1]) < limit) --end;
  // Leaves 441 samples after the last loud one; the min stops this from lengthening the clip.
  x.resize(std::min(x.size(), end + frames(0.01)));
}

}  // namespace snd
