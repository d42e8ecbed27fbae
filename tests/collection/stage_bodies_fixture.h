#pragma once
// A scene with the game controller, the effect player and the stage's templates, for the tests of the
// bodies made from them. The fakes come first so that they outlive the scene.

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "scene/scene_parts.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha::test {

class StageBodiesTest : public ::testing::Test {
 protected:
  StageBodiesTest() {
    resources.smallTables();
    Scene& scene = *driver.scene;
    scene.platform().resources = &resources;
    scene.platform().audio = &audio;
    parts.soundController = &scene.create("SoundController");
    parts.soundController->addComponent<SoundController>();
    parts.gameController = &scene.create("GameController");
    controller = &parts.gameController->addComponent<GameControllerScript>();
    buildTemplates(scene, parts);
  }

  FakeResources resources;
  FakeAudio audio;
  TestDriver driver;
  SceneParts parts;
  GameControllerScript* controller = nullptr;
};

}  // namespace gacha::test
