/*
 * Plays named clips through SDL_mixer, or only times them when no mixer is open. A play request
 * first tries the single music stream, then a cached chunk on a free channel; a looping clip still
 * expected claims a channel and waits for its arrival. Positive voice numbers name channels and
 * negative ones the stream, and the later calls resolve a number before acting, so stale numbers
 * do nothing. The channel list mirrors the mixer's channels index for index, and both output modes
 * share it.
 */
#include "sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/log.h"
#include "sdl/wav_length.h"

namespace gacha::sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
// About 23 ms a buffer: an effect starts within a frame of its cue without the device running dry.
constexpr int kBufferSamples = 1024;
constexpr int kStartChannels = 32;
// Far above any moment of the game (fever plays an effect every 0.14 s); it only stops a runaway loop of
// never-stopped voices from growing the mixer without end. Also the stride of voice numbers.
constexpr int kMaxChannels = 1024;
// INT_MAX / 1024 is 2097151, so generations run from 0 to 2097150 and the highest voice number,
// 2097150 × 1024 + 1023 + 1 = 2147482624, still fits an int.
constexpr int kGenerations = INT_MAX / kMaxChannels;

// Clip names are relative resource paths; anything that could climb out of the asset folder is refused.
bool isSafeClipName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // An empty part means a doubled or trailing slash, as in "Sound//a" or "Sound/", and is
    // refused along with the dot parts.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

float unit(float value) { return value >= 0.0f ? std::min(value, 1.0f) : 0.0f; }  // NaN reads as 0

std::chrono::steady_clock::duration seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// For 44100 Hz, two channels and 16-bit samples this is 44100 × 2 × 16 / 8 = 176400.
int bytesPerSecond(const SDL_AudioSpec& spec) {
  return spec.freq * spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format)) / 8;
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assetFolder, Output wanted) : folder_(std::move(assetFolder)) {
  if (wanted == Output::Mixer) {
    std::string why;
    bool open = openMixer(why);
    if (!open) {
      log::info("audio: no sound device (" + why + "); mixing on SDL's dummy driver, so nothing is heard");
      // Overrides SDL_AUDIODRIVER too, for this one attempt.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      open = openMixer(why);
#if SDL_VERSION_ATLEAST(2, 24, 0)
      // Drops the override, so a later audio start chooses its driver by the environment again.
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
#endif
      if (!open) log::warning("audio: not even SDL's dummy driver opened (" + why + "); sounds are timed, not mixed");
    }
    if (open) output_ = Output::Mixer;
  }

  int count = kStartChannels;
  if (output_ == Output::Mixer) {
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // The device may have opened with another format than the one asked for. Chunk lengths are
    // worked out from the real one.
    Mix_QuerySpec(&freq, &format, &chans);
    SDL_AudioSpec spec{};
    spec.freq = freq;
    spec.format = format;
    spec.channels = static_cast<Uint8>(chans);
    bytesPerSecond_ = bytesPerSecond(spec);
    count = Mix_AllocateChannels(kStartChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log::info("audio: mixing at " + std::to_string(freq) + " Hz on \"" + (driver ? driver : "?") + "\"");
  }
  // An index here is also the mixer's channel number, so the list takes the count the mixer
  // granted.
  channels_.resize(static_cast<std::size_t>(count));
}

SdlAudio::~SdlAudio() {
  // In silent mode there is nothing to undo, as a failed `openMixer` has already given back the
  // subsystem it started.
  if (output_ != Output::Mixer) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  stream_.music.reset();
  clips_.clear();  // chunks go back while the mixer still knows them
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openMixer(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kStereo, kBufferSamples) != 0) {
    why = Mix_GetError();
    // Balances the init above, so that the next attempt starts the subsystem afresh and picks its
    // driver anew.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> SdlAudio::clipFile(const std::string& name) const {
  // With an error code the lookup reports a missing or unreadable path as false instead of
  // throwing.
  std::error_code ec;
  for (const char* extension : {".wav", ".ogg"})
    if (std::filesystem::path file = folder_ / (name + extension); std::filesystem::is_regular_file(file, ec)) return file;
  return std::nullopt;
}

const SdlAudio::Clip* SdlAudio::clip(const std::string& name) {
  // A cached entry of zero length is an earlier failure; it answers null without touching the disk
  // or logging again.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.length.count() > 0 ? &it->second : nullptr;

  // The entry is made before any check, so each failure below leaves it behind as the memory of
  // that failure. Only a clip that is still expected is erased again.
  Clip& entry = clips_[name];
  if (!isSafeClipName(name)) {
    log::warning("audio: \"" + name + "\" is not a clip name inside the asset folder; it plays nothing");
    return nullptr;
  }
  const std::optional<std::filesystem::path> found = clipFile(name);
  const std::string file = found ? found->string() : (folder_ / (name + ".ogg")).string();
  if (!found) {
    if (expected_.count(name)) {
      clips_.erase(name);  // asked again once it has arrived
      return nullptr;
    }
    log::warning("audio: clip \"" + name + "\" is missing (no " + file + "); it plays nothing");
    return nullptr;
  }
  std::string problem = "it holds no sound";
  if (output_ == Output::Mixer) {
    // The mixer converts the samples to its own format on loading, so bytes divided by its rate
    // give the length: 88200 bytes at 176400 a second last 0.5 s.
    entry.chunk.reset(Mix_LoadWAV(file.c_str()));
    if (!entry.chunk)
      problem = Mix_GetError();
    else if (bytesPerSecond_ > 0)
      entry.length = seconds(static_cast<double>(entry.chunk->alen) / bytesPerSecond_);
  } else if (const auto length = wavLength(file)) {
    // Only the length is needed to time the voice, and the header tells it.
    entry.length = seconds(*length);
    if (*length <= 0) problem = "its sound is empty";
  } else {
    // When the header gives no length, the whole file is decoded just to measure it. The rate
    // comes from the file's own format here, as no mixer has converted the samples.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes)) {
      problem = SDL_GetError();
    } else {
      if (const int rate = bytesPerSecond(spec); rate > 0) entry.length = seconds(static_cast<double>(bytes) / rate);
      SDL_FreeWAV(samples);
    }
  }
  if (entry.length.count() > 0) return &entry;
  log::warning("audio: clip \"" + name + "\" cannot be played (" + file + ": " + problem + "); it plays nothing");
  entry.chunk.reset();
  return nullptr;
}

