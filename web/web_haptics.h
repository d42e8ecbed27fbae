#pragma once
// Vibration in the browser: the vibration call, where the browser has one (Android's Chrome and Firefox;
// not iOS). It knows only "on for so long", so a pulse or a clip becomes a short buzz scaled by level.

#include <string>

#include "platform/haptics.h"

namespace gacha::web {

class WebHaptics final : public Haptics {
 public:
  WebHaptics();
  bool isSupported() const override { return supported_; }
  bool meetsAdvancedRequirements() const override { return false; }
  void initialize() override {}
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  void setOutputLevel(float level) override;
  float outputLevel() const override { return level_; }
  void playPreset(HapticPreset preset) override;
  void playConstant(float amplitude, float frequency, float seconds) override;
  void playClip(const std::string& clip, float level, float frequencyShift) override;

  /// How long a vibration of that strength buzzes, in ms: the browser cannot vary the strength, so a
  /// weaker one is a shorter one. 0 plays nothing.
  static int buzzFor(float amplitude, float seconds, float level);

 private:
  void buzz(float amplitude, float seconds);

  bool supported_ = false;
  bool enabled_ = true;
  float level_ = 1.0f;
};

}  // namespace gacha::web
