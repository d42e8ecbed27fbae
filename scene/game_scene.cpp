// The one game scene, in the order its parts need each other: the core objects, the cameras and the
// scenery, the UI, the book, the item card and the windows, the templates, the machine with its reveal,
// the tutorial's hints and the tray; then the references between them are wired, and the opening goes
// on top of everything.

#include "scene/game_scene.h"

#include "platform/ui.h"
#include "scene/build_book.h"
#include "scene/build_icon_ads.h"
#include "scene/build_scenery.h"
#include "scene/build_windows.h"
#include "scene/hud_layout.h"
#include "scene/scene_parts.h"
#include "scene/stage_build.h"

namespace gacha {

void buildGameScene(Scene& scene) {
  SceneParts parts;
  StageParts stage;
  // Every button takes a fingertip's touch, 44 points on the narrowest phone (360 points for our 640).
  scene.system<UiInput>().minTouchSize = hud::kMinTouchSize;
  buildCore(scene, parts, stage);
  buildCameras(scene, parts, stage);
  buildScenery(scene, stage);
  buildBackSets(scene, parts, stage);
  buildHud(scene, parts, stage);
  if (parts.uiRoot) buildIconAds(scene, *parts.uiRoot);
  buildSettings(scene, parts, stage);
  buildBook(scene, parts);
  buildItemWindow(scene, parts);  // before the templates: capsules keep the item-get overlay
  buildTemplates(scene, parts);
  buildWindows(scene, parts);  // before the machine, which hands the present panel and message window on
  buildMachine(scene, parts);
  buildReveal(scene, parts);  // hangs on the machine's outlet display
  buildTutorial(scene, parts);
  buildTray(scene, parts);
  wireStage(parts, stage);
  buildComicPanel(scene, parts, stage);
  // The opening goes last so that it lies above everything else of the UI.
  buildOpening(scene, parts, stage);
}

}  // namespace gacha
