// The music: each track is a Song of a few instrument tracks over a chord progression.

#include <memory>

#include "clips.h"
#include "song.h"
#include "voices.h"

namespace snd {

namespace {

// Each call takes the next number from one heap counter, so repeated notes get different seeds
// while the same call order gives the same samples. Because the lambda holds a shared_ptr, copies
// of the instrument continue one sequence: seed 1000 gives 1000, 1001, 1002. The counter has no
// lock, so one instrument must not be played from two threads; each track builder makes its own.
Instrument plucked(std::uint64_t seed) {
  auto next = std::make_shared<std::uint64_t>(seed);
  return [next](double hz, double held, double vel) { return pluck(hz, held, vel, (*next)++); };
}

Instrument bells() {
  return [](double hz, double held, double vel) { return bell(hz, held, vel); };
}

// Adapts a hit function that takes only a velocity to the three-argument instrument signature;
// pitch and held length are dropped, so note lengths have no effect on these drums.
Instrument drum(Mono (*hit)(double)) {
  return [hit](double, double, double vel) { return hit(vel); };
}

Instrument openHat() {
  return [](double, double, double vel) { return hat(vel, true); };
}
Instrument closedHat() {
  return [](double, double, double vel) { return hat(vel, false); };
}

/// Chords strummed on the steps of `rhythm` (one char per step, 'x' or 'o', repeated every bar); each strum
/// rings until the next one.
std::vector<Note> strums(const std::vector<ChordSpan>& prog, const std::string& rhythm, double stepBeats, int low,
                         double spreadBeats) {
  std::vector<Note> out;
  // The bar length follows from the pattern: 16 characters at 0.25 beat make 4 beats. A pattern of
  // another length would drift against the song's four-beat bars.
  const double barBeats = static_cast<double>(rhythm.size()) * stepBeats;
  for (const ChordSpan& s : prog) {
    std::vector<double> hits;
    // The small margin keeps rounding in the repeated additions from yielding an extra step at the
    // chord's end, which belongs to the next chord.
    for (double b = s.beat; b < s.beat + s.beats - 1e-9; b += stepBeats) {
      // The position is taken from the song's start, not the chord's, so a chord that begins
      // mid-bar joins the rhythm where it stands. With hits at beats 0, 1.5 and 3 of the bar, a
      // chord starting at beat 2 is first struck at beat 3.
      const double inBar = std::fmod(b, barBeats);
      // Rounding absorbs floating-point error in the division, and the modulo wraps a position
      // that rounds up to the full bar back to step 0.
      const char ch = rhythm[static_cast<std::size_t>(std::lround(inBar / stepBeats)) % rhythm.size()];
      if (ch == 'x' || ch == 'o') hits.push_back(b);
    }
    const std::vector<int> notes = voicing(s.chord, low);
    for (std::size_t h = 0; h < hits.size(); ++h) {
      // The last strum ends with its chord, so no strum rings into the next harmony.
      const double end = h + 1 < hits.size() ? hits[h + 1] : s.beat + s.beats;
      const char ch = rhythm[static_cast<std::size_t>(std::lround(std::fmod(hits[h], barBeats) / stepBeats)) % rhythm.size()];
      const double vel = ch == 'x' ? 0.9 : 0.6;
      for (std::size_t i = 0; i < notes.size(); ++i) {
        // Notes of a strum start one after another but end together, 0.05 beat before the next
        // strum. With hits at 0 and 1.5 and a spread of 0.03, the third note starts at 0.06 and
        // lasts 1.39. The spread across all notes must stay well below the gap between hits, or
        // the length turns negative. Each further note is also 6% of the strum's velocity softer:
        // 0.9, 0.846, 0.792.
        const double at = hits[h] + spreadBeats * static_cast<double>(i);
        out.push_back({at, end - at - 0.05, static_cast<double>(notes[i]), vel * (1.0 - 0.06 * static_cast<double>(i))});
      }
    }
  }
  return out;
}

// Holds the whole voicing for the length of each chord, less 0.1 beat so that a pitch shared by
// two neighbouring chords is released before it sounds again.
std::vector<Note> sustained(const std::vector<ChordSpan>& prog, int low, double vel) {
  std::vector<Note> out;
  for (const ChordSpan& s : prog)
    for (int n : voicing(s.chord, low)) out.push_back({s.beat, s.beats - 0.1, static_cast<double>(n), vel});
  return out;
}

// Finds the lowest note at or above low with the chord's bass pitch class, so the result lies in
// low to low + 11. The second modulo is needed because % keeps the sign of a negative operand: for
// class 0 and low 38, -38 % 12 is -2, adding 12 gives 10, and the note is 48.
int bassNote(const Chord& c, int low) { return low + ((c.bassPc - low) % 12 + 12) % 12; }

/// A bouncy bass: root, fifths and octaves on a fixed figure per four beats (two beats for short chords).
std::vector<Note> bounceBass(const std::vector<ChordSpan>& prog, int low) {
  std::vector<Note> out;
  for (const ChordSpan& s : prog) {
    // The fifth is counted from the chord's root, while r follows its bass, so the two differ in
    // slash chords. C/E with low 36 gives r = 40 and a fifth of 43.
    const int r = bassNote(s.chord, low), fifth = low + ((s.chord.rootPc + 7 - low) % 12 + 12) % 12;
    // Keeps the fifth above the bass: for G with low 36, r is 43 and the fifth comes out as 38, so
    // it is raised to 50.
    const int f = fifth < r ? fifth + 12 : fifth;
    // The figure plays once per chord and ends at beat 3.9, so a longer chord is silent after
    // that. The short figure in the other branch needs a chord of two beats to fit before the next
    // one.
    if (s.beats >= 4) {
      out.push_back({s.beat, 0.9, static_cast<double>(r), 0.95});
      out.push_back({s.beat + 1.5, 0.4, static_cast<double>(r), 0.7});
      out.push_back({s.beat + 2.0, 0.9, static_cast<double>(f), 0.85});
      out.push_back({s.beat + 3.0, 0.4, static_cast<double>(r + 12), 0.75});
      out.push_back({s.beat + 3.5, 0.4, static_cast<double>(f), 0.7});
    } else {
      out.push_back({s.beat, 0.9, static_cast<double>(r), 0.95});
      out.push_back({s.beat + 1.0, 0.9, static_cast<double>(f), 0.8});
    }
  }
  return out;
}

/// Bass on every eighth, root with octave jumps: drives the faster tracks.
std::vector<Note> octaveBass(const std::vector<ChordSpan>& prog, int low) {
  std::vector<Note> out;
  for (const ChordSpan& s : prog) {
    const int r = bassNote(s.chord, low);
    // The count restarts with each chord, so every chord opens on the low, louder root. The cast
    // drops a trailing part of an eighth.
    for (int i = 0; i < static_cast<int>(s.beats * 2); ++i)
      out.push_back({s.beat + 0.5 * i, 0.35, static_cast<double>(i % 2 ? r + 12 : r), i % 2 ? 0.7 : 0.95});
  }
  return out;
}

/// One long bass note per chord.
std::vector<Note> heldBass(const std::vector<ChordSpan>& prog, int low, double vel) {
  std::vector<Note> out;
  for (const ChordSpan& s : prog) out.push_back({s.beat, s.beats - 0.1, static_cast<double>(bassNote(s.chord, low)), vel});
  return out;
}

/// Broken chords: the voicing walked up and down on every step.
std::vector<Note> arpeggios(const std::vector<ChordSpan>& prog, int low, double stepBeats, double vel) {
  std::vector<Note> out;
  for (const ChordSpan& s : prog) {
    std::vector<int> v = voicing(s.chord, low);
    // The first note an octave up becomes the top of the walk. The voicing must not be empty here.
    v.push_back(v.front() + 12);
    std::vector<int> walk = v;
    // The way down leaves out both the top and the bottom note, so neither sounds twice in a row
    // when the walk repeats. A voicing a b c becomes a b c a' c b, a cycle of six steps.
    for (int i = static_cast<int>(v.size()) - 2; i > 0; --i) walk.push_back(v[static_cast<std::size_t>(i)]);
    // Rounding rather than truncating keeps a quotient just below a whole number from losing the
    // last step. The walk starts afresh on each chord even if the previous cycle was cut short.
    const int steps = static_cast<int>(std::lround(s.beats / stepBeats));
    for (int i = 0; i < steps; ++i)
      out.push_back({s.beat + i * stepBeats, stepBeats * 1.5, static_cast<double>(walk[static_cast<std::size_t>(i) % walk.size()]),
                     i % 4 == 0 ? vel : vel * 0.8});
  }
  return out;
}

/// The same drum bar repeated over `bars` bars from `fromBar`, except where `fills` replaces one bar.
std::vector<Note> drumBars(const std::string& bar, int fromBar, int bars, const std::vector<std::pair<int, std::string>>& fills = {}) {
  std::vector<Note> out;
  for (int b = fromBar; b < fromBar + bars; ++b) {
    // Fill bars are numbered from the song's start, not from fromBar, and the last entry for a bar
    // wins. A pattern should have 16 characters, since each bar is placed 4 beats after the one
    // before.
    std::string pattern = bar;
    for (const auto& f : fills)
      if (f.first == b) pattern = f.second;
    append(out, drums(pattern, 0.25, b * 4.0));
  }
  return out;
}

/// The notes an octave higher (or lower), for doublings.
std::vector<Note> transposed(std::vector<Note> notes, double semitones, double velScale = 1.0) {
  // The notes arrive by value, so the caller's melody stays as it was and can be used for another
  // track.
  for (Note& n : notes) {
    n.midi += semitones;
    n.vel *= velScale;
  }
  return notes;
}

// ---- The main game music: cheerful, bouncy, 16 bars at 120 BPM (32 s), looped --------------------------

Stereo bgmNormal() {
  Song s;
  s.bpm = 120;
  s.bars = 16;
  s.loop = true;
  s.reverbSize = 0.6;
  s.echoBeats = 0.75;
  s.echoFeedback = 0.25;
  // An item without a number lasts half a beat and :8 fills a four-beat bar. Chords and tune each
  // fill the 16 bars set above, so a change in length must be made in all three. The closing G7
  // leads back to the C that opens the loop.
  const std::string chords =
      "C:8 | G:8 | Am:8 | F:8 | C:8 | G:8 | F:4 G:4 | C:8 |"
      "F:8 | G:8 | Em:8 | Am:8 | Dm:8 | G:8 | C/E:4 F:4 | G7:8";
  const std::string tune =
      "E5:2 G5 E5 C5:2 G4:2 | D5:2 F5 D5 B4:2 G4:2 | C5:2 E5 C5 A4:2 C5:2 | F5:3 E5 D5:2 C5:2 |"
      "E5:2 G5 E5 C6:2 G5:2 | B5:2 A5 G5 D5:2 G5:2 | A5:2 F5:2 G5:2 B4:2 | C5:3 E5 G5:4 |"
      "A5:2 A5 G5 F5:2 C5:2 | B5:2 B5 A5 G5:2 D5:2 | G5:2 E5 G5 B5:2 G5:2 | A5:3 G5 E5:2 C5:2 |"
      "F5:2 D5 F5 A5:2 F5:2 | G5:2 D5 G5 B5:2 D6:2 | C6:2 G5:2 A5:2 C6:2 | D6:2 B5 A5 G5:2 F5 D5";
  const auto prog = progression(chords);
  const auto lead = melody(tune);
  s.tracks.push_back({chipLead, lead, 0.55, 0.0, 0.18, 0.18});
  s.tracks.push_back({bells(), transposed(lead, 12, 0.6), 0.14, 0.3, 0.3, 0.0});
  s.tracks.push_back({plucked(1000), strums(prog, "x.....x.....x...", 0.25, 55, 0.03), 0.55, -0.35, 0.25, 0.0});
  s.tracks.push_back({pad, sustained(prog, 60, 0.5), 0.25, 0.2, 0.45, 0.0});
  s.tracks.push_back({bass, bounceBass(prog, 36), 0.62, 0.0, 0.04, 0.0});
  // Bars count from 0, so the fill in bar 15 is the last bar and pushes back into the loop's
  // start.
  s.tracks.push_back({drum(kick), drumBars("x.......x.x.....", 0, 16, {{15, "x.......x.x.x.x."}}), 0.4, 0.0, 0.03, 0.0});
  s.tracks.push_back({drum(clap), drumBars("....x.......x...", 0, 16), 0.5, 0.05, 0.2, 0.0});
  s.tracks.push_back({drum(snare), drumBars("....x.......x...", 0, 16, {{7, "....x.....g.x.gx"}, {15, "....x.......xgxx"}}),
                      0.3, -0.05, 0.15, 0.0});
  s.tracks.push_back({closedHat(), drumBars("g.o.g.o.g.o.g.o.", 0, 16), 0.35, 0.3, 0.05, 0.0});
  // Enters at bar 8, which is beat 32, to lift the second half; the softer crash below marks the
  // same beat.
  s.tracks.push_back({drum(shaker), drumBars(".g.g.g.g.g.g.g.g", 8, 8), 0.4, -0.4, 0.05, 0.0});
  s.tracks.push_back({drum(crash), drums("x", 0.25, 0.0), 0.22, 0.2, 0.2, 0.0});
  s.tracks.push_back({drum(crash), drums("o", 0.25, 32.0), 0.22, -0.2, 0.2, 0.0});
  return render(s);
}

// ---- Bonus music: faster and brighter, four on the floor, 16 bars at 140 BPM, looped ----------------------

Stereo bgmBonus() {
  Song s;
  s.bpm = 140;
  s.bars = 16;
  s.loop = true;
  s.reverbSize = 0.55;
  s.echoBeats = 0.75;
  s.echoFeedback = 0.3;
  const std::string chords =
      "F:8 | C/E:8 | Dm:8 | Bb:8 | F:8 | C:8 | Bb:4 C:4 | F:8 |"
      "F:8 | C/E:8 | Dm:8 | Bb:8 | F:8 | C:8 | Bb:4 C:4 | F:8";
  // The second eight bars repeat the first except for the last two, which change to lead back to
  // the start.
  const std::string tune =
      "C6 A5 F5 A5 C6:2 A5:2 | G5 E5 C5 E5 G5:2 C6:2 | D6 A5 F5 A5 D6:2 C6:2 | Bb5:2 A5 G5 F5:2 D5:2 |"
      "C6 A5 F5 A5 C6:2 F6:2 | E6:2 D6 C6 G5:2 E5:2 | F5:2 D5:2 E5:2 G5:2 | F5:2 A5:2 C6:2 r:2 |"
      "C6 A5 F5 A5 C6:2 A5:2 | G5 E5 C5 E5 G5:2 C6:2 | D6 A5 F5 A5 D6:2 C6:2 | Bb5:2 A5 G5 F5:2 D5:2 |"
      "C6 A5 F5 A5 C6:2 F6:2 | E6:2 D6 C6 G5:2 E5:2 | D6:2 Bb5:2 C6:2 E6:2 | F6:4 r:2 C6:2";
  const auto prog = progression(chords);
  const auto lead = melody(tune);
  s.tracks.push_back({chipLead, lead, 0.5, 0.0, 0.15, 0.2});
  s.tracks.push_back({bells(), transposed(lead, 12, 0.5), 0.12, -0.3, 0.3, 0.0});
  s.tracks.push_back({plucked(2000), strums(prog, "..x...x...x...x.", 0.25, 57, 0.02), 0.5, 0.35, 0.25, 0.0});
  s.tracks.push_back({pad, sustained(prog, 60, 0.5), 0.22, -0.2, 0.45, 0.0});
  s.tracks.push_back({bass, octaveBass(prog, 38), 0.6, 0.0, 0.03, 0.0});
  s.tracks.push_back({drum(kick), drumBars("x...x...x...x...", 0, 16), 0.4, 0.0, 0.03, 0.0});
  s.tracks.push_back({drum(clap), drumBars("....x.......x...", 0, 16, {{7, "....x.......x.xx"}, {15, "....x...x.x.xxxx"}}),
                      0.5, 0.0, 0.2, 0.0});
  s.tracks.push_back({openHat(), drumBars("..x...x...x...x.", 0, 16), 0.2, 0.3, 0.05, 0.0});
  // The closed hat rests on exactly the steps where the open hat plays, so the two never sound
  // together; change both patterns as a pair.
  s.tracks.push_back({closedHat(), drumBars("gg.ggg.ggg.ggg.g", 0, 16), 0.25, -0.3, 0.05, 0.0});
  s.tracks.push_back({drum(crash), drums("x", 0.25, 0.0), 0.2, 0.2, 0.2, 0.0});
  s.tracks.push_back({drum(crash), drums("o", 0.25, 32.0), 0.2, -0.2, 0.2, 0.0});
  return render(s);
}

// ---- Series change jingle: a sparkling run up and a "ta-da" (about 2.5 s, played once) --------------------

Stereo meChange() {
  Song s;
  s.bpm = 160;
  s.bars = 1;
  s.loop = false;
  s.tail = 1.1;
  s.reverbSize = 0.65;
  // Six notes of a quarter beat end at beat 1.5. The parts below wait r:3 at half a beat, also
  // 1.5, so their first hit lands as the run finishes.
  const auto run = melody("C5 E5 G5 C6 E6 G6 r:10", 0.25);
  s.tracks.push_back({bells(), run, 0.5, 0.0, 0.3, 0.15});
  const auto hits = melody("r:3 G4+B4+D5+G5:1 C5+E5+G5+C6:4", 0.5, 0.0, 4);
  s.tracks.push_back({brass, hits, 0.35, 0.0, 0.3, 0.0});
  s.tracks.push_back({bells(), melody("r:3 D6:1 C6+E6+G6+C7:4", 0.5, 0.0, 4), 0.25, 0.2, 0.35, 0.0});
  s.tracks.push_back({bass, melody("r:3 G2:1 C2:4", 0.5, 0.0, 4), 0.6, 0.0, 0.05, 0.0});
  s.tracks.push_back({[](double hz, double, double vel) { return timpani(hz, vel); }, melody("r:3 G2:1 C3:4", 0.5, 0.0, 4),
                      0.3, 0.0, 0.2, 0.0});
  // Beat 2.0 is where the long final chord begins: three half-beat rests plus the half-beat first
  // hit.
  s.tracks.push_back({drum(crash), drums("x", 0.25, 2.0), 0.3, 0.0, 0.3, 0.0});
  return render(s);
}

// ---- Opening story music: 17 bars at 96 BPM (42.5 s) and a ring-out -----------------------------------
// Sections follow the four story pictures: music box alone, the flute joins, the strings and a soft beat
// lift it, and it settles on the home chord as the title comes up.

Stereo bgmOpening() {
  Song s;
  s.bpm = 96;
  s.bars = 17;
  s.loop = false;
  s.tail = 2.5;
  s.reverbSize = 0.82;
  s.reverbDamp = 0.45;
  s.echoBeats = 0.75;
  s.echoFeedback = 0.3;
  const std::string chords =
      "F:8 | C/E:8 | Dm:8 | Bb:8 |"
      "F:8 | C/E:8 | Dm:8 | Bb:8 | Csus4:4 C:4 |"
      "Bb:8 | C:8 | Am:8 | Dm:8 |"
      "Bb:8 | Gm7:4 C7:4 | F:8 | F:8";
  const auto prog = progression(chords);
  const std::vector<ChordSpan> first(prog.begin(), prog.begin() + 4);
  const std::vector<ChordSpan> rest(prog.begin() + 4, prog.end());
  // These ranges count chords, not bars. Csus4 and C share bar 8, so index 10 is bar 9, beat 36,
  // where the kick, shaker and crash also enter. The last F is left out so that the plucked and
  // high pad parts stop at beat 64, before the closing bar.
  const std::vector<ChordSpan> lifted(prog.begin() + 10, prog.end() - 1);

  const auto box = melody("F5:2 A5:2 C6:3 A5 | G5:4 E5:2 C5:2 | D5:2 F5:2 A5:3 F5 | F5:4 D5:2 C5:2");
  s.tracks.push_back({musicBox, transposed(box, 12), 0.5, 0.15, 0.45, 0.2});
  // Starts at beat 16, when the four bars of the music box tune are over. Its 13 bars run to beat
  // 68, the end of the song, with the last one a rest that leaves room for the closing music box
  // figure at beat 64.
  const auto tune = melody(
      "C5:2 F5:2 G5:2 A5:2 | G5:3 F5 E5:2 C5:2 | D5:2 F5:2 A5:2 C6:2 | Bb5:3 A5 G5:2 F5:2 | G5:4 E5:4 |"
      "F5:2 Bb5:2 D6:3 C6 | C6:2 G5:2 E5:3 G5 | E5:2 A5:2 C6:3 B5 | A5:4 F5:2 D5:2 |"
      "D5:2 F5:2 Bb5:2 D6:2 | Bb5:3 A5 G5:2 E5:2 | F5:8 | r:8",
      0.5, 16.0);
  s.tracks.push_back({flute, tune, 0.5, -0.1, 0.4, 0.15});
  s.tracks.push_back({musicBox, arpeggios(rest, 72, 0.5, 0.5), 0.16, 0.35, 0.4, 0.0});
  s.tracks.push_back({musicBox, melody("C5 F5 A5 C6 F6:4", 0.5, 64.0), 0.4, 0.2, 0.5, 0.2});
  s.tracks.push_back({pad, sustained(first, 60, 0.35), 0.35, -0.2, 0.5, 0.0});
  s.tracks.push_back({pad, sustained(rest, 60, 0.5), 0.3, -0.2, 0.5, 0.0});
  s.tracks.push_back({pad, transposed(sustained(lifted, 60, 0.4), 12), 0.1, 0.3, 0.55, 0.0});
  s.tracks.push_back({bass, heldBass(rest, 36, 0.6), 0.5, 0.0, 0.1, 0.0});
  s.tracks.push_back({plucked(3000), arpeggios(lifted, 55, 0.25, 0.45), 0.4, -0.4, 0.3, 0.0});
  // Seven bars from bar 9 end at beat 64, so the final bar has no beat under it.
  s.tracks.push_back({drum(kick), drumBars("x.......x.......", 9, 7), 0.3, 0.0, 0.1, 0.0});
  s.tracks.push_back({drum(shaker), drumBars("..g...g...g...g.", 9, 7), 0.5, 0.35, 0.1, 0.0});
  s.tracks.push_back({drum(crash), drums("g", 0.25, 36.0), 0.2, 0.0, 0.4, 0.0});
  s.tracks.push_back({[](double hz, double, double vel) { return timpani(hz, vel); }, melody("F2:8", 0.5, 64.0), 0.4, 0.0, 0.3, 0.0});
  return render(s);
}

// ---- Comic music 1: a calm, warm story theme on marimba, 8 bars at 90 BPM, looped ----------------------

Stereo bgmDemo1() {
  Song s;
  s.bpm = 90;
  s.bars = 8;
  s.loop = true;
  s.reverbSize = 0.7;
  const std::string chords = "G:8 | Em:8 | C:8 | D:8 | G:8 | Em:8 | C:4 D:4 | G:8";
  const auto prog = progression(chords);
  const auto tune = melody(
      "B4:2 D5:2 G5:3 F#5 | E5:2 G5:2 B5:3 A5 | G5:2 E5:2 C5:2 E5:2 | F#5:4 A5:2 D5:2 |"
      "B4:2 D5:2 G5:3 A5 | B5:2 A5:2 G5:2 E5:2 | E5:2 G5:2 F#5:2 A5:2 | G5:6 D5:2");
  s.tracks.push_back({marimba, tune, 0.6, 0.0, 0.3, 0.15});
  // Doubles the marimba an octave lower at half velocity; being derived from tune, it follows any
  // change to the melody.
  s.tracks.push_back({flute, transposed(tune, -12, 0.5), 0.15, -0.3, 0.35, 0.0});
  s.tracks.push_back({pad, sustained(prog, 55, 0.5), 0.3, 0.2, 0.5, 0.0});
  s.tracks.push_back({plucked(4000), arpeggios(prog, 55, 0.5, 0.5), 0.4, 0.4, 0.3, 0.0});
  s.tracks.push_back({bass, heldBass(prog, 36, 0.7), 0.55, 0.0, 0.05, 0.0});
  s.tracks.push_back({drum(kick), drumBars("x.........x.....", 0, 8), 0.35, 0.0, 0.05, 0.0});
  s.tracks.push_back({drum(shaker), drumBars("g.o.g.o.g.o.g.o.", 0, 8), 0.35, -0.3, 0.1, 0.0});
  s.tracks.push_back({drum(snare), drumBars("....g.......g...", 0, 8), 0.3, 0.1, 0.2, 0.0});
  return render(s);
}

// ---- Comic music 2: playful and a little sneaky, pizzicato in D minor, 8 bars at 112 BPM, looped --------

Stereo bgmDemo2() {
  Song s;
  s.bpm = 112;
  s.bars = 8;
  s.loop = true;
  s.reverbSize = 0.5;
  const std::string chords = "Dm:8 | A7:8 | Dm:8 | A7:8 | Gm:8 | Dm:8 | E7:4 A7:4 | Dm:8";
  const auto prog = progression(chords);
  const auto tune = melody(
      "D5 r F5 r A5 F5 D5 r | C#5 r E5 r G5 E5 C#5 r | D5 r F5 r A5 r D6 r | C#6 A5 G5 E5 C#5:2 A4:2 |"
      "Bb4 r D5 r G5 r Bb5 r | A5 r F5 r D5 r F5 r | E5 G#5 B5 D6 C#6 A5 G5 E5 | D5:2 r A4 D5:2 A4 C#5");
  s.tracks.push_back({pizz, tune, 0.75, 0.0, 0.25, 0.15});
  s.tracks.push_back({marimba, transposed(tune, 12, 0.4), 0.2, 0.35, 0.25, 0.0});
  std::vector<Note> low;
  for (const ChordSpan& c : prog) {
    // Even beats play the bass note and odd beats f - 12, which is r - 5: the fifth placed below
    // the bass. For Dm that alternates 38 and 33, so this line goes lower than the 38 passed to
    // bassNote.
    const int r = bassNote(c.chord, 38), f = r + 7;
    for (int i = 0; i < static_cast<int>(c.beats); ++i)
      low.push_back({c.beat + i, 0.3, static_cast<double>(i % 2 ? f - 12 : r), i % 2 ? 0.7 : 0.9});
  }
  s.tracks.push_back({pizz, low, 0.6, 0.0, 0.1, 0.0});
  s.tracks.push_back({bass, heldBass(prog, 38, 0.4), 0.3, 0.0, 0.05, 0.0});
  s.tracks.push_back({plucked(5000), strums(prog, "..x...x...x...x.", 0.25, 57, 0.015), 0.22, -0.35, 0.2, 0.0});
  s.tracks.push_back({[](double, double, double vel) {
                        Mono block = modal({{1800, 1.0, 0.02}, {3900, 0.3, 0.008}}, 0.08);
                        // The modal call takes no velocity, so the note's loudness is applied to
                        // the finished samples.
                        for (float& v : block) v *= static_cast<float>(vel);
                        return block;
                      },
                      drumBars("..x...x...x...x.", 0, 8), 0.25, 0.4, 0.1, 0.0});
  s.tracks.push_back({drum(kick), drumBars("x.......x.......", 0, 8), 0.35, 0.0, 0.05, 0.0});
  s.tracks.push_back({drum(shaker), drumBars("gggggggggggggggg", 0, 8), 0.25, -0.4, 0.05, 0.0});
  return render(s);
}

}  // namespace

// The names become the file names under Music, and main deletes any other .wav there, so renaming
// an entry replaces its file. The flag must match the loop setting inside the track's Song: main
// fades the edges of clips marked false, which would leave a gap at the seam of a loop.
std::vector<MusicClip> musicClips() {
  return {
      {"BGM_NORMAL", bgmNormal, true},  {"BGM_BONUS", bgmBonus, true}, {"ME_CHANGE", meChange, false},
      {"BGM_OPENNING", bgmOpening, false}, {"BGM_DEMO1", bgmDemo1, true}, {"BGM_DEMO2", bgmDemo2, true},
  };
}

}  // namespace snd
