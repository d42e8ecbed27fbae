/*
 * Turns each haptic request into one buzz length, with strength expressed as duration.
 */
#include "web/web_haptics.h"

#include <algorithm>
#include <cmath>

#include "web/browser.h"

namespace gacha::web {
namespace {

float unit(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0

}  // namespace

WebHaptics::WebHaptics() : supported_(browser::canVibrate()) {}

void WebHaptics::setOutputLevel(float level) { level_ = unit(level); }

int WebHaptics::buzzFor(float amplitude, float seconds, float level) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0f)) return 0;
  // Strength and level multiply: 0.1 s at amplitude 0.5 and level 0.5 gives 25 ms.
  const float ms = std::min(seconds, 2.0f) * 1000.0f * unit(amplitude) * unit(level);
  return ms < 1.0f ? 0 : static_cast<int>(std::lround(ms));
}

void WebHaptics::buzz(float amplitude, float seconds) {
  if (!supported_ || !enabled_) return;
  // Zero is held back because passing it on would stop a vibration already running.
  if (const int ms = buzzFor(amplitude, seconds, level_); ms > 0) browser::vibrate(ms);
}

void WebHaptics::playPreset(HapticPreset preset) {
  if (preset == HapticPreset::HeavyImpact)
    buzz(1.0f, 0.04f);
  else
    buzz(1.0f, 0.015f);
}

void WebHaptics::playConstant(float amplitude, float /*frequency*/, float seconds) { buzz(amplitude, seconds); }

void WebHaptics::playClip(const std::string& /*clip*/, float level, float /*frequencyShift*/) { buzz(level, 0.08f); }

}  // namespace gacha::web
