// Opening the capsule at the outlet: the draw's bookkeeping in its order, the reveal's timings for a new
// item and for a duplicate, the dismissal of a duplicate with the story-comic event, the caps of the
// counters, the chain-break pulse, and the advertising of the reveal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "collection/capsule.h"
#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "core/game_controller.h"
#include "core/prefs_codec.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "services/sound_controller.h"
#include "support/fake_haptics.h"
#include "stage/main_camera.h"
#include "services/ad_mob.h"
#include "support/fake_ads.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// The fixture paints the display's parts with kNewTint, so a new item's picture is expected to
// keep that colour, while a duplicate's must have been darkened to kDuplicateTint by the reveal.
constexpr Color kNewTint{0.5f, 0.5f, 0.5f, 1};
constexpr Color kDuplicateTint{0.2f, 0.2f, 0.2f, 1};
// The counter's label starts at kNopeNormal, and the tests look for its switch to kNopeLit and
// then for the exact return to where it started.
constexpr Color kNopeLit{0, 0, 1, 1};
constexpr Color kNopeNormal{0.5f, 0.6f, 1, 1};

/// Thirty items of series 1; position 5 (the first capsule of a fresh game) is "SR", position 0 is "UR".
std::string itemTable() {
  // The header row carries no line feed of its own; each item row puts one in front of itself, so
  // the table ends without an empty row.
  std::string t = "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share";
  for (int i = 1; i <= 30; ++i) {
    // The loop counts item numbers, which start at 1, while positions start at 0: i == 6 is
    // position 5 and gives the row "6,1,p,item6,d,SR,0,0,0,0,0,0,10". Items without a listed
    // rarity get an empty field.
    const char* rare = i == 6 ? "SR" : i == 1 ? "UR" : i == 3 ? "R" : "";
    t += "\n" + std::to_string(i) + ",1,p,item" + std::to_string(i) + ",d," + rare + ",0,0,0,0,0,0,10";
  }
  return t;
}

// Builds the machine's scene by hand and connects its objects as the tests need them. The fakes
// are declared before the driver, so they are destroyed after it and the platform's pointers to
// them stay good for as long as the scene lives. Keep the driver below them.
class OpenTest : public ::testing::Test {
 protected:
  test::FakeResources resources;
  MemoryStore prefs;
  test::FakeAudio audio;
  test::FakeHaptics haptics;
  test::FakeAds ads;
  FixedScreen screen;
  test::TestDriver driver;

  // These plain pointers are filled by the constructor with objects the scene created. The fixture
  // does not delete them, and they must not be used once the driver is gone.
  GameControllerScript* controller = nullptr;
  MainCameraScript* camera = nullptr;
  ItemWindowScript* card = nullptr;
  GameObject* window = nullptr;
  GameObject* display = nullptr;
  SpriteRenderer* backdrop = nullptr;
  Label* nopeLabel = nullptr;
  GameObject* panel = nullptr;
  // Scene time that until() measures from. open() sets it, and a test that wants to time a
  // dismissal instead overwrites it with the current time.
  double openedAt = 0;

