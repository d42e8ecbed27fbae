// The opening panel over everything at start: the story panel that doubles as the black curtain, the
// front panel, the title and publisher logos and the version label. The opening object destroys itself,
// and all of this with it, when the opening ends.

#include "collection/opening_cue.h"
#include "collection/openning_script.h"
#include "core/game_controller.h"
#include "scene/screen_anchor.h"
#include "scene/stage_build.h"
#include "scene/story_picture_fit.h"
#include "scene/ui_kit.h"
#include "services/bgm_speaker_script.h"
#include "stage/main_camera.h"

namespace gacha {

void buildOpening(Scene& scene, SceneParts& parts, StageParts& stage) {
  using namespace ui_kit;
  GameObject& panel = object(scene, "Openning", *parts.uiRoot);
  auto& openning = panel.addComponent<OpenningScript>();
  stage.openning = &panel;

  auto fullScreen = [&](const char* name, int depth, Color color) -> Picture& {
    Picture& p = picture(scene, name, "Story/story1", panel, {0, 0}, depth);
    p.width = ScreenAnchor::kDesignWidth;
    p.color = color;
    p.gameObject().addComponent<ScreenAnchor>().fillHeight = true;
    return p;
  };
  // Black until the story or the curtain's fade says otherwise. The front panel is a black sheet that
  // only the short opening uses; the long one leaves it clear.
  Picture& back = picture(scene, "openningBack", "Story/story1", panel, {0, 0}, 200);
  back.color = Color::black();
  auto& fit = back.gameObject().addComponent<StoryPictureFit>();
  fit.story = &back;
  fit.above = &picture(scene, "openningBackTop", "", back.gameObject(), {0, 0}, 200);
  fit.below = &picture(scene, "openningBackBottom", "", back.gameObject(), {0, 0}, 200);
  Picture& front = fullScreen("openningFront", 201, Color::clear());
  Picture& title = picture(scene, "logo", "Logo/title", panel, {0, 120}, 202);
  title.color = Color{1, 1, 1, 0};
  Picture& publisher = picture(scene, "Quarnelologo", "Logo/quarnelo", panel, {0, 40}, 203);

  GameObject& corner = object(scene, "versionCorner", panel);
  auto& anchor = corner.addComponent<ScreenAnchor>();
  anchor.point = {1, 0};
  anchor.offset = {-90, 24};
  Label& version = label(scene, "versionLabel", "", corner, {0, 0}, {160, 28}, 20, 204);
  version.alignment = TextAlign::Right;
  version.color = Color{1, 1, 1, 0.7f};

  // Nothing else says that the long story can be skipped: a quiet line at the bottom says so.
  GameObject& cueCorner = object(scene, "skipCueCorner", panel);
  auto& cueAnchor = cueCorner.addComponent<ScreenAnchor>();
  cueAnchor.point = {0.5f, 0};
  cueAnchor.offset = {0, 110};
  Label& cueText = label(scene, "skipCue", "", cueCorner, {0, 0}, {520, 80}, 26, 204);
  cueText.color = Color{1, 1, 1, 0};
  cueText.lineSpacing = 6;
  cueText.gameObject().addComponent<OpeningCue>().label = &cueText;
  cueText.gameObject().setActive(false);

  openning.openningFront = &front;
  openning.openningBack = &back;
  openning.logo = &title;
  openning.Quarnelologo = &publisher;
  openning.BGMSpeaker = stage.bgmSpeaker;
  openning.gameController = parts.gameController;
  openning.mainCamera = stage.camera;
  openning.HelpLabel = parts.HelpLabel;
  openning.itemWindowBackBlocker = stage.itemWindowBackBlocker;
  openning.storyImage = {"Story/story1", "Story/story2", "Story/story3", "Story/story4"};
  openning.versionLabel = &version;
  openning.skipCue = &cueText.gameObject();
}

}  // namespace gacha
