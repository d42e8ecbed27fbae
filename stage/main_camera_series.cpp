// MainCameraScript: the series change. The machine switches to another series of items with a jingle, a
// flash of the machine and a burst of light, and the normal music comes back when the jingle is over.

#include <string>

#include "collection/effect_spawn.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/bgm_speaker_script.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

/// The flash: the machine drops to this brightness at once and comes back over `kFlashSeconds`.
constexpr float kFlashDark = 0.25f, kFlashSeconds = 1.6f;

}  // namespace

MainCameraScript::SeriesOperations::SeriesOperations(MainCameraScript& camera) {
  camera.op("changeSeries", [&camera] { camera.changeSeries(); });
  camera.op("flashingMachine", [&camera](float v) { camera.flashingMachine(v); });
  camera.op("replayBGM", [&camera] { camera.replayBGM(); });
  camera.op("changeSeriesEffect", [&camera] { camera.changeSeriesEffect(); });
  camera.op("hideSeriesBanner", [&camera] { camera.hideSeriesBanner(); });
  camera.op("playSeriesChange", [&camera](float v) { camera.playSeriesChange(static_cast<std::int32_t>(v)); });
}

bool MainCameraScript::changeSeries() {
  GameControllerScript* c = controller();
  if (!c) {
    log::error("series change: no game controller");
    return false;
  }
  // An empty list would leave the draw nothing to hand out; a series the tables lack is no series.
  if (itemsOfSeries(c->itemData, toSeries).empty()) {
    log::error("series change: series " + std::to_string(toSeries) + " has no items");
    return false;
  }
  if (BGMSpeaker) BGMSpeaker->playBGM(BGMSpeakerScript::ME_CHANGE);
  c->changeSeries(toSeries);
  c->saveGameData();
  UpdateCompRateLabel();
  return true;
}

void MainCameraScript::flashingMachine(float val) {
  const GameControllerScript* c = controller();
  const float shade = c && c->isFewerEffects() ? 1.0f : val;  // fewer effects: the machine never flashes
  if (machine) machine->color = Color{shade, shade, shade, 1};
  // The rest of the machine darkens with its body, each part from its own colour.
  for (const auto& [part, base] : flashBase_)
    if (part) part->color = Color{base.r * shade, base.g * shade, base.b * shade, base.a};
  if (val >= 1) flashBase_.clear();
  // Every step of the flash lands here: only the first schedules the music, so it returns once, when the
  // jingle ends, rather than restarting with every later step.
  if (!isInvoking("replayBGM")) invoke("replayBGM", kReplayBGMDelay);
}

void MainCameraScript::replayBGM() {
  if (BGMSpeaker) BGMSpeaker->playBGM(BGMSpeakerScript::BGM_NORMAL);
}

void MainCameraScript::showSeriesBanner() {
  const GameControllerScript* c = controller();
  if (!seriesBanner || !c) return;
  const auto& all = c->seriesData;
  const std::string name = toSeries >= 0 && static_cast<std::size_t>(toSeries) < all.size()
                               ? all[static_cast<std::size_t>(toSeries)].seriesNameJ
                               : std::string();
  if (seriesBannerLabel) seriesBannerLabel->text = name;
  seriesBanner->setActive(true);
  seriesBanner->transform().localScale = {1, 1, 1};
  itween::punchScale(*seriesBanner, {.amount = Vec3{0.2f, 0.2f, 0}, .time = 0.6f});
  cancelInvoke("hideSeriesBanner");
  invoke("hideSeriesBanner", kSeriesBannerSeconds);
}

void MainCameraScript::hideSeriesBanner() {
  if (seriesBanner) seriesBanner->setActive(false);
}

void MainCameraScript::changeSeriesEffect() {
  if (const GameControllerScript* c = controller(); c && c->isFewerEffects()) return;
  GameObject* effect = spawnEffect(machineChangeEffect, stage(), kChangeEffectAt);
  if (!effect) {
    log::error("series change: no effect template");
    return;
  }
  // A flat z would leave the transform without an inverse; the stage has no depth to stretch anyway.
  effect->transform().localScale = kChangeEffectScale;
}

bool MainCameraScript::playSeriesChange(std::int32_t series) {
  toSeries = series;
  if (!changeSeries()) return false;
  // A change during a change flashes from the colours before the first.
  if (flashBase_.empty())
    for (const Ref<SpriteRenderer>& part : machineParts)
      if (part) flashBase_.emplace_back(part, part->color);
  showSeriesBanner();
  itween::valueTo(gameObject(), {.from = kFlashDark, .to = 1, .time = kFlashSeconds, .easetype = Ease::InOutQuad,
                                 .onupdate = "flashingMachine"});
  changeSeriesEffect();
  return true;
}

}  // namespace gacha
