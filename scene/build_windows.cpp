// The windows over the stage: the message window, the present panel (dimmed by the reveal's backdrop,
// with its box, rays, "+N" and coin) behind its full-screen touch blocker, and the fever button with the
// lucky cat beside it. Positions are design pixels from screen anchors.
//
// Draw depths: the fever button 26-27 (beside the present button), the present panel's blocker 180 and the
// panel 181-186, the message window 190-191, the notification question 194-197: above the item card and the
// restock window, below the opening.

#include "collection/collect_window.h"
#include "collection/fever_banner.h"
#include "collection/mes_window.h"
#include "core/fever_button_manager.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "scene/build_windows.h"
#include "services/notification_permission_panel.h"
#include "scene/screen_anchor.h"
#include "scene/ui_kit.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

using namespace ui_kit;

/// How long the fever offer stays up before it runs out by itself, seconds.
constexpr float kFeverOfferSeconds = 60;

MainCameraScript* cameraOf(const SceneParts& parts) {
  return parts.mainCamera ? parts.mainCamera->getComponent<MainCameraScript>() : nullptr;
}

GameControllerScript* controllerOf(const SceneParts& parts) {
  return parts.gameController ? parts.gameController->getComponent<GameControllerScript>() : nullptr;
}

void buildMessageWindow(Scene& scene, SceneParts& parts, GameObject& centre) {
  // Shown at scale (5, 5) and folded to (5, 0): the holder maps the shown scale to the picture's size.
  GameObject& holder = object(scene, "mesWindowHolder", centre, {0, 120});
  holder.transform().localScale = {0.2f, 0.2f, 1};
  GameObject& window = object(scene, "MesWindow", holder);
  window.transform().localScale = MesWindow::kClosedScale;
  // While a message is up nothing else takes a touch; a tap anywhere folds it away.
  Widget& catcher = blocker(scene, "mesWindowBlocker", *parts.uiRoot, 189);
  catcher.gameObject().setActive(false);
  picture(scene, "panel", "UI/mes_window", window, {0, 0}, 190);
  // Inside the panel's 28 px margin.
  Label& text = label(scene, "messageLabel", "", window, {0, 0}, {464, 184}, 26, 191);
  text.bold = true;
  text.color = kInk;
  text.lineSpacing = 4;

  auto& mes = window.addComponent<MesWindow>();
  mes.messageLabel = &text;
  mes.blocker = &catcher.gameObject();
  catcher.gameObject().addComponent<Button>().onClick.push_back({&mes, "tapToClose"});
  mes.buttonPushSE = "Sound/buttonPush";
  // The book is built apart from the windows; its titles are looked up when a page opens.
  Ref<MainCameraScript> camera = cameraOf(parts);
  if (camera) mes.collectWindow = camera->collectWindow;
  if (camera && camera->collectWindow)
    if (auto* book = camera->collectWindow->getComponent<CollectWindow>()) book->mesWindow = &window;
  mes.getpageTitle = [camera](std::int32_t page) -> std::string {
    GameObject* book = camera ? camera->collectWindow.get() : nullptr;
    const CollectWindow* pages = book ? book->getComponent<CollectWindow>() : nullptr;
    return pages ? pages->getpageTitle(page) : std::string();
  };
  parts.mesWindow = &window;
  if (GameControllerScript* c = controllerOf(parts)) c->mesWindow = &window;
}

