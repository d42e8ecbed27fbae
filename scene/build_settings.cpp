// The settings and odds windows, and the two small buttons that open them, at the ends of the row under
// the counters, so they show over the machine and over the book alike.
//
// Draw depths: the buttons 12-13, the windows 180-186: above the restock window, the completion panel and
// the tilt label, below the opening (200 up).

#include "collection/odds_panel.h"
#include "collection/settings_panel.h"
#include "scene/build_transfer.h"
#include "scene/hud_layout.h"
#include "scene/screen_anchor.h"
#include "scene/stage_build.h"
#include "scene/ui_kit.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

using namespace ui_kit;

constexpr float kRowLeft = -240;  // left edge of the settings' captions, design pixels from the centre
constexpr int kVeilDepth = 180, kPanelDepth = 181, kControlDepth = 183;
constexpr const char* kButtonPushSE = "Sound/buttonPush";

// The position given to a label is its centre, so a caller adds half the width to kRowLeft to line
// up the left edge. A volume caption 168 wide sits at -240 + 84 = -156 and so starts at -240.
// Change the width and the added half together.
Label& rowLabel(Scene& scene, const char* name, const char* text, GameObject& parent, Vec2 at, float width) {
  Label& l = label(scene, name, text, parent, at, {width, 56}, 26, kControlDepth);
  l.bold = true;
  l.color = kInk;
  l.alignment = TextAlign::Left;
  return l;
}

// The operation travels as text, so a misspelt or renamed one still compiles. Each string must
// match an operation the target script knows.
void bind(Button& b, Behaviour& target, const char* operation) { b.onClick.push_back({&target, operation}); }

// Builds one volume line and returns its ten pips from left to right, so the index in the vector
// is the step of the volume. The row sets no volume itself: both buttons only call the script,
// which gets the pips to redraw them.
std::vector<Ref<Picture>> volumeRow(Scene& scene, SettingsPanelScript& settings, GameObject& window, const char* name,
                                    const char* caption, float y, const char* down, const char* up) {
  rowLabel(scene, name, caption, window, {kRowLeft + 84, y}, 168);
  bind(button(scene, (std::string(name) + "Down").c_str(), "UI/btn_minus", window, {-56, y}, kControlDepth), settings, down);
  bind(button(scene, (std::string(name) + "Up").c_str(), "UI/btn_plus", window, {222, y}, kControlDepth), settings, up);
  std::vector<Ref<Picture>> pips;
  // The pips are 20 apart, from x -1 to 179, which keeps them between the minus button at -56 and
  // the plus button at 222. They all start with the lit picture.
  for (int k = 0; k < 10; ++k)
    pips.emplace_back(&picture(scene, "pip", "UI/vol_on", window, {-1 + 20.0f * static_cast<float>(k), y}, kControlDepth));
  return pips;
}

// The caption runs from -240 to 100, left of the switch at 176. What comes back is the button's
// own picture, so the script can show the state on the thing that is pressed. It starts as on,
// whatever the saved setting is.
Ref<Picture> switchRow(Scene& scene, SettingsPanelScript& settings, GameObject& window, const char* name, const char* caption,
                       float y, const char* operation) {
  rowLabel(scene, name, caption, window, {kRowLeft + 170, y}, 340);
  Button& toggle = button(scene, (std::string(name) + "Switch").c_str(), "UI/toggle_on", window, {176, y}, kControlDepth);
  bind(toggle, settings, operation);
  return Ref<Picture>(toggle.gameObject().getComponent<Picture>());
}

OddsPanelScript& buildOddsWindow(Scene& scene, SceneParts& parts, GameObject& centre) {
  GameObject& holder = scene.create("OddsPanel", &centre);
  // The UI camera draws this layer alone and the main camera leaves it out, so an object made
  // directly with scene.create needs it set.
  holder.layer = kLayerUi;
  auto& odds = holder.addComponent<OddsPanelScript>();
  odds.gameController = parts.gameController;
  odds.mainCamera = parts.mainCamera;
  odds.buttonPushSE = kButtonPushSE;
  GameObject& window = object(scene, "oddsWindow", holder);
  veil(scene, "veil", window, kVeilDepth);
  Picture& panel = picture(scene, "panel", "UI/odds_panel", window, {0, 0}, kPanelDepth);
  // The panel takes touches itself, at a depth between the veil and the controls.
  panel.raycastTarget = true;
  // The lines hang from the panel's top-left inner corner; their x is the rows' left edge plus 235.
  GameObject& rows = object(scene, "oddsRows", window, {0, 318});
  // The rows object is left empty here. The script gets it together with the depth to draw at, and
  // the lines are its to fill in.
  odds.rows = &rows;
  odds.rowDepth = kControlDepth;
  bind(button(scene, "oddsCloseButton", "UI/btn_close", window, {236, 372}, kControlDepth), odds, "closeOdds");
  // Only the inner window is switched off. The script sits on the holder, which stays active, so
  // it can still be called to open the window again.
  window.setActive(false);
  odds.panel = &window;
  return odds;
}