  OpenTest() {
    resources.smallTables();
    // Set after smallTables(), so that this table is the one in force whatever the small set holds
    // under the same name.
    resources.texts["tables/items"] = itemTable();
    // The services go in before the first component is added, so a component that asks the
    // platform for one already finds the fake.
    Platform& p = driver.scene->platform();
    p.resources = &resources;
    p.prefs = &prefs;
    p.audio = &audio;
    p.haptics = &haptics;
    p.ads = &ads;
    p.screen = &screen;
    Scene& scene = *driver.scene;
    GameObject& effects = scene.create("SoundController");
    effects.addComponent<AudioSource>();
    effects.addComponent<SoundController>();
    scene.create("AnalyticsManager").addComponent<AnalyticsManager>();

    GameObject& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    camera->setEnabled(false);  // no touches here: the tests call what a touch calls
    GameObject& gc = scene.create("GameController");
    controller = &gc.addComponent<GameControllerScript>();
    // Controller, camera and advertising adapter refer to one another, so all three must exist
    // before the last links are made. A test that reaches hideNativeAD() or showRectAD() goes
    // through several of these links.
    controller->mainCamera = &cameraObject;
    GameObject& adapter = scene.create("AdMob");
    auto& admob = adapter.addComponent<AdMob>();
    admob.mainCamera = &cameraObject;
    admob.gameController = &gc;
    camera->admob = &adapter;
    controller->admob = &adapter;
    camera->gameController = &gc;
    // The tests count sounds by comparing these exact strings with what the fake audio recorded,
    // so a path changed here must be changed in the expectations too.
    controller->bonusCapsule2SE = "Sound/bonusCapsule2";
    controller->capsuleOpenSE = "Sound/capsuleOpen";
    controller->newItemSE = "Sound/newItem";
    controller->catSE = {"Sound/cat1", "Sound/cat2", "Sound/cat3", "Sound/cat4"};
    controller->capsuleDownOrange = "down_orange";
    controller->capsuleDownRed = "down_red";
    controller->capsuleDownPurple = "down_purple";
    controller->capsuleDownGreen = "down_green";
    controller->capsuleDownBlue = "down_blue";
    controller->capsuleDownYellow = "down_yellow";
    // A particle here is a name with a set-up function that does nothing. The tests need no more
    // than the name, since they look for spawned copies as the name followed by "(Clone)".
    controller->puffParticle = {"puffParticle", [](GameObject&) {}};
    controller->fireworksParticle = {"fireworksParticle", [](GameObject&) {}};
    for (int k = 0; k < 4; ++k) controller->starParticle[static_cast<std::size_t>(k)] = {"star" + std::to_string(k), [](GameObject&) {}};

    // The outlet display as the machine leaves it between plays.
    display = &scene.create("ejectedCapsule");
    display->transform().localPosition = GameControllerScript::kOutletPosition;
    // Makes one picture of the display under the given parent. The name may repeat, as it does for
    // the four outlines, because the controller is handed the returned pointer and needs no lookup
    // by name.
    auto part = [&](const char* name, GameObject& parent) {
      GameObject& o = scene.create(name, &parent);
      o.addComponent<SpriteRenderer>().color = kNewTint;
      return &o;
    };
    controller->ejectedCapsule = display;
    controller->ejectedCapsuleUp = part("ejectedCapsuleUp", *display);
    controller->ejectedCapsuleDown = part("ejectedCapsuleDown", *display);
    controller->ejectedCapsuleInside = part("ejectedCapsuleInside", *display);
    // A child of the inside picture, not of the display, so it follows the inside's own movement
    // and scaling during the reveal.
    controller->ejectedCapsuleInsideBase = part("ejectedCapsuleInsideBase", *controller->ejectedCapsuleInside);
    for (int k = 0; k < 4; ++k) {
      GameObject* o = part("outline", *controller->ejectedCapsuleInside);
      // The outlines begin invisible; finding them opaque white after an opening therefore shows
      // that the reveal lit them, and alpha 0 after a dismissal shows that they were put out
      // again.
      o->getComponent<SpriteRenderer>()->color = Color::white().withAlpha(0);
      controller->outline[static_cast<std::size_t>(k)] = o;
    }
    display->setActive(false);
    // Small and off the zero depth on purpose: the new-item test later expects a scale of 0.9, y
    // of 0.67 and z of 0, none of which hold at the start.
    controller->ejectedCapsuleInside->transform().localPosition = {0, 0, 1.618181f};
    controller->ejectedCapsuleInside->transform().localScale = {0.25f, 0.25f, 1};
    GameObject& back = scene.create("fadeBack");
    backdrop = &back.addComponent<SpriteRenderer>();
    // Transparent, but with the tint's red, green and blue kept, because the tests compare the
    // whole colour after a fade and expect nothing but the alpha to move.
    backdrop->color = kNewTint.withAlpha(0);
    controller->fadeBack = &back;

    GameObject& icon = scene.create("nopeIcon");
    controller->nopeIcon = &icon;
    nopeLabel = &scene.create("nopeLabel").addComponent<Label>();
    nopeLabel->color = kNopeNormal;
    controller->nopeLabel = nopeLabel;
    controller->nopeMaxLabel = &scene.create("nopeMaxLabel").addComponent<Label>();
    GameObject& skip = scene.create("hazureButton");
    // Off at the start, which also means that no duplicate is being presented. hideItems() is
    // expected to do nothing in this state, so tests that call it directly switch the button on
    // first.
    skip.setActive(false);
    controller->hazureButton = &skip;

    window = &scene.create("Itemwindow");
    window->transform().localPosition = GetItem::kClosedPosition;
    window->addComponent<Button>();
    card = &window->addComponent<ItemWindowScript>();
    card->gameController = controller;
    card->mainCamera = camera;
    card->numLabel = &scene.create("numLabel").addComponent<Label>();
    card->itemNameLabel2 = &scene.create("itemNameLabel2").addComponent<Label>();
    card->newLabel = &scene.create("newLabel");
    // The controller and the card share these two label objects. What the card writes into them is
    // what the controller shows beside a duplicate and hides again on dismissal.
    controller->numLabel = &card->numLabel->gameObject();
    controller->itemNameLabel2 = &card->itemNameLabel2->gameObject();
    controller->itemWindow = window;
    camera->itemWindow = window;
    GameObject& presentationObject = scene.create("GetItem");
    auto& presentation = presentationObject.addComponent<GetItem>();
    presentation.gameController = controller;
    presentation.mainCamera = camera;
    controller->getItem = &presentationObject;

    panel = &scene.create("bonusPanel2");
    panel->setActive(false);
    camera->bonusPanel2 = panel;
    camera->bonusPanel2Button = &panel->addComponent<Button>();

    // One frame lets the new components start up, the haptics poll among them. The scene and the
    // banner are set after it, so that start-up work cannot undo them and each test begins at the
    // machine with the banner on.
    driver.frames(1);
    camera->scene = MainCameraScript::CRANE;
    camera->showBannerAD();
  }

