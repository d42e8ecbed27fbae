#pragma once
// The whole game scene on the test platform, with the packaged assets: a launch of the game as a player
// meets it. Touches go through the real pointer: stage points through the main camera, UI objects through
// the UI camera.

#include <gtest/gtest.h>

#include <string>

#include "collection/openning_script.h"
#include "core/game_controller.h"
#include "core/prefs_codec.h"
#include "engine/ads/house_ads.h"
#include "engine/resources/folder_resources.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scene/game_scene.h"
#include "support/fake_haptics.h"
#include "stage/main_camera.h"
#include "support/fake_analytics.h"
#include "support/fake_audio.h"
#include "support/test_devices.h"
#include "support/test_driver.h"

namespace gacha::test {

class GameSceneTest : public ::testing::Test, public TestDevices {
 protected:
  /// The coin slot's and the lever's touch points on the machine, in world units.
  static constexpr Vec3 kSlot{1.28f, -0.52f, 0};
  static constexpr Vec3 kLever{1.28f, -1.56f, 0};

  FolderResources resources{GACHA_ASSET_DIR};
  MemoryStore prefs;
  HouseAdNetwork ads;
  bool withAds = false;  ///< the house-ad network serves the game's ads (set before `launch`)
  TestDriver driver;

  /// Builds and starts the game; a later launch plays the short opening.
  void launch(bool firstLaunch) {
    if (!firstLaunch) PrefsCodec::SetBool(prefs, "FLAGFIRSTLAUNCH", false);
    Platform& p = driver.scene->platform();
    wire(p, resources, prefs);
    if (withAds) {
      ads.screen = &screen;
      p.ads = &ads;
    }
    driver.input.state().acceleration = {0, -1, 0};  // the phone held upright
    buildGameScene(*driver.scene);
    driver.frames(1);
  }

  Scene& scene() { return *driver.scene; }
  GameControllerScript& controller() { return *scene().find("GameController")->getComponent<GameControllerScript>(); }
  MainCameraScript& camera() { return *scene().find("Main Camera")->getComponent<MainCameraScript>(); }
  GameObject* openning() { return scene().find("Openning"); }

  /// Seconds since the first frame, on the game clock.
  double now() const { return driver.scene->time().time; }
  /// Runs frames until the game clock reaches `seconds`.
  void until(double seconds) {
    while (now() + 1e-6 < seconds) driver.frames(1);
  }

  Vec2 stageScreen(Vec3 world) { return Camera::main(scene())->worldToScreenPoint(world).xy(); }
  /// Presses and releases a UI button where it is drawn.
  void tapButton(const std::string& name) {
    GameObject* button = scene().find(name);
    ASSERT_NE(button, nullptr) << name;
    const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
    const Vec2 at = ui->worldToScreenPoint(button->transform().position()).xy();
    driver.input.press(at);
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }

  int timesPlayed(const std::string& clip) const {
    int n = 0;
    for (auto& v : audio.voices) n += v.clip == clip;
    return n;
  }
  const FakeAudio::Voice* music(const std::string& clip) const {
    for (auto& v : audio.voices)
      if (v.clip == clip) return &v;
    return nullptr;
  }
};

}  // namespace gacha::test
