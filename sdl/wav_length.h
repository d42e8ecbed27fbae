#pragma once
// The length of a WAV file's sound, from its header alone: headless runs time their voices without
// reading the samples.

#include <filesystem>
#include <optional>

namespace gacha::sdl {

/// Seconds of sound in a PCM or floating-point WAV file; nothing when the header is not one we can read
/// (then decode the file to find out).
std::optional<double> wavLength(const std::filesystem::path& file);

}  // namespace gacha::sdl
