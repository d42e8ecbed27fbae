#pragma once
// A small sequencer: songs are tracks of notes in beats, written in a compact text notation, rendered
// through their instruments into a stereo mix with a shared reverb and echo.
//
// Notation, one token per note, bars separated by '|' (each bar must fill exactly its beats):
//   "E5:2"        E in octave 5 for 2 units (the unit is given by the caller, usually an eighth note)
//   "C4+E4+G4:4"  several notes at once
//   "r:2"         rest
//   "G5!"         accented (velocity 1.0 instead of 0.8); "G5'" soft (0.55). The length defaults to 1 unit.
// Drum patterns have one character per step (usually sixteenths): 'x' hit, 'o' medium, 'g' ghost, '.' rest;
// '|' is ignored there and only helps reading.
// Chords: "C", "Am", "G7", "Fmaj7", "Dm7", "Csus4", "Bb", "C/E" (bass note after the slash).

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

struct Note {
  double beat;   ///< start, in beats from the song's start
  double beats;  ///< held length, in beats
  double midi;   ///< pitch as a MIDI number (60 = middle C); ignored by drums
  double vel;    ///< 0..1
};

/// Renders one note: frequency in Hz, held seconds, velocity.
using Instrument = std::function<Mono(double hz, double held, double vel)>;

struct Track {
  Instrument inst;
  std::vector<Note> notes;
  double gain = 1.0;
  double pan = 0.0;     ///< -1 left .. 1 right
  double reverb = 0.2;  ///< send to the shared reverb
  double echo = 0.0;    ///< send to the shared echo
};

struct Song {
  double bpm = 120;
  int bars = 8;
  int beatsPerBar = 4;
  /// A loop wraps every tail (notes, echo, reverb) into its start, so the last sample runs into the first.
  bool loop = true;
  /// Extra length after the last bar of a song that does not loop, for the ring-out.
  double tail = 2.0;
  double reverbSize = 0.75, reverbDamp = 0.5, reverbGain = 1.0;
  double echoBeats = 0.75, echoFeedback = 0.3;
  std::vector<Track> tracks;

  double secondsPerBeat() const { return 60.0 / bpm; }
  double lengthSeconds() const { return bars * beatsPerBar * secondsPerBeat(); }
};

Stereo render(const Song& song);

/// Parses a melody line; `startBeat` is where its first bar begins. Aborts on a bar that does not add up.
std::vector<Note> melody(const std::string& text, double unitBeats = 0.5, double startBeat = 0.0,
                         int beatsPerBar = 4);
/// Parses a drum line of steps of `stepBeats` each.
std::vector<Note> drums(const std::string& pattern, double stepBeats = 0.25, double startBeat = 0.0);

struct Chord {
  int rootPc = 0;             ///< pitch class 0..11 of the root
  int bassPc = 0;             ///< pitch class of the bass note (the root unless a slash chord)
  std::vector<int> intervals; ///< semitones above the root
};
Chord parseChord(const std::string& name);
/// Notes of the chord in close position with every note in [low, low + 12).
std::vector<int> voicing(const Chord& c, int low);

struct ChordSpan {
  double beat, beats;
  Chord chord;
};
/// "C:8 | G:8 | Am:4 F:4": chords with lengths in units, bars checked as for melodies.
std::vector<ChordSpan> progression(const std::string& text, double unitBeats = 0.5, int beatsPerBar = 4);

/// Appends b to a.
void append(std::vector<Note>& a, const std::vector<Note>& b);
/// The same notes moved by `beats`.
std::vector<Note> shifted(std::vector<Note> notes, double beats);

}  // namespace snd
