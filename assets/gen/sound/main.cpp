// Synthesizes every effect and music track of the game into the asset folder:
//   gacha_sound_gen <asset-dir>   writes <asset-dir>/Sound/<name>.wav and <asset-dir>/Music/<name>.wav
// Deterministic: fixed seeds, no clock, so every build writes the same samples.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "clips.h"
#include "wav.h"

namespace {

using namespace snd;

/// Loudest RMS over any 300 ms stretch: how loud the clip feels, which its peak alone does not tell.
double loudestWindowRms(const std::vector<const Mono*>& channels) {
  const std::size_t n = channels.front()->size(), w = std::min(n, frames(0.3));
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (const Mono* c : channels) sum += static_cast<double>((*c)[i]) * (*c)[i];
    if (i >= w)
      for (const Mono* c : channels) sum -= static_cast<double>((*c)[i - w]) * (*c)[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / (static_cast<double>(w) * static_cast<double>(channels.size())));
}

/// Scales to the peak target, then lower if the clip would feel louder than the loudness ceiling.
double levelGain(const std::vector<const Mono*>& channels, double peakDb, double ceilingDb) {
  double peak = 0;
  for (const Mono* c : channels) peak = std::max(peak, peakOf(*c));
  if (peak <= 0) return 1.0;
  double gain = dbToGain(peakDb) / peak;
  const double rms = loudestWindowRms(channels) * gain;
  if (rms > dbToGain(ceilingDb)) gain *= dbToGain(ceilingDb) / rms;
  return gain;
}

void apply(Mono& x, double gain) {
  for (float& v : x) v = static_cast<float>(v * gain);
}

// Effects peak at -3 dBFS unless their recipe says otherwise; none may feel louder than -12 dBFS RMS.
constexpr double kEffectCeilingDb = -12.0;
// Music sits under the effects.
constexpr double kMusicPeakDb = -6.0, kMusicCeilingDb = -17.0;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset-dir>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // Every clip is independent of the others, so they render side by side; the files are the same in any order.
  std::vector<std::future<Mono>> effects;
  const auto effectList = effectClips();
  for (const EffectClip& clip : effectList)
    effects.push_back(std::async(std::launch::async, [&clip] {
      Mono x = clip.make();
      removeRumble(x);
      trimTail(x);
      if (x.size() > frames(clip.maxSeconds)) {
        x.resize(frames(clip.maxSeconds));
        fadeEdges(x, 0.0, std::min(0.3, clip.maxSeconds * 0.3));
      }
      fadeEdges(x, 0.001, 0.04);
      apply(x, levelGain({&x}, clip.peakDb, kEffectCeilingDb));
      return x;
    }));
  std::vector<std::future<Stereo>> music;
  const auto musicList = musicClips();
  for (const MusicClip& clip : musicList)
    music.push_back(std::async(std::launch::async, [&clip] {
      Stereo x = clip.make();
      if (!clip.loop) {
        // One-shot tracks start and end in silence; a loop keeps its edges, which join each other.
        for (Mono* c : {&x.l, &x.r}) fadeEdges(*c, 0.005, 0.4);
      }
      const double gain = levelGain({&x.l, &x.r}, kMusicPeakDb, kMusicCeilingDb);
      apply(x.l, gain);
      apply(x.r, gain);
      return x;
    }));

  // A clip that was renamed or dropped must not linger in the folders from an earlier build.
  std::set<std::string> names;
  for (const EffectClip& clip : effectList) names.insert("Sound/" + clip.name + ".wav");
  for (const MusicClip& clip : musicList) names.insert("Music/" + clip.name + ".wav");
  for (const char* folder : {"Sound", "Music"}) {
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir + "/" + folder, ec))
      if (f.path().extension() == ".wav" && !names.count(std::string(folder) + "/" + f.path().filename().string()))
        std::filesystem::remove(f.path(), ec);
  }

  bool ok = true;
  for (std::size_t i = 0; i < effectList.size(); ++i) {
    const Mono x = effects[i].get();
    ok = writeWav(dir + "/Sound/" + effectList[i].name + ".wav", x) && ok;
    std::printf("Sound/%-14s %6.2f s\n", effectList[i].name.c_str(), static_cast<double>(x.size()) / kRate);
  }
  for (std::size_t i = 0; i < musicList.size(); ++i) {
    const Stereo x = music[i].get();
    ok = writeWav(dir + "/Music/" + musicList[i].name + ".wav", x) && ok;
    std::printf("Music/%-14s %6.2f s%s\n", musicList[i].name.c_str(), static_cast<double>(x.size()) / kRate,
                musicList[i].loop ? " (loop)" : "");
  }
  return ok ? 0 : 1;
}
