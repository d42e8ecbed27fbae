/*
 * Turns vibration requests into two motor strengths and a duration for a game controller picked
 * once, in the constructor. Each play method computes its values with rumbleFor and passes them to
 * rumble, which drops them when there is no controller, haptics are disabled or the duration
 * rounds to 0 ms.
 */
#include "desktop/sdl_haptics.h"

#include <algorithm>
#include <cmath>

namespace gacha::desktop {

SdlHaptics::SdlHaptics() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    // Remembered so that the destructor shuts down only what was started here.
    startedSubsystem_ = true;
  }
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c))
      controller_ = c;
    else if (c)
      SDL_GameControllerClose(c);
  }
}

SdlHaptics::~SdlHaptics() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::setOutputLevel(float level) { level_ = std::clamp(level, 0.0f, 1.0f); }

// Frequency splits the strength between the motors: amplitude 1, frequency 0.2 and 0.12 s at full
// level give low 52428, high 13107 and 120 ms.
SdlHaptics::Rumble SdlHaptics::rumbleFor(float amplitude, float frequency, float seconds, float level) {
  // The heavy low-frequency motor carries the low part of the request, the light one the high part.
  const float a = std::clamp(amplitude, 0.0f, 1.0f) * std::clamp(level, 0.0f, 1.0f);
  const float f = std::clamp(frequency, 0.0f, 1.0f);
  auto motor = [](float v) { return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
  return {motor(a * (1.0f - f)), motor(a * f), static_cast<Uint32>(std::lround(std::max(seconds, 0.0f) * 1000.0f))};
}

void SdlHaptics::rumble(const Rumble& r) {
  if (!controller_ || !enabled_ || r.ms == 0) return;
  SDL_GameControllerRumble(controller_, r.low, r.high, r.ms);
}

void SdlHaptics::playPreset(HapticPreset preset) {
  if (preset == HapticPreset::HeavyImpact)
    rumble(rumbleFor(1.0f, 0.2f, 0.12f, level_));
  else
    rumble(rumbleFor(0.5f, 0.8f, 0.05f, level_));
}

void SdlHaptics::playConstant(float amplitude, float frequency, float seconds) {
  rumble(rumbleFor(amplitude, frequency, seconds, level_));
}

void SdlHaptics::playClip(const std::string&, float level, float frequencyShift) {
  // A shift of 0 drives both motors equally, -1 only the low one and +1 only the high one; the
  // clip's name plays no part.
  rumble(rumbleFor(level, 0.5f + frequencyShift * 0.5f, 0.05f, level_));
}

}  // namespace gacha::desktop