  /// The capsule the lever dropped, at rest at the outlet.
  GameObject& ejected(int kind = Capsule::NORMAL, bool bonus = false) {
    GameObject& o = driver.scene->create("Capsule(ejected)");
    o.transform().localPosition = GameControllerScript::kOutletPosition;
    // The tilt is an odd angle so that it can be recognised: the new-item test expects the display
    // to take over the same 37 degrees before it turns upright.
    o.transform().localEulerAngles = {0, 0, 37};
    auto& capsule = o.addComponent<Capsule>();
    capsule.capsleKind = kind;
    capsule.isBonusCapsule = bonus;
    return o;
  }

  /// Opens it within a frame, as the touch does; time is then counted from that frame.
  void open() {
    // The call is only scheduled, with no delay, so nothing has been opened until the next frame
    // has run.
    controller->invoke("openEjectCapsule", 0);
    driver.frames(1);
    // until() below runs whole frames and treats a mark as reached within 0.0001 s, so rounding in
    // the summed frame times does not cost one frame too many. A mark already passed runs no
    // frame, so marks within a test must go upwards.
    openedAt = driver.scene->time().time;
  }
  /// Runs frames until `seconds` have passed since the opening.
  void until(double seconds) {
    while (driver.scene->time().time + 1e-4 < openedAt + seconds) driver.frames(1);
  }

  /// Owns the first `n` items of the fixed opening sequence and counts their capsules.
  void playedFixedCapsules(int n) {
    // kDefaultItem holds positions from 0 and isHaveItem is indexed by item number from 1, hence
    // the + 1: position 5 is counted in isHaveItem[6]. Adding instead of setting 1 keeps the count
    // right should an item occur twice.
    for (int k = 0; k < n; ++k) controller->isHaveItem[static_cast<std::size_t>(kDefaultItem[k] + 1)] += 1;
    controller->numOfGetCapsule = n;
  }

