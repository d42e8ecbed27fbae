// Recipes of the effect clips. Each builds its sound from the instruments and noise, layer by layer, at
// offsets in seconds; the caller levels, fades and writes it.

#include <algorithm>

#include "clips.h"
#include "voices.h"

namespace snd {

namespace {
/// Bells in effects ring briefly; the music lets them ring by pitch.
constexpr double kRing = 0.25;
}  // namespace

Mono lowpassed(Mono x, double hz, double q) {
  Biquad f;
  f.lowpass(hz, q);
  for (float& v : x) v = static_cast<float>(f.process(v));
  return x;
}

Mono highpassed(Mono x, double hz, double q) {
  Biquad f;
  f.highpass(hz, q);
  for (float& v : x) v = static_cast<float>(f.process(v));
  return x;
}

Mono roomy(const Mono& x, double wet, double size) {
  Reverb room(size, 0.6);
  Mono out(x.size() + frames(0.3 + 1.5 * size), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double in = i < x.size() ? x[i] : 0.0;
    double l = 0, r = 0;
    room.process(in, l, r);
    out[i] = static_cast<float>(in + wet * 1.5 * (l + r));
  }
  fadeEdges(out, 0.0, 0.15);
  return out;
}

Mono sparkle(std::uint64_t seed, int count, double seconds, int lowMidi, int highMidi, double vel) {
  static const int kPentatonic[5] = {0, 2, 4, 7, 9};
  Rng rng(seed);
  Mono out;
  for (int i = 0; i < count; ++i) {
    int note = 0;
    do {
      note = lowMidi + static_cast<int>(rng.uniform() * (highMidi - lowMidi + 1));
    } while (std::find(std::begin(kPentatonic), std::end(kPentatonic), note % 12) == std::end(kPentatonic));
    const double at = seconds * i / std::max(1, count) + rng.uniform() * seconds / count * 0.5;
    mixInto(out, bell(hzOf(note), 0.05, vel * rng.range(0.5, 1.0), 0.18), at);
  }
  return out;
}

namespace {

Mono scaled(Mono x, double g) {
  for (float& v : x) v = static_cast<float>(v * g);
  return x;
}

// ---- Building blocks of several clips -------------------------------------------------------------------

/// A small coin hitting something hard: a bright inharmonic ring with a tick.
Mono coinHit(double pitch, double amp, std::uint64_t seed) {
  Mono ring = modal({{3150, 1.0, 0.09}, {4710, 0.6, 0.07}, {6820, 0.45, 0.05}, {8900, 0.25, 0.035}}, 0.35, pitch);
  mixInto(ring, noiseBurst(seed, 0.02, 0.0005, 0.003, 6000, 6000, 0.8), 0.0, 0.8);
  return scaled(ring, amp);
}

/// The hollow plastic shell of a capsule, struck.
Mono plasticKnock(double pitch, double bright, double amp, std::uint64_t seed) {
  Mono body = modal({{820, 1.0, 0.035},
                     {1530, 0.7, 0.028},
                     {2480, 0.5 * bright, 0.02},
                     {3650, 0.3 * bright, 0.014},
                     {5200, 0.15 * bright * bright, 0.01}},
                    0.2, pitch);
  mixInto(body, noiseBurst(seed, 0.015, 0.0005, 0.002 + 0.002 * bright, 2500 * pitch, 2500 * pitch, 1.2), 0.0,
          0.5 + 0.6 * bright);
  return scaled(lowpassed(body, 2200 + 4000 * bright), amp);
}

/// A plastic ratchet tooth of the lever.
Mono ratchetClick(double pitch, double amp, std::uint64_t seed) {
  Mono c = modal({{1250, 1.0, 0.022}, {2730, 0.6, 0.014}, {4100, 0.3, 0.009}}, 0.08, pitch);
  mixInto(c, noiseBurst(seed, 0.02, 0.0003, 0.004, 2200 * pitch, 2200 * pitch, 3.0), 0.0, 1.2);
  return scaled(c, amp);
}

/// A small steel link striking another.
Mono linkClink(double pitch, double amp, std::uint64_t seed) {
  Mono c = modal({{3400, 1.0, 0.05}, {5100, 0.6, 0.04}, {7300, 0.35, 0.03}, {9800, 0.15, 0.02}}, 0.2, pitch);
  mixInto(c, noiseBurst(seed, 0.01, 0.0003, 0.002, 7000, 7000, 1.0), 0.0, 0.5);
  return scaled(c, amp);
}

/// A cork-like "pop": a falling sine with a puff of air.
Mono pop(double fromHz, double toHz, double amp, std::uint64_t seed) {
  Mono p = tone(Wave::Sine, 0.14, [=](double t) { return toHz + (fromHz - toHz) * std::exp(-t / 0.02); },
                [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.035); });
  mixInto(p, noiseBurst(seed, 0.1, 0.002, 0.025, 1800, 600, 0.9), 0.0, 0.9);
  return scaled(p, amp);
}

/// Bell arpeggio over MIDI notes, `step` seconds apart.
Mono arpeggio(const std::vector<int>& notes, double step, double vel, double held = 0.08) {
  Mono out;
  for (std::size_t i = 0; i < notes.size(); ++i) mixInto(out, bell(hzOf(notes[i]), held, vel, kRing), step * static_cast<double>(i));
  return out;
}

/// A brass chord: one horn per note, slightly spread in time like real players.
Mono horns(const std::vector<int>& notes, double held, double vel) {
  Mono out;
  for (std::size_t i = 0; i < notes.size(); ++i) mixInto(out, brass(hzOf(notes[i]), held, vel), 0.004 * static_cast<double>(i), 0.6);
  return out;
}

Mono chipNote(int midi, double held, double vel) { return chipLead(hzOf(midi), held, vel); }

// ---- Coins and the machine ------------------------------------------------------------------------------

Mono coinSpawn() {
  // A coin dropped into the tray: first strike and a few shrinking bounces.
  Mono out;
  const double bounces[][2] = {{0.0, 1.0}, {0.11, 0.55}, {0.19, 0.33}, {0.245, 0.2}, {0.28, 0.12}, {0.302, 0.07}};
  std::uint64_t seed = 100;
  for (const auto& b : bounces) mixInto(out, coinHit(1.0 + 0.015 * b[1], b[1], seed++), b[0]);
  Mono thud = modal({{340, 1.0, 0.03}, {780, 0.4, 0.02}}, 0.1);
  mixInto(out, thud, 0.0, 0.35);
  return roomy(out, 0.12, 0.25);
}

Mono coinGet() {
  // The classic two-step coin chime, softened, with a glint on top.
  Mono out;
  mixInto(out, lowpassed(chipNote(83, 0.07, 1.0), 6000), 0.0);
  mixInto(out, lowpassed(chipNote(88, 0.28, 1.0), 6000), 0.075);
  mixInto(out, bell(hzOf(100), 0.05, 0.35, kRing), 0.075);
  return roomy(out, 0.15, 0.3);
}

Mono gachaCoin() {
  // The coin slides along the slot, clinks at its edge and drops into the mechanism.
  Mono out = noiseBurst(110, 0.14, 0.03, 0.05, 3600, 2400, 3.0);
  out = scaled(out, 0.25);
  mixInto(out, coinHit(1.12, 0.8, 111), 0.12);
  mixInto(out, modal({{230, 1.0, 0.045}, {540, 0.5, 0.03}, {1190, 0.2, 0.015}}, 0.2), 0.21, 0.7);
  mixInto(out, coinHit(0.92, 0.35, 112), 0.235);
  mixInto(out, coinHit(0.95, 0.15, 113), 0.29);
  return roomy(out, 0.1, 0.2);
}

Mono gacha1() {
  // First click of the lever: two quick ratchet teeth.
  Mono out = ratchetClick(1.0, 1.0, 120);
  mixInto(out, ratchetClick(1.06, 0.7, 121), 0.045);
  return out;
}

Mono gacha2() {
  // Second click: a heavier catch, and the coin falls inside.
  Mono out = ratchetClick(0.9, 1.0, 130);
  mixInto(out, modal({{420, 1.0, 0.05}, {910, 0.5, 0.03}, {1900, 0.2, 0.015}}, 0.15), 0.0, 0.8);
  mixInto(out, ratchetClick(0.95, 0.6, 131), 0.04);
  mixInto(out, coinHit(0.9, 0.3, 132), 0.07);
  mixInto(out, coinHit(0.88, 0.15, 133), 0.13);
  return out;
}

Mono gacha3() {
  // The turn completes: the lever snaps home with a clunk and the capsule tumbles out.
  Mono out = ratchetClick(0.85, 1.0, 140);
  mixInto(out, ratchetClick(0.8, 1.0, 141), 0.05);
  mixInto(out, modal({{300, 1.0, 0.07}, {690, 0.5, 0.04}, {1450, 0.25, 0.02}}, 0.25), 0.05, 1.0);
  mixInto(out, plasticKnock(0.8, 0.5, 0.5, 142), 0.14);
  mixInto(out, plasticKnock(0.85, 0.4, 0.3, 143), 0.22);
  mixInto(out, plasticKnock(0.82, 0.3, 0.18, 144), 0.275);
  return roomy(out, 0.1, 0.2);
}

// ---- Capsules ---------------------------------------------------------------------------------------------

Mono capsuleHitSoft() { return plasticKnock(0.92, 0.3, 1.0, 150); }

Mono capsuleHitMedium() {
  Mono out = plasticKnock(1.0, 0.65, 1.0, 151);
  mixInto(out, plasticKnock(1.0, 0.5, 0.25, 152), 0.045);
  return out;
}

Mono capsuleHitHard() {
  Mono out = plasticKnock(1.05, 1.0, 1.0, 153);
  mixInto(out, plasticKnock(1.04, 0.8, 0.35, 154), 0.055);
  mixInto(out, plasticKnock(1.03, 0.6, 0.15, 155), 0.095);
  return out;
}

Mono capsuleOpen() {
  // The shells split with a "pon" and a little shower of sparkle.
  Mono out = pop(620, 170, 1.0, 160);
  mixInto(out, plasticKnock(1.1, 0.8, 0.5, 161), 0.0);
  mixInto(out, arpeggio({84, 88, 91, 96}, 0.05, 0.28), 0.06);
  mixInto(out, sparkle(162, 6, 0.4, 96, 103, 0.18), 0.2);
  return roomy(out, 0.2, 0.4);
}

Mono capsuleSpawn() {
  // A capsule appears (or turns into a shining one): a quick upward glint. Short, it comes in swarms.
  Mono out = arpeggio({91, 93, 96, 98, 100}, 0.028, 0.4, 0.04);
  Mono air = highpassed(noiseBurst(170, 0.25, 0.01, 0.06, 8000, 11000, 1.0), 5000);
  mixInto(out, air, 0.0, 0.25);
  return roomy(out, 0.15, 0.3);
}

Mono bonusCapsule2() {
  // The emptied capsule is swept away: a falling whoosh and a soft pop.
  Mono out = scaled(noiseBurst(180, 0.3, 0.08, 0.08, 2200, 600, 1.6), 0.6);
  mixInto(out, pop(320, 120, 0.8, 181), 0.22);
  return roomy(out, 0.15, 0.3);
}

Mono bubble() {
  // Bubbles rising in the dome: each one a short sine that sweeps up as it nears the surface.
  Rng rng(190);
  Mono out;
  const int count = 6;
  for (int i = 0; i < count; ++i) {
    const double f0 = rng.range(480, 1100), dur = rng.range(0.035, 0.07), at = i * 0.06 + rng.range(0.0, 0.03);
    Mono b = tone(Wave::Sine, dur + 0.02, [=](double t) { return f0 * (1.0 + 1.8 * t / dur); },
                  [=](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / (dur * 0.5)); });
    mixInto(out, b, at, rng.range(0.5, 1.0));
  }
  return roomy(out, 0.15, 0.3);
}