SdlAudio::SteadyClock::time_point SdlAudio::now() const {
  if (clock_) return SteadyClock::time_point(seconds(clock_()));
  return SteadyClock::now();
}

// A waiting voice counts as busy, which keeps its channel from being given away and makes
// `isPlaying` true for it. In silent mode a looping voice stays busy until it is stopped.
bool SdlAudio::busy(int channel) const {
  const Channel& c = channels_[static_cast<std::size_t>(channel)];
  if (!c.waitingFor.empty()) return true;
  if (output_ == Output::Mixer) return Mix_Playing(channel) != 0;
  return c.sounding && (c.loop || now() < c.end);
}

int SdlAudio::freeChannel() {
  const int count = channelCount();
  for (int c = 0; c < count; ++c)
    if (!busy(c)) return c;
  if (count >= kMaxChannels) {
    if (!ceilingLogged_) log::warning("audio: " + std::to_string(count) + " voices at once; further ones are dropped");
    ceilingLogged_ = true;
    return -1;
  }
  // Doubles from 32 up to 1024. The mixer may grant fewer than asked, so its answer decides, and
  // the first new channel has the old count as its index.
  int grown = std::min(count * 2, kMaxChannels);
  if (output_ == Output::Mixer) grown = Mix_AllocateChannels(grown);
  if (grown <= count) return -1;
  channels_.resize(static_cast<std::size_t>(grown));
  return count;
}

int SdlAudio::voiceOf(int channel) const {
  // Generation 3 on channel 5 gives 3 × 1024 + 5 + 1 = 3078. The added 1 keeps 0 free to mean that
  // nothing plays.
  return channels_[static_cast<std::size_t>(channel)].generation * kMaxChannels + channel + 1;
}

