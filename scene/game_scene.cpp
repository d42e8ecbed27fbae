// The one game scene, in the order its parts need each other: the core objects, the cameras and the
// scenery, the UI, the book, the item card and the windows, the templates, the machine with its reveal,
// the tutorial's hints and the tray; then the references between them are wired, and the opening goes
// on top of everything.

#include "scene/game_scene.h"

#include <iterator>

#include "platform/ui.h"
#include "scene/build_book.h"
#include "scene/build_icon_ads.h"
#include "scene/build_scenery.h"
#include "scene/build_windows.h"
#include "scene/hud_layout.h"
#include "scene/scene_parts.h"
#include "scene/stage_build.h"

namespace gacha {

struct GameSceneBuilder::Parts {
  SceneParts parts;
  StageParts stage;
};

namespace {

using Step = void (*)(Scene&, SceneParts&, StageParts&);
constexpr Step kSteps[] = {
    [](Scene& s, SceneParts& p, StageParts& st) {
      // Every button takes a fingertip's touch, 44 points on the narrowest phone (360 points for our 640).
      s.system<UiInput>().minTouchSize = hud::kMinTouchSize;
      buildCore(s, p, st);
    },
    [](Scene& s, SceneParts& p, StageParts& st) { buildCameras(s, p, st); },
    [](Scene& s, SceneParts&, StageParts& st) { buildScenery(s, st); },
    [](Scene& s, SceneParts& p, StageParts& st) { buildBackSets(s, p, st); },
    [](Scene& s, SceneParts& p, StageParts& st) {
      buildHud(s, p, st);
      if (p.uiRoot) buildIconAds(s, *p.uiRoot);
    },
    [](Scene& s, SceneParts& p, StageParts& st) { buildSettings(s, p, st); },
    [](Scene& s, SceneParts& p, StageParts&) { buildBook(s, p); },
    [](Scene& s, SceneParts& p, StageParts&) { buildItemWindow(s, p); },  // before the templates: capsules keep the item-get overlay
    [](Scene& s, SceneParts& p, StageParts&) { buildTemplates(s, p); },
    [](Scene& s, SceneParts& p, StageParts&) { buildWindows(s, p); },  // before the machine, which hands the present panel and message window on
    [](Scene& s, SceneParts& p, StageParts&) { buildMachine(s, p); },
    [](Scene& s, SceneParts& p, StageParts&) { buildReveal(s, p); },  // hangs on the machine's outlet display
    [](Scene& s, SceneParts& p, StageParts&) { buildTutorial(s, p); },
    [](Scene& s, SceneParts& p, StageParts&) { buildTray(s, p); },
    [](Scene&, SceneParts& p, StageParts& st) { wireStage(p, st); },
    [](Scene& s, SceneParts& p, StageParts& st) { buildComicPanel(s, p, st); },
    // The opening goes last so that it lies above everything else of the UI.
    [](Scene& s, SceneParts& p, StageParts& st) { buildOpening(s, p, st); },
};

}  // namespace

GameSceneBuilder::GameSceneBuilder(Scene& scene) : scene_(scene), parts_(std::make_unique<Parts>()) {}
GameSceneBuilder::~GameSceneBuilder() = default;

std::size_t GameSceneBuilder::steps() { return std::size(kSteps); }

bool GameSceneBuilder::step() {
  if (next_ >= steps()) return false;
  kSteps[next_++](scene_, parts_->parts, parts_->stage);
  return next_ < steps();
}

void buildGameScene(Scene& scene) {
  GameSceneBuilder builder(scene);
  while (builder.step()) {
  }
}

}  // namespace gacha