// ---- Rewards and presents --------------------------------------------------------------------------------

Mono shareBonus() {
  // Coins awarded: a bright upward arpeggio that settles on a shimmering chord.
  Mono out = arpeggio({84, 88, 91, 96, 100}, 0.06, 0.6, 0.06);
  for (int n : {96, 100, 103}) mixInto(out, bell(hzOf(n), 0.3, 0.3, kRing), 0.3);
  mixInto(out, sparkle(200, 8, 0.6, 98, 108, 0.2), 0.3);
  return roomy(out, 0.25, 0.5);
}

Mono boxOpen() {
  // The present box shakes for a second (knocks with a small jingle inside), then springs open.
  Mono out;
  Rng rng(210);
  for (int i = 0; i < 13; ++i) {
    const double at = i * 0.077, grow = 0.45 + 0.55 * i / 12.0;
    Mono knock = modal({{180, 1.0, 0.03}, {420, 0.6, 0.02}, {930, 0.3, 0.012}}, 0.12, i % 2 ? 1.08 : 1.0);
    mixInto(out, knock, at, grow * 0.8);
    mixInto(out, linkClink(1.3 + 0.1 * rng.uniform(), 0.2 * grow, 211 + static_cast<std::uint64_t>(i)), at + 0.01);
  }
  mixInto(out, scaled(noiseBurst(230, 0.4, 0.3, 0.05, 500, 4000, 1.2), 0.5), 1.0);
  mixInto(out, pop(700, 200, 1.0, 231), 1.38);
  for (int n : {84, 88, 91, 96}) mixInto(out, bell(hzOf(n), 0.2, 0.35, kRing), 1.4);
  mixInto(out, sparkle(232, 8, 0.5, 96, 108, 0.2), 1.45);
  return roomy(out, 0.2, 0.45);
}

