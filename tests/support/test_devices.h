#pragma once
// The devices a game scene under test runs on: a phone-sized screen, and sound, haptics and analytics that
// record what the game asks of them.

#include "platform/platform.h"
#include "platform/render.h"
#include "support/fake_analytics.h"
#include "support/fake_audio.h"
#include "support/fake_haptics.h"

namespace gacha::test {

struct TestDevices {
  FixedScreen screen{640, 1136};
  FakeAudio audio;
  FakeHaptics haptics;
  FakeAnalytics analytics;

  /// Puts these devices on the scene's platform, with the resources and the save it reads.
  void wire(Platform& p, Resources& resources, KeyValueStore& prefs) {
    p.resources = &resources;
    p.prefs = &prefs;
    p.screen = &screen;
    p.audio = &audio;
    p.haptics = &haptics;
    p.analytics = &analytics;
  }
};

}  // namespace gacha::test
