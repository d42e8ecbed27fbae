/*
 * Synthesizes instrument, drum and call sounds, each as a mono buffer at kRate computed sample by
 * sample. Decaying struck sounds mostly build on a bank of sine partials, while sustained ones
 * shape oscillators with an envelope whose length also sizes the buffer. Pitched voices take a
 * frequency, a held time and a velocity, and usually return more than the held time so that the
 * note can ring out. Noise comes from generators seeded within the call, and no state is kept
 * between calls. The ends are faded because a note may be cut off before it has fully decayed.
 */
#include "voices.h"

#include <algorithm>

namespace snd {

namespace {

/// Short fade at the end so a cut-off note never leaves a step.
void closeEnd(Mono& x, double seconds = 0.004) { fadeEdges(x, 0.0, seconds); }

// Returns a factor for the frequency, not an offset. The depth is zero until delay, then grows to
// its full size over 0.25 s; at 14 cents the factor peaks at 2^(14/1200), about 1.008.
double vibrato(double t, double hz, double cents, double delay) {
  const double depth = cents * clamp01((t - delay) / 0.25);
  return std::pow(2.0, depth * std::sin(kTwoPi * hz * t) / 1200.0);
}

}  // namespace

Mono modal(const std::vector<Partial>& partials, double seconds, double baseHz) {
  Mono out(frames(seconds), 0.0f);
  for (const Partial& p : partials) {
    const double hz = p.freq * baseHz;
    // Partials near or above half the sample rate would fold back as false tones, so high notes
    // lose their upper partials here.
    if (hz >= kRate * 0.45 || hz <= 0) continue;
    // k is the loss per sample that brings the partial to 1/e, about 37%, after p.decay seconds.
    // The decay must be above zero.
    const double w = kTwoPi * hz / kRate, k = std::exp(-1.0 / (p.decay * kRate));
    // A rotating phasor keeps this fast and exact for long tails.
    double re = 1.0, im = 0.0, env = p.amp;
    const double cr = std::cos(w), ci = std::sin(w);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // The output is the imaginary part, a sine that starts at zero, so the partials add no jump
      // at the onset.
      out[i] += static_cast<float>(env * im);
      // The new real part waits in nr because the next line still needs the old re.
      const double nr = re * cr - im * ci;
      im = re * ci + im * cr;
      re = nr;
      env *= k;
    }
  }
  fadeEdges(out, 0.001, 0.006);
  return out;
}

Mono noiseBurst(std::uint64_t seed, double seconds, double attack, double decay, double fromHz, double toHz,
                double q) {
  Rng rng(seed);
  Mono out(frames(seconds), 0.0f);
  Biquad bp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The centre moves by equal ratios, so 300 to 200 Hz passes about 245 Hz at half time; both
    // ends must be above zero. Updating every 16 samples avoids a costly filter redesign per
    // sample.
    if (i % 16 == 0) bp.bandpass(fromHz * std::pow(toHz / fromHz, t / seconds), q);
    const double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    out[i] = static_cast<float>(bp.process(rng.bipolar()) * env);
  }
  closeEnd(out);
  return out;
}

// hz and amp are called once per sample with the time in seconds, so they can describe any glide
// or envelope. amp need not reach zero, since the closing fade ends the sound.
Mono tone(Wave wave, double seconds, const std::function<double(double)>& hz,
          const std::function<double(double)>& amp) {
  Mono out(frames(seconds), 0.0f);
  Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, f = hz(t);
    double v = 0;
    switch (wave) {
      case Wave::Sine: v = osc.sine(f); break;
      case Wave::Triangle: v = osc.triangle(f); break;
      case Wave::Saw: v = osc.saw(f); break;
      case Wave::Square: v = osc.pulse(f, 0.5); break;
      case Wave::Pulse25: v = osc.pulse(f, 0.25); break;
    }
    out[i] = static_cast<float>(v * amp(t));
  }
  closeEnd(out);
  return out;
}