// Needs the odds script to exist already, because the settings keep a reference to its object and
// two of the buttons made here lead to the odds.
void buildSettingsWindow(Scene& scene, SceneParts& parts, StageParts& stage, GameObject& centre, OddsPanelScript& odds) {
  GameObject& holder = scene.create("SettingsPanel", &centre);
  holder.layer = kLayerUi;
  auto& settings = holder.addComponent<SettingsPanelScript>();
  settings.gameController = parts.gameController;
  settings.mainCamera = parts.mainCamera;
  settings.mobileInput = stage.mobileInput;
  // This is the holder that carries the odds script, not the odds window, which is inactive while
  // closed.
  settings.oddsPanel = &odds.gameObject();
  settings.buttonPushSE = kButtonPushSE;
  GameObject& window = object(scene, "settingsWindow", holder);
  veil(scene, "veil", window, kVeilDepth);
  Picture& panel = picture(scene, "panel", "UI/settings_panel", window, {0, 0}, kPanelDepth);
  panel.raycastTarget = true;
  settings.musicPips = volumeRow(scene, settings, window, "music", "おんがく", 230, "musicDown", "musicUp");
  settings.effectPips = volumeRow(scene, settings, window, "effect", "こうかおん", 130, "effectDown", "effectUp");
  settings.tiltToggle = switchRow(scene, settings, window, "tilt", "かたむき・しんどう", 40, "switchTilt");
  settings.fewerEffectsToggle = switchRow(scene, settings, window, "fewerEffects", "エフェクトを へらす", -60, "switchFewerEffects");
  Label& note = label(scene, "fewerEffectsNote", "はなびや ゆれが なくなります", window, {kRowLeft + 220, -112}, {440, 40}, 20, kControlDepth);
  note.color = Color{0.48f, 0.37f, 0.53f, 1};
  note.alignment = TextAlign::Left;
  // The caption and the switch share a parent of their own, so the script can show or hide the
  // whole line through one object.
  GameObject& notificationRow = object(scene, "notificationRow", window);
  settings.notificationToggle = switchRow(scene, settings, notificationRow, "notifications", "おしらせ", -190, "switchNotifications");
  settings.notificationRow = &notificationRow;
  Button& toOdds = pill(scene, "settingsOddsButton", "かくりつ", window, {-125, -300}, 1.25f, kControlDepth);
  // This goes to the settings script's openOdds, while the pill at the top left calls the
  // operation of the same name on the odds script directly.
  bind(toOdds, settings, "openOdds");
  // The transfer window is hung under the centre, beside this one, and only its button goes
  // inside. Closing the settings therefore doesn't take the transfer window away with it.
  buildTransfer(scene, parts, centre, window, {125, -300});
  bind(button(scene, "settingsCloseButton", "UI/btn_close", window, {236, 352}, kControlDepth), settings, "closeSettings");
  window.setActive(false);
  settings.panel = &window;

  // The way in: a pill at each end of the links' row, over the machine and over the book alike.
  GameObject& root = *parts.uiRoot;
  // Each pill hangs from its own top corner and is moved inwards by the same amount, so the pair
  // stays symmetrical at any screen width.
  GameObject& left = anchored(scene, "SettingsTopLeft", root, {0, 1});
  GameObject& right = anchored(scene, "SettingsTopRight", root, {1, 1});
  bind(pill(scene, "oddsButton", "かくりつ", left, {hud::kLinkSideX, -hud::kLinkRowY}, hud::kLinkScale, 12,
            hud::kLinkFontSize),
       odds, "openOdds");
  bind(pill(scene, "settingsButton", "せってい", right, {-hud::kLinkSideX, -hud::kLinkRowY}, hud::kLinkScale, 12,
            hud::kLinkFontSize),
       settings, "openSettings");
}

}  // namespace

// The UI root, main camera, game controller and mobile input must be in place before this runs:
// their values are copied into the scripts here, and one set later would not reach them.
// buildCameras provides the first two.
void buildSettings(Scene& scene, SceneParts& parts, StageParts& stage) {
  GameObject& centre = anchored(scene, "SettingsCentre", *parts.uiRoot, {0.5f, 0.5f});
  OddsPanelScript& odds = buildOddsWindow(scene, parts, centre);
  buildSettingsWindow(scene, parts, stage, centre, odds);
}

}  // namespace gacha