Mono noCoin() {
  // Not enough coins: a gentle two-step "boo-boop", low and round rather than harsh.
  Mono out;
  auto note = [](int midi, double held, double droop) {
    const double hz = hzOf(midi);
    Mono a = tone(Wave::Square, held + 0.06, [=](double t) { return hz * (1.0 - droop * t); },
                  [=](double t) { return std::min(1.0, t / 0.008) * (t < held ? 1.0 : std::exp(-(t - held) / 0.015)); });
    Mono b = tone(Wave::Triangle, held + 0.06, [=](double t) { return hz * (1.0 - droop * t); },
                  [=](double t) { return std::min(1.0, t / 0.008) * (t < held ? 1.0 : std::exp(-(t - held) / 0.015)); });
    mixInto(a, b, 0.0, 1.5);
    return lowpassed(a, 1300);
  };
  mixInto(out, note(64, 0.13, 0.0), 0.0);
  mixInto(out, note(60, 0.26, 0.12), 0.18);
  return roomy(out, 0.08, 0.2);
}

// ---- Fanfares and big moments ----------------------------------------------------------------------------

Mono newItem() {
  // A new item: "pa-pa-pa-paan!" in bright chip and bells, resolving on a ringing major chord.
  Mono out;
  const double s = 0.095;
  for (int i = 0; i < 3; ++i) {
    mixInto(out, chipNote(79, 0.06, 0.9), i * s);
    mixInto(out, bell(hzOf(91), 0.05, 0.25, kRing), i * s);
  }
  mixInto(out, chipNote(84, 0.75, 1.0), 3 * s);
  for (int n : {72, 76, 79}) mixInto(out, chipNote(n, 0.75, 0.5), 3 * s);
  mixInto(out, arpeggio({84, 88, 91, 96, 100, 103}, 0.05, 0.35), 3 * s + 0.05);
  mixInto(out, scaled(crash(0.6), 0.5), 3 * s);
  mixInto(out, timpani(hzOf(48), 0.8), 3 * s, 0.6);
  mixInto(out, sparkle(240, 10, 0.7, 96, 108, 0.15), 3 * s + 0.3);
  return roomy(out, 0.2, 0.5);
}