Mono bell(double hz, double held, double vel, double ring) {
  // Without a given ring, low notes last longer: 880 Hz gives 0.9 s, 1760 Hz about 0.71 s, and the
  // clamp bounds the extremes.
  if (ring <= 0) ring = std::clamp(0.9 * std::pow(880.0 / hz, 0.35), 0.35, 1.6);
  // Five ring times let the body fall to e^-5, under 1%, before the end. held lengthens the buffer
  // but does not change the decay.
  const double len = std::max(held, 0.05) + ring * 5.0;
  Mono out(frames(len), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The modulation depth drops from 1.85 to 0.25, so the strike is bright and the tail close to
    // a sine. With the modulator at 3.5 times the pitch, the first sidebands fall at 2.5 and 4.5
    // times it, off the harmonic series.
    const double index = 1.6 * std::exp(-t / 0.12) + 0.25;
    const double mod = std::sin(kTwoPi * hz * 3.5 * t) * index;
    const double body = std::sin(kTwoPi * hz * t + mod) * std::exp(-t / ring);
    const double shimmer = 0.25 * std::sin(kTwoPi * hz * 2.0 * t) * std::exp(-t / (ring * 0.4));
    out[i] = static_cast<float>((body + shimmer) * vel * 0.55);
  }
  fadeEdges(out, 0.0015, 0.05);
  return out;
}

Mono musicBox(double hz, double held, double vel) {
  // Ring time follows the root of the pitch: 660 Hz rings for 1.4 s. Its tail of 4.5 ring times
  // would be 6.3 s, so the 4 s cap below applies.
  const double ring = std::clamp(1.4 * std::pow(660.0 / hz, 0.5), 0.5, 2.5);
  Mono out = modal({{1.0, 1.0, ring}, {2.0, 0.12, ring * 0.35}, {5.95, 0.08, ring * 0.08}, {10.2, 0.03, 0.03}},
                   std::max(held, 0.1) + std::min(ring * 4.5, 4.0), hz);
  for (float& v : out) v *= static_cast<float>(vel * 0.6);
  return out;
}

Mono marimba(double hz, double held, double vel) {
  // 262 Hz rings for 0.45 s, and two octaves up for half of that. The upper partials die much
  // sooner, leaving a hard strike over a plain fundamental.
  const double ring = std::clamp(0.45 * std::sqrt(262.0 / hz), 0.15, 0.8);
  Mono out = modal({{1.0, 1.0, ring}, {3.93, 0.35, ring * 0.2}, {9.2, 0.08, 0.02}}, std::max(held, 0.1) + ring * 4.0,
                   hz);
  for (float& v : out) v *= static_cast<float>(vel * 0.7);
  return out;
}

// A plucked string as a delay line fed back through an averaging filter: the noise in the line
// repeats once per period and loses its highs first. hz must be low enough for the line to hold at
// least one sample.
Mono pluck(double hz, double held, double vel, std::uint64_t seed) {
  Rng rng(seed);
  const double period = kRate / hz;
  // The loop delay must equal the period: n whole samples, half a sample from the averaging, and
  // the rest d from an allpass. A period of 100.2 gives n = 99, d = 0.7 and c = 0.18. The 1e-6
  // keeps d above zero, because at d = 0 c would be 1 and the allpass would no longer settle.
  const std::size_t n = static_cast<std::size_t>(std::floor(period - 0.5 - 1e-6));
  const double d = period - static_cast<double>(n) - 0.5, c = (1.0 - d) / (1.0 + d);
  std::vector<double> line(n);
  // A dark, zero-mean excitation: nylon rather than steel.
  OnePole soft;
  soft.cutoff(std::min(6000.0, hz * 8.0));
  double mean = 0;
  for (double& v : line) mean += v = soft.lowpass(rng.bipolar());
  mean /= static_cast<double>(n);
  // The averaging filter passes a constant offset unchanged, so one left in the line would linger
  // as long as the note.
  for (double& v : line) v -= mean;
  const double len = held + 0.25;
  Mono out(frames(len), 0.0f);
  std::size_t pos = 0;
  double prev = 0, apx = 0, apy = 0;
  // Applied once per period, this brings the level down by 60 dB in the chosen time: 3 s at 220
  // Hz, between 0.6 and 4 s elsewhere. The release takes 0.12 s, which fits twice into the 0.25 s
  // added after held.
  const double sustainLoss = std::pow(0.001, 1.0 / (std::clamp(3.0 * 220.0 / hz, 0.6, 4.0) * hz));
  const double releaseLoss = std::pow(0.001, 1.0 / (0.12 * hz));
  const std::size_t heldFrames = frames(held);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double y = line[pos];
    const double avg = 0.5 * (y + prev);
    prev = y;
    const double ap = c * avg + apx - c * apy;
    apx = avg;
    apy = ap;
    // The slot is overwritten only after its old value was read, so the new one comes out a full
    // turn of the line later.
    line[pos] = ap * (i < heldFrames ? sustainLoss : releaseLoss);
    if (++pos == n) pos = 0;
    out[i] = static_cast<float>(y * vel * 0.8);
  }
  fadeEdges(out, 0.0015, 0.02);
  return out;
}

