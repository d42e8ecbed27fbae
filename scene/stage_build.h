#pragma once
// The camera side of building the game scene: the core objects, the cameras, the scenery, the UI and the
// opening, each a step of `buildGameScene` (game_scene.cpp). They fill the entry's half of `SceneParts`
// and the objects below, which only the entry's wiring reads afterwards.

#include "platform/scene.h"
#include "scene/scene_parts.h"

namespace gacha {

class BGMSpeakerScript;
class MainCameraScript;

struct StageParts {
  MainCameraScript* camera = nullptr;
  BGMSpeakerScript* bgmSpeaker = nullptr;
  GameObject* mobileInput = nullptr;
  GameObject* openning = nullptr;  ///< the opening panel with its OpenningScript
  GameObject* back = nullptr;      ///< the scenery behind the stage
  GameObject* itemWindowBackBlocker = nullptr;
};

/// "GameController", "SoundController", the music player "BGMSpeaker" and "AnalyticsManager".
void buildCore(Scene& scene, SceneParts& parts, StageParts& stage);
/// "Main Camera" with the stage's camera object, the fixed UI camera above it, and the UI root.
void buildCameras(Scene& scene, SceneParts& parts, StageParts& stage);
/// The sky, hills and meadow behind the machine and the tray, and the book window.
void buildScenery(Scene& scene, StageParts& stage);
/// Counters, navigation, present button, restock window, promotion buttons, completion panel, the tilt
/// setting and the hint labels.
void buildHud(Scene& scene, SceneParts& parts, StageParts& stage);
/// The settings and odds windows and their two buttons (after the HUD, which makes the tilt input).
void buildSettings(Scene& scene, SceneParts& parts, StageParts& stage);
/// The opening panel over everything: logos, story pictures, curtain, version label.
void buildOpening(Scene& scene, SceneParts& parts, StageParts& stage);
/// The story comic panel and the skip buttons of the story sequences; needs the machine and the music
/// player.
void buildComicPanel(Scene& scene, SceneParts& parts, StageParts& stage);
/// The camera object's references into the machine and the tray, once those are built.
void wireStage(SceneParts& parts, StageParts& stage);

}  // namespace gacha
