// A save the game itself writes can be exported and imported again: every key it stores is one the import
// knows, with a value it accepts.

#include <gtest/gtest.h>

#include "core/save_transfer.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class SaveImportTest : public GameSceneTest {};

TEST_F(SaveImportTest, APlayedGamesExportImportsWhole) {
  launch(true);
  until(60);  // the first launch's opening, the tutorial's first hint, the machine filled
  scene().applicationQuit();
  ASSERT_FALSE(prefs.keys().empty());
  MemoryStore restored;
  const auto problem = importSaveText(restored, exportSaveText(prefs));
  EXPECT_FALSE(problem) << "line " << problem->line << ": " << problem->why;
  EXPECT_EQ(restored.values(), prefs.values());
}

}  // namespace
}  // namespace gacha::test
