#pragma once
// Vibration as the game uses it: preset pulses, constant vibrations and designed clips, under one global
// level and on/off switch. A device without haptics reports it and ignores every call.

#include <string>

namespace gacha {

enum class HapticPreset { LightImpact, HeavyImpact };

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// The device can vibrate at all.
  virtual bool isSupported() const = 0;
  /// The device plays designed clips with level and frequency shift.
  virtual bool meetsAdvancedRequirements() const = 0;
  /// Prepares the device again (after something else, such as a video, took it over).
  virtual void initialize() = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  /// Global output level 0..1 that scales every vibration.
  virtual void setOutputLevel(float level) = 0;
  virtual float outputLevel() const = 0;
  virtual void playPreset(HapticPreset preset) = 0;
  /// A plain vibration: amplitude and frequency 0..1, duration in seconds.
  virtual void playConstant(float amplitude, float frequency, float seconds) = 0;
  /// A designed clip (a resource name), then its level and frequency shift.
  virtual void playClip(const std::string& clip, float level, float frequencyShift) = 0;
};

}  // namespace gacha
