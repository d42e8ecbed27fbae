// GameControllerScript: creation, and the tables with the current series' list.

#include "core/game_controller.h"
#include "core/prefs_codec.h"
#include "platform/render.h"

namespace gacha {
namespace {

// The table text at a resource path; a missing one stops start-up like a broken one.
std::string tableText(const Resources* resources, const std::string& path) {
  const std::string name = path + ".csv";
  // Line and column 0 mean the error concerns the whole table, and TableError then leaves both out
  // of its message.
  if (!resources) throw TableError(name, 0, 0, "", "no resources to load the table from");
  auto text = resources->text(path);
  if (!text) throw TableError(name, 0, 0, "", "the table is missing");
  return std::move(*text);
}

}  // namespace

void GameControllerScript::registerTableOperations() {
  op("changeSeries", [this](float v) { changeSeries(static_cast<std::int32_t>(v)); });
  op("makeItemDataInSeries", [this](float v) { makeItemDataInSeries(static_cast<std::int32_t>(v)); });
}

// The tables load first because a broken table or a save that does not fit them throws, and
// nothing later in start-up may run then. Series 1 is only chosen here; its item list is built in
// `start`, after the saved progress is loaded.
void GameControllerScript::awake() {
  call("registerNotificationHandlers");
  scene().time().vSyncCount = 0;
  scene().time().targetFrameRate = 30;
  if (openningPanel) openningPanel->setActive(true);
  loadTables();
  loadLaunchFlags();
  seriesNo = 1;
  if (auto* store = prefs()) isGEnable = PrefsCodec::GetBool(*store, "FLAGGENABLE", true);
  if (mobileInput) mobileInput->sendMessage(isGEnable ? "enableG" : "disenableG");
  isInReview = false;
}

// The order matters: the item check needs the series count, and the save check compares the stored
// arrays with both table sizes.
void GameControllerScript::loadTables() {
  const Resources* resources = scene().platform().resources;
  itemData = loadItemTable(tableText(resources, itemDataCSV), itemDataCSV + ".csv");
  seriesData = loadSeriesTable(tableText(resources, seriesDataCSV), seriesDataCSV + ".csv");
  scenarioData = loadScenarioTable(tableText(resources, scenarioDataCSV), scenarioDataCSV + ".csv");
  checkItemSeries(itemData, seriesData.size(), itemDataCSV + ".csv");
  checkSaveFitsTables();
}

// MAX_ITEM must match the list's size, so the two are set together. A series without items gives
// an empty list and 0.
void GameControllerScript::makeItemDataInSeries(std::int32_t val) {
  itemDataInSeries = itemsOfSeries(itemData, val);
  MAX_ITEM = static_cast<std::int32_t>(itemDataInSeries.size());
}

void GameControllerScript::changeSeries(std::int32_t val) {
  seriesNo = val;
  makeItemDataInSeries(val);
}

// Series k sits at index k, so the number is the index. `changeSeries` accepts any number, and one
// outside the table gives an empty record here.
SeriesData GameControllerScript::getSeriesData() const {
  if (seriesNo < 0 || static_cast<std::size_t>(seriesNo) >= seriesData.size()) return {};
  return seriesData[static_cast<std::size_t>(seriesNo)];
}

std::string GameControllerScript::getSeriesDirectory() const { return getSeriesData().DirectoryName; }

}  // namespace gacha