  int played(const std::string& clip) const {
    // Held in a variable so that begin() and end() belong to the same list even if played() hands
    // out a new one on each call.
    auto all = audio.played();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  // The object must carry a SpriteRenderer, as the display's parts do; neither this nor
  // pictureOf() checks for a missing one.
  Color colorOf(const Ref<GameObject>& o) const { return o->getComponent<SpriteRenderer>()->color; }
  const std::string& pictureOf(const Ref<GameObject>& o) const { return o->getComponent<SpriteRenderer>()->sprite; }
  int count(const std::string& name) const { return static_cast<int>(driver.scene->findAll(name).size()); }
};

// With eight capsules counted the draw takes the ninth entry, position 1, which is item 2. The
// first eight already included it, so its count goes from 1 to 2, the duplicates from 0 to 1 and
// the capsules from 8 to 9.
TEST_F(OpenTest, TheNinthCapsuleOfAFreshGameIsADarkDuplicateWithItsCatCountAndSkipButton) {
  playedFixedCapsules(8);
  ejected();
  open();
  EXPECT_FALSE(driver.scene->find("Capsule(ejected)")) << "the physical capsule gives way to the display";
  EXPECT_EQ(controller->gettingItemNoInSeries, 1);
  // Picture names use the item number padded to three digits, so position 1 gives "002"; the base
  // behind it adds "_d".
  EXPECT_EQ(pictureOf(controller->ejectedCapsuleInside), "Dots/002");
  EXPECT_EQ(pictureOf(controller->ejectedCapsuleInsideBase), "Dots/002_d");
  EXPECT_EQ(colorOf(controller->ejectedCapsuleInside), kDuplicateTint);
  EXPECT_EQ(colorOf(controller->ejectedCapsuleInsideBase), kDuplicateTint);
  EXPECT_EQ(controller->numOfGetSame, 1);
  EXPECT_EQ(controller->isHaveItem[2], 2);
  EXPECT_EQ(controller->numOfGetCapsule, 9);
  EXPECT_EQ(prefs.getInt("NUMOFSAME"), 1) << "saved at once";
  EXPECT_EQ(prefs.getInt("NUMOFGETCAPSULE"), 9);

  // Timings are checked in pairs: once just before the mark, where nothing may have happened yet,
  // and once on it. A single check at the mark would let an early event pass.
  until(0.95);
  EXPECT_FALSE(controller->hazureButton->activeSelf());
  until(1.0);
  EXPECT_TRUE(controller->hazureButton->activeSelf()) << "the skip button a second after the touch";
  until(2.0);
  EXPECT_EQ(controller->nopeLabel->text, "1") << "the counter counts it at 2 s";
  // The cat is picked at random from four clips, so the sum is compared: none by 2.0 s and exactly
  // one by 2.2 s, whichever it was.
  EXPECT_EQ(played("Sound/cat1") + played("Sound/cat2") + played("Sound/cat3") + played("Sound/cat4"), 0);
  until(2.2);
  EXPECT_EQ(played("Sound/cat1") + played("Sound/cat2") + played("Sound/cat3") + played("Sound/cat4"), 1);
  EXPECT_EQ(nopeLabel->color, kNopeNormal);
  until(2.5);
  EXPECT_EQ(nopeLabel->color, kNopeLit) << "blue at 2.5 s";
  until(4.45);
  EXPECT_EQ(nopeLabel->color, kNopeLit);
  until(4.5);
  EXPECT_EQ(nopeLabel->color, kNopeNormal) << "back at 4.5 s";
  EXPECT_EQ(played("Sound/newItem"), 0) << "no fanfare for a duplicate";
  EXPECT_LE(window->transform().position().y, -5.7f) << "the card stays down";
  EXPECT_EQ(count("star0(Clone)") + count("star1(Clone)") + count("star2(Clone)") + count("star3(Clone)"), 0);
  EXPECT_TRUE(card->numLabel->gameObject().activeSelf()) << "count and name beside it from 2 s";
  // Only the first line is compared, the text up to the line feed; what follows it is left open.
  // The number is the item's own count, 2, and not the total of duplicates, which is 1 here.
  EXPECT_EQ(card->numLabel->text.substr(0, card->numLabel->text.find('\n')), "（ダブり2個目）");
}

// Putting the count at kMaxCounter before the draw tests the exact edge: one more copy must change
// neither the number in memory nor the one in the stored array.
TEST_F(OpenTest, AnItemsCountStopsAtTheCeilingOfEveryCount) {
  playedFixedCapsules(8);
  controller->isHaveItem[2] = kMaxCounter;  // the ninth capsule is item 2 again
  ejected();
  open();
  EXPECT_EQ(controller->isHaveItem[2], kMaxCounter);
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVEITEM")[2], kMaxCounter) << "saved as held";
}

// The capsule is ULTRA_RARE but the item inside is SR. The green shell and the star2 effect
// therefore show that the shell follows the capsule's kind and the stars the item's own rarity;
// with matching rarities a mix-up would go unseen.
TEST_F(OpenTest, ANewItemFliesUpSplitsAndComesUpOnItsCardWithStarsOfItsRarity) {
  ejected(Capsule::ULTRA_RARE);
  open();
  EXPECT_EQ(controller->gettingItemNoInSeries, 5) << "the first capsule of a fresh game";
  EXPECT_EQ(pictureOf(controller->ejectedCapsuleInside), "Dots/006");
  EXPECT_EQ(colorOf(controller->ejectedCapsuleInside), kNewTint);
  EXPECT_EQ(pictureOf(controller->ejectedCapsuleDown), "down_green") << "the lower shell of the capsule's colour";
  EXPECT_TRUE(display->activeSelf());
  EXPECT_NEAR(display->transform().eulerAngles().z, 37, 1e-3) << "it starts as the capsule lay";
  for (const Ref<GameObject>& o : controller->outline) EXPECT_EQ(colorOf(o), Color::white());
  EXPECT_EQ(controller->isHaveItem[6], 1);
  EXPECT_EQ(controller->numOfGetSame, 0);
  EXPECT_EQ(card->itemNo, 5) << "the card is filled at once";
  EXPECT_FALSE(card->isBonusON);

  until(0.5);
  const Vec3 at = display->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 1.3f, 1e-4);
  EXPECT_NEAR(display->transform().localScale.x, 1.2f, 1e-4);
  EXPECT_NEAR(display->transform().localScale.z, 1, 1e-4);
  // Brings the angle into 0 to 360 whatever its sign. Upright may then read as just above 0 or
  // just below 360, for example -0.0005 becomes 359.9995, so both ends are accepted.
  const float turn = std::fmod(std::fmod(display->transform().eulerAngles().z, 360.0f) + 360.0f, 360.0f);
  EXPECT_TRUE(turn < 1e-3f || turn > 360 - 1e-3f) << turn << ": upright after 0.1 + 0.4 s";
  EXPECT_NEAR(backdrop->color.a, 0.8f, 1e-4);
  until(0.9);
  EXPECT_NE(display->transform().position().x, 0) << "shaking from 0.7 s";
  until(1.25);
  EXPECT_NEAR(display->transform().position().x, 0, 1e-4) << "and still again after 0.5 s";
  until(1.45);
  // The shells must still be together just before 1.5 s; sound, pulse and puff are then expected
  // together with the split.
  EXPECT_EQ(controller->ejectedCapsuleUp->transform().localPosition.y, 0);
  EXPECT_EQ(played("Sound/capsuleOpen"), 0);
  EXPECT_EQ(count("puffParticle(Clone)"), 0);
  until(1.5);
  EXPECT_EQ(played("Sound/capsuleOpen"), 1);
  // The whole list is compared, so this also requires that no other pulse was played since the
  // scene was built.
  EXPECT_EQ(haptics.played, std::vector<std::string>{"constant 0.8 0 0.1"});
  // An ASSERT, because the next line uses the found object without checking it.
  ASSERT_EQ(count("puffParticle(Clone)"), 1);
  EXPECT_NEAR(driver.scene->find("puffParticle(Clone)")->transform().position().y, 1.3f, 1e-3) << "at the capsule";
  until(1.6);
  // A tenth of a second after the split the halves stand 0.5 apart from the middle on either side
  // and are still opaque; their fade comes later.
  EXPECT_NEAR(controller->ejectedCapsuleUp->transform().localPosition.y, 0.5f, 1e-4);
  EXPECT_NEAR(controller->ejectedCapsuleDown->transform().localPosition.y, -0.5f, 1e-4);
  EXPECT_EQ(colorOf(controller->ejectedCapsuleUp).a, 1);
  until(2.0);
  EXPECT_NEAR(colorOf(controller->ejectedCapsuleUp).a, 0, 1e-4) << "the shells fade 1.8-2.0 s";
  EXPECT_NEAR(colorOf(controller->ejectedCapsuleDown).a, 0, 1e-4);
  EXPECT_EQ(played("Sound/newItem"), 1) << "the fanfare at 2 s";
  EXPECT_NEAR(window->transform().position().y, -2.75f, 1e-4) << "and the card, at once";
  until(2.3);
  const Transform& inside = controller->ejectedCapsuleInside->transform();
  EXPECT_NEAR(inside.localScale.x, 0.9f, 1e-4);
  EXPECT_NEAR(inside.localPosition.y, 0.67f, 1e-4);
  EXPECT_NEAR(inside.localPosition.z, 0, 1e-4);
  until(2.95);
  EXPECT_EQ(count("star2(Clone)"), 0);
  until(3.0);
  EXPECT_EQ(count("star2(Clone)"), 1) << "purple stars for an SR item at 3 s";
  // The other three effects are summed to show that the rarity brings one kind of star and not a
  // mixture.
  EXPECT_EQ(count("star0(Clone)") + count("star1(Clone)") + count("star3(Clone)"), 0);
  EXPECT_FALSE(controller->hazureButton->activeSelf()) << "a new item has no skip button";
}

