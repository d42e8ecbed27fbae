// GameControllerScript: the player's settings reach the music and effect players; the odds screen's figures.

#include "core/game_controller.h"
#include "services/bgm_speaker_script.h"
#include "services/sound_controller.h"

namespace gacha {

void GameControllerScript::applySettings() {
  // The settings hold whole percents while the players take a fraction, so 50 becomes 0.5. The
  // cast comes before the division to keep the fraction.
  if (SoundController* effects = SoundController::find(scene()))
    effects->effectVolume = static_cast<float>(settings.effectVolume) / 100.0f;
  if (GameObject* music = scene().find("BGMSpeaker"))
    if (auto* speaker = music->getComponent<BGMSpeakerScript>())
      speaker->setMusicVolume(static_cast<float>(settings.musicVolume) / 100.0f);
}

// Works on the current series' list and the live counters, so the figures hold only until the next
// draw or series change.
DrawOdds GameControllerScript::getDrawOdds(int runs) const {
  OddsInputs in{CollectionView{itemDataInSeries, isHaveItem, lockLevel, numOfGetCapsule, numOfGetPage}};
  in.nextItemNo = nextItemNo;
  in.rates = {PAGE_RATE, SAME_RATE};
  in.maxPage = MAX_PAGE;
  in.runs = runs;
  return computeDrawOdds(in);
}

}  // namespace gacha
