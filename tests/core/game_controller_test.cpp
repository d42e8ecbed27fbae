/*
 * Starts the game controller in a small scene over an in-memory store and checks what the first
 * frame loads, which neighbours it calls and in what order, and what a save writes back. A test
 * fills the store, builds a Launch over it, calls run() and then reads the controller's fields,
 * the noted calls or the store. The store is declared before the Launch because it must outlive
 * it, and one test runs two launches over the same store. Replaced tables make run() throw a
 * TableError, after which saving must leave the store as it was.
 */
#include "core/game_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/binary_date.h"
#include "core/prefs_codec.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

using Ints = std::vector<std::int32_t>;

// A stand-in for the behaviours of other concerns: answers named operations and notes each call.
class Recorder final : public Behaviour {
 public:
  // The list is held by reference, so several recorders can write to one list and the order of
  // calls across objects can be compared. The name is copied into the lambda because the
  // constructor's vector is gone by the time the operation is called.
  Recorder(std::vector<std::string>& calls, std::vector<std::string> names) {
    for (auto& name : names) op(name, [&calls, name] { calls.push_back(name); });
  }
};

// Four items, so arrays indexed by itemNo have five entries with index 0 unused. Item 3 belongs to
// series 2, which leaves three items in series 1.
constexpr const char* kItems =
    "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share\n"
    "1,1,p,いちご,あまい,,0,0,0,0,0,0,10\n"
    "2,1,p,みかん,すっぱい,R,0,0,0,0,0,0,10\n"
    "3,2,p,ほし,きらきら,SR,0,0,0,0,0,0,10\n"
    "4,1,p,つき,まんまる,UR,0,0,0,0,0,0,10";
// Two series give an ownership array of three entries, again with index 0 unused.
constexpr const char* kSeries = "no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Series01,m,mm,t,b\n2,ふたつめ,Second,Series02,m,mm,t,b";
constexpr const char* kScenario = "no,date,text,fonts\n1,はじまりの日,おはなし,20";

// One launch of the game over a store that outlives it.
class Launch {
 public:
  // The given tables replace the defaults by path, so a test names only the table it wants to
  // change. Nothing is loaded yet: a test can still alter the resources or the controller before
  // run().
  explicit Launch(MemoryStore& prefs, std::map<std::string, std::string> tables = {}) {
    resources.texts = {{"tables/items", kItems}, {"tables/series", kSeries}, {"tables/scenario", kScenario}};
    for (auto& [path, text] : tables) resources.texts[path] = text;
    driver.scene->platform().prefs = &prefs;
    driver.scene->platform().resources = &resources;
    Scene& scene = *driver.scene;
    GameObject& object = scene.create("GameController");
    controller = &object.addComponent<GameControllerScript>();
    // These operations are answered by notes instead of real work, so redropCoin makes no coins
    // here; the number of notes tells how many were asked for.
    for (const char* name : {"reflashCounterLabel", "redropCoin", "reflashSameCount", "ChainBreakHaptic",
                             "prepareNotifications"})
      controller->op(name, [this, name] {
        calls.push_back(name);
        // The count is copied at the moment of the call, since its value after the frame could not
        // show whether the label was refreshed before or after loading.
        if (std::string(name) == "reflashCounterLabel") countAtLabel = controller->numOfGetCapsule;
      });
    // The tutorial shows its first hint (and saves) on the first update; these tests look at loading alone.
    controller->op("showTutorial", [] {});
    // The controller reaches these neighbours through its object fields, so they are filled in
    // before the first frame calls them.
    controller->back = &scene.create("back");
    controller->back->addComponent<Recorder>(calls, std::vector<std::string>{"SetBack"});
    controller->mainCamera = &scene.create("Main Camera");
    controller->mainCamera->addComponent<Recorder>(calls, std::vector<std::string>{"UpdateCompRateLabel"});
    controller->mobileInput = &scene.create("mobileInput");
    controller->mobileInput->addComponent<Recorder>(calls, std::vector<std::string>{"enableG", "disenableG"});
  }