// Calls the two choosers directly. Kinds outside the known ones, here 9 and -1, fall back to the
// orange shell. Rarities must match exactly: lower-case "r" and the unknown "SSR" get star0, just
// as an empty rarity does.
TEST_F(OpenTest, LowerShellFollowsTheCapsuleKindAndStarsFollowTheRarity) {
  const std::pair<int, const char*> shells[] = {{Capsule::NORMAL, "down_orange"},     {Capsule::RARE, "down_red"},
                                                {Capsule::SUPER_RARE, "down_purple"}, {Capsule::ULTRA_RARE, "down_green"},
                                                {Capsule::MACHINE_RARE, "down_blue"}, {Capsule::COIN_RARE, "down_yellow"},
                                                {9, "down_orange"},                   {-1, "down_orange"}};
  for (auto [kind, picture] : shells) EXPECT_EQ(controller->capsuleDownFor(kind), picture) << kind;
  const std::pair<const char*, const char*> stars[] = {{"R", "star1"}, {"SR", "star2"}, {"UR", "star3"},
                                                       {"", "star0"},  {"r", "star0"},  {"SSR", "star0"}};
  for (auto [rarity, effect] : stars) EXPECT_EQ(controller->starParticleFor(rarity).name, effect) << rarity;
}

TEST_F(OpenTest, NoCapsuleAtTheOutletChangesNothing) {
  open();
  EXPECT_EQ(controller->numOfGetCapsule, 0);
  EXPECT_FALSE(display->activeSelf());
  // The default of -1 tells a stored 0 from a key that was not written, so the count must be in
  // the store even though nothing was drawn.
  EXPECT_EQ(prefs.getInt("NUMOFGETCAPSULE", -1), 0);
  // Three seconds reach past the cat at 2.2 s and the fanfare at 2 s, so a reveal started by
  // mistake would be heard.
  driver.seconds(3);
  EXPECT_TRUE(audio.played().empty());
}

TEST_F(OpenTest, ABonusCapsuleIsCountedDownAndBringsAMissingItem) {
  // Past the fixed sequence, with all but one item of the range owned.
  controller->numOfGetCapsule = 20;
  // Items 1 to 15 are the range drawn from here, and item 9 is the gap. It must come up as
  // position 8, however the draw picks among what is missing.
  for (int i = 1; i <= 15; ++i) controller->isHaveItem[static_cast<std::size_t>(i)] = i == 9 ? 0 : 1;
  controller->numOfBonusCapsule = 3;
  ejected(Capsule::NORMAL, true);
  open();
  EXPECT_EQ(controller->numOfBonusCapsule, 2);
  EXPECT_EQ(controller->gettingItemNoInSeries, 8) << "the one missing item";
  EXPECT_EQ(controller->isHaveItem[9], 1);
}

