/*
 * Turns short text lines into timed lists of notes and chords, and mixes a song built from such
 * notes into a stereo buffer. The parsers read every pitch through one shared helper and end the
 * process on a bad name, drum step or bar length, so their callers get no error value to check.
 * Times stay in beats until the mix, which converts them to seconds and frames and calls each
 * track's instrument per note. Only then do the shared reverb, the echo and a low cut run over the
 * summed result.
 */
#include "song.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace snd {

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "sound: %s\n", what.c_str());
  std::exit(1);
}

// Moves i past the letter and its accidentals, so the caller finds the octave or the chord kind at
// s[i]. Flats below C wrap upward: Cb is 0 - 1 + 12 = 11.
int pitchClass(const std::string& s, std::size_t& i) {
  static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (i >= s.size() || !base.count(s[i])) fail("bad note name in '" + s + "'");
  int pc = base.at(s[i++]);
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
  return (pc + 12) % 12;
}

/// "C#5" -> 73.
int noteNumber(const std::string& s) {
  std::size_t i = 0;
  const int pc = pitchClass(s, i);
  // The accidental must not wrap the octave: B#4 is C5, Cb5 is B4.
  int raw = 0;
  for (std::size_t k = 1; k < i; ++k) raw += s[k] == '#' ? 1 : -1;
  // Taking the accidentals back out gives the bare letter, which the written octave belongs to.
  // For B#4, pc is 0 and raw is 1, so natural is 11 and the result is 5 * 12 + 11 + 1 = 72.
  const int natural = (pc - raw + 12) % 12;
  if (i >= s.size()) fail("note without octave: '" + s + "'");
  const int octave = std::atoi(s.c_str() + i);
  return (octave + 1) * 12 + natural + raw;
}

// Returns at least one part, even for empty text. Leading, trailing and doubled separators give
// empty parts, which the bar loops skip and pitchClass rejects.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char ch : text) {
    if (ch == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Bar lengths are sums of fractions, so an exact comparison could reject a correct bar over
// rounding alone.
void checkBar(double got, double want, const std::string& bar) {
  if (std::fabs(got - want) > 1e-9) fail("bar of " + std::to_string(got) + " beats instead of " + std::to_string(want) + ": '" + bar + "'");
}

}  // namespace

std::vector<Note> melody(const std::string& text, double unitBeats, double startBeat, int beatsPerBar) {
  std::vector<Note> notes;
  double barStart = startBeat;
  for (const std::string& bar : split(text, '|')) {
    std::istringstream in(bar);
    std::string tok;
    double pos = 0;
    bool any = false;
    while (in >> tok) {
      any = true;
      double vel = 0.8;
      double units = 1;
      // The accent mark has to stand before the colon: "G5!:2" splits into "G5!" and 2 units,
      // which is 1 beat at the default unit.
      const std::size_t colon = tok.find(':');
      std::string head = tok.substr(0, colon);
      if (colon != std::string::npos) units = std::atof(tok.c_str() + colon + 1);
      if (!head.empty() && head.back() == '!') vel = 1.0, head.pop_back();
      if (!head.empty() && head.back() == '\'') vel = 0.55, head.pop_back();
      const double beats = units * unitBeats;
      // Notes joined by '+' share start, length and velocity. A rest adds no note but still moves
      // pos, so it counts towards the bar.
      if (head != "r")
        for (const std::string& n : split(head, '+')) notes.push_back({barStart + pos, beats, static_cast<double>(noteNumber(n)), vel});
      pos += beats;
    }
    // Blank pieces, such as the one after a closing '|', take no time. A silent bar has to be
    // spelled out, as "r:8" for four beats of eighths.
    if (!any) continue;
    checkBar(pos, beatsPerBar, bar);
    barStart += beatsPerBar;
  }
  return notes;
}

std::vector<Note> drums(const std::string& pattern, double stepBeats, double startBeat) {
  std::vector<Note> notes;
  double pos = startBeat;
  for (char ch : pattern) {
    if (ch == '|' || ch == ' ') continue;
    const double vel = ch == 'x' ? 1.0 : ch == 'o' ? 0.65 : ch == 'g' ? 0.35 : 0.0;
    if (vel > 0) notes.push_back({pos, stepBeats, 0.0, vel});
    else if (ch != '.') fail(std::string("bad drum step '") + ch + "'");
    pos += stepBeats;
  }
  return notes;
}

Chord parseChord(const std::string& name) {
  Chord c;
  std::size_t i = 0;
  // Accidentals are consumed first, so "Bb" is B flat with an empty kind (major), while "Am"
  // leaves "m".
  c.rootPc = pitchClass(name, i);
  c.bassPc = c.rootPc;
  std::string rest = name.substr(i);
  const std::size_t slash = rest.find('/');
  if (slash != std::string::npos) {
    std::size_t j = 0;
    const std::string bass = rest.substr(slash + 1);
    c.bassPc = pitchClass(bass, j);
    rest = rest.substr(0, slash);
  }
  static const std::map<std::string, std::vector<int>> kinds{
      {"", {0, 4, 7}},       {"m", {0, 3, 7}},      {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},   {"add9", {0, 4, 7, 14}},
      {"6", {0, 4, 7, 9}}};
  if (!kinds.count(rest)) fail("unknown chord '" + name + "'");
  c.intervals = kinds.at(rest);
  return c;
}

