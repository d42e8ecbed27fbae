// Listening by numbers: prints, for each WAV file given, what an ear would notice first.
//   gacha_sound_report <file.wav>...
// Columns: length; peak and RMS in dBFS; the loudest 300 ms RMS; DC offset; the first and last sample
// (a click shows as a large edge value); the spectral centroid and the share of energy below 40 Hz
// (rumble) and above 12 kHz (hiss, aliasing); and the loop seam: the step from the last sample to the
// first, against the 99.9th percentile of the file's own sample-to-sample steps.

#include <algorithm>
#include <complex>
#include <cstdio>
#include <string>

#include "wav.h"

namespace {

using namespace snd;

double db(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -kTwoPi / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

struct Spectrum {
  double centroid = 0, low = 0, high = 0;
};

Spectrum spectrum(const Mono& x, int rate) {
  constexpr std::size_t kN = 4096;
  std::vector<double> power(kN / 2, 0.0);
  for (std::size_t at = 0; at + kN <= std::max(x.size(), kN); at += kN / 2) {
    std::vector<std::complex<double>> a(kN);
    for (std::size_t i = 0; i < kN; ++i) {
      const double w = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / kN);
      a[i] = at + i < x.size() ? x[at + i] * w : 0.0;
    }
    fft(a);
    for (std::size_t k = 0; k < kN / 2; ++k) power[k] += std::norm(a[k]);
  }
  Spectrum s;
  double total = 0, weighted = 0;
  for (std::size_t k = 1; k < kN / 2; ++k) {
    const double hz = static_cast<double>(k) * rate / kN;
    total += power[k];
    weighted += power[k] * hz;
    if (hz < 40) s.low += power[k];
    if (hz > 12000) s.high += power[k];
  }
  if (total > 0) {
    s.centroid = weighted / total;
    s.low /= total;
    s.high /= total;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("%-22s %2s %7s %7s %7s %7s %8s %7s %7s %7s %6s %6s %6s\n", "file", "ch", "sec", "peak", "rms", "loud",
              "dc", "first", "last", "centr", "<40", ">12k", "seam");
  int bad = 0;
  for (int f = 1; f < argc; ++f) {
    const std::string path = argv[f];
    const auto wav = readWav(path);
    if (!wav) {
      std::printf("%s: not a 16-bit PCM WAV\n", path.c_str());
      ++bad;
      continue;
    }
    const Mono& x = wav->channels.front();
    const std::size_t n = x.size();
    double peak = 0, sum = 0, dc = 0;
    std::vector<double> steps;
    for (const Mono& c : wav->channels) {
      for (std::size_t i = 0; i < n; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(c[i])));
        sum += static_cast<double>(c[i]) * c[i];
        dc += c[i];
        if (i > 0) steps.push_back(std::fabs(c[i] - c[i - 1]));
      }
    }
    const double count = static_cast<double>(n * wav->channels.size());
    double loud = 0;
    const std::size_t w = std::min(n, static_cast<std::size_t>(wav->rate * 3 / 10));
    for (std::size_t at = 0; at + w <= n; at += w / 4 + 1) {
      double s = 0;
      for (const Mono& c : wav->channels)
        for (std::size_t i = at; i < at + w; ++i) s += static_cast<double>(c[i]) * c[i];
      loud = std::max(loud, std::sqrt(s / static_cast<double>(w * wav->channels.size())));
    }
    double seam = 0;
    for (const Mono& c : wav->channels) seam = std::max(seam, static_cast<double>(std::fabs(c.front() - c.back())));
    std::sort(steps.begin(), steps.end());
    const double p999 = steps.empty() ? 0 : steps[steps.size() * 999 / 1000];
    const Spectrum sp = spectrum(x, wav->rate);
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::printf("%-22s %2zu %7.2f %7.1f %7.1f %7.1f %8.5f %7.4f %7.4f %7.0f %6.3f %6.3f %6.2f\n", name.c_str(),
                wav->channels.size(), static_cast<double>(n) / wav->rate, db(peak), db(std::sqrt(sum / count)), db(loud),
                dc / count, std::fabs(x.front()), std::fabs(x.back()), sp.centroid, sp.low, sp.high,
                p999 > 0 ? seam / p999 : 0.0);
  }
  return bad ? 1 : 0;
}