// The box bobs while it waits to be opened; the animator is the idle animation the ceremony stops.
std::shared_ptr<AnimatorController> boxIdle() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "presentIdle";
  clip->length = 1.2f;
  clip->loop = true;
  clip->scale("presentBox", {{0, {1, 1, 1}}, {0.3f, {1.06f, 0.94f, 1}}, {0.6f, {1, 1, 1}}, {1.2f, {1, 1, 1}}});
  clip->position("presentBox", {{0, {0, 0, 0}}, {0.3f, {0, -4, 0}}, {0.6f, {0, 10, 0}}, {0.9f, {0, 0, 0}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->state("idle", clip);
  return controller;
}

void buildPresentPanel(Scene& scene, SceneParts& parts, GameObject& root, GameObject& centre) {
  Widget& blocker = ui_kit::blocker(scene, "buttonBlocker", root, 180);
  blocker.gameObject().setActive(false);

  GameObject& panel = object(scene, "bonusPanel", centre, {0, 60});
  auto& back = panel.addComponent<Widget>();  // draws nothing: the dimming is the reveal's backdrop
  back.width = ScreenAnchor::kDesignWidth;
  back.height = ScreenAnchor::kDesignHeight;
  back.color = Color::clear();
  back.setDepth(181);

  Picture& rays = picture(scene, "presentEffect", "UI/bonus_rays", panel, {0, 0}, 182);
  tween::localRotate(rays.gameObject(), {0, 0, -360}, 16).relative().ease(Ease::Linear).loops(-1, LoopType::Incremental);
  Picture& box = picture(scene, "presentBox", "UI/present_box", panel, {0, 0}, 183);
  GameObject& burst = object(scene, "bonusEffect", panel);
  const Vec2 sparkles[] = {{-118, 86}, {124, 64}, {-92, -96}, {110, -104}, {0, 140}};
  int n = 0;
  for (Vec2 at : sparkles) {
    Picture& s = picture(scene, "sparkle" + std::to_string(n++), "Effect/sparkle", burst, at, 184);
    s.transform().localScale = {1.6f, 1.6f, 1};
  }
  // "+N" starts just right of the coin.
  Label& amount = label(scene, "bonusLabel", "", panel, {70, 150}, {140, 80}, 64, 186);
  amount.bold = true;
  amount.effect = TextEffect::Outline;
  amount.effectColor = kInk;
  amount.effectDistance = {3, 3};
  amount.alignment = TextAlign::Left;
  Picture& coin = picture(scene, "bonusCoin", "UI/icon_coin", panel, {-40, 150}, 186);
  coin.transform().localScale = {1.5f, 1.5f, 1};
  Label& second = label(scene, "bonusLabel2", "", panel, {0, -150}, {400, 48}, 28, 186);
  second.bold = true;
  Button& get = button(scene, "getBtn", "UI/btn_get", panel, {0, -190}, 185);
  // Not bound: the box opens by itself a second after the panel comes up, and a second opening would pay
  // twice. The button shows what is about to happen.

  for (GameObject* o : {&amount.gameObject(), &second.gameObject(), &coin.gameObject(), &burst}) o->setActive(false);
  panel.addComponent<Animator>().controller = boxIdle();
  panel.setActive(false);

  parts.bonusPanel = &panel;
  parts.buttonBlocker = &blocker.gameObject();
  if (GameControllerScript* c = controllerOf(parts)) {
    c->bonusPanel = &panel;
    c->buttonBlocker = &blocker.gameObject();
    c->presentBox = &box.gameObject();
    c->presentEffect = &rays.gameObject();
    c->getBtn = &get.gameObject();
    c->bonusLabel = &amount.gameObject();
    c->bonusLabel2 = &second.gameObject();
    c->bonusCoin = &coin.gameObject();
    c->bonusEffect = &burst;
    c->bonusBack = &panel;
    c->presentBoxClosedSprite = "UI/present_box";
    c->presentBoxOpenSprite = "UI/present_box_open";
    c->boxOpenSE = "Sound/boxOpen";
    c->coinGetSE = "Sound/coinGet";
  }
  if (MainCameraScript* camera = cameraOf(parts)) {
    camera->bonusPanel = &panel;
    camera->buttonBlocker = &blocker.gameObject();
  }
}

// The swirl where a capsule turns into a shining one: one rainbow ring that spins and grows as it fades.
Prefab changeSwirl() {
  return {"changeParticle", [](GameObject& o) {
            auto& s = o.addComponent<ParticleSystem>();
            s.looping = false;
            s.duration = 0.6f;
            s.rateOverTime = 0;
            s.bursts = {{0, 1}};
            s.startLifetime = 0.6f;
            s.startSpeed = 0;
            s.startSize = 0.6f;
            s.rotationOverLifetime = {360, 360};
            s.sizeOverLifetime = {{{0, 0.5f}, {1, 1.6f}}};
            s.colorOverLifetime = {{{0, Color::white()}, {0.5f, Color::white()}, {1, Color::white().withAlpha(0)}}};
            s.simulationSpace = SimulationSpace::World;
            s.stopAction = StopAction::Destroy;
            s.shape.shape = EmitterShape::Point;
            s.renderer().texture = "Effect/change";
          }};
}

// The button pulses while it is offered; at the end of its showing the offer runs out.
std::shared_ptr<AnimatorController> feverShowing() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "feverShowing";
  clip->length = kFeverOfferSeconds;
  std::vector<AnimationClip::VecKey> pulse;
  for (int s = 0; s < static_cast<int>(kFeverOfferSeconds); ++s) {
    pulse.push_back({static_cast<float>(s), {1, 1, 1}});
    pulse.push_back({s + 0.15f, {1.12f, 1.12f, 1}});
    pulse.push_back({s + 0.4f, {1, 1, 1}});
  }
  clip->scale("", pulse);
  clip->event(kFeverOfferSeconds, "disappearFeverButton");
  auto controller = std::make_shared<AnimatorController>();
  controller->state("showing", clip);
  return controller;
}

// Where the offer stood, once it is taken: the round's banner and the new items still in the machine.
void buildFeverBanner(Scene& scene, SceneParts& parts, GameObject& centre) {
  GameObject& holder = object(scene, "feverBannerHolder", centre, {0, 250});
  auto& round = holder.addComponent<FeverBanner>();
  GameObject& banner = object(scene, "feverBanner", holder);
  Label& title = label(scene, "feverBannerText", "フィーバー!", banner, {0, 8}, {400, 72}, 52, 26);
  title.bold = true;
  title.gradient = true;
  title.gradientTop = Color::bytes(0xff, 0xf2, 0x7a);
  title.gradientBottom = Color::bytes(0xff, 0x7a, 0xb8);
  title.effect = TextEffect::Outline;
  title.effectColor = kInk;
  title.effectDistance = {3, 3};
  Label& count = label(scene, "feverBannerCount", "", banner, {0, -50}, {440, 36}, 24, 26);
  count.bold = true;
  count.color = Color::white();
  count.effect = TextEffect::Outline;
  count.effectColor = kInk;
  count.effectDistance = {2, 2};
  banner.setActive(false);
  round.banner = &banner;
  round.countLabel = &count;
  round.gameController = parts.gameController;
  if (MainCameraScript* camera = cameraOf(parts)) round.mainCamera = &camera->gameObject();
}

// The offer stands in the empty upper half of the dome (the machine holds five capsules or fewer when it
// comes), clear of every button, and says what it does: a video, then every capsule a new item.
void buildFeverButton(Scene& scene, SceneParts& parts, GameObject& centre) {
  GameControllerScript* c = controllerOf(parts);
  Button& fever = button(scene, "feverButton", "UI/btn_fever", centre, {40, 250}, 26, c, "pushFeverBtn");
  Label& says = label(scene, "feverOfferText", "どうがを みると マシンの カプセルが\nぜんぶ あたらしい なかまに なるよ",
                      fever.gameObject(), {-40, -92}, {560, 72}, 22, 27);
  says.bold = true;
  says.color = kInk;
  says.effect = TextEffect::Outline;
  says.effectColor = Color::white();
  says.effectDistance = {2, 2};
  says.lineSpacing = 4;
  fever.gameObject().addComponent<GroupAlpha>();
  fever.gameObject().addComponent<FeverButtonManager>().gameController = parts.gameController;
  fever.gameObject().addComponent<Animator>().controller = feverShowing();
  fever.gameObject().setActive(false);

  // The cat is a sprite on the UI layer: a hundred design pixels to its unit, drawn among the widgets.
  GameObject& cat = object(scene, "feverNyanko", centre, {-134, 258});
  cat.transform().localScale = {100, 100, 1};
  auto& sprite = cat.addComponent<SpriteRenderer>();
  sprite.sprite = "UI/fever_nyanko";
  sprite.renderQueue = kQueueUi + 27;
  cat.setParent(&fever.gameObject(), true);  // shown and hidden with its button

  if (c) {
    c->feverButton = &fever.gameObject();
    c->feverNyanko = &cat;
    c->feverSE = "Sound/fever";
    c->feverBtnSE = "Sound/feverBtn";
    c->capsuleSpawnSE = "Sound/capsuleSpawn";
    c->changeParticle = changeSwirl();
    c->smokeParticle = parts.smokeParticle;
    c->feverButtonEffect = parts.starParticle;
  }
  if (MainCameraScript* camera = cameraOf(parts)) {
    camera->feverButton = &fever.gameObject();
    camera->feverNyanko = &sprite;
  }
  buildFeverBanner(scene, parts, centre);
}

// The yes/no question a desktop asks in place of a system prompt, over its own touch blocker.
void buildNotificationPanel(Scene& scene, GameObject& root, GameObject& centre) {
  GameObject& holder = object(scene, "NotificationPermission", root);
  auto& panel = holder.addComponent<NotificationPermissionPanel>();
  // A veil dims the game behind the question and takes every touch that misses its buttons.
  GameObject& shade = veil(scene, "notificationBlocker", root, 194).gameObject();
  GameObject& window = object(scene, "notificationWindow", centre, {0, 60});
  picture(scene, "panel", "UI/notice_window", window, {0, 0}, 195);
  Label& text = label(scene, "notificationLabel", NotificationPermissionPanel::kQuestionText, window, {0, 40},
                      {464, 230}, 26, 196);
  text.bold = true;
  text.color = kInk;
  text.lineSpacing = 4;
  button(scene, "notificationAllowButton", "UI/btn_yes", window, {-100, -128}, 197, &panel, "pushAllowNotification");
  button(scene, "notificationDenyButton", "UI/btn_no", window, {100, -128}, 197, &panel, "pushDenyNotification");
  panel.window = &window;
  panel.blocker = &shade;
  panel.buttonPushSE = "Sound/buttonPush";
  shade.setActive(false);
  window.setActive(false);
}

}  // namespace

void buildWindows(Scene& scene, SceneParts& parts) {
  if (!parts.uiRoot) return;
  GameObject& root = *parts.uiRoot;
  GameObject& centre = anchored(scene, "WindowsCentre", root, {0.5f, 0.5f});
  buildPresentPanel(scene, parts, root, centre);
  buildFeverButton(scene, parts, centre);
  buildMessageWindow(scene, parts, centre);
  buildNotificationPanel(scene, root, centre);

  // The offer text beside the UFO button blinks for as long as the game runs; a group alpha fades its
  // pill and caption together.
  if (MainCameraScript* camera = cameraOf(parts); camera && camera->bonusCoinText) {
    if (!camera->bonusCoinText->getComponent<GroupAlpha>()) camera->bonusCoinText->addComponent<GroupAlpha>();
    camera->invoke("bonusCoinTextFadeOut", 0);
  }
}

}  // namespace gacha