Mono comp() {
  // Completion of the whole series: the grand fanfare, horns over timpani.
  Mono out;
  const double t = 0.13;
  // "da-da-da DAA da DAAAAA"
  const struct {
    double at, held;
    std::vector<int> notes;
  } hits[] = {{0.0, 0.1, {67, 72, 76}},
              {t, 0.1, {67, 72, 76}},
              {2 * t, 0.1, {67, 72, 76}},
              {3 * t, 0.45, {69, 72, 77}},
              {3 * t + 0.55, 0.25, {71, 74, 79}},
              {3 * t + 0.85, 1.9, {72, 76, 79, 84}}};
  for (const auto& h : hits) {
    mixInto(out, horns(h.notes, h.held, 0.9), h.at);
    mixInto(out, brass(hzOf(h.notes.back() + 12), h.held, 0.5), h.at, 0.35);
  }
  const double big = 3 * t + 0.85;
  for (int i = 0; i < 10; ++i) mixInto(out, timpani(hzOf(43), 0.25 + 0.05 * i), big - 0.5 + i * 0.05, 0.5);
  mixInto(out, timpani(hzOf(48), 1.0), big, 0.9);
  mixInto(out, crash(1.0), big, 0.6);
  mixInto(out, arpeggio({72, 76, 79, 84, 88, 91, 96, 100}, 0.06, 0.35), big + 0.1);
  mixInto(out, sparkle(250, 14, 1.6, 96, 108, 0.15), big + 0.5);
  return roomy(out, 0.3, 0.6);
}