std::vector<int> voicing(const Chord& c, int low) {
  std::vector<int> notes;
  for (int iv : c.intervals) {
    // The first % can be negative in C++, hence the + 12 and the second %. A minor with low = 60
    // gives 69, 60 and 64, sorted below to 60, 64, 69. bassPc plays no part here.
    int n = low + ((c.rootPc + iv - low) % 12 + 12) % 12;
    notes.push_back(n);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

std::vector<ChordSpan> progression(const std::string& text, double unitBeats, int beatsPerBar) {
  std::vector<ChordSpan> spans;
  double barStart = 0;
  for (const std::string& bar : split(text, '|')) {
    std::istringstream in(bar);
    std::string tok;
    double pos = 0;
    bool any = false;
    while (in >> tok) {
      any = true;
      const std::size_t colon = tok.find(':');
      const double beats = (colon == std::string::npos ? 1.0 : std::atof(tok.c_str() + colon + 1)) * unitBeats;
      spans.push_back({barStart + pos, beats, parseChord(tok.substr(0, colon))});
      pos += beats;
    }
    if (!any) continue;
    checkBar(pos, beatsPerBar, bar);
    barStart += beatsPerBar;
  }
  return spans;
}

// b must be a different vector from a, since insert may not be given iterators into its own
// target.
void append(std::vector<Note>& a, const std::vector<Note>& b) { a.insert(a.end(), b.begin(), b.end()); }

std::vector<Note> shifted(std::vector<Note> notes, double beats) {
  for (Note& n : notes) n.beat += beats;
  return notes;
}

Stereo render(const Song& song) {
  const double spb = song.secondsPerBeat();
  const std::size_t body = frames(song.lengthSeconds());
  const std::size_t total = song.loop ? body : body + frames(song.tail);
  Stereo dry(total), echoSend(total);
  Mono reverbSend(total, 0.0f);
  for (const Track& tr : song.tracks) {
    for (const Note& n : tr.notes) {
      const Mono m = tr.inst(hzOf(n.midi), n.beats * spb, n.vel);
      const std::size_t at = frames(n.beat * spb);
      // A note that would ring past the end of a one-shot song is clipped by the buffer; loops wrap it.
      Mono part = m;
      // With total 1000, a 20-frame note at 990 keeps 10 frames, and one starting past the end
      // keeps none. The fade stops the cut from leaving a click.
      if (!song.loop && at + part.size() > total) {
        part.resize(total > at ? total - at : 0);
        fadeEdges(part, 0.0, 0.01);
      }
      mixInto(dry, part, at, tr.gain, tr.pan, song.loop);
      if (tr.echo > 0) mixInto(echoSend, part, at, tr.gain * tr.echo, tr.pan, song.loop);
      // The room is fed in mono, so pan does not reach it. In a loop of 1000 frames, sample 15 of
      // a note at 990 lands on frame 5.
      if (tr.reverb > 0) {
        for (std::size_t i = 0; i < part.size(); ++i) {
          const std::size_t k = song.loop ? (at + i) % total : at + i;
          if (k < total) reverbSend[k] += static_cast<float>(part[i] * tr.gain * tr.reverb);
        }
      }
    }
  }

  // The room: for a loop, run it over two turns and keep the second, which already carries the first
  // turn's tail; that is exactly what the player hears once the track has looped.
  Reverb room(song.reverbSize, song.reverbDamp);
  Echo echo(song.echoBeats * spb, song.echoFeedback, 3500.0);
  Stereo out(total);
  const int turns = song.loop ? 2 : 1;
  Biquad dcL, dcR;
  dcL.highpass(22.0, 0.7071);
  dcR.highpass(22.0, 0.7071);
  for (int turn = 0; turn < turns; ++turn) {
    // The effects and filters are declared outside this loop, so their state at the end of the
    // first turn enters the second. Resetting them between turns would bring the seam back.
    const bool keep = turn == turns - 1;
    for (std::size_t i = 0; i < total; ++i) {
      double l = dry.l[i], r = dry.r[i];
      double wl = 0, wr = 0;
      room.process(reverbSend[i], wl, wr);
      l += wl * 3.0 * song.reverbGain;
      r += wr * 3.0 * song.reverbGain;
      echo.process(echoSend.l[i], echoSend.r[i], l, r);
      l = dcL.process(l);
      r = dcR.process(r);
      if (keep) {
        out.l[i] = static_cast<float>(l);
        out.r[i] = static_cast<float>(r);
      }
    }
  }
  return out;
}

}  // namespace snd
