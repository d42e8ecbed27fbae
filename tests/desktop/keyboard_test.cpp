// The keyboard as a finger on the real game: keys pressed in a recorded session become touches in the
// recording, and the recording replays the same play without a keyboard.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desktop/automation/recorder.h"
#include "desktop/automation/runner.h"
#include "desktop/keyboard/keyboard_input.h"
#include "engine/resources/folder_resources.h"
#include "engine/store/memory_store.h"
#include "scene/game_scene.h"
#include "support/scratch_folder.h"
#include "support/test_devices.h"

namespace gacha::desktop {
namespace {

/// A player who never touches the mouse.
class StillMouse final : public InputSource {
 public:
  InputState sample() override {
    InputState s;
    s.acceleration = automation::kUprightAcceleration;
    return s;
  }
};

TEST(KeyboardFinger, KeysAreRecordedAsTheTouchesTheyCauseAndReplayWithoutAKeyboard) {
  test::TestDevices devices;
  FolderResources resources{GACHA_ASSET_DIR};
  MemoryStore save;  // a player past the tutorial, with coins for one play
  save.setInt("FLAGFIRSTLAUNCH", 0);
  save.setInt("TUTORIALSTAGE", 11);
  save.setInt("NUMOFCOIN", 4);
  save.setString("LASTDATETIME", "5250082658427387904");

  test::ScratchFolder folder;
  const std::string file = (folder.path() / "play.txt").string();
  StillMouse mouse;
  KeyboardInput keys(mouse);
  {
    automation::RecordingSession session(file, {DateTime::fromParts(2024, 1, 1, 0, 0, 0), {}, 7}, keys);
    ASSERT_TRUE(session.ok());
    Platform platform;
    devices.wire(platform, resources, save);
    platform.clock = &session.clock();
    platform.random = &session.random();
    platform.input = &session.input();
    session.writeHeader(save, devices.screen);
    Scene scene(platform);
    buildGameScene(scene);
    session.attach(scene);
    keys.attach(scene);
    scene.begin();
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) scene.frame(1.0f / 30);
    };
    frames(8 * 30);  // a later launch's short opening
    EXPECT_TRUE(keys.press(Key::Space)) << "two coins into the slot";
    keys.release(Key::Space);
    frames(30);
    EXPECT_TRUE(keys.press(Key::Space)) << "the lever, held";
    frames(24);
    keys.release(Key::Space);
    frames(30);
    EXPECT_EQ(scene.findAll("Capsule(ejected)").size(), 1u);
    EXPECT_TRUE(keys.press(Key::Space)) << "the capsule at the outlet";
    keys.release(Key::Space);
    frames(5 * 30);
    EXPECT_TRUE(keys.press(Key::Space)) << "the card closes";
    keys.release(Key::Space);
    frames(45);
    EXPECT_EQ(save.getInt("NUMOFGETCAPSULE"), 1);
    session.finish();
    scene.applicationQuit();
  }

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  EXPECT_EQ(script.find("key "), std::string::npos) << script;
  EXPECT_NE(script.find("hold "), std::string::npos) << "the lever's turn is a held touch\n" << script;
  // The replay, on the recorded save in memory, ends where the keys left the game.
  script.replace(script.rfind("quit"), 4, "expect NUMOFGETCAPSULE 1\nexpect NUMOFCOIN 2\nexpect-objects Capsule(ejected) 0\n");
  automation::ScriptError error;
  const auto parsed = automation::parseScript(script, "play.txt", error);
  ASSERT_TRUE(parsed) << error.message;
  automation::Host host;
  devices.wire(host.platform, resources, save);
  host.build = buildGameScene;
  std::ostringstream out, err;
  EXPECT_EQ(automation::runScript(*parsed, host, {}, out, err), automation::kRunPassed) << err.str() << script;
}

}  // namespace
}  // namespace gacha::desktop