Mono trumpet() {
  // The unlock presentation opens: a trumpet call, two horns a third apart.
  Mono out;
  const double s = 0.11;
  const int top[] = {67, 72, 76}, low[] = {64, 67, 72};
  for (int i = 0; i < 3; ++i) {
    mixInto(out, brass(hzOf(top[i]), 0.08, 0.9), i * s);
    mixInto(out, brass(hzOf(low[i]), 0.08, 0.7), i * s + 0.003, 0.7);
  }
  mixInto(out, brass(hzOf(79), 0.75, 1.0), 3 * s);
  mixInto(out, brass(hzOf(76), 0.75, 0.8), 3 * s + 0.003, 0.7);
  mixInto(out, timpani(hzOf(43), 0.7), 3 * s, 0.5);
  return roomy(out, 0.3, 0.55);
}

Mono unlock() {
  // A padlock opens: the key turns, the shackle springs, a small ding. Up to fifteen follow each other
  // 0.1 s apart, so it is short and light.
  Mono out = modal({{2600, 1.0, 0.025}, {4100, 0.5, 0.018}, {6100, 0.3, 0.01}}, 0.1);
  mixInto(out, noiseBurst(260, 0.02, 0.0003, 0.003, 4000, 4000, 2.0), 0.0, 0.8);
  mixInto(out, modal({{1700, 1.0, 0.03}, {2900, 0.5, 0.02}}, 0.1), 0.04, 0.8);
  mixInto(out, bell(hzOf(91), 0.05, 0.45, kRing), 0.06);
  return roomy(out, 0.12, 0.3);
}

