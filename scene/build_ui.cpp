// The UI over the stage: the counters at the top, the navigation buttons at the bottom, the present
// button beside the machine, the restock window, the promotion buttons, the completion panel, the tilt
// setting and the hint labels. Positions are design pixels; every group hangs from a screen anchor so it
// keeps its distance from its edge on any screen height.
//
// Draw depths: counters and buttons 10-30, the first play's hint 40, the touch blocker 100, the restock
// window 150-152, the completion panel 160, the tilt label 170 on its bar 169, the notice 175-176; the opening
// lies above all (200 up), but for the series banner, which must stand above the burst of light (1100).

#include "collection/next_capsule_label.h"
#include "collection/next_coin_label.h"
#include "core/game_controller.h"
#include "scene/hud_layout.h"
#include "scene/screen_anchor.h"
#include "scene/stage_build.h"
#include "scene/tray_view_fit.h"
#include "scene/ui_kit.h"
#include "stage/label_backdrop.h"
#include "stage/link_menu.h"
#include "stage/main_camera.h"
#include "stage/notice.h"
#include "stage/mobile_input.h"

namespace gacha {
namespace {

using namespace ui_kit;

constexpr Color kCounterNormal{0.5f, 0.6f, 1, 1};
constexpr Color kNavDisabled{0.7f, 0.68f, 0.74f, 1};
/// The first play's help line, from the screen's centre at the lowest: just under the machine's feet (the
/// camera shows the machine with its centre 0.3 units above the stage's origin; the feet end at -2.6).
constexpr float kHelpLineLowest = (-3.05f - 0.3f) * 100;
/// The link menu: over the HUD and its windows, below the opening; its pills larger than the top row's.
constexpr int kMenuDepth = 190;
constexpr float kMenuLinkScale = 1.15f;
constexpr int kMenuLinkFontSize = 24;

/// A counter backing with its number right of the badge; the number's label is returned.
Label& counter(Scene& scene, const char* name, const char* backing, GameObject& parent, Vec2 at, float scale) {
  Picture& pill = picture(scene, std::string(name) + "Back", backing, parent, at, 10);
  // The number sits right of the badge, in the backing's cream part (from 64 px on).
  Label& number = label(scene, name, "0", pill.gameObject(), {28, 1}, {104 / scale, 44 / scale},
                        static_cast<int>(26 / scale), 11);
  number.transform().localScale = {scale, scale, 1};
  number.bold = true;
  number.color = kCounterNormal;
  return number;
}

Label& hint(Scene& scene, const char* name, const std::string& text, GameObject& parent, Vec2 at, Vec2 size, int depth) {
  Label& l = label(scene, name, text, parent, at, size, 28, depth);
  l.bold = true;
  l.effect = TextEffect::Outline;
  l.effectColor = kInk;
  l.effectDistance = {2, 2};
  l.color = Color{1, 1, 1, 0};
  l.gameObject().setActive(false);
  return l;
}

void buildCounters(Scene& scene, SceneParts& parts, MainCameraScript& camera, GameObject& topLeft, GameObject& topRight) {
  // The counters move up together out of a story comic's way.
  GameObject& score = object(scene, "scorePanel", topLeft);
  camera.scorePanel = &score;
  // The purse label rests at scale 2: the play flashes it to 3 and back.
  parts.coinLabel = &counter(scene, "coinLabel", "UI/label_coin", score, {104, -52}, 2);
  parts.CounterLabel = &counter(scene, "CounterLabel", "UI/label_capsule", score, {104, -124}, 1);
  Label& rate = counter(scene, "compRateLabel", "UI/label_rate", topRight, {-104, -52}, 1);
  rate.color = kInk;
  camera.compRateLabel = &rate;
  Picture& crown = picture(scene, "compRateIcon", "UI/icon_crown", topRight, {-216, -52}, 12);
  crown.gameObject().setActive(false);
  camera.compRateIcon = &crown.gameObject();
}

void buildNavigation(Scene& scene, SceneParts& parts, MainCameraScript& camera, GameObject& bottom) {
  const float y = hud::kNavRowY;
  camera.bookButton = &button(scene, "bookButton", "UI/btn_book", bottom, {-246, y}, 20, &camera, "switchCollectionWindow");
  camera.UFOButton = &button(scene, "UFOButton", "UI/btn_ufo", bottom, {-82, y}, 20);
  camera.capsuleButton = &button(scene, "capsuleButton", "UI/btn_machine", bottom, {82, y}, 20, &camera, "ScrollToGachaScene");
  camera.coinButton = &button(scene, "coinButton", "UI/btn_coin", bottom, {246, y}, 20, &camera, "ScrollToCoinScene");
  // Greyed but solid when they cannot be pressed: a see-through button shows the tray's rim behind it.
  for (const Ref<Button>& b : {camera.bookButton, camera.UFOButton, camera.capsuleButton, camera.coinButton})
    if (b) b->disabledColor = kNavDisabled;
  // The UFO's offer is a rewarded video for coins, as its text says: the present button's handler, which
  // also makes sure a fever video left unfinished does not turn this one into fever.
  if (parts.gameController)
    if (auto* c = parts.gameController->getComponent<GameControllerScript>())
      camera.UFOButton->onClick.push_back({c, "pushPresentBtn"});
  Picture& offer = picture(scene, "bonusCoinText", "UI/label_plain", bottom, {-82, y + 92}, 21);
  Label& offerText = label(scene, "caption", "どうがで コイン", offer.gameObject(), {0, 0}, {168, 48}, 20, 22);
  offerText.bold = true;
  offerText.color = kInk;
  offer.gameObject().setActive(false);
  camera.bonusCoinText = &offer.gameObject();
}

void buildPresentButton(Scene& scene, SceneParts& parts, MainCameraScript& camera, GameObject& centre) {
  // The code shows the button at scale (0.4, 1.6); its holder maps that back to the picture's own size.
  GameObject& holder = object(scene, "presentHolder", centre, {-248, 40});
  holder.transform().localScale = {2.5f, 0.625f, 1};
  Button& present = button(scene, "presentButton", "UI/btn_present", holder, {0, 0}, 25);
  if (parts.gameController)
    if (auto* c = parts.gameController->getComponent<GameControllerScript>())
      present.onClick.push_back({c, "pushPresentBtn"});
  present.transform().localScale = {0, 1.6f, 1};
  present.gameObject().setActive(false);
  camera.presentButton = &present.gameObject();
}

void buildRestockWindow(Scene& scene, SceneParts& parts, MainCameraScript& camera, GameObject& centre) {
  // Shown at scale (5, 5) and folded to (0, 5): the holder maps the shown scale to the picture's size.
  // The window rectangle at the screen's centre fills the window's middle, 17 px above the window's own
  // centre; the window is narrow enough to stand between the icon ads.
  GameObject& holder = object(scene, "gameFeatHolder", centre, {0, -17});
  holder.transform().localScale = {0.2f, 0.2f, 1};
  GameObject& window = object(scene, "gameFeatWindow", holder);
  window.transform().localScale = {0, 5, 1};
  Picture& panel = picture(scene, "panel", "UI/restock_window", window, {0, 0}, 150);
  panel.raycastTarget = true;  // the window takes the touches that land on it
  // The time left sits in the inset between the machine and the clock, below the window rectangle.
  Label& remain = label(scene, "remainLabelGF", "", window, {24, -190}, {160, 56}, 40, 151);
  remain.bold = true;
  remain.color = kInk;
  parts.remainLabelGF = &remain;
  Button& close = button(scene, "gameFeatCloseButton", "UI/btn_close", window, {186, 238}, 152, &camera, "closeGameFeatWindow");
  close.gameObject().setActive(false);
  // Restocking by video comes with advertising; the button waits hidden until then.
  Picture& film = picture(scene, "filmButton", "UI/btn_film", window, {0, -330}, 152);
  film.gameObject().setActive(false);
  camera.gameFeatWindow = &window;
  camera.gameFeatCloseButton = &close.gameObject();
  camera.filmButton = &film.gameObject();
}

void buildLinks(Scene& scene, MainCameraScript& camera, GameObject& uiRoot, GameObject& topLeft) {
  // The links that open a browser wait behind one 「メニュー」 pill in the top row, between the counters
  // and the tilt setting; the menu drops under it, over a veil that closes it.
  constexpr Vec2 kMenuPill{360, -124};
  GameObject& holder = scene.create("LinkMenu", &uiRoot);
  auto& menu = holder.addComponent<LinkMenu>();
  Button& pillButton = pill(scene, "menuButton", "メニュー", topLeft, kMenuPill, hud::kLinkScale, 12, hud::kLinkFontSize,
                            &menu, "toggleMenu");
  menu.menuButton = &pillButton.gameObject();

  GameObject& panel = anchored(scene, "linkMenu", uiRoot, {0.5f, 0.5f});
  Picture& shade = veil(scene, "linkMenuVeil", panel, kMenuDepth);
  Button& outside = shade.gameObject().addComponent<Button>();
  outside.hoverColor = outside.pressedColor = Color::white();
  outside.onClick.push_back({&menu, "closeMenu"});
  GameObject& links = anchored(scene, "links", panel, {0.5f, 1}, {kMenuPill.x - 320, kMenuPill.y - LinkMenu::kLinkPitch});
  menu.panel = &panel;
  menu.holder = &links;
  menu.mainCamera = &camera;
  const auto link = [&](const char* name, const char* caption, const char* operation) -> GameObject& {
    Button& b = pill(scene, name, caption, links, {0, 0}, kMenuLinkScale, kMenuDepth + 1, kMenuLinkFontSize, &camera,
                     operation);
    b.onClick.push_back({&menu, "closeMenu"});
    menu.links.emplace_back(&b.gameObject());
    return b.gameObject();
  };
  camera.PRButton2 = &link("PRButton2", "ひょうかする", "pushReviewBtn");
  // The machine's link to the maker's apps and the book's are one button to the player: one name, one place.
  camera.PRButton1 = &link("PRButton1", "ほかのアプリ", "pushPRBtn1");
  camera.MoreAppButton = &link("MoreAppButton", "ほかのアプリ", "pushMoreAppBtn");
  camera.MoreAppButton->setActive(false);
  camera.InfoButton = &link("InfoButton", "プライバシー", "pushInfoBtn");
  panel.setActive(false);
}

void buildCompletionPanel(SceneParts& parts, MainCameraScript& camera) {
  camera.compPanelParent = parts.uiRoot;
  camera.compPanelTemplate = {"compPanel", [](GameObject& o) {
                                o.layer = kLayerUi;
                                auto& panel = o.addComponent<Picture>();
                                panel.sprite = "UI/complete_panel";
                                panel.makePixelPerfect();
                                panel.raycastTarget = true;
                                panel.setDepth(160);
                              }};
}

void buildTiltSetting(Scene& scene, SceneParts& parts, StageParts& stage, GameObject& topRight, GameObject& centre) {
  GameObject& holder = scene.create("MobileInput");
  auto& input = holder.addComponent<MobileInput>();
  input.gameController = parts.gameController;
  input.GButton = &button(scene, "GButton", "UI/btn_g", topRight, {-64, -136}, 12, &input, "switchG");
  // Says what the round switch is for, as the other round buttons' captions do. The settings pill sits
  // right under the switch and the menu pill at its left, so the caption stands at its lower left, between
  // the two.
  Label& caption = label(scene, "GButtonCaption", "かたむき", topRight, {-160, -162}, {88, 26}, 20, 12);
  caption.bold = true;
  caption.color = kInk;
  caption.effect = TextEffect::Outline;
  caption.effectColor = Color::white();
  caption.effectDistance = {2, 2};
  Label& state = label(scene, "GHelpLabel", "", centre, {0, -40}, {600, 320}, 26, 170);
  state.bold = true;
  state.effect = TextEffect::Outline;
  state.effectColor = kInk;
  state.effectDistance = {2, 2};
  // Its line sits high in the label (the text's own line feeds lift it): 51 px above the label's centre at
  // this size. A bar behind it keeps it readable over the book's page.
  Picture& bar = picture(scene, "GHelpBack", "UI/notice_back", state.gameObject(), {0, 91}, 169);
  bar.width = 480;
  bar.height = 64;
  bar.gameObject().addComponent<LabelBackdrop>().label = &state;
  state.gameObject().setActive(false);
  input.HelpLabel = &state;
  stage.mobileInput = &holder;
}

void buildNotice(Scene& scene, MainCameraScript& camera, GameObject& centre) {
  GameObject& holder = object(scene, "notice", centre, {0, -150});
  auto& notice = holder.addComponent<Notice>();
  notice.back = &picture(scene, "noticeBack", "UI/notice_back", holder, {0, 0}, 175);
  Label& text = label(scene, "noticeLabel", "", holder, {0, 0}, {480, 76}, 22, 176);
  text.bold = true;
  text.color = Color::white();
  text.lineSpacing = 6;
  notice.text = &text;
  camera.notice = &notice;
}

void buildNextCoinLabel(Scene& scene, SceneParts& parts, MainCameraScript& camera, GameObject& centre) {
  // On the tray's back wall below its sign (the tray view's centre is 0.5 units above the tray's).
  GameObject& holder = object(scene, "nextCoin", centre, {0, -84});
  // It stands on the tray: where the tray view brings the tray closer, the label follows.
  if (auto* trayFit = camera.gameObject().getComponent<TrayViewFit>()) {
    trayFit->trayLabel = &holder;
    trayFit->trayLabelY = -84;
  }
  auto& next = holder.addComponent<NextCoinLabel>();
  Label& text = label(scene, "nextCoinLabel", "", holder, {0, 0}, {400, 40}, 24, 12);
  text.bold = true;
  text.color = kInk;
  text.gameObject().setActive(false);
  next.label = &text;
  next.gameController = parts.gameController;
  next.mainCamera = &camera.gameObject();
}

void buildNextCapsuleLabel(Scene& scene, SceneParts& parts, MainCameraScript& camera, GameObject& centre) {
  // Over the empty dome (its centre is 1.2 units above the machine view's).
  GameObject& holder = object(scene, "nextCapsule", centre, {0, 120});
  auto& next = holder.addComponent<NextCapsuleLabel>();
  Label& text = label(scene, "nextCapsuleLabel", "", holder, {0, 0}, {460, 48}, 28, 12);
  text.bold = true;
  text.effect = TextEffect::Outline;
  text.effectColor = kInk;
  text.effectDistance = {2, 2};
  text.gameObject().setActive(false);
  next.label = &text;
  next.gameController = parts.gameController;
  next.mainCamera = &camera.gameObject();
  camera.nextCapsule = &holder;
}

void buildSeriesBanner(Scene& scene, MainCameraScript& camera, GameObject& centre) {
  // Over the dome while the light of a series change bursts: the new series' name. The burst draws above
  // the UI (render queue 4000), so the banner's depths lift it above the burst, or the light would cross
  // out the name.
  constexpr int kOverTheBurst = 1100;
  GameObject& banner = object(scene, "seriesBanner", centre, {0, 120});
  Picture& bar = picture(scene, "seriesBannerBack", "UI/notice_back", banner, {0, 0}, kOverTheBurst);
  bar.width = 540;
  bar.height = 120;
  Label& heading =
      label(scene, "seriesBannerHeading", "あたらしい シリーズ", banner, {0, 30}, {500, 32}, 22, kOverTheBurst + 1);
  heading.bold = true;
  heading.color = Color::bytes(0xff, 0xf2, 0x7a);
  Label& name = label(scene, "seriesBannerLabel", "", banner, {0, -14}, {500, 52}, 40, kOverTheBurst + 1);
  name.bold = true;
  name.color = Color::white();
  banner.setActive(false);
  camera.seriesBanner = &banner;
  camera.seriesBannerLabel = &name;
}

}  // namespace

void buildHud(Scene& scene, SceneParts& parts, StageParts& stage) {
  MainCameraScript& camera = *stage.camera;
  GameObject& root = *parts.uiRoot;
  GameObject& topLeft = anchored(scene, "TopLeft", root, {0, 1});
  GameObject& topRight = anchored(scene, "TopRight", root, {1, 1});
  GameObject& bottom = anchored(scene, "Bottom", root, {0.5f, 0});
  GameObject& centre = anchored(scene, "Centre", root, {0.5f, 0.5f});

  buildCounters(scene, parts, camera, topLeft, topRight);
  buildNavigation(scene, parts, camera, bottom);
  buildPresentButton(scene, parts, camera, centre);
  buildLinks(scene, camera, root, topLeft);
  buildTiltSetting(scene, parts, stage, topRight, centre);
  buildNextCoinLabel(scene, parts, camera, centre);
  buildNextCapsuleLabel(scene, parts, camera, centre);
  buildSeriesBanner(scene, camera, centre);
  buildNotice(scene, camera, centre);

  // Above the navigation row; on a tall screen, where the tray's rim rises above that row, it stays just
  // under the machine's feet instead.
  GameObject& helpLine = anchored(scene, "HelpLine", root, {0.5f, 0}, {0, hud::kBottomBand + 22});
  helpLine.getComponent<ScreenAnchor>()->lowestFromCentre = kHelpLineLowest;
  Label& firstPlay = hint(scene, "HelpLabel", "コインを入れて、レバーを回してね", helpLine, {0, 0}, {600, 56}, 40);
  parts.HelpLabel = &firstPlay;
  camera.HelpLabel = &firstPlay;

  Widget& blocker = ui_kit::blocker(scene, "itemWindowBackBlocker", root, 100);
  stage.itemWindowBackBlocker = &blocker.gameObject();
  camera.itemWindowBackBlocker = &blocker.gameObject();

  buildRestockWindow(scene, parts, camera, centre);
  buildCompletionPanel(parts, camera);
}

}  // namespace gacha