// Everything in the range is owned, so the test need not know which item is drawn: it is a
// duplicate in any case. The bonus count still goes from 1 to 0, since it is spent on the opening
// and not on success.
TEST_F(OpenTest, ABonusCapsuleWithNothingMissingBehavesLikeAnyOther) {
  controller->numOfGetCapsule = 20;
  for (int i = 1; i <= 15; ++i) controller->isHaveItem[static_cast<std::size_t>(i)] = 1;
  controller->numOfBonusCapsule = 1;
  ejected(Capsule::NORMAL, true);
  open();
  EXPECT_EQ(controller->numOfBonusCapsule, 0);
  EXPECT_EQ(controller->numOfGetSame, 1) << "a duplicate, as every item of the range is owned";
  until(2.2);
  EXPECT_EQ(played("Sound/cat1") + played("Sound/cat2") + played("Sound/cat3") + played("Sound/cat4"), 1);
}

// Owning the whole range makes the draw a duplicate, so both counters would step to 10000 if
// either lacked its cap.
TEST_F(OpenTest, TheCountersStopAtTheirCaps) {
  controller->numOfGetCapsule = 9999;
  controller->numOfGetSame = 9999;
  for (int i = 1; i <= 15; ++i) controller->isHaveItem[static_cast<std::size_t>(i)] = 1;
  ejected();
  open();
  EXPECT_EQ(controller->numOfGetSame, 9999);
  EXPECT_EQ(controller->numOfGetCapsule, 9999);
}

// ---- Dismissing a duplicate ----

class HideItemsTest : public OpenTest {
 protected:
  /// A duplicate's reveal, until its skip button is up.
  void duplicateShown() {
    controller->numOfGetCapsule = 22;  // past the fixed sequence; no present panel from 21 to 25
    for (int i = 1; i <= 15; ++i) controller->isHaveItem[static_cast<std::size_t>(i)] = 1;
    ejected();
    open();
    until(2.5);
    // A failed ASSERT in a helper ends the helper and not the test that called it, so further
    // failures may follow from the first one.
    ASSERT_TRUE(controller->hazureButton->activeSelf());
    // Set by hand, as no play was started through the camera; the tests then watch the dismissal
    // clear it.
    camera->isInPlay = true;
  }
};

// Follows one dismissal through: labels, outlines, button and rectangle go at once, the pictures
// fade, and the outlet is reset last. View 1 is the rectangle and view 0 the banner.
TEST_F(HideItemsTest, TheSkipButtonFadesTheItemAndEndsThePlayHalfASecondLater) {
  duplicateShown();
  EXPECT_TRUE(ads.visible(1));
  EXPECT_FALSE(ads.visible(0));
  controller->hideItems();
  // Restarts the clock, so the marks below count from the dismissal and no longer from the
  // opening.
  openedAt = driver.scene->time().time;
  for (const Ref<GameObject>& o : controller->outline) EXPECT_EQ(colorOf(o).a, 0);
  EXPECT_FALSE(controller->hazureButton->activeSelf());
  EXPECT_FALSE(card->numLabel->gameObject().activeSelf());
  EXPECT_FALSE(card->itemNameLabel2->gameObject().activeSelf());
  EXPECT_FALSE(ads.visible(1));
  EXPECT_EQ(ads.view(1)->loads, 2) << "hidden with a fresh ad loaded";
  EXPECT_TRUE(ads.visible(0)) << "the banner is back";
  until(0.35);
  EXPECT_NEAR(colorOf(controller->ejectedCapsuleInside).a, 0, 1e-4) << "the item fades over 0.3 s";
  EXPECT_NEAR(backdrop->color.a, 0, 1e-4);
  // Between the end of the fade and the reset the display is invisible but still active and the
  // play still runs, so no new play can be taken as free yet.
  EXPECT_TRUE(display->activeSelf());
  EXPECT_TRUE(camera->isInPlay);
  until(0.5);
  EXPECT_FALSE(display->activeSelf()) << "the outlet is reset at 0.5 s";
  EXPECT_FALSE(camera->isInPlay);
  EXPECT_EQ(played("Sound/bonusCapsule2"), 1);
}

