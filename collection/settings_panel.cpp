/*
 * Connects the settings window's buttons to the game controller, which holds the values; the panel
 * keeps no copy of them. A button handler alters one value and then goes through changed(), which
 * applies it, saves the game and redraws the pips and switches from the controller. Opening and
 * closing also set the camera's panel flag, which the odds window shares.
 */
#include "collection/settings_panel.h"

#include "collection/odds_panel.h"
#include "core/game_controller.h"
#include "platform/notifications.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

void lightPips(std::vector<Ref<Picture>>& pips, std::int32_t volume) {
  // Integer division drops any part step: with a step of 10, a volume of 70 lights the first seven
  // pips and 75 lights the same seven.
  const auto lit = static_cast<std::size_t>(volume / PlayerSettings::kVolumeStep);
  for (std::size_t k = 0; k < pips.size(); ++k)
    if (pips[k]) pips[k]->sprite = k < lit ? "UI/vol_on" : "UI/vol_off";
}

void showSwitch(Ref<Picture>& toggle, bool on) {
  if (toggle) toggle->sprite = on ? "UI/toggle_on" : "UI/toggle_off";
}

}  // namespace

SettingsPanelScript::SettingsPanelScript() {
  GACHA_OP(openSettings);
  GACHA_OP(closeSettings);
  GACHA_OP(musicDown);
  GACHA_OP(musicUp);
  GACHA_OP(effectDown);
  GACHA_OP(effectUp);
  GACHA_OP(switchTilt);
  GACHA_OP(switchFewerEffects);
  GACHA_OP(switchNotifications);
  GACHA_OP(openOdds);
}

GameControllerScript* SettingsPanelScript::controller() const {
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

void SettingsPanelScript::click() const {
  if (SoundController* sound = SoundController::find(scene())) sound->playSE(buttonPushSE);
}

void SettingsPanelScript::setPanelOpen(bool open) {
  if (panel) panel->setActive(open);
  if (auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr) camera->isUiPanelOpen = open;
}

void SettingsPanelScript::openSettings() {
  click();
  // Redrawn before the panel is activated, so it does not appear with the state of an earlier
  // visit.
  refresh();
  setPanelOpen(true);
}

void SettingsPanelScript::closeSettings() {
  click();
  setPanelOpen(false);
}

void SettingsPanelScript::refresh() {
  const GameControllerScript* c = controller();
  if (!c) return;
  lightPips(musicPips, c->settings.musicVolume);
  lightPips(effectPips, c->settings.effectVolume);
  // The tilt flag lives on the controller itself, unlike the values read from its settings.
  showSwitch(tiltToggle, c->isGEnable);
  showSwitch(fewerEffectsToggle, c->settings.fewerEffects);
  const Notifications* service = scene().platform().notifications;
  // No notification service means no row at all, and the switch is then left untouched.
  if (notificationRow) notificationRow->setActive(service != nullptr);
  if (service) showSwitch(notificationToggle, service->permission() == NotificationPermission::Allowed);
}

void SettingsPanelScript::changed() {
  GameControllerScript* c = controller();
  if (!c) return;
  // Applying and saving come before the redraw, so the panel shows what the controller holds
  // afterwards.
  c->applySettings();
  c->saveGameData();
  refresh();
}

void SettingsPanelScript::musicDown() {
  if (GameControllerScript* c = controller()) c->settings.musicVolume = PlayerSettings::stepped(c->settings.musicVolume, -1);
  changed();
}

void SettingsPanelScript::musicUp() {
  if (GameControllerScript* c = controller()) c->settings.musicVolume = PlayerSettings::stepped(c->settings.musicVolume, 1);
  changed();
}

// The effect volume changes with a click at the new volume, so the player hears what they chose.
void SettingsPanelScript::effectDown() {
  if (GameControllerScript* c = controller()) c->settings.effectVolume = PlayerSettings::stepped(c->settings.effectVolume, -1);
  // The order matters: changed() applies the new volume first, and the click after it serves as
  // the sample. The switches below click first, as their sound demonstrates nothing.
  changed();
  click();
}

void SettingsPanelScript::effectUp() {
  if (GameControllerScript* c = controller()) c->settings.effectVolume = PlayerSettings::stepped(c->settings.effectVolume, 1);
  changed();
  click();
}

void SettingsPanelScript::switchTilt() {
  GameControllerScript* c = controller();
  if (!c || !mobileInput) return;
  click();
  // The message is chosen from the state before the press, asking for the opposite. The flag is
  // not written here; changed() then saves and shows what the controller holds.
  mobileInput->sendMessage(c->isGEnable ? "disenableG" : "enableG");
  changed();
}

void SettingsPanelScript::switchFewerEffects() {
  GameControllerScript* c = controller();
  if (!c) return;
  click();
  c->settings.fewerEffects = !c->settings.fewerEffects;
  changed();
}

void SettingsPanelScript::switchNotifications() {
  GameControllerScript* c = controller();
  Notifications* service = scene().platform().notifications;
  if (!c || !service) return;
  click();
  const bool allowed = service->permission() == NotificationPermission::Allowed;
  // Set before changed() so that the same save includes it.
  c->isNotificationAsked = true;  // answered here: the restock window never asks again
  service->setPermission(!allowed);
  changed();
}

void SettingsPanelScript::openOdds() {
  // Must come before the odds window opens. Closing this panel drops the camera's shared flag and
  // openOdds() raises it again; the other way round, the odds window would be open with the flag
  // down. The click sound is left to openOdds() too.
  setPanelOpen(false);
  if (auto* odds = oddsPanel ? oddsPanel->getComponent<OddsPanelScript>() : nullptr) odds->openOdds();
}

}  // namespace gacha
