// The series change: the switch rebuilds the item list and saves, with its jingle, the flash of the
// machine and the return of the music; a series without items is refused; a relaunch is back on series 1;
// the burst of light is spawned over the UI and goes by itself.

#include <gtest/gtest.h>

#include "platform/particles.h"
#include "services/bgm_speaker_script.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

// The fixture replaces the item and series tables, adds a music speaker and gives the camera a
// machine picture to flash. A series change goes through the camera, which has the controller
// rebuild its list and save, then starts the jingle and the flash. The tests follow it through the
// controller's fields, the saved value, the voices the fake audio recorded and the picture's
// colour.
class SeriesTest : public StageTest {
 protected:
  SpriteRenderer* machine = nullptr;

  SeriesTest() {
    // Items 1-3 are series 1, items 4-8 series 2; there is no series 3.
    std::string items = "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share";
    // Builds eight rows: series 1 gets items 1 to 3 and series 2 items 4 to 8, hence the list
    // sizes 3 and 5 in the tests.
    for (int i = 1; i <= 8; ++i)
      items += "\n" + std::to_string(i) + "," + (i <= 3 ? "1" : "2") + ",p,item" + std::to_string(i) + ",d,,0,0,0,0,0,0,10";
    resources.texts["tables/items"] = items;
    resources.texts["tables/series"] = "no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Series01,m,mm,t,b\n2,ふたつめ,Two,Series02,m,mm,t,b";

    GameObject& music = make("BGMSpeaker");
    music.addComponent<AudioSource>().loop = true;
    auto& speaker = music.addComponent<BGMSpeakerScript>();
    speaker.bgm = {"Music/BGM_NORMAL", "Music/BGM_BONUS", "Music/ME_CHANGE"};
    camera->BGMSpeaker = &speaker;
    machine = &make("body").addComponent<SpriteRenderer>();
    camera->machine = machine;
  }
};

TEST_F(SeriesTest, TheSwitchRebuildsTheListSavesAndTheMusicComesBackOnceAfterTheJingle) {
  toMachine();
  ASSERT_EQ(controller->MAX_ITEM, 3);
  // Comparing with this number shows that the switch started a new voice, so the last entry is not
  // a leftover from before.
  const std::size_t before = audio.voices.size();

  ASSERT_TRUE(camera->playSeriesChange(2));
  EXPECT_EQ(camera->toSeries, 2);
  EXPECT_EQ(controller->seriesNo, 2);
  ASSERT_EQ(controller->MAX_ITEM, 5);
  // The list in use begins at index 0 with the first item of the series, so position and item
  // number differ: entry 0 is item 4.
  EXPECT_EQ(controller->itemDataInSeries[0].itemNo, 4);
  EXPECT_EQ(prefs.getInt("CURRENTSERIES", 0), 2) << "saved at once";
  ASSERT_GT(audio.voices.size(), before);
  EXPECT_EQ(audio.voices.back().clip, "Music/ME_CHANGE");

  driver.frames(2);
  EXPECT_LT(machine->color.r, 0.5f) << "the machine flashes dark";
  // The normal music has to stay silent until a little over 2 s and be back by about 2.5 s; the 3
  // s after that would reveal a second start.
  driver.seconds(2.0f);
  EXPECT_EQ(timesPlayed("Music/BGM_NORMAL"), 0) << "the jingle is still on";
  driver.seconds(0.4f);
  EXPECT_EQ(timesPlayed("Music/BGM_NORMAL"), 1);
  driver.seconds(3.0f);
  EXPECT_EQ(timesPlayed("Music/BGM_NORMAL"), 1) << "every step of the flash ran, the music came back once";
  EXPECT_EQ(machine->color, Color::white());
}

TEST_F(SeriesTest, ASeriesWithoutItemsIsRefused) {
  toMachine();
  // Series 0 and -1 are in no table and series 3 has no items. The number is written straight to
  // toSeries, so changeSeries has to refuse it before it touches the list, the save or the sound.
  for (const std::int32_t series : {0, 3, -1}) {
    const std::size_t voices = audio.voices.size();
    camera->toSeries = series;
    EXPECT_FALSE(camera->changeSeries()) << series;
    EXPECT_EQ(controller->seriesNo, 1) << series;
    EXPECT_EQ(controller->MAX_ITEM, 3) << series;
    EXPECT_EQ(prefs.getInt("CURRENTSERIES", 1), 1) << "nothing saved for " << series;
    EXPECT_EQ(audio.voices.size(), voices) << "no jingle for " << series;
  }
}

TEST_F(SeriesTest, ARelaunchIsBackOnSeriesOne) {
  toMachine();
  ASSERT_TRUE(camera->playSeriesChange(2));
  // The quit runs first, so whatever it writes is already in the save that the second driver
  // reads.
  scene().applicationQuit();

  // A new scene on the same tables and save plays the next launch. The save was last given series
  // 2, yet the new controller must start on 1.
  TestDriver relaunch;
  relaunch.scene->platform().resources = &resources;
  relaunch.scene->platform().prefs = &prefs;
  auto& again = relaunch.scene->create("GameController").addComponent<GameControllerScript>();
  relaunch.frames(1);
  EXPECT_EQ(again.seriesNo, 1);
  EXPECT_EQ(again.MAX_ITEM, 3);
}

TEST_F(SeriesTest, TheBurstOfLightRisesOverTheUiAndGoesByItself) {
  // The effect is built by this function when it is spawned. Its child starts switched off, so
  // finding it active later shows that spawning switched it on.
  camera->machineChangeEffect = {"machineChangeEffect", [](GameObject& o) {
                                   o.addComponent<ParticleSystem>().startLifetime = 0.5f;
                                   GameObject& child = o.scene().create("stars", &o);
                                   child.setActive(false);
                                   child.addComponent<ParticleSystem>().startLifetime = 0.5f;
                                 }};
  toMachine();
  camera->changeSeriesEffect();
  driver.frames(1);
  GameObject* effect = scene().find("machineChangeEffect(Clone)");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->transform().position(), MainCameraScript::kChangeEffectAt);
  EXPECT_EQ(effect->transform().localScale.xy(), (Vec2{3, 100}));
  GameObject* stars = effect->find("stars");
  ASSERT_TRUE(stars && stars->activeSelf());
  // Parent and child each have a renderer of their own, so both need the layer; one left behind
  // would be drawn under the UI.
  for (const GameObject* o : {static_cast<const GameObject*>(effect), static_cast<const GameObject*>(stars)})
    EXPECT_EQ(o->getComponent<ParticleSystem>()->renderer().sortingLayerName, "GUI") << o->name;

  driver.seconds(2.6f);
  EXPECT_FALSE(effect->getComponent<ParticleSystem>()->isEmitting()) << "stopped 2.5 s after it was spawned";
  // Particles live 0.5 s, so the last ones are gone about 3 s after the spawn; this wait ends past
  // 4 s and leaves room for the removal.
  driver.seconds(1.5f);
  EXPECT_FALSE(scene().find("machineChangeEffect(Clone)")) << "gone once its particles are";
}

}  // namespace
}  // namespace gacha::test