TEST_F(HideItemsTest, ADuplicateSkippedBeforeItsPresentPanelCameTakesThePanelWithIt) {
  // A reveal that finds 20 capsules counted always brings the panel 1.5 s after its rectangle would have
  // come; the skip button comes 1 s after it.
  controller->numOfGetCapsule = 20;
  for (int i = 1; i <= 15; ++i) controller->isHaveItem[static_cast<std::size_t>(i)] = 1;
  ejected();
  open();
  // The panel's call must be pending now; without that the final checks would pass for a panel
  // that was never on its way.
  ASSERT_TRUE(camera->isInvoking("showBonusPanel2"));
  while (!controller->hazureButton->activeSelf() && driver.scene->time().time < openedAt + 3) driver.frames(1);
  // The loop above gives up 3 s after the opening, so a button that fails to appear makes the test
  // fail instead of hanging.
  ASSERT_TRUE(camera->isInvoking("showBonusPanel2")) << "skipped as soon as it can be, before the panel";
  controller->hideItems();
  // Still counted from the opening, which leaves ample time for the pending call to have fired had
  // it not been cancelled.
  until(5);
  EXPECT_FALSE(panel->activeSelf()) << "no panel pops up over the machine afterwards";
  EXPECT_FALSE(camera->isRectADShowing);
}

TEST_F(HideItemsTest, OutsideADuplicatesPresentationNothingHappens) {
  controller->hideItems();
  driver.seconds(1);
  EXPECT_EQ(played("Sound/bonusCapsule2"), 0);
  EXPECT_TRUE(ads.visible(0));
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE);
}

TEST_F(HideItemsTest, TheFifthAndEveryFifteenthDuplicateUpTo1635BringTheStoryComic) {
  // The count is taken as it stands at the dismissal, with the shown duplicate included. 1635 is
  // 109 times 15 and still counts; 1650 is the next multiple and is past the limit.
  const std::pair<int, bool> cases[] = {{4, false},    {5, true},     {6, false},   {14, false}, {15, true},
                                        {30, true},    {31, false},   {1620, true}, {1635, true}, {1650, false},
                                        {9999, false}};
  for (auto [before, raises] : cases) {
    camera->eventName = MainCameraScript::NONE;
    // Each dismissal switches the button off and does nothing without it, so it has to be switched
    // on again for every case.
    controller->hazureButton->setActive(true);
    controller->numOfGetSame = before;
    controller->gettingItemNoInSeries = 3;
    controller->hideItems();
    EXPECT_EQ(camera->eventName == MainCameraScript::ALIEN, raises) << before;
  }
  camera->eventName = MainCameraScript::NONE;
  controller->hazureButton->setActive(true);
  controller->numOfGetSame = 5;
  controller->gettingItemNoInSeries = -1;
  controller->hideItems();
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE) << "not after a story page";
}

TEST_F(HideItemsTest, TheFifthDuplicateRaisesTheEventTheSixthDoesNot) {
  // The draw itself adds the fifth: 4 before the opening, 5 by the time the item is dismissed.
  controller->numOfGetSame = 4;
  duplicateShown();
  EXPECT_EQ(controller->numOfGetSame, 5);
  controller->hideItems();
  EXPECT_EQ(camera->eventName, MainCameraScript::ALIEN);
  // Lets the reset at 0.5 s finish before the next capsule is laid at the outlet. The capsule
  // count stays between 22 and 24 in this test, where no present panel can interfere.
  driver.seconds(1);

  camera->eventName = MainCameraScript::NONE;
  ejected();
  open();
  until(2.5);
  EXPECT_EQ(controller->numOfGetSame, 6);
  controller->hideItems();
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE);
}

// ---- Effects, sounds and pulses ----

TEST_F(OpenTest, TheCatIsOneOfTheFourAndFireworksBurstHighAboveTheMachine) {
  std::vector<int> heard(4, 0);
  for (int i = 0; i < 400; ++i) {
    const std::size_t before = audio.voices.size();
    controller->playSameSound();
    ASSERT_EQ(audio.voices.size(), before + 1);
    const std::string& clip = audio.voices.back().clip;
    for (int k = 0; k < 4; ++k) heard[static_cast<std::size_t>(k)] += clip == "Sound/cat" + std::to_string(k + 1);
  }
  // An even choice gives each clip about 100 of the 400 plays with a deviation near 9, so a limit
  // of 60 fails for a neglected clip but hardly by chance.
  for (int k = 0; k < 4; ++k) EXPECT_GT(heard[static_cast<std::size_t>(k)], 60) << k;

  // No frame runs between the calls, so all 50 bursts are still there to be counted and measured.
  for (int i = 0; i < 50; ++i) controller->showFireworks();
  const auto bursts = driver.scene->findAll("fireworksParticle(Clone)");
  ASSERT_EQ(bursts.size(), 50u);
  for (GameObject* b : bursts) {
    const Vec3 at = b->transform().position();
    EXPECT_TRUE(at.x >= -1 && at.x <= 1 && at.y >= 3 && at.y <= 4 && at.z == 0) << at.x << " " << at.y;
  }
}