Mono fever() {
  // Fever starts: a rising siren over a snare roll, a big horn hit with cymbal, then a cascade of bells.
  Mono out;
  Mono siren = tone(Wave::Saw, 0.85, [](double t) { return (300.0 * std::pow(4.0, t / 0.8)) * (1.0 + 0.02 * std::sin(kTwoPi * 9 * t)); },
                    [](double t) { return std::min(1.0, t / 0.1) * (0.3 + 0.7 * t / 0.85) * (t > 0.78 ? std::max(0.0, (0.85 - t) / 0.07) : 1.0); });
  mixInto(out, lowpassed(siren, 2500), 0.0, 0.35);
  for (int i = 0; i < 16; ++i) mixInto(out, snare(0.25 + 0.045 * i), i * 0.05, 0.5);
  const double hit = 0.82;
  mixInto(out, horns({72, 76, 79, 84}, 0.5, 1.0), hit);
  mixInto(out, kick(1.0), hit, 0.8);
  mixInto(out, crash(1.0), hit, 0.55);
  std::vector<int> run = {84, 88, 91, 96, 100, 103, 108, 103, 100, 96, 91, 96, 100, 103, 108};
  mixInto(out, arpeggio(run, 0.07, 0.4), hit + 0.1);
  mixInto(out, horns({77, 81, 84}, 0.2, 0.8), hit + 0.75);
  mixInto(out, horns({79, 83, 86}, 0.2, 0.8), hit + 1.0);
  mixInto(out, horns({84, 88, 91}, 0.55, 1.0), hit + 1.25);
  mixInto(out, crash(0.6), hit + 1.25, 0.4);
  return roomy(out, 0.25, 0.5);
}

Mono feverBtn() {
  // Pressing the fever button: the retro power-up climb.
  Mono out;
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) mixInto(out, lowpassed(chipNote(notes[i], 0.04, 0.9), 7000), i * 0.035);
  mixInto(out, bell(hzOf(96), 0.1, 0.4, kRing), 6 * 0.035);
  return roomy(out, 0.18, 0.35);
}

Mono bonusStart() {
  // The UFO button lights up: a warbling "wee-oo" that rises, with a sparkle.
  Mono out = tone(Wave::Sine, 0.95,
                  [](double t) { return (650.0 + 550.0 * t) * (1.0 + 0.12 * std::sin(kTwoPi * 7.0 * t)); },
                  [](double t) { return std::min(1.0, t / 0.05) * (t > 0.8 ? (0.95 - t) / 0.15 : 1.0); });
  Mono over = tone(Wave::Triangle, 0.95,
                   [](double t) { return 2.0 * (650.0 + 550.0 * t) * (1.0 + 0.12 * std::sin(kTwoPi * 7.0 * t)); },
                   [](double t) { return 0.2 * std::min(1.0, t / 0.05) * (t > 0.8 ? (0.95 - t) / 0.15 : 1.0); });
  mixInto(out, over, 0.0);
  mixInto(out, sparkle(270, 5, 0.5, 96, 108, 0.2), 0.4);
  return roomy(out, 0.3, 0.45);
}

Mono wait() {
  // The restock window: a calm two-note chime and the tick-tock of waiting.
  Mono out;
  mixInto(out, marimba(hzOf(76), 0.2, 0.9), 0.0);
  mixInto(out, marimba(hzOf(88), 0.2, 0.25), 0.0);
  mixInto(out, marimba(hzOf(72), 0.3, 0.9), 0.28);
  mixInto(out, marimba(hzOf(84), 0.3, 0.25), 0.28);
  Mono tick = modal({{1800, 1.0, 0.018}, {3900, 0.3, 0.008}}, 0.08);
  Mono tock = modal({{1350, 1.0, 0.02}, {3100, 0.3, 0.009}}, 0.08);
  mixInto(out, tick, 0.62, 0.35);
  mixInto(out, tock, 0.9, 0.35);
  return roomy(out, 0.2, 0.4);
}

