// GameControllerScript: the saved progress, its first-frame load and the whole-progress save.

#include <algorithm>

#include "core/binary_date.h"
#include "core/game_controller.h"
#include "core/prefs_codec.h"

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

// A fresh array of `size` zeros with the stored elements copied over it from index 0.
std::vector<std::int32_t> loadCounts(const KeyValueStore& prefs, std::string_view key, std::size_t size) {
  std::vector<std::int32_t> counts(size, 0);
  const auto stored = PrefsCodec::GetIntArray(prefs, key, 0, static_cast<int>(size));
  std::copy_n(stored.begin(), std::min(stored.size(), size), counts.begin());
  return counts;
}

}  // namespace

KeyValueStore* GameControllerScript::prefs() const { return scene().platform().prefs; }

DateTime GameControllerScript::utcNow() const {
  const Clock* clock = scene().platform().clock;
  return clock ? clock->utcNow() : DateTime{0, DateTimeKind::Utc};
}

void GameControllerScript::registerSaveOperations() { GACHA_OP(saveGameData); }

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
  if (isNotificationAsked && hasOp("prepareNotifications")) call("prepareNotifications");  // see awake
  if (mainCamera) mainCamera->sendMessage("UpdateCompRateLabel");
  nextItemNo = 0;
  // The tray never holds more than its capacity, so a damaged count cannot stall the first frame.
  const std::int32_t trayCoins = std::min(numOfDropingCoin, numOfDropingCoinMax);
  for (std::int32_t i = 0; i < trayCoins; ++i) call("redropCoin");
  call("reflashSameCount");
  call("ChainBreakHaptic");
}

void GameControllerScript::loadGameData() {
  const KeyValueStore& store = orNoStore(prefs());
  const DateTime now = utcNow();

  isFirstBonusCapsule = PrefsCodec::GetBool(store, "FLAGFIRSTBONUS", true);
  const std::int32_t coins = store.getInt("NUMOFCOIN", -1);
  numOfCoin = coins == -1 ? 10 : coins;
  const std::int32_t trayCoins = store.getInt("NUMOFDROPCOIN", 0);
  numOfDropingCoin = trayCoins != 0 ? trayCoins : (isFirstLaunch ? 10 : 0);
  const std::int32_t capsules = store.getInt("NUMOFCAPSULE", -1);
  numOfCapsule = capsules == -1 ? NUM_OF_CAPSULE_MAX : capsules;
  isCapselNeedRespawn = true;
  numOfGetCapsule = store.getInt("NUMOFGETCAPSULE", 0);
  call("reflashCounterLabel");
  numOfBonusCapsule = store.getInt("NUMOFBUNUSCAPSULE", 0);
  numOfGetPage = store.getInt("NUMOFPAGE", 0);
  numOfGetSame = store.getInt("NUMOFSAME", 0);
  // Above the book's last page is lowered to it; below the first page is a damaged save.
  lockLevel = std::clamp(store.getInt("LOCKLEVEL", 0), 0, kMaxLockLevel);
  tutorialStage = store.getInt("TUTORIALSTAGE", 0);
  lastDateTime = loadDate(store, "LASTDATETIME", now);
  capsuleSapwnTime = loadDate(store, "CAPSULESPAWNTIME", now);
  feverSpanTime = loadDate(store, "FEVERSPANTIME", DateTime{});
  isHaveItem = loadCounts(store, "HAVEITEM", itemData.size());
  isHaveSeries = loadCounts(store, "HAVESERIES", seriesData.size());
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
  PrefsCodec::SetIntArray(*store, "HAVEITEM", isHaveItem);
  PrefsCodec::SetIntArray(*store, "HAVESERIES", isHaveSeries);
  store->setInt("NEXTITEMNO", nextItemNo);
}

void GameControllerScript::onApplicationQuit() {
  saveGameData();
  if (auto* store = prefs()) store->flush();
}

}  // namespace gacha