int SdlAudio::channelOf(int voice) const {
  if (voice <= 0) return -1;
  // Undoes `voiceOf`: 3078 becomes 3077, whose remainder by 1024 is channel 5 and whose quotient
  // is generation 3. A differing generation means the channel has since been claimed by another
  // voice.
  const int channel = (voice - 1) % kMaxChannels;
  const int generation = (voice - 1) / kMaxChannels;
  if (channel >= channelCount() || channels_[static_cast<std::size_t>(channel)].generation != generation) return -1;
  return channel;
}

// A voice at 0.5 under a master of 0.8 gives 0.5 × 0.8 × 128 = 51.2, which rounds to 51.
int SdlAudio::mixLevel(float volume) const { return static_cast<int>(std::lround(unit(volume) * master_ * MIX_MAX_VOLUME)); }

void SdlAudio::applyVolume(int channel) {
  if (output_ == Output::Mixer) Mix_Volume(channel, mixLevel(channels_[static_cast<std::size_t>(channel)].volume));
}

int SdlAudio::stream(const std::string& name, float volume, bool loop) {
  // Returning 0 from this method is no failure for the caller: `play` then goes on to try the clip
  // as a chunk.
  if (output_ != Output::Mixer || name.rfind("Music/", 0) != 0 || !isSafeClipName(name)) return 0;
  // Handed over decoded (the browser's music), or still on its way: a chunk's business.
  if (const auto it = clips_.find(name); expected_.count(name) || (it != clips_.end() && it->second.handedOver)) return 0;
  if (stream_.music && Mix_PlayingMusic()) return 0;  // taken: never cut the track that sounds
  const std::optional<std::filesystem::path> file = clipFile(name);
  if (!file) return 0;
  Mix_HaltMusic();
  stream_.music.reset(Mix_LoadMUS(file->string().c_str()));
  if (!stream_.music) {
    log::warning("audio: music \"" + name + "\" cannot stream (" + Mix_GetError() + "); it is read whole instead");
    return 0;
  }
  // Runs from 1 to kGenerations and then wraps to 1. It is never 0 once a track has started, so
  // the negated voice number cannot be mistaken for "nothing plays".
  stream_.generation = stream_.generation % kGenerations + 1;  // every number the stream gave out is now stale
  stream_.volume = unit(volume);
  Mix_VolumeMusic(mixLevel(stream_.volume));  // before it starts, as for a channel
  if (Mix_PlayMusic(stream_.music.get(), loop ? -1 : 0) != 0) {
    log::warning("audio: music \"" + name + "\" did not stream (" + Mix_GetError() + "); it is read whole instead");
    // Without a loaded track `isStreamVoice` matches no number, and the stream is free for the
    // next attempt.
    stream_.music.reset();
    return 0;
  }
  return -stream_.generation;
}

int SdlAudio::play(const std::string& name, float volume, bool loop) {
  if (name.empty()) return 0;
  if (const int voice = stream(name, volume, loop)) return voice;
  const Clip* c = clip(name);
  // Only a looping voice waits for an expected clip; a one-shot effect would come too late, so it
  // gets 0.
  const bool waits = !c && loop && expected_.count(name) > 0;
  if (!c && !waits) return 0;
  const int channel = freeChannel();
  if (channel < 0) return 0;

  // Taken after `freeChannel`, which may resize the list and would leave an earlier reference
  // dangling.
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  slot.generation = (slot.generation + 1) % kGenerations;  // every voice number this channel gave out is now stale
  slot.volume = unit(volume);
  slot.waitingFor = waits ? name : std::string();
  if (waits) return voiceOf(channel);
  // If the start fails, the new generation stays but no voice number is handed out, and the
  // channel can be claimed again.
  return start(channel, name, *c, loop) ? voiceOf(channel) : 0;
}

bool SdlAudio::start(int channel, const std::string& name, const Clip& c, bool loop) {
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  if (output_ == Output::Mixer) {
    applyVolume(channel);  // before it starts, so no buffer mixes at the last voice's volume
    if (Mix_PlayChannel(channel, c.chunk.get(), loop ? -1 : 0) < 0) {
      log::warning("audio: clip \"" + name + "\" did not start: " + Mix_GetError());
      return false;
    }
  } else {
    slot.sounding = true;
    slot.loop = loop;
    // Nothing has to clear `sounding` when a one-shot ends: `busy` compares this time with the
    // clock.
    slot.end = now() + c.length;
  }
  return true;
}

