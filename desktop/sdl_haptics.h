#pragma once
// Vibration on the desktop: the rumble of the first game controller that can rumble, when one is attached.
// Without one the device reports no haptics and every call does nothing, as on a phone without them.
// Designed clips are played as a constant rumble at their level: a controller has no clip player.

#include <SDL.h>

#include <string>

#include "platform/haptics.h"

namespace gacha::desktop {

class SdlHaptics final : public Haptics {
 public:
  /// Looks for a controller with rumble; the game-controller subsystem is started here if it is not yet.
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool isSupported() const override { return controller_ != nullptr; }
  bool meetsAdvancedRequirements() const override { return false; }
  void initialize() override {}
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  void setOutputLevel(float level) override;
  float outputLevel() const override { return level_; }
  void playPreset(HapticPreset preset) override;
  void playConstant(float amplitude, float frequency, float seconds) override;
  void playClip(const std::string& clip, float level, float frequencyShift) override;

  /// The two motor strengths (0..65535) and duration in ms that a vibration asks for, after the level.
  struct Rumble {
    Uint16 low = 0, high = 0;
    Uint32 ms = 0;
  };
  static Rumble rumbleFor(float amplitude, float frequency, float seconds, float level);

 private:
  void rumble(const Rumble& r);
  SDL_GameController* controller_ = nullptr;
  bool startedSubsystem_ = false;
  bool enabled_ = true;
  float level_ = 1.0f;
};

}  // namespace gacha::desktop