Mono chipLead(double hz, double held, double vel) {
  const Adsr env{0.012, 0.18, 0.65, 0.09};
  Mono out(frames(env.length(held)), 0.0f);
  Osc a, b(0.25);
  Biquad lp;
  // The cutoff follows the pitch at four times hz and stops at 3200 Hz, which is reached from 800
  // Hz upward.
  lp.lowpass(std::min(3200.0, hz * 4.0), 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, f = hz * vibrato(t, 5.6, 14, 0.18);
    const double v = 0.55 * a.pulse(f, 0.3) + 0.45 * b.triangle(f);
    out[i] = static_cast<float>(lp.process(v) * env.at(t, held) * vel * 0.5);
  }
  closeEnd(out);
  return out;
}

Mono flute(double hz, double held, double vel) {
  const Adsr env{0.06, 0.2, 0.85, 0.14};
  Mono out(frames(env.length(held)), 0.0f);
  // The seed comes from the pitch, so a repeated note has the same breath noise while other
  // pitches get their own.
  Rng rng(static_cast<std::uint64_t>(hz * 100));
  Biquad breath;
  breath.bandpass(hz * 2.0, 1.5);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, f = hz * vibrato(t, 5.0, 16, 0.25);
    // Summing the phase keeps the vibrato at its set depth; multiplying a changing f by t would
    // make the swing grow with time. The wrap to 0..1 is inaudible because the overtones are whole
    // multiples.
    phase += f / kRate;
    phase -= std::floor(phase);
    const double v = std::sin(kTwoPi * phase) + 0.18 * std::sin(2 * kTwoPi * phase) + 0.06 * std::sin(3 * kTwoPi * phase);
    const double e = env.at(t, held);
    out[i] = static_cast<float>((v + 0.6 * breath.process(rng.bipolar()) * (0.3 + std::exp(-t / 0.05))) * e * vel * 0.45);
  }
  closeEnd(out);
  return out;
}

Mono brass(double hz, double held, double vel) {
  const Adsr env{0.025, 0.2, 0.8, 0.12};
  Mono out(frames(env.length(held)), 0.0f);
  Osc saw, sq(0.1);
  Biquad lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The note starts 45 cents flat and slides up, with about 17 cents left after 20 ms.
    const double scoop = std::pow(2.0, -45.0 * std::exp(-t / 0.02) / 1200.0);
    const double f = hz * scoop * vibrato(t, 5.5, 10, 0.2);
    const double e = env.at(t, held);
    // The tone opens with the breath: brighter when louder, like a real bell of a horn.
    const double bright = 0.45 + 0.55 * std::exp(-t / 0.08);
    // Envelope and velocity open the filter together. At 440 Hz, full velocity and a sustain of
    // 0.8, the cutoff settles near 1610 Hz; at half velocity, near 1140 Hz.
    if (i % 8 == 0) lp.lowpass(std::min(9000.0, hz * (1.5 + 6.0 * bright * e * vel)), 1.1);
    const double v = 0.75 * saw.saw(f) + 0.25 * sq.pulse(f, 0.4);
    out[i] = static_cast<float>(lp.process(v) * e * vel * 0.55);
  }
  closeEnd(out);
  return out;
}

Mono pad(double hz, double held, double vel) {
  const Adsr env{0.25, 0.6, 0.8, 0.45};
  Mono out(frames(env.length(held)), 0.0f);
  Osc o1(0.0), o2(0.33), o3(0.66);
  Biquad lp;
  lp.lowpass(std::min(1600.0, hz * 5.0), 0.6);
  // Seven cents either way makes the three saws drift against each other: at 440 Hz each outer one
  // beats with the middle about 1.8 times a second.
  const double up = std::pow(2.0, 7.0 / 1200.0), down = 1.0 / up;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double v = (o1.saw(hz) + o2.saw(hz * up) + o3.saw(hz * down)) / 3.0;
    out[i] = static_cast<float>(lp.process(v) * env.at(t, held) * vel * 0.35);
  }
  closeEnd(out);
  return out;
}

Mono bass(double hz, double held, double vel) {
  const Adsr env{0.004, 0.3, 0.55, 0.06};
  Mono out(frames(env.length(held)), 0.0f);
  Osc s, w;
  Biquad lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The cutoff falls from 1150 towards 250 Hz, so the saw gives a short bite. The sine bypasses
    // the filter and holds the fundamental steady.
    if (i % 16 == 0) lp.lowpass(std::min(4000.0, 250.0 + 900.0 * std::exp(-t / 0.06)), 0.8);
    const double v = 0.75 * s.sine(hz) + 0.45 * lp.process(w.saw(hz));
    out[i] = static_cast<float>(v * env.at(t, held) * vel * 0.6);
  }
  closeEnd(out);
  return out;
}

