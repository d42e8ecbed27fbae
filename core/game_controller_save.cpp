// GameControllerScript: the saved progress, its first-frame load and the whole-progress save.

#include <algorithm>

#include "collection/mes_window.h"
#include "core/binary_date.h"
#include "core/game_controller.h"
#include "core/prefs_codec.h"
#include "core/save_keys.h"
#include "platform/log.h"

namespace gacha {
namespace {

// Stands in when the platform has no store: every key absent, every write refused.
class NoStore final : public KeyValueStore {
 public:
  std::optional<PrefValue> get(std::string_view) const override { return std::nullopt; }
  bool set(std::string_view, PrefValue) override { return false; }
  bool hasKey(std::string_view) const override { return false; }
  void deleteKey(std::string_view) override {}
  void deleteAll() override {}
  std::vector<std::string> keys() const override { return {}; }
  bool flush() override { return false; }
};

const KeyValueStore& orNoStore(const KeyValueStore* prefs) {
  static NoStore none;
  return prefs ? *prefs : none;
}

// A fresh array of `size` zeros with the stored elements copied over it from index 0. A count below 0
// is a damaged entry and reads as 0; one above the saved counts' ceiling reads as the ceiling. Stored
// elements past `size` go to `tail`, so that a save written later keeps them. `storedSize` gets how many elements the save held (0 when absent or damaged).
std::vector<std::int32_t> loadCounts(const KeyValueStore& prefs, std::string_view key, std::size_t size,
                                     std::vector<std::int32_t>& tail, std::size_t* storedSize = nullptr) {
  std::vector<std::int32_t> counts(size, 0);
  const auto stored = PrefsCodec::GetIntArray(prefs, key);
  if (storedSize) *storedSize = stored.size();
  const std::size_t copied = std::min(stored.size(), size);
  const auto held = [](std::int32_t n) { return std::clamp(n, 0, kMaxSavedCount); };
  std::transform(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(copied), counts.begin(), held);
  tail.assign(stored.begin() + static_cast<std::ptrdiff_t>(copied), stored.end());
  return counts;
}

// Saves the counts, then the stored elements the table does not reach.
void saveCounts(KeyValueStore& store, std::string_view key, const std::vector<std::int32_t>& counts,
                const std::vector<std::int32_t>& tail) {
  if (tail.empty()) {
    PrefsCodec::SetIntArray(store, key, counts);
    return;
  }
  std::vector<std::int32_t> all = counts;
  all.insert(all.end(), tail.begin(), tail.end());
  PrefsCodec::SetIntArray(store, key, all);
}

}  // namespace

KeyValueStore* GameControllerScript::prefs() const { return scene().platform().prefs; }

DateTime GameControllerScript::utcNow() const {
  const Clock* clock = scene().platform().clock;
  return clock ? clock->utcNow() : DateTime{0, DateTimeKind::Utc};
}

void GameControllerScript::registerSaveOperations() { GACHA_OP(saveGameData); }

void GameControllerScript::checkSaveFitsTables() const {
  // A save that owns an item or series past a table's end was made with other tables. Loading it would be
  // harmless, but the player would see the collection shrink; a table swapped for a shorter one is a
  // broken build, so start-up stops here, before anything is loaded or saved.
  const KeyValueStore& store = orNoStore(prefs());
  const auto check = [&](std::string_view key, std::size_t lines, const std::string& table, const char* what) {
    const auto stored = PrefsCodec::GetIntArray(store, key);
    for (std::size_t k = stored.size(); k-- > lines;) {
      if (stored[k] == 0) continue;
      throw TableError(table, lines, 0, "",
                       "the table ends on this line, but the save holds " + std::string(what) + " " +
                           std::to_string(k) + "; start the game with the table it was built with");
    }
  };
  check("HAVEITEM", itemData.size(), itemDataCSV + ".csv", "item");
  check("HAVESERIES", seriesData.size(), seriesDataCSV + ".csv", "series");
}

void GameControllerScript::loadLaunchFlags() {
  const KeyValueStore& store = orNoStore(prefs());
  isFirstLaunch = PrefsCodec::GetBool(store, "FLAGFIRSTLAUNCH", true);
  isAskedATT = PrefsCodec::GetBool(store, "FLAGASKEDATT", false);
}

void GameControllerScript::start() {
  soundController = scene().find("SoundController");
  loadGameData();
  if (back) back->sendMessage("SetBack");
  makeItemDataInSeries(seriesNo);

  const KeyValueStore& store = orNoStore(prefs());
  isComp = PrefsCodec::GetBool(store, "FLAGGCOMP", false);
  isNotificationAsked = PrefsCodec::GetBool(store, "FLAGNOTIFICATION", false);
  if (isNotificationAsked) call("prepareNotifications");
  if (mainCamera) mainCamera->sendMessage("UpdateCompRateLabel");
  nextItemNo = 0;
  for (std::int32_t i = 0; i < numOfDropingCoin; ++i) call("redropCoin");
  call("reflashSameCount");
  call("ChainBreakHaptic");
  applySettings();
}

void GameControllerScript::loadGameData() {
  const KeyValueStore& store = orNoStore(prefs());
  const DateTime now = utcNow();

  // Every count is held to what the game can hold: an edited or imported save may carry any 32-bit value,
  // and the first frame makes one object per tray coin and per capsule.
  isFirstBonusCapsule = PrefsCodec::GetBool(store, "FLAGFIRSTBONUS", true);
  const std::int32_t coins = store.getInt("NUMOFCOIN", -1);
  numOfCoin = coins == -1 ? 10 : std::clamp(coins, 0, numOfCoinMax);
  const std::int32_t trayCoins = store.getInt("NUMOFDROPCOIN", 0);
  numOfDropingCoin = std::clamp(trayCoins != 0 ? trayCoins : (isFirstLaunch ? 10 : 0), 0, numOfDropingCoinMax);
  const std::int32_t capsules = store.getInt("NUMOFCAPSULE", -1);
  numOfCapsule = capsules == -1 ? NUM_OF_CAPSULE_MAX : std::clamp(capsules, 0, NUM_OF_CAPSULE_MAX);
  isCapselNeedRespawn = true;
  numOfGetCapsule = std::clamp(store.getInt("NUMOFGETCAPSULE", 0), 0, kMaxCounter);
  call("reflashCounterLabel");
  numOfBonusCapsule = std::clamp(store.getInt("NUMOFBUNUSCAPSULE", 0), 0, NUM_OF_CAPSULE_MAX);
  numOfGetPage = std::clamp(store.getInt("NUMOFPAGE", 0), 0, MAX_PAGE);
  numOfGetSame = std::clamp(store.getInt("NUMOFSAME", 0), 0, kMaxCounter);
  // Above the book's last page is lowered to it; below the first page is a damaged save.
  lockLevel = std::clamp(store.getInt("LOCKLEVEL", 0), 0, kMaxLockLevel);
  tutorialStage = store.getInt("TUTORIALSTAGE", 0);
  lastDateTime = loadDate(store, "LASTDATETIME", now);
  capsuleSapwnTime = loadDate(store, "CAPSULESPAWNTIME", now);
  feverSpanTime = loadDate(store, "FEVERSPANTIME", DateTime{});
  std::size_t seenItems = 0;
  isHaveItem = loadCounts(store, "HAVEITEM", itemData.size(), haveItemTail_, &seenItems);
  // Every save holds a count for each item its game knew; a shorter one is from before new items came.
  hasUnseenItems = seenItems > 0 && seenItems < itemData.size();
  isHaveSeries = loadCounts(store, "HAVESERIES", seriesData.size(), haveSeriesTail_);
  settings.load(store);
  if (isHaveSeries.size() > 1) isHaveSeries[1] = 1;
  progressLoaded_ = true;
}

void GameControllerScript::saveGameData() {
  KeyValueStore* store = prefs();
  if (!store || !progressLoaded_) return;
  PrefsCodec::SetBool(*store, "FLAGFIRSTLAUNCH", isFirstLaunch);
  PrefsCodec::SetBool(*store, "FLAGASKEDATT", isAskedATT);
  PrefsCodec::SetBool(*store, "FLAGFIRSTBONUS", isFirstBonusCapsule);
  PrefsCodec::SetBool(*store, "FLAGGENABLE", isGEnable);
  PrefsCodec::SetBool(*store, "FLAGGCOMP", isComp);
  PrefsCodec::SetBool(*store, "FLAGNOTIFICATION", isNotificationAsked);
  store->setInt("CURRENTSERIES", seriesNo);
  store->setInt("NUMOFCOIN", numOfCoin);
  store->setInt("NUMOFDROPCOIN", numOfDropingCoin);
  store->setInt("NUMOFCAPSULE", numOfCapsule);
  store->setInt("NUMOFGETCAPSULE", numOfGetCapsule);
  store->setInt("NUMOFBUNUSCAPSULE", numOfBonusCapsule);
  store->setInt("NUMOFPAGE", numOfGetPage);
  store->setInt("NUMOFSAME", numOfGetSame);
  store->setInt("LOCKLEVEL", lockLevel);
  store->setInt("TUTORIALSTAGE", tutorialStage);
  saveDate(*store, "LASTDATETIME", lastDateTime);
  saveDate(*store, "CAPSULESPAWNTIME", capsuleSapwnTime);
  saveDate(*store, "FEVERSPANTIME", feverSpanTime);
  // A save never shrinks because a table did: entries the tables do not reach are written back as read.
  saveCounts(*store, "HAVEITEM", isHaveItem, haveItemTail_);
  saveCounts(*store, "HAVESERIES", isHaveSeries, haveSeriesTail_);
  store->setInt("NEXTITEMNO", nextItemNo);
  settings.save(*store);
}

std::vector<std::int64_t> GameControllerScript::savedValues() const {
  std::vector<std::int64_t> v = {isFirstLaunch, isAskedATT, isFirstBonusCapsule, isGEnable, isComp,
                                 isNotificationAsked, seriesNo, numOfCoin, numOfDropingCoin, numOfCapsule,
                                 numOfGetCapsule, numOfBonusCapsule, numOfGetPage, numOfGetSame, lockLevel,
                                 tutorialStage, lastDateTime.ticks, static_cast<std::int64_t>(lastDateTime.kind),
                                 capsuleSapwnTime.ticks, static_cast<std::int64_t>(capsuleSapwnTime.kind),
                                 feverSpanTime.ticks, static_cast<std::int64_t>(feverSpanTime.kind), nextItemNo,
                                 settings.musicVolume, settings.effectVolume, settings.fewerEffects,
                                 progressLoaded_};
  // The lengths keep one list's end from passing for the other's start.
  for (const std::vector<std::int32_t>* list : {&isHaveItem, &haveItemTail_, &isHaveSeries, &haveSeriesTail_}) {
    v.push_back(static_cast<std::int64_t>(list->size()));
    v.insert(v.end(), list->begin(), list->end());
  }
  return v;
}

void GameControllerScript::warnOfSaveTrouble() {
  // Once a run, after the opening: a player whose progress is not kept must hear it from the game, not
  // only from a log line.
  if (saveTroubleShown_ || !isOpeninngDone) return;
  const KeyValueStore* store = prefs();
  const auto trouble = store ? store->writeTrouble() : std::nullopt;
  if (!trouble) return;
  saveTroubleShown_ = true;
  log::error("progress cannot be saved in " + trouble->where + ": " + trouble->why + "; the player was told");
  auto* window = mesWindow ? mesWindow->getComponent<MesWindow>() : nullptr;
  if (!window) return;
  // The end of the path is what tells the folder apart, cut at a folder name so that it fits the window's
  // line; the whole of it is in the log.
  constexpr std::size_t kShown = 28;
  const std::string& where = trouble->where;
  std::string shown = where;
  if (where.size() > kShown) {
    const std::size_t cut = where.find('/', where.size() - kShown);
    shown = "…" + where.substr(cut == std::string::npos ? where.size() - kShown : cut);
  }
  window->showSaveFailedMessage(shown);
}

void GameControllerScript::onApplicationQuit() {
  saveGameData();
  if (auto* store = prefs()) store->flush();
}

}  // namespace gacha