void SdlAudio::setVolume(int voice, float volume) {
  if (isStreamVoice(voice)) {
    stream_.volume = unit(volume);
    Mix_VolumeMusic(mixLevel(stream_.volume));
    return;
  }
  const int channel = channelOf(voice);
  if (channel < 0) return;
  // Kept without the master volume and even while the voice waits, since `start` applies it when
  // the clip arrives.
  channels_[static_cast<std::size_t>(channel)].volume = unit(volume);
  applyVolume(channel);
}

void SdlAudio::stop(int voice) {
  if (isStreamVoice(voice)) {
    Mix_HaltMusic();
    return;
  }
  const int channel = channelOf(voice);
  if (channel < 0) return;
  // Otherwise a voice stopped while waiting would still begin when its clip arrives. The
  // generation stays, so the number keeps naming this channel until the next `play` claims it.
  channels_[static_cast<std::size_t>(channel)].waitingFor.clear();
  if (output_ == Output::Mixer)
    Mix_HaltChannel(channel);
  else
    channels_[static_cast<std::size_t>(channel)].sounding = false;
}

bool SdlAudio::isPlaying(int voice) const {
  if (isStreamVoice(voice)) return Mix_PlayingMusic() != 0;
  const int channel = channelOf(voice);
  return channel >= 0 && busy(channel);
}

int SdlAudio::mixVolume(int voice) const {
  // A volume of -1 asks the mixer for the current level without changing it.
  if (isStreamVoice(voice)) return Mix_PlayingMusic() ? Mix_VolumeMusic(-1) : -1;
  const int channel = channelOf(voice);
  if (channel < 0) return -1;
  if (output_ == Output::Mixer) return Mix_Volume(channel, -1);
  return mixLevel(channels_[static_cast<std::size_t>(channel)].volume);
}

void SdlAudio::arrived(const std::string& name) {
  // Both removals come before the lookup: a cached failure would hide the new file, and a name
  // still expected would make `clip` forget a missing file instead of logging and remembering it.
  expected_.erase(name);
  clips_.erase(name);
  // Read when first played, unless a voice is waiting for it now.
  const bool waited = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.waitingFor == name; });
  if (waited) startWaiting(name, clip(name));
}

void SdlAudio::arrived(const std::string& name, Mix_Chunk* decoded) {
  expected_.erase(name);
  Clip& entry = clips_[name];
  // The entry owns the samples from here on, and whatever chunk it held before is freed.
  entry.chunk.reset(decoded);
  entry.handedOver = true;
  // Cleared first, so a length left from an earlier load cannot make an empty arrival look
  // playable.
  entry.length = {};
  if (decoded && bytesPerSecond_ > 0) entry.length = seconds(static_cast<double>(decoded->alen) / bytesPerSecond_);
  if (entry.length.count() <= 0) log::warning("audio: clip \"" + name + "\" arrived without sound; it plays nothing");
  startWaiting(name, entry.length.count() > 0 ? &entry : nullptr);
}

void SdlAudio::startWaiting(const std::string& name, const Clip* c) {
  for (int channel = 0; channel < channelCount(); ++channel) {
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    if (slot.waitingFor != name) continue;
    // Cleared whether or not there is a clip: with one the channel is now busy by sounding,
    // without one it becomes free. The generation is untouched, so the number the game got from
    // `play` stays valid.
    slot.waitingFor.clear();
    // Looping is passed as true because `play` lets no other voice wait.
    if (c) start(channel, name, *c, true);  // without it `clip` has logged why; the voice ends
  }
}

void SdlAudio::setMasterVolume(float volume) {
  master_ = unit(volume);
  // Each channel keeps its volume as the game asked, so the new level is computed from that and
  // repeated changes do not add up. In silent mode this does nothing, and `mixVolume` works the
  // level out when asked.
  for (int c = 0; c < channelCount(); ++c) applyVolume(c);
  if (output_ == Output::Mixer) Mix_VolumeMusic(mixLevel(stream_.volume));
}

}  // namespace gacha::sdl
