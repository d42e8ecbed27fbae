// The objects every other part of the scene finds by name or reference: the background observer, the game
// controller, the effect player, the music player, the analytics reporter and the ad adapter.

#include "core/application_background_observer.h"
#include "core/game_controller.h"
#include "platform/audio.h"
#include "scene/stage_build.h"
#include "services/ad_mob.h"
#include "services/analytics_manager.h"
#include "services/bgm_speaker_script.h"
#include "services/sound_controller.h"

namespace gacha {

void buildCore(Scene& scene, SceneParts& parts, StageParts& stage) {
  // First, so that it is there when the game controller registers its background handler.
  scene.create("ApplicationBackgroundObserver").addComponent<ApplicationBackgroundObserver>();

  GameObject& controller = scene.create("GameController");
  controller.addComponent<GameControllerScript>();
  parts.gameController = &controller;

  GameObject& effects = scene.create("SoundController");
  effects.addComponent<AudioSource>();
  effects.addComponent<SoundController>();
  parts.soundController = &effects;

  GameObject& music = scene.create("BGMSpeaker");
  music.addComponent<AudioSource>().loop = true;
  auto& speaker = music.addComponent<BGMSpeakerScript>();
  // In the order of the track numbers.
  speaker.bgm = {"Music/BGM_NORMAL", "Music/BGM_BONUS",  "Music/ME_CHANGE",
                 "Music/BGM_OPENNING", "Music/BGM_DEMO1", "Music/BGM_DEMO2"};
  stage.bgmSpeaker = &speaker;

  scene.create("AnalyticsManager").addComponent<AnalyticsManager>();

  GameObject& admob = scene.create("AdMob");
  admob.addComponent<AdMob>();
  parts.admob = &admob;
}

}  // namespace gacha
