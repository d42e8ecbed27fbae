#pragma once
// 16-bit PCM WAV files: written by the generator, read back by the report.

#include <optional>
#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

/// Writes 44100 Hz 16-bit PCM, creating missing folders. Returns false with a message on stderr on failure.
bool writeWav(const std::string& path, const Mono& x);
bool writeWav(const std::string& path, const Stereo& x);

struct WavData {
  int rate = 0;
  std::vector<Mono> channels;  ///< samples in [-1, 1)
};
/// Reads a 16-bit PCM WAV file; nullopt when it is not one.
std::optional<WavData> readWav(const std::string& path);

}  // namespace snd