Mono buttonPush() {
  // A soft, round "pok" for every button.
  Mono out = tone(Wave::Sine, 0.09, [](double t) { return 620.0 + 520.0 * std::exp(-t / 0.012); },
                  [](double t) { return std::min(1.0, t / 0.001) * std::exp(-t / 0.025); });
  Mono top = tone(Wave::Sine, 0.05, [](double t) { return 2400.0 + 1000.0 * std::exp(-t / 0.006); },
                  [](double t) { return std::min(1.0, t / 0.0007) * std::exp(-t / 0.007); });
  mixInto(out, top, 0.0, 0.25);
  return roomy(out, 0.08, 0.2);
}

// ---- Chains, key holders, sharing ------------------------------------------------------------------------

Mono chain() {
  Mono out = linkClink(1.0, 1.0, 280);
  mixInto(out, linkClink(0.87, 0.55, 281), 0.045);
  mixInto(out, linkClink(1.12, 0.25, 282), 0.08);
  return roomy(out, 0.1, 0.2);
}

Mono chainBreak() {
  // A link snaps: a sharp crack, a ring of strained metal, and the loose links rattle down.
  Mono out = scaled(highpassed(noiseBurst(290, 0.03, 0.0003, 0.005, 5000, 3000, 0.7), 1800), 1.3);
  mixInto(out, modal({{2200, 1.0, 0.12}, {3560, 0.7, 0.1}, {5290, 0.5, 0.07}, {7310, 0.3, 0.05}}, 0.6), 0.0, 0.7);
  Rng rng(291);
  double at = 0.09;
  for (int i = 0; i < 6; ++i) {
    mixInto(out, linkClink(rng.range(0.8, 1.2), 0.55 * std::pow(0.72, i), 292 + static_cast<std::uint64_t>(i)), at);
    at += rng.range(0.05, 0.09);
  }
  return roomy(out, 0.15, 0.3);
}

Mono post() {
  // The share is sent: a whoosh up and a bright "pin-pon".
  Mono out = scaled(noiseBurst(300, 0.25, 0.15, 0.04, 900, 5500, 1.5), 0.5);
  mixInto(out, bell(hzOf(91), 0.1, 0.8, kRing), 0.16);
  mixInto(out, bell(hzOf(96), 0.25, 0.8, kRing), 0.28);
  mixInto(out, sparkle(301, 4, 0.3, 98, 108, 0.15), 0.3);
  return roomy(out, 0.25, 0.45);
}

// ---- Animals --------------------------------------------------------------------------------------------

/// Formants of the cat's mouth shapes (Hz): closed "m", "i", open "a", rounded "o".
struct Mouth {
  double f1, f2, f3;
};
constexpr Mouth kM{400, 1700, 3200}, kI{550, 2300, 3600}, kE{800, 2000, 3400}, kA{1100, 1700, 3200},
    kO{700, 1100, 3000}, kU{450, 900, 2800};

VoicePoint vp(double t, double f0, double amp, Mouth m, double breath) { return {t, f0, amp, m.f1, m.f2, m.f3, breath}; }

Mono catMeow() {
  // An ordinary "meow": rises into the open vowel and falls away rounded.
  return formantVoice({vp(0.0, 520, 0.0, kM, 0.3), vp(0.05, 560, 0.45, kM, 0.2), vp(0.2, 880, 1.0, kE, 0.1),
                       vp(0.4, 820, 0.95, kA, 0.1), vp(0.58, 620, 0.55, kO, 0.15), vp(0.74, 500, 0.0, kU, 0.3)},
                      6.0, 22, 0.05, 400);
}

Mono catKitten() {
  // A small kitten's quick, high "mew".
  return formantVoice({vp(0.0, 850, 0.0, kI, 0.3), vp(0.03, 900, 0.6, kI, 0.15), vp(0.12, 1080, 1.0, kE, 0.1),
                       vp(0.26, 960, 0.7, kA, 0.12), vp(0.38, 820, 0.0, kO, 0.3)},
                      7.0, 18, 0.03, 401);
}