Mono pizz(double hz, double held, double vel) {
  // The buffer lasts 0.3 to 0.55 s however long the note is held, as the partials have died away
  // by then.
  const double len = std::min(held, 0.25) + 0.3;
  Mono out = modal({{1.0, 1.0, 0.22}, {2.0, 0.45, 0.12}, {3.0, 0.25, 0.08}, {4.0, 0.12, 0.05}, {5.0, 0.06, 0.04}},
                   len, hz);
  for (float& v : out) v *= static_cast<float>(vel * 0.5);
  return out;
}

Mono kick(double vel) {
  Mono out(frames(0.42), 0.0f);
  double phase = 0;
  Rng rng(11);
  OnePole click;
  click.cutoff(3000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch drops from 158 to 48 Hz, most of it within the first 0.1 s. The phase is summed
    // because the frequency changes on each sample.
    phase += (48.0 + 110.0 * std::exp(-t / 0.032)) / kRate;
    const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.15) * std::min(1.0, t / 0.001);
    const double c = click.lowpass(rng.bipolar()) * std::exp(-t / 0.003) * 0.6 * std::min(1.0, t / 0.0005);
    out[i] = static_cast<float>((body + c) * vel * 0.9);
  }
  closeEnd(out, 0.02);
  return out;
}

Mono snare(double vel) {
  Mono out(frames(0.32), 0.0f);
  Rng rng(12);
  Biquad hp, bp;
  hp.highpass(1400, 0.7);
  bp.peak(4200, 1.0, 4.0);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 188.0 * (1.0 + 0.2 * std::exp(-t / 0.01)) / kRate;
    const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.045) * 0.55;
    // The noise decays about half as fast as the drum tone, so the wires outlast the body.
    const double wires = bp.process(hp.process(rng.bipolar())) * std::exp(-t / 0.085) * 0.6;
    out[i] = static_cast<float>((body + wires) * vel * std::min(1.0, t / 0.0008));
  }
  closeEnd(out, 0.02);
  return out;
}

Mono clap(double vel) {
  Mono out(frames(0.3), 0.0f);
  Rng rng(13);
  Biquad bp;
  bp.bandpass(1200, 1.1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = 0;
    // Three short bursts at 0, 10 and 21 ms imitate hands that do not meet at once; the tail from
    // 30 ms follows. Envelopes add up, so the second burst peaks near 1.16 with the rest of the
    // first.
    for (double s : {0.0, 0.010, 0.021})
      if (t >= s) env += std::exp(-(t - s) / 0.0055);
    if (t >= 0.03) env += 0.9 * std::exp(-(t - 0.03) / 0.075);
    out[i] = static_cast<float>(bp.process(rng.bipolar()) * env * vel * 1.2 * std::min(1.0, t / 0.0005));
  }
  closeEnd(out, 0.02);
  return out;
}

Mono hat(double vel, bool open) {
  const double decay = open ? 0.2 : 0.032;
  Mono out(frames(open ? 0.6 : 0.13), 0.0f);
  Rng rng(open ? 15 : 14);
  Biquad hp, hp2;
  hp.highpass(7200, 0.7);
  hp2.highpass(7200, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Two high-pass stages in series double the slope. Each needs its own object, since a filter
    // carries its state from sample to sample.
    out[i] = static_cast<float>(hp2.process(hp.process(rng.bipolar())) * std::exp(-t / decay) * vel * 0.5 *
                                std::min(1.0, t / 0.0005));
  }
  closeEnd(out, 0.02);
  return out;
}

Mono shaker(double vel) {
  Mono out = noiseBurst(16, 0.12, 0.012, 0.04, 5500, 6500, 1.0);
  for (float& v : out) v *= static_cast<float>(vel * 0.45);
  return out;
}

