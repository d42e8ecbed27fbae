#pragma once
// A vibration device that records what it plays, as one line per call ("clip Haptics/x 0.4 0.4",
// "constant 0.1 0.1 0.03", "preset light"). Like a device it plays nothing while switched off or when it
// has no haptics at all.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/haptics.h"

namespace gacha::test {

class FakeHaptics final : public Haptics {
 public:
  bool supported = true;
  bool advanced = true;
  bool on = true;
  float level = 1;
  int initializeCount = 0;
  std::vector<std::string> played;

  bool isSupported() const override { return supported; }
  bool meetsAdvancedRequirements() const override { return advanced; }
  void initialize() override { ++initializeCount; }
  void setEnabled(bool enabled) override { on = enabled; }
  bool enabled() const override { return on; }
  void setOutputLevel(float value) override { level = value; }
  float outputLevel() const override { return level; }
  void playPreset(HapticPreset preset) override {
    record(preset == HapticPreset::LightImpact ? "preset light" : "preset heavy");
  }
  void playConstant(float amplitude, float frequency, float seconds) override {
    record("constant " + number(amplitude) + " " + number(frequency) + " " + number(seconds));
  }
  void playClip(const std::string& clip, float levelValue, float frequencyShift) override {
    record("clip " + clip + " " + number(levelValue) + " " + number(frequencyShift));
  }

 private:
  void record(std::string line) {
    if (supported && on) played.push_back(std::move(line));
  }
  static std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
};

}  // namespace gacha::test