Mono catTrill() {
  // A trilled "mrrrp?" that asks a question: a rolling start, then a rise.
  Mono v = formantVoice({vp(0.0, 480, 0.0, kM, 0.25), vp(0.04, 500, 0.7, kO, 0.15), vp(0.22, 470, 0.8, kO, 0.12),
                         vp(0.4, 640, 1.0, kE, 0.1), vp(0.55, 880, 0.8, kI, 0.15), vp(0.66, 920, 0.0, kI, 0.3)},
                        5.0, 12, 0.05, 402);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double depth = 0.75 * clamp01((0.28 - t) / 0.08);
    v[i] = static_cast<float>(v[i] * (1.0 - depth * (0.5 + 0.5 * std::cos(kTwoPi * 26.0 * t))));
  }
  return v;
}

Mono catGrumpy() {
  // A big, low, drawn-out "mraaaow" with some gravel in it.
  return formantVoice({vp(0.0, 380, 0.0, kM, 0.3), vp(0.07, 400, 0.5, kM, 0.2), vp(0.25, 540, 1.0, kA, 0.12),
                       vp(0.55, 560, 0.95, kA, 0.12), vp(0.78, 430, 0.6, kO, 0.15), vp(0.95, 340, 0.0, kU, 0.3)},
                      5.0, 35, 0.18, 403);
}

Mono dog() {
  // "Wan wan!": two barks of a small dog, rough and quick.
  auto bark = [](double pitch, std::uint64_t seed) {
    return formantVoice({{0.0, 520 * pitch, 0.0, 500, 1300, 2600, 0.5},
                         {0.015, 600 * pitch, 1.0, 900, 1600, 2800, 0.3},
                         {0.07, 620 * pitch, 0.9, 950, 1550, 2700, 0.25},
                         {0.13, 470 * pitch, 0.4, 650, 1250, 2500, 0.35},
                         {0.17, 420 * pitch, 0.0, 500, 1100, 2400, 0.5}},
                        0.0, 0.0, 0.5, seed);
  };
  Mono out = bark(1.0, 410);
  mixInto(out, bark(0.93, 411), 0.26);
  return roomy(out, 0.1, 0.25);
}

}  // namespace

std::vector<EffectClip> effectClips() {
  return {
      {"coinSpawn", coinSpawn},
      {"coinGet", coinGet, -3.0, 0.8},
      {"gachaCoin", gachaCoin},
      {"gacha1", gacha1},
      {"gacha2", gacha2},
      {"gacha3", gacha3},
      // The knocks come often and are picked by impact speed, so their levels follow the impact.
      {"capsuleHit", capsuleHitMedium, -8.0},
      {"capsuleHit2", capsuleHitSoft, -12.0},
      {"capsuleHit3", capsuleHitHard, -4.0},
      {"capsuleOpen", capsuleOpen, -3.0, 1.0},
      {"capsuleSpawn", capsuleSpawn, -6.0, 0.6},
      {"bonusCapsule2", bonusCapsule2, -5.0},
      {"bubble", bubble, -5.0},
      {"shareBonus", shareBonus, -3.0, 1.4},
      {"boxOpen", boxOpen, -3.0, 2.4},
      {"noCoin", noCoin, -4.0, 0.7},
      {"newItem", newItem, -3.0, 2.2},
      {"comp", comp, -3.0, 4.0},
      {"trumpet", trumpet, -3.0, 1.9},
      {"unlock", unlock, -6.0, 0.45},
      {"fever", fever, -3.0, 3.3},
      {"feverBtn", feverBtn, -3.0, 0.8},
      {"bonusStart", bonusStart, -3.0, 1.3},
      {"wait", wait, -3.0, 1.4},
      {"buttonPush", buttonPush, -4.0, 0.25},
      {"chain", chain, -6.0, 0.35},
      {"break", chainBreak},
      {"post", post, -3.0, 1.2},
      {"cat1", catMeow},
      {"cat2", catKitten},
      {"cat3", catTrill},
      {"cat4", catGrumpy},
      {"dog", dog},
  };
}

}  // namespace snd