Mono crash(double vel) {
  Mono out(frames(2.2), 0.0f);
  Rng rng(17);
  Biquad hp, pk;
  hp.highpass(3500, 0.7);
  pk.peak(6000, 0.8, 5.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(pk.process(hp.process(rng.bipolar())) * std::exp(-t / 0.7) * vel * 0.4 *
                                std::min(1.0, t / 0.001));
  }
  Mono ring = modal({{3210, 0.05, 0.6}, {4370, 0.04, 0.5}, {5630, 0.035, 0.45}, {7020, 0.03, 0.4}}, 2.2);
  // The noise already contains the velocity but the metallic ring does not, so it is applied here.
  mixInto(out, ring, 0.0, vel);
  // After 2.2 s the noise is still at about 4% of its start, so a long fade is needed to end it
  // smoothly.
  fadeEdges(out, 0.0, 0.3);
  return out;
}

Mono timpani(double hz, double vel) {
  Mono out = modal({{1.0, 1.0, 0.55}, {1.5, 0.45, 0.35}, {1.99, 0.3, 0.25}, {2.44, 0.15, 0.15}}, 1.6, hz);
  // The thump sweeps the same range whatever hz is. It is mixed in before the velocity scaling, so
  // both parts follow the strike.
  Mono thump = noiseBurst(18, 0.1, 0.001, 0.02, 300, 200, 0.8);
  mixInto(out, thump, 0.0, 0.5);
  for (float& v : out) v *= static_cast<float>(vel * 0.8);
  fadeEdges(out, 0.0, 0.2);
  return out;
}

// A saw and noise source runs through three parallel band-passes whose settings glide along path.
// path needs at least two points in rising time order, and the last one's t sets the length.
Mono formantVoice(const std::vector<VoicePoint>& path, double vibratoHz, double vibratoCents, double roughness,
                  std::uint64_t seed) {
  const double len = path.back().t;
  Mono out(frames(len), 0.0f);
  Rng rng(seed);
  Osc buzz;
  OnePole tilt, wobble, jitter;
  tilt.cutoff(2500);
  wobble.cutoff(45);
  jitter.cutoff(20);
  Biquad f1, f2, f3;
  std::size_t seg = 0;
  VoicePoint p = path.front();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    while (seg + 2 < path.size() && t >= path[seg + 1].t) ++seg;
    // seg stops at the second-to-last point, so seg + 1 stays a valid index up to the end.
    const VoicePoint& a = path[seg];
    const VoicePoint& b = path[seg + 1];
    double x = clamp01((t - a.t) / std::max(1e-6, b.t - a.t));
    x = x * x * (3.0 - 2.0 * x);  // smooth glides, no corners in pitch or loudness
    p.f0 = lerp(a.f0, b.f0, x);
    p.amp = lerp(a.amp, b.amp, x);
    p.breath = lerp(a.breath, b.breath, x);
    if (i % 16 == 0) {
      // Dividing the centre by a fixed width gives a constant bandwidth: 600 Hz yields a Q of 5
      // for 120 Hz. Formant frequencies must therefore be above zero.
      f1.bandpass(lerp(a.f1, b.f1, x), lerp(a.f1, b.f1, x) / 120.0);
      f2.bandpass(lerp(a.f2, b.f2, x), lerp(a.f2, b.f2, x) / 160.0);
      f3.bandpass(lerp(a.f3, b.f3, x), lerp(a.f3, b.f3, x) / 260.0);
    }
    // Wobble, pitch jitter and breath draw from one generator in this order, so moving a draw
    // changes the sound of every seed.
    const double wob = wobble.lowpass(rng.bipolar()) * 6.0;
    const double f = p.f0 * vibrato(t, vibratoHz, vibratoCents, 0.05) * (1.0 + 0.01 * jitter.lowpass(rng.bipolar()) * 8.0);
    const double src = tilt.lowpass(buzz.saw(f)) * (1.0 - p.breath) + rng.bipolar() * p.breath * 0.5;
    const double shaped = f1.process(src) + 0.9 * f2.process(src) + 0.45 * f3.process(src);
    // The clamp bounds the swing: a roughness of 0.3 keeps the loudness within 0.7 to 1.3 times
    // p.amp.
    const double amp = p.amp * (1.0 + roughness * std::clamp(wob, -1.0, 1.0));
    out[i] = static_cast<float>(shaped * amp * 2.0);
  }
  // The throat's body below the voice is not part of the call; without it the call speaks instead of hums.
  out = [&] {
    Biquad hp;
    // The cutoff is taken from the first point only and stays put while the pitch glides: 400 Hz
    // gives 240, and 300 Hz is held at 200.
    hp.highpass(std::max(200.0, path.front().f0 * 0.6), 0.7071);
    for (float& v : out) v = static_cast<float>(hp.process(v));
    return out;
  }();
  fadeEdges(out, 0.004, 0.01);
  return out;
}

}  // namespace snd