TEST_F(OpenTest, ChainBreaksWithinOnePollGiveOneHeavyPulse) {
  // The first frame started the poll.
  controller->SetChainBreakHaptic();
  // Three breaks fall within the first quarter of a second and must be merged into one pulse: a
  // break sets a mark that the next poll uses up.
  controller->SetChainBreakHaptic();
  driver.seconds(0.1f);
  controller->SetChainBreakHaptic();
  driver.seconds(0.15f);
  EXPECT_EQ(haptics.played, std::vector<std::string>{"preset heavy"});
  driver.seconds(1);
  EXPECT_EQ(haptics.played.size(), 1u) << "no pulse without a break";
  controller->SetChainBreakHaptic();
  driver.seconds(0.25f);
  EXPECT_EQ(haptics.played.size(), 2u) << "it keeps polling";
}

TEST_F(OpenTest, TheFeverButtonWorksOnTheMachineOnlyOnceTheBackdropIsGone) {
  GameObject& fever = driver.scene->create("feverButton");
  auto& button = fever.addComponent<Button>();
  controller->feverButton = &fever;
  controller->backlFade(0.4f);
  EXPECT_FALSE(button.isEnabled);
  // The fade sets the alpha and leaves the backdrop's own colour as it was.
  EXPECT_EQ(backdrop->color, kNewTint.withAlpha(0.4f));
  controller->backlFade(0);
  EXPECT_TRUE(button.isEnabled);
  // On the machine an alpha of 0.8 would disable the button, as 0.4 did above; with another scene
  // set, the same call must leave it enabled.
  camera->scene = MainCameraScript::COLLECTION;
  controller->backlFade(0.8f);
  EXPECT_TRUE(button.isEnabled) << "elsewhere the backdrop leaves it alone";
}

// ---- The reveal's advertising ----

TEST_F(OpenTest, ARevealBringsTheItemRectangleInsteadOfTheBanner) {
  // No capsule has been counted yet, a number at which the present panel does not come, so the
  // rectangle is certain and the test does not depend on chance.
  ejected();
  open();
  EXPECT_TRUE(camera->isRectshow);
  EXPECT_TRUE(camera->isRectADShowing);
  EXPECT_TRUE(ads.visible(1));
  EXPECT_FALSE(ads.visible(0));
  EXPECT_FALSE(camera->isBannershow);
  controller->hideNativeAD();
  EXPECT_FALSE(camera->isRectADShowing);
  EXPECT_TRUE(ads.visible(0));
  EXPECT_FALSE(controller->hazureButton->activeSelf());
}

TEST_F(OpenTest, HidingTheRectangleWhenItWasNotWantedLeavesTheBannerAlone) {
  // The banner is hidden beforehand and no reveal has asked for the rectangle, so hiding it must
  // not bring the banner up as it does after a reveal.
  camera->hideBannerAD();
  controller->hideNativeAD();
  EXPECT_FALSE(ads.visible(0));
  EXPECT_FALSE(camera->isBannershow);
}

TEST_F(OpenTest, TheTwentyFirstCapsuleAlwaysBringsThePresentPanelInsteadOfTheRectangle) {
  controller->numOfGetCapsule = 20;
  // Set by hand, as a reveal does before it asks for the rectangle. The waits below add up from
  // the call: 1.45 s, 1.55 s and 2.05 s.
  camera->isRectshow = true;
  camera->showRectAD();
  EXPECT_TRUE(camera->isRectADShowing) << "the navigation hides for the panel too";
  EXPECT_FALSE(ads.visible(1));
  EXPECT_FALSE(camera->bonusPanel2Button->isEnabled);
  driver.seconds(1.45f);
  EXPECT_FALSE(panel->activeSelf());
  driver.seconds(0.1f);
  EXPECT_TRUE(panel->activeSelf()) << "the panel at 1.5 s";
  EXPECT_FALSE(camera->bonusPanel2Button->isEnabled);
  driver.seconds(0.5f);
  EXPECT_TRUE(camera->bonusPanel2Button->isEnabled) << "pressable from 2 s";
  camera->hideRectAD();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(camera->isRectADShowing);
}

TEST_F(OpenTest, ThePresentPanelNeverComesFrom21To25AndTwiceInAHundredAbove) {
  auto panels = [&](std::int32_t opened, int tries) {
    int n = 0;
    controller->numOfGetCapsule = opened;
    camera->isRectshow = true;
    for (int i = 0; i < tries; ++i) {
      camera->showRectAD();
      n += camera->isInvoking("showBonusPanel2") ? 1 : 0;
      // Drops the pending panel after each try; otherwise it would still be pending at the next
      // one and be counted again.
      camera->cancelInvoke();
    }
    return n;
  };
  // At two in a hundred, 300 tries would bring about 6 panels, so a count wrongly included in the
  // lucky range would almost surely show.
  for (std::int32_t opened : {0, 19, 21, 25}) EXPECT_EQ(panels(opened, 300), 0) << opened;
  EXPECT_EQ(panels(20, 50), 50);
  // The expected 200 has a deviation of about 14, so both limits lie more than five deviations
  // away and the test does not fail by bad luck.
  const int above = panels(26, 10000);
  EXPECT_GT(above, 120) << "about 200 in 10000";
  EXPECT_LT(above, 290);
}

}  // namespace
}  // namespace gacha