  /// Creation and the first frame.
  GameControllerScript& run() {
    // Loading happens in this frame, so a TableError from a bad table comes out of run() and not
    // out of the constructor.
    driver.frames(1);
    return *controller;
  }

  test::FakeResources resources;
  test::TestDriver driver;
  GameControllerScript* controller = nullptr;
  std::vector<std::string> calls;
  // Stays at -1 if the label was never refreshed, a value no loaded count can have because
  // negatives are raised to 0.
  std::int32_t countAtLabel = -1;
};

int count(const std::vector<std::string>& calls, const std::string& name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

// With an empty store the values come from the defaults and the tables alone. The notification
// step is skipped because its flag is not stored, and ten coins in the tray mean ten calls of
// redropCoin.
TEST(GameControllerTest, FreshInstallStartsWithTheDefaults) {
  MemoryStore prefs;
  Launch launch(prefs);
  const GameControllerScript& gc = launch.run();
  EXPECT_TRUE(gc.isFirstLaunch);
  EXPECT_TRUE(gc.isGEnable);
  EXPECT_TRUE(gc.isFirstBonusCapsule);
  EXPECT_EQ(gc.numOfCoin, 10);
  EXPECT_EQ(gc.numOfDropingCoin, 10);
  EXPECT_EQ(gc.numOfCapsule, gc.NUM_OF_CAPSULE_MAX);
  EXPECT_TRUE(gc.isCapselNeedRespawn);
  EXPECT_EQ(gc.lockLevel, 0);
  EXPECT_EQ(gc.tutorialStage, 0);
  // Four items plus the unused index 0.
  EXPECT_EQ(gc.isHaveItem, Ints(5, 0));
  // Series 1 is owned from the start, without anything in the store saying so.
  EXPECT_EQ(gc.isHaveSeries, (Ints{0, 1, 0}));
  EXPECT_EQ(gc.feverSpanTime.ticks, 0);
  EXPECT_EQ(gc.lastDateTime.kind, DateTimeKind::Utc);
  EXPECT_EQ(gc.seriesNo, 1);
  EXPECT_EQ(gc.MAX_ITEM, 3);
  EXPECT_EQ(gc.getSeriesDirectory(), "Series01");
  EXPECT_EQ(count(launch.calls, "redropCoin"), 10);
  EXPECT_EQ(count(launch.calls, "enableG"), 1);
  EXPECT_EQ(count(launch.calls, "prepareNotifications"), 0);
  EXPECT_EQ(launch.driver.scene->time().targetFrameRate, 30);
  EXPECT_EQ(launch.driver.scene->time().vSyncCount, 0);
  EXPECT_TRUE(prefs.keys().empty());  // loading writes nothing
}

// The stored values make the optional steps visible: two tray coins give two redropCoin calls, and
// the notification flag brings in prepareNotifications. The whole list is compared, so an extra,
// missing or moved call fails the test.
TEST(GameControllerTest, FirstFrameRunsItsStepsInOrder) {
  MemoryStore prefs;
  prefs.setInt("NUMOFGETCAPSULE", 7);
  prefs.setInt("NUMOFDROPCOIN", 2);
  prefs.setInt("FLAGNOTIFICATION", 1);
  Launch launch(prefs);
  launch.run();
  const std::vector<std::string> expected = {"enableG",          "reflashCounterLabel", "SetBack",
                                             "prepareNotifications", "UpdateCompRateLabel", "redropCoin",
                                             "redropCoin",       "reflashSameCount",    "ChainBreakHaptic"};
  EXPECT_EQ(launch.calls, expected);
  EXPECT_EQ(launch.countAtLabel, 7);  // the counter is shown after its value is read
}

// A saved 0 has to survive as a real value. On a first launch a missing tray count means ten
// coins, so the key must be written even when the tray is empty.
TEST(GameControllerTest, LaterLaunchWithAnEmptyTrayKeepsItEmpty) {
  MemoryStore prefs;
  {
    // The inner block ends the first launch before the second one starts on the same store.
    Launch first(prefs);
    GameControllerScript& gc = first.run();
    gc.isFirstLaunch = false;  // the opening finished
    gc.numOfDropingCoin = 0;   // every coin picked up
    first.driver.scene->applicationQuit();
  }
  ASSERT_TRUE(prefs.hasKey("NUMOFDROPCOIN"));
  Launch later(prefs);
  const GameControllerScript& gc = later.run();
  EXPECT_EQ(gc.numOfDropingCoin, 0);
  EXPECT_EQ(count(later.calls, "redropCoin"), 0);
}

// A stored -1 for coins counts as not stored and gives the default 10. The tray's default depends
// on the launch: 10 on the first, 0 on a later one. A stored 0 for capsules is kept and not
// replaced by 20.
TEST(GameControllerTest, SpecialDefaultsOfStoredValues) {
  struct Case {
    const char* name;
    std::map<std::string, std::int32_t> stored;
    std::int32_t coins, tray, capsules;
  };
  const Case cases[] = {
      {"storedMinusOneCoinsGiveTen", {{"NUMOFCOIN", -1}}, 10, 10, 20},
      {"storedValuesWin", {{"NUMOFCOIN", 3}, {"NUMOFDROPCOIN", 4}, {"NUMOFCAPSULE", 0}}, 3, 4, 0},
      {"notFirstLaunchEmptyTray", {{"FLAGFIRSTLAUNCH", 0}}, 10, 0, 20},
  };
  for (const auto& c : cases) {
    MemoryStore prefs;
    for (const auto& [key, value] : c.stored) prefs.setInt(key, value);
    Launch launch(prefs);
    const GameControllerScript& gc = launch.run();
    EXPECT_EQ(gc.numOfCoin, c.coins) << c.name;
    EXPECT_EQ(gc.numOfDropingCoin, c.tray) << c.name;
    EXPECT_EQ(gc.numOfCapsule, c.capsules) << c.name;
  }
}

// The level is lowered in memory while loading, and the store follows at the next save: 40 goes in
// and 16 comes out.
TEST(GameControllerTest, LockLevelAboveTheBookIsLoweredAndWrittenBack) {
  MemoryStore prefs;
  prefs.setInt("LOCKLEVEL", 40);
  Launch launch(prefs);
  GameControllerScript& gc = launch.run();
  EXPECT_EQ(gc.lockLevel, kMaxLockLevel);
  gc.saveGameData();
  EXPECT_EQ(prefs.getInt("LOCKLEVEL"), 16);
}

// Both flags are true by default, so false here must come from the stored 2, which counts as
// neither 1 nor missing.
TEST(GameControllerTest, StoredBooleanTwoReadsFalse) {
  MemoryStore prefs;
  prefs.setInt("FLAGGENABLE", 2);
  prefs.setInt("FLAGFIRSTBONUS", 2);
  Launch launch(prefs);
  const GameControllerScript& gc = launch.run();
  EXPECT_FALSE(gc.isGEnable);
  EXPECT_FALSE(gc.isFirstBonusCapsule);
  EXPECT_EQ(count(launch.calls, "disenableG"), 1);
}

// Loading keeps the length the tables give: three stored item counts fill the first three of five
// entries and the rest stay 0. Series 1 is owned although the save says 0.
TEST(GameControllerTest, StoredArraysAreCopiedOverTheTableSizedArraysAndNeverShrink) {
  MemoryStore prefs;
  PrefsCodec::SetIntArray(prefs, "HAVEITEM", Ints{0, 2, -3});             // shorter than the table
  PrefsCodec::SetIntArray(prefs, "HAVESERIES", Ints{0, 0, 1, 0, 0, 0});  // longer, owning nothing there
  Launch launch(prefs);
  GameControllerScript& gc = launch.run();
  EXPECT_EQ(gc.isHaveItem, (Ints{0, 2, 0, 0, 0})) << "a negative count is damage and reads as 0";
  EXPECT_EQ(gc.isHaveSeries, (Ints{0, 1, 1}));
  gc.saveGameData();
  // The stored array keeps its six entries. The first three are overwritten with the loaded values
  // and the tail is left in place, so a save never shortens it.
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVESERIES"), (Ints{0, 1, 1, 0, 0, 0}));
}

// The save owns item 4 and series 2, so a table that ends earlier would lose what the player has.
// Start-up must stop with the table and line named, and the save must stay whole.
TEST(GameControllerTest, TablesThatDoNotFitTheSaveStopStartUpAndSaveNothing) {
  const std::string header = "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share";
  const std::string item = ",1,p,n,d,,0,0,0,0,0,0,10";
  struct Case {
    const char* name;
    std::map<std::string, std::string> tables;
    const char* message;
  };
  // The order of the checks shapes the rows. With the default items, item 3 points to the missing
  // series 2 and is reported first; shortSeriesOwned therefore puts all four items in series 1, so
  // that the check against the owned series is reached.
  const Case cases[] = {
      {"shortItems", {{"tables/items", header + "\n1" + item + "\n2" + item}},
       "tables/items.csv, line 3: the table ends on this line, but the save holds item 4"},
      {"emptyItems", {{"tables/items", header}}, "tables/items.csv, line 1: the table ends on this line, but the save holds item 4"},
      {"shortSeries", {{"tables/series", "no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Series01,m,mm,t,b"}},
       "tables/items.csv, line 4, column 2 (seriesNo): series 2 is not in the series table (1..1)"},
      {"shortSeriesOwned",
       {{"tables/items", header + "\n1" + item + "\n2" + item + "\n3" + item + "\n4" + item},
        {"tables/series", "no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Series01,m,mm,t,b"}},
       "tables/series.csv, line 2: the table ends on this line, but the save holds series 2"},
      {"duplicateItem", {{"tables/items", header + "\n1" + item + "\n2" + item + "\n1" + item + "\n4" + item}},
       "tables/items.csv, line 4, column 1 (itemNo): item 1 is already on line 2"},
      {"unknownSeries", {{"tables/items", header + "\n1" + item + "\n2,3,p,n,d,,0,0,0,0,0,0,10"}},
       "tables/items.csv, line 3, column 2 (seriesNo): series 3 is not in the series table (1..2)"},
  };
  for (const auto& c : cases) {
    MemoryStore prefs;
    PrefsCodec::SetIntArray(prefs, "HAVEITEM", Ints{0, 1, 0, 0, 1});
    PrefsCodec::SetIntArray(prefs, "HAVESERIES", Ints{0, 1, 1});
    prefs.setInt("NUMOFCOIN", 42);
    const auto before = prefs.values();
    Launch launch(prefs, c.tables);
    try {
      launch.run();
      ADD_FAILURE() << c.name << ": started";
    } catch (const TableError& e) {
      // Position 0 means that the error text begins with the expected message; more text may
      // follow it.
      EXPECT_EQ(std::string(e.what()).find(c.message), 0u) << c.name << ": " << e.what();
    }
    // Both ways of saving are tried after the failed start, since either could overwrite the save
    // with values that were never loaded.
    launch.controller->saveGameData();
    launch.driver.scene->applicationQuit();
    EXPECT_EQ(prefs.values(), before) << c.name;
  }
}

// Both ends of the range are tried: 2147483647 comes down to the count's ceiling and negative
// values come up to 0. The -1 that means "not stored" for coins is avoided here by using -7.
TEST(GameControllerTest, LoadedCountsAreHeldToWhatTheGameCanHold) {
  constexpr std::int32_t kHuge = 2147483647;
  struct Case {
    const char* key;
    std::int32_t stored;
    // A pointer to the member lets one loop check a different field of the controller in each row.
    std::int32_t GameControllerScript::*field;
    std::int32_t loaded;
  };
  const Case cases[] = {
      {"NUMOFCAPSULE", kHuge, &GameControllerScript::numOfCapsule, 20},
      {"NUMOFCAPSULE", -5, &GameControllerScript::numOfCapsule, 0},
      {"NUMOFCOIN", kHuge, &GameControllerScript::numOfCoin, 99},
      {"NUMOFCOIN", -7, &GameControllerScript::numOfCoin, 0},
      {"NUMOFDROPCOIN", kHuge, &GameControllerScript::numOfDropingCoin, 10},
      {"NUMOFDROPCOIN", -3, &GameControllerScript::numOfDropingCoin, 0},
      {"NUMOFBUNUSCAPSULE", kHuge, &GameControllerScript::numOfBonusCapsule, 20},
      {"NUMOFSAME", kHuge, &GameControllerScript::numOfGetSame, kMaxCounter},
      {"NUMOFGETCAPSULE", kHuge, &GameControllerScript::numOfGetCapsule, kMaxCounter},
      {"NUMOFGETCAPSULE", -1, &GameControllerScript::numOfGetCapsule, 0},
      {"NUMOFPAGE", kHuge, &GameControllerScript::numOfGetPage, GameControllerScript::MAX_PAGE},
  };
  for (const auto& c : cases) {
    MemoryStore prefs;
    prefs.setInt(c.key, c.stored);
    Launch launch(prefs);
    GameControllerScript& gc = launch.run();
    EXPECT_EQ(gc.*c.field, c.loaded) << c.key << " " << c.stored;
    // The calls must follow the limited count; following the stored one would ask for over two
    // thousand million coins in a single frame.
    EXPECT_EQ(count(launch.calls, "redropCoin"), gc.numOfDropingCoin);
    gc.saveGameData();
    EXPECT_EQ(prefs.getInt(c.key), c.loaded) << c.key << " is written back as loaded";
  }
}

// 10000 and 9999 load as the same number, so the ceiling is not above 9999. The unused index 0 is
// limited like the other entries, and the save writes the limited values back.
TEST(GameControllerTest, LoadedItemCountsAreHeldToTheCeilingOfEveryCount) {
  MemoryStore prefs;
  PrefsCodec::SetIntArray(prefs, "HAVEITEM", Ints{2147483647, -3, 5, 10000, 9999});
  Launch launch(prefs);
  GameControllerScript& gc = launch.run();
  EXPECT_EQ(gc.isHaveItem, (Ints{kMaxCounter, 0, 5, kMaxCounter, kMaxCounter}));
  gc.saveGameData();
  EXPECT_EQ(PrefsCodec::GetIntArray(prefs, "HAVEITEM"), (Ints{kMaxCounter, 0, 5, kMaxCounter, kMaxCounter}));
}

// A fresh game holds 10 coins, and 10 + 2147483647 does not fit in 32 bits. The sum must be
// limited before it can wrap to a negative number, so the coins end at numOfCoinMax.
TEST(GameControllerTest, SumsOnCountsAtTheTopOfTheirRangeDoNotWrap) {
  MemoryStore prefs;
  Launch launch(prefs);
  GameControllerScript& gc = launch.run();
  gc.addCoin(2147483647);
  EXPECT_EQ(gc.numOfCoin, gc.numOfCoinMax);
  gc.addGetCapsule(2147483647);
  EXPECT_EQ(gc.numOfGetCapsule, kMaxCounter);
  EXPECT_EQ(duplicateGoal(2147483647, GameControllerScript::DEMO_RATE), 2147483647);
}

// Each damaged value falls back on its own: the item array to zeros, the date to the clock's
// present time and the tray to its maximum. None of them throws, unlike a broken table.
TEST(GameControllerTest, DamagedSavedValuesDoNotStopTheFirstFrame) {
  MemoryStore prefs;
  prefs.setString("HAVEITEM", "%%%");
  prefs.setString("LASTDATETIME", "soon");
  prefs.setInt("NUMOFDROPCOIN", 2000000000);
  Launch launch(prefs);
  const GameControllerScript& gc = launch.run();
  EXPECT_EQ(gc.isHaveItem, Ints(5, 0));
  EXPECT_EQ(gc.lastDateTime, launch.driver.clock.utcNow());
  EXPECT_EQ(count(launch.calls, "redropCoin"), gc.numOfDropingCoinMax);
}

// Loading writes nothing, so the keys found here come from the save. The list is compared whole
// and in order, so a new saved value needs its key added at the right place.
TEST(GameControllerTest, SavesEveryKeyAndTwoSavesWriteTheSame) {
  MemoryStore prefs;
  Launch launch(prefs);
  GameControllerScript& gc = launch.run();
  gc.saveGameData();
  const std::vector<std::string> keys = {
      "CAPSULESPAWNTIME", "CURRENTSERIES",   "FEVERSPANTIME",   "FLAGASKEDATT",    "FLAGFEWEFFECTS",
      "FLAGFIRSTBONUS",   "FLAGFIRSTLAUNCH", "FLAGGCOMP",       "FLAGGENABLE",     "FLAGNOTIFICATION",
      "HAVEITEM",         "HAVESERIES",      "LASTDATETIME",    "LOCKLEVEL",       "MUSICVOLUME",
      "NEXTITEMNO",       "NUMOFBUNUSCAPSULE", "NUMOFCAPSULE",  "NUMOFCOIN",       "NUMOFDROPCOIN",
      "NUMOFGETCAPSULE",  "NUMOFPAGE",       "NUMOFSAME",       "SEVOLUME",        "TUTORIALSTAGE"};
  EXPECT_EQ(prefs.keys(), keys);
  EXPECT_EQ(prefs.getString("FEVERSPANTIME"), "0");
  EXPECT_EQ(prefs.getString("HAVESERIES"), PrefsCodec::encodeIntArray(Ints{0, 1, 0}));
  EXPECT_EQ(prefs.getString("LASTDATETIME"), binaryDateText(gc.lastDateTime));
  EXPECT_EQ(prefs.getInt("FLAGFIRSTLAUNCH", -1), 1);

  const auto before = prefs.values();
  // The revision is compared as well as the values, because writing equal values again would not
  // show in the values alone. No frame runs between the two saves, so the game's state has no
  // chance to change.
  const auto revision = prefs.revision();
  gc.saveGameData();
  EXPECT_EQ(prefs.values(), before);
  EXPECT_EQ(prefs.revision(), revision);
}

// Changes the coins in memory only, so the 4 found in the store must have been written by the
// quit. One flush is expected, not one per key.
TEST(GameControllerTest, QuitSavesAndFlushes) {
  MemoryStore prefs;
  Launch launch(prefs);
  GameControllerScript& gc = launch.run();
  gc.numOfCoin = 4;
  launch.driver.scene->applicationQuit();
  EXPECT_EQ(prefs.getInt("NUMOFCOIN"), 4);
  EXPECT_EQ(prefs.flushCount(), 1);
}

// Unlike the test of tables that do not fit the save, this one starts from an empty store, so any
// key present after the failed start and the save would be a wrong write.
TEST(GameControllerTest, BrokenOrMissingTableStopsStartUpAndWritesNothing) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> tables;
    const char* message;
  };
  const Case cases[] = {
      {"badNumber", {{"tables/series", "no,j\n1,ミルネア\nx2,ふたつめ"}}, "tables/series.csv, line 3, column 1 (seriesNo): \"x2\" is not a whole number"},
      {"missing", {}, "tables/scenario.csv: the table is missing"},
  };
  for (const auto& c : cases) {
    MemoryStore prefs;
    Launch launch(prefs, c.tables);
    // The constructor can only add or replace tables, so the missing one is made by erasing it
    // between construction and the first frame.
    if (std::string(c.name) == "missing") launch.resources.texts.erase("tables/scenario");
    try {
      launch.run();
      ADD_FAILURE() << c.name << ": started with a broken table";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    launch.controller->saveGameData();
    EXPECT_TRUE(prefs.keys().empty()) << c.name;
  }
}

}  // namespace
}  // namespace gacha
