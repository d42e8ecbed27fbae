// The item card and everything a capsule's reveal shows: the card "Itemwindow" with its labels and
// buttons, the item-get presentation "GetItem", a duplicate's count, name and skip button, the surprise
// present panel, the duplicate counter; and on the stage the backdrop, the ring of light and the sunny
// stage behind the item on the outlet display, the effects and the clips.
//
// The card lives on the UI layer at world (0, -2.75) when open and (0, -5.8) when down (the UI root maps
// 100 design pixels to a world unit); where the screen is too short for the card, the won item above it
// and the item rectangle below, it opens higher and smaller (CardFit). Its layout follows the card picture, in pixels from the card's top
// edge: name ribbon centred at 56, stars and rarity word 100-148, description paper 152-432 with its
// lines every 36 px from 192. The card's picture floats above it, where the won item stands on the stage.
//
// Draw depths: duplicate labels 110-112, the card 120-127, the surprise panel 140 (the restock window
// and the completion panel stay above, the opening above all).

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "collection/capsule.h"
#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "collection/social_controller_script.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scene/hud_layout.h"
#include "scene/scene_parts.h"
#include "scene/screen_anchor.h"
#include "scene/ui_kit.h"
#include "services/sound_controller.h"
#include "stage/dim_behind_reveal.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

using namespace ui_kit;

constexpr float kCardHalfHeight = 260;  // the card picture is 600 x 520
/// Where the won item stands on the stage, in the card's pixels: the opened capsule hangs at (0, 1.3),
/// its item 0.67 above it at the display's scale of 1.2, and the stage camera looks from 0.3 higher up
/// than the UI's.
constexpr float kItemAboveCard = (1.3f + 0.67f * 1.2f - 0.3f + 2.75f) * 100;
constexpr float kItemSize = 128 * 1.08f;  // the item picture at the size the reveal grows it to
/// The won item's centre above the UI's centre, in design pixels.
constexpr float kWonItemY = GetItem::kOpenPosition.y * 100 + kItemAboveCard;
constexpr Color kGold = Color::bytes(0xd9, 0x9a, 0x1c);
constexpr Color kNopeNormal{0.5f, 0.6f, 1, 1};
constexpr Color kTintNeutral{0.5f, 0.5f, 0.5f, 1};

/// The card is seen only near its open place: it fades out as it slides down and is gone at its rest
/// below, whatever the screen's height, and a faded card takes no touches.
class CardVisibility : public Behaviour {
 public:
  // Gone a little above its rest at -5.8, so that rounding never leaves a faint card catching touches.
  static constexpr float kHiddenY = -5.75f, kShownY = -4.8f;
  void update() override {
    auto* group = gameObject().getComponent<GroupAlpha>();
    if (!group) return;
    const float y = transform().position().y;
    group->alpha = std::clamp((y - kHiddenY) / (kShownY - kHiddenY), 0.0f, 1.0f);
  }
};

/// Fits the open card between the won item above it and the item rectangle at the bottom of the safe area:
/// at its own place where the screen is tall enough, else as low as the rectangle lets it and, on a short
/// screen, smaller. The card's picture keeps to the won item's place and size. Runs every frame, so a
/// resized window is followed at once, also by a card that stands open.
class CardFit : public Behaviour {
 public:
  static constexpr float kGap = 12;  // design pixels kept free above the rectangle and below the item
  Ref<GetItem> presentation;
  Ref<GameObject> picture;

  void update() override {
    const float h = ScreenAnchor::screenHeight(scene());
    const float floor = -h / 2 + safeBottom() + hud::kItemRectHeight + kGap;
    const float ceiling = kWonItemY - kItemSize / 2 - kGap;
    const float scale = std::min(1.0f, (ceiling - floor) / (2 * kCardHalfHeight));
    const float centre = std::max(GetItem::kOpenPosition.y * 100, floor + kCardHalfHeight * scale);
    transform().localScale = {scale, scale, 1};
    if (presentation) {
      // A card resting at its open place moves with it; one on its way keeps to its tween.
      if (std::abs(transform().position().y - presentation->openPosition.y) < 1e-4f)
        transform().setPosition({0, centre / 100, 0});
      presentation->openPosition = {0, centre / 100, 0};
    }
    if (picture) {
      picture->transform().localPosition = {0, (kWonItemY - centre) / scale, 0};
      picture->transform().localScale = {1 / scale, 1 / scale, 1};
    }
  }

 private:
  // The safe area's bottom edge above the screen's, in design pixels.
  float safeBottom() const {
    const Screen* screen = scene().platform().screen;
    if (!screen || screen->width() <= 0) return 0;
    return std::max(0.0f, screen->safeArea().y) * ScreenAnchor::kDesignWidth / static_cast<float>(screen->width());
  }
};

/// Takes the colour of another sprite every frame: the sunny stage behind the opened item darkens with a
/// duplicate and fades with the item.
class MatchTint : public Behaviour {
 public:
  Ref<SpriteRenderer> source;
  void update() override {
    auto* own = gameObject().getComponent<SpriteRenderer>();
    if (own && source) own->color = source->color;
  }
};

Label& textLabel(Scene& scene, const std::string& name, GameObject& parent, Vec2 at, Vec2 size, int fontSize,
                 int depth, Color color = kInk) {
  Label& l = label(scene, name, "", parent, at, size, fontSize, depth);
  l.color = color;
  l.bold = true;
  return l;
}

/// A name between dots: white above, the rarity's colour below, an outline to read on any ground.
Label& nameLabel(Scene& scene, const std::string& name, GameObject& parent, Vec2 at, int depth, Color outline) {
  Label& l = textLabel(scene, name, parent, at, {440, 56}, 30, depth, Color::white());
  l.gradient = true;
  l.gradientTop = Color::white();
  l.gradientBottom = Color{0.5f, 0.5f, 0.5f, 1};
  l.effect = TextEffect::Outline;
  l.effectColor = outline;
  l.effectDistance = {2, 2};
  return l;
}

GameObject* objectOf(Label* label) { return label ? &label->gameObject() : nullptr; }

/// The item-get sprite under "isEnable": the gold burst pops out where the capsule opened, settles as the
/// presentation moves it down under the item (`moveGetItem`), and fades once the item has been seen.
std::shared_ptr<const AnimatorController> getItemAnimator() {
  auto show = std::make_shared<AnimationClip>();
  show->name = "getItemShow";
  show->length = 1.7f;
  show->track("getItemPic", AnimChannel::Active, {{0, 1}, {1.7f, 0}}, Interpolation::Constant);
  show->scale("getItemPic", {{0, {0.2f, 0.2f, 1}}, {0.15f, {1.0f, 1.0f, 1}}, {0.3f, {0.8f, 0.8f, 1}},
                             {1.4f, {0.8f, 0.8f, 1}}, {1.7f, {0.95f, 0.95f, 1}}});
  show->track("getItemPic", AnimChannel::SpriteA, {{0, 1}, {1.3f, 1}, {1.7f, 0}});
  show->event(0, "moveGetItem");
  auto controller = std::make_shared<AnimatorController>();
  controller->parameter("isEnable", false)
      .state("Idle", nullptr)
      .state("Show", show)
      .state("Shown", nullptr)
      .transition("Idle", "Show", {{"isEnable", true}})
      .transition("Show", "Shown", {}, 1.0f);
  controller->defaultState = "Idle";
  return controller;
}

SpriteRenderer& stageSprite(Scene& scene, const std::string& name, const std::string& path, GameObject* parent,
                            Vec3 at, int order);

void buildGetItemPicture(Scene& scene, GameObject& presentation) {
  // Over the item that grows out of the capsule, clear of the card that comes up below it.
  SpriteRenderer& pic = stageSprite(scene, "getItemPic", "UI/get", &presentation, {0, 2.28f, 0}, 20);
  pic.gameObject().setActive(false);
}

void buildCard(Scene& scene, GetItem& presentation, ItemWindowScript& card, GameObject& window) {
  auto& frame = window.addComponent<Picture>();
  frame.sprite = "UI/card";
  frame.makePixelPerfect();
  frame.setDepth(120);
  auto& close = window.addComponent<Button>();
  close.onClick.push_back({&presentation, "itemWindowClose"});
  // The whole card is the button: it keeps its look while it ignores taps and when it is touched.
  close.hoverColor = close.pressedColor = close.disabledColor = Color::white();
  window.addComponent<GroupAlpha>().alpha = 0;
  window.addComponent<CardVisibility>();

  // The picture with its base and the sunny stage behind, floating where the won item stands.
  GameObject& pic = object(scene, "itemPic", window, {0, kItemAboveCard});
  picture(scene, "cardStage", "UI/card_stage", pic, {0, 0}, 121);
  const Vec2 offsets[4] = {{4, 0}, {-4, 0}, {0, 4}, {0, -4}};
  for (int k = 0; k < 4; ++k) {
    Picture& o = picture(scene, "outline" + std::to_string(k), "", pic, offsets[k], 122);
    o.width = o.height = kItemSize;
    o.color = Color{1, 1, 1, 0.5f};
    card.outline[static_cast<std::size_t>(k)] = &o;
  }
  Picture& base = picture(scene, "itemBase", "", pic, {0, 0}, 123);
  base.width = base.height = kItemSize;
  auto& item = pic.addComponent<Picture>();
  item.width = item.height = kItemSize;
  item.setDepth(124);
  card.itemPic = &item;
  card.itemBase = &base;
  presentation.itemPic = &pic;
  auto& fit = window.addComponent<CardFit>();
  fit.presentation = &presentation;
  fit.picture = &pic;

  card.itemNameLabel = &nameLabel(scene, "itemNameLabel", window, {0, kCardHalfHeight - 56}, 125, kInk);
  Label& stars = textLabel(scene, "rareStar", window, {-108, kCardHalfHeight - 124}, {200, 40}, 26, 125, kGold);
  stars.alignment = TextAlign::Right;
  Label& word = textLabel(scene, "rareLabel", window, {108, kCardHalfHeight - 124}, {200, 40}, 24, 125, kGold);
  word.alignment = TextAlign::Left;
  card.rareStar = &stars;
  card.rareLabel = &word;
  // Text is written on the paper as in a notebook: from just right of the pink margin (x 100) to the paper's
  // right edge (552), one line on each of the seven rules (36 px apart from 192), the first line's top at 165.
  constexpr float kTextLeft = 110, kTextRight = 538, kTextTop = 165;
  constexpr int kRules = 7, kDescSize = 22, kRulePitch = 36;
  constexpr float kTextHeight = kRules * kDescSize + (kRules - 1) * (kRulePitch - kDescSize);
  Label& desc = textLabel(scene, "itemDescLabel", window,
                          {(kTextLeft + kTextRight) / 2 - 300, kCardHalfHeight - kTextTop - kTextHeight / 2},
                          {kTextRight - kTextLeft, kTextHeight}, kDescSize, 125);
  desc.lineSpacing = kRulePitch - kDescSize;
  desc.alignment = TextAlign::Left;
  desc.verticalAlignment = TextVerticalAlign::Top;
  desc.overflow = TextOverflow::ClampContent;
  card.itemDescLabel = &desc;
  // The whole card closes it; a quiet line under the paper says so.
  Label& closeHint = textLabel(scene, "closeHintLabel", window, {-76, -196}, {220, 34}, 26, 125,
                               kInk.withAlpha(0.6f));
  closeHint.text = "タップでとじる";
  closeHint.alignment = TextAlign::Left;

  Picture& mark = picture(scene, "newLabel", "UI/new", window, {-226, kCardHalfHeight - 30}, 126);
  mark.gameObject().setActive(false);
  card.newLabel = &mark.gameObject();

  // The share button; "SocialController" binds it.
  Button& share = button(scene, "shreButton", "UI/btn_share", window, {236, -196}, 127);
  card.shreButton = &share.gameObject();
  Label& invite = textLabel(scene, "bonusMesLabel", window, {40, -196}, {280, 40}, 20, 127);
  invite.alignment = TextAlign::Right;
  card.bonusMesLabel = &invite;
  // The share bonus's label over the share button: nothing at rest, it pops up to half its size.
  Label& bonus = textLabel(scene, "ShareLabel", window, {236, -136}, {300, 64}, 40, 128, Color::bytes(255, 90, 122));
  bonus.text = "シェアで 5コイン!";
  bonus.effect = TextEffect::Outline;
  bonus.effectColor = Color::white();
  bonus.effectDistance = {3, 3};
  bonus.transform().localScale = {0, 0, 1};
  presentation.ShareLabel = &bonus.gameObject();

  Button& prev = button(scene, "pagePrevButton", "UI/chapter_prev", window, {-256, -10}, 127, &card, "PagePrevDesc");
  Button& next = button(scene, "pageNextButton", "UI/chapter_next", window, {256, -10}, 127, &card, "PageNextDesc");
  Label& page = textLabel(scene, "pageLabel", window, {0, -232}, {120, 32}, 20, 127);
  prev.gameObject().setActive(false);
  next.gameObject().setActive(false);
  page.gameObject().setActive(false);
  card.pagePrevButton = &prev.gameObject();
  card.pageNextButton = &next.gameObject();
  card.pageLabel = &page;
}

/// A duplicate's count and name below it on the stage, and the skip button; all start hidden.
void buildDuplicate(Scene& scene, GameObject& centre, GameControllerScript* controller, ItemWindowScript& card) {
  // Both labels share a place: the count's own line breaks lift it above the name.
  constexpr Vec2 kPlace{0, 30};
  Label& name = nameLabel(scene, "itemNameLabel2", centre, kPlace, 111, Color::white());
  name.height = 160;
  Label& count = textLabel(scene, "numLabel", centre, kPlace, {440, 160}, 26, 110, Color::white());
  count.effect = TextEffect::Outline;
  count.effectColor = kInk;
  count.effectDistance = {2, 2};
  count.lineSpacing = 6;
  name.gameObject().setActive(false);
  count.gameObject().setActive(false);
  card.numLabel = &count;
  card.itemNameLabel2 = &name;

  // Right under the name, where the eye already is.
  Button& skip = button(scene, "hazureButton", "UI/btn_skip", centre, {0, -104}, 112, controller, "hideItems");
  skip.gameObject().setActive(false);
  if (controller) {
    controller->numLabel = objectOf(&count);
    controller->itemNameLabel2 = objectOf(&name);
    controller->hazureButton = &skip.gameObject();
  }
}

/// The duplicate counter at the top centre: the cat, the count and the next goal.
void buildDuplicateCounter(Scene& scene, GameObject& root, GameControllerScript* controller) {
  GameObject& top = anchored(scene, "TopCentre", root, {0.5f, 1});
  Picture& pill = picture(scene, "nopeIcon", "UI/label_plain", top, {0, -52}, 10);
  Picture& cat = picture(scene, "nopeCat", "UI/fever_nyanko", pill.gameObject(), {-62, 2}, 11);
  cat.width = cat.height = 56;
  // The count ends where its goal begins, so "12" and "/15" read as one; it starts where the cat ends, and
  // four digits shrink rather than run onto it.
  Label& count = textLabel(scene, "nopeLabel", pill.gameObject(), {-10, 1}, {48, 44}, 26, 11, kNopeNormal);
  count.alignment = TextAlign::Right;
  count.maxLines = 1;
  Label& goal = textLabel(scene, "nopeMaxLabel", pill.gameObject(), {50, 0}, {68, 40}, 22, 11, kInk);
  goal.alignment = TextAlign::Left;
  goal.maxLines = 1;
  pill.gameObject().setActive(false);
  if (controller) {
    controller->nopeIcon = &pill.gameObject();
    controller->nopeLabel = &count;
    controller->nopeMaxLabel = &goal;
  }
}

/// Now and then a present stands in for the item rectangle at the bottom of the screen, in its place.
void buildSurprisePanel(Scene& scene, GameObject& root, MainCameraScript* camera, GetItem& presentation) {
  GameObject& bottom = anchored(scene, "SurpriseBottom", root, {0.5f, 0});
  Button& panel = button(scene, "bonusPanel2", "UI/bonus_panel2", bottom, {0, hud::kItemRectHeight / 2}, 140,
                         &presentation, "pushBonusPanel2");
  panel.gameObject().setActive(false);
  if (camera) {
    camera->bonusPanel2 = &panel.gameObject();
    camera->bonusPanel2Button = &panel;
  }
}

// ---- The reveal's effects ----

Gradient fadeOut(float holdUntil) {
  return {{{0, Color::white()}, {holdUntil, Color::white()}, {1, Color::white().withAlpha(0)}}};
}

ParticleSystem& emitter(GameObject& o, const std::string& texture, float lifetime) {
  auto& s = o.addComponent<ParticleSystem>();
  s.looping = false;
  s.duration = lifetime;
  s.rateOverTime = 0;
  s.startLifetime = lifetime;
  s.simulationSpace = SimulationSpace::World;
  s.stopAction = StopAction::Destroy;
  s.colorOverLifetime = fadeOut(0.5f);
  s.renderer().texture = texture;
  return s;
}

/// White puffs bursting out as the shells fly apart.
Prefab puff() {
  return {"puffParticle", [](GameObject& o) {
            auto& s = emitter(o, "Effect/puff", 0.7f);
            s.bursts = {{0, 12}};
            s.startLifetime = {0.45f, 0.7f};
            s.startSpeed = {1.6f, 3.2f};
            s.startSize = {0.35f, 0.7f};
            s.startRotation = {0, 360};
            s.rotationOverLifetime = {-120, 120};
            s.sizeOverLifetime = {{{0, 0.6f}, {1, 1.3f}}};
            s.speedLimit = 1.0f;
            s.limitDampen = 0.12f;
            s.shape.shape = EmitterShape::Circle;
            s.shape.radius = 0.25f;
            s.colorOverLifetime = fadeOut(0.3f);
          }};
}

/// Stars of one colour: a burst around the new item, then a light rain of them for a moment.
Prefab stars(int kind) {
  return {"starParticle" + std::to_string(kind), [kind](GameObject& o) {
            auto& s = emitter(o, "Effect/star" + std::to_string(kind), 1.3f);
            s.looping = true;  // the spawn routine winds it down 2.5 s after it came
            s.stopAction = StopAction::None;
            s.duration = 1.0f;
            s.bursts = {{0, 10 + 4 * kind}};
            s.rateOverTime = 5.0f + 3.0f * static_cast<float>(kind);
            s.startLifetime = {0.9f, 1.4f};
            s.startSpeed = {1.2f, 2.6f};
            s.startSize = {0.22f, 0.42f};
            s.startRotation = {0, 360};
            s.rotationOverLifetime = {-180, 180};
            s.gravityModifier = 0.12f;
            s.sizeOverLifetime = {{{0, 0.5f}, {0.2f, 1.1f}, {1, 0.7f}}};
            s.shape.shape = EmitterShape::Circle;
            s.shape.radius = 0.55f;
            s.shape.radiusThickness = 0.2f;
            s.colorOverLifetime = fadeOut(0.6f);
          }};
}

/// One firework: a flash and a ring of sparks that fall as they fade.
Prefab fireworks() {
  return {"fireworksParticle", [](GameObject& o) {
            auto& flash = emitter(o, "Effect/fireworks", 0.5f);
            flash.bursts = {{0, 1}};
            flash.startSpeed = 0;
            flash.startSize = 1.1f;
            flash.sizeOverLifetime = {{{0, 0.5f}, {0.3f, 1.2f}, {1, 1.4f}}};
            flash.shape.shape = EmitterShape::Point;
            flash.colorOverLifetime = fadeOut(0.2f);

            GameObject& sparks = o.scene().create("sparks", &o);
            sparks.setActive(false);
            auto& s = emitter(sparks, "Effect/spark", 1.2f);
            s.bursts = {{0, 36}};
            s.startLifetime = {0.8f, 1.2f};
            s.startSpeed = {1.8f, 2.6f};
            s.startSize = {0.08f, 0.16f};
            s.startColor = MinMaxColor{Color::bytes(255, 170, 210), Color::bytes(170, 230, 255)};
            s.gravityModifier = 0.25f;
            s.shape.shape = EmitterShape::Circle;
            s.shape.radius = 0.05f;
            s.shape.radiusThickness = 0;
            s.renderer().blend = ParticleBlend::Additive;
          }};
}

SpriteRenderer& stageSprite(Scene& scene, const std::string& name, const std::string& path, GameObject* parent,
                            Vec3 at, int order) {
  GameObject& o = scene.create(name, parent);
  o.transform().localPosition = at;
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = path;
  r.sortingLayerName = "Foreground";
  r.sortingOrder = order;
  return r;
}

/// "SocialController" shares the card: its share button is bound here, and the game's logo waits on the
/// card, hidden, for the picture (it stands where the hidden share button was).
void buildSocial(Scene& scene, SceneParts& parts, ItemWindowScript& card, GetItem& presentation, GameObject& window) {
  auto* controller = parts.gameController ? parts.gameController->getComponent<GameControllerScript>() : nullptr;
  auto* camera = parts.mainCamera ? parts.mainCamera->getComponent<MainCameraScript>() : nullptr;
  GameObject& object = scene.create("SocialController");
  auto& social = object.addComponent<SocialControllerScript>();
  social.gameController = controller;
  social.mainCamera = camera;
  social.itemNameLabel = card.itemNameLabel;
  social.itemDescLabel = card.itemDescLabel;
  social.twBtn = card.shreButton;
  social.itemWindow = &card;
  social.getItem = &presentation;
  social.bonusMesLabel = card.bonusMesLabel;
  social.postSE = "Sound/post";
  if (parts.soundController) social.soundController = parts.soundController->getComponent<SoundController>();
  if (camera) {
    auto objectOfButton = [](Button* b) { return b ? &b->gameObject() : nullptr; };
    social.coinButton = objectOfButton(camera->coinButton.get());
    social.capsuleButton = objectOfButton(camera->capsuleButton.get());
    social.bookButton = objectOfButton(camera->bookButton.get());
    social.UFOButton = objectOfButton(camera->UFOButton.get());
    social.PRButton1 = camera->PRButton1;
    social.PRButton2 = camera->PRButton2;
    camera->socialController = &object;
  }

  Picture& logo = picture(scene, "shareLogo", "Logo/title", window, {150, -196}, 127);
  logo.transform().localScale = {0.4f, 0.4f, 1};
  logo.gameObject().setActive(false);
  social.logo = &logo.gameObject();

  if (auto* share = card.shreButton ? card.shreButton->getComponent<Button>() : nullptr)
    share->onClick.push_back({&social, "postTwitter"});
}

}  // namespace

void buildItemWindow(Scene& scene, SceneParts& parts) {
  if (!parts.uiRoot) return;
  GameObject& root = *parts.uiRoot;
  auto* controller = parts.gameController ? parts.gameController->getComponent<GameControllerScript>() : nullptr;
  auto* camera = parts.mainCamera ? parts.mainCamera->getComponent<MainCameraScript>() : nullptr;

  GameObject& getItemObject = scene.create("GetItem");
  getItemObject.transform().localPosition = {0, 1.3f, 0};
  auto& presentation = getItemObject.addComponent<GetItem>();
  getItemObject.addComponent<Animator>().controller = getItemAnimator();
  buildGetItemPicture(scene, getItemObject);
  scene.create("GetCapsule").transform().localPosition = {0, 1.3f, 0};
  presentation.mainCamera = camera;
  presentation.gameController = controller;
  presentation.ShareBonusSE = "Sound/shareBonus";
  presentation.ejectedCapsuleInside = parts.ejectedCapsuleInside;
  if (camera) {
    presentation.collectWindowBtns = camera->CollectWindowBtns;
    presentation.collectWindow = camera->collectWindow;
  }

  GameObject& window = object(scene, "Itemwindow", root, {0, GetItem::kClosedPosition.y * 100});
  auto& card = window.addComponent<ItemWindowScript>();
  card.mainCamera = camera;
  card.gameController = controller;
  presentation.itemWindow = &window;
  buildCard(scene, presentation, card, window);

  GameObject& centre = anchored(scene, "RevealCentre", root, {0.5f, 0.5f});
  buildDuplicate(scene, centre, controller, card);
  buildDuplicateCounter(scene, root, controller);
  buildSurprisePanel(scene, root, camera, presentation);

  buildSocial(scene, parts, card, presentation, window);

  if (controller) {
    controller->itemWindow = &window;
    controller->getItem = &getItemObject;
  }
  if (camera) {
    camera->itemWindow = &window;
    camera->getItem = &getItemObject;
  }
  parts.getItem = &getItemObject;
}

namespace {

/// The opened capsule is a capsule too: its animation, started each time the display comes up, bursts its
/// smoke as the shells fly apart (1.5 s) and brings the item-get sprite as the item grows out (1.8 s).
std::shared_ptr<const AnimatorController> openedCapsuleAnimator() {
  auto open = std::make_shared<AnimationClip>();
  open->name = "capsuleOpen";
  open->length = 2.0f;
  open->event(1.5f, "showBombeffect").event(1.8f, "showGetItem");
  auto controller = std::make_shared<AnimatorController>();
  controller->parameter("isBonusCapsle", false)
      .state("Open", open)
      .state("Opened", nullptr)
      .transition("Open", "Opened", {}, 1.0f);
  controller->defaultState = "Open";
  return controller;
}

void buildOpenedCapsule(GameObject& display, const SceneParts& parts) {
  auto& capsule = display.addComponent<Capsule>();
  capsule.getItem = parts.getItem;
  capsule.smokeParticle = parts.smokeParticle;
  display.addComponent<Animator>().controller = openedCapsuleAnimator();
}

}  // namespace

void buildReveal(Scene& scene, SceneParts& parts) {
  auto* controller = parts.gameController ? parts.gameController->getComponent<GameControllerScript>() : nullptr;
  if (!controller) return;
  GameControllerScript& c = *controller;

  // The backdrop fills the view of the machine on the tallest screens (a 9:21 one sees y -7.17 ... 7.77),
  // its rays rising from where the opened capsule hangs (0, 1.3), one unit above the picture's centre at
  // its own size: the picture's top, 4.68 units above the rays at that size, must reach 7.77.
  constexpr float kBackdropScale = 1.39f;
  SpriteRenderer& back = stageSprite(scene, "fadeBack", "Opening/backdrop", nullptr, {0, 1.3f - kBackdropScale, 0}, 0);
  back.transform().localScale = {kBackdropScale, kBackdropScale, 1};
  back.color = kTintNeutral.withAlpha(0);
  back.tintDoubles = true;
  c.fadeBack = &back.gameObject();
  // What takes no touch while the backdrop is up darkens with it: the counters, the top row, the icon ads,
  // and the fever offer and the present button where they stand beside the machine.
  auto& dim = back.gameObject().addComponent<DimBehindReveal>();
  dim.backdrop = &back;
  for (const char* group : {"TopLeft", "TopRight", "SettingsTopLeft", "SettingsTopRight", "iconADAnchor", "iconAD2Anchor",
                            "Bottom", "WindowsCentre/feverButton", "Centre/presentHolder"}) {
    GameObject* o = parts.uiRoot ? parts.uiRoot->find(group) : nullptr;
    if (!o) {
      log::error(std::string("the reveal dims a group the UI lacks: ") + group);
      continue;
    }
    auto* shade = o->getComponent<GroupShade>();
    dim.groups.push_back(shade ? shade : &o->addComponent<GroupShade>());
  }

  // The ring of light and the sunny stage grow with the item: at its full size (0.9 within the display's
  // 1.2) they are drawn 1:1; inside the closed capsule they hide behind its shells.
  if (parts.ejectedCapsuleInside) {
    constexpr float kOneToOne = 1.0f / (0.9f * 1.2f);
    for (int k = 0; k < 4; ++k) {
      SpriteRenderer& o = stageSprite(scene, "outline" + std::to_string(k), "Opening/outline" + std::to_string(k),
                                      parts.ejectedCapsuleInside, {0, 0, 0}, 8);
      o.transform().localScale = {kOneToOne, kOneToOne, 1};
      o.color = Color::white().withAlpha(0);
      c.outline[static_cast<std::size_t>(k)] = &o.gameObject();
    }
    SpriteRenderer& stage = stageSprite(scene, "itemStage", "UI/card_stage", parts.ejectedCapsuleInside, {0, 0, 0}, 9);
    stage.transform().localScale = {kOneToOne, kOneToOne, 1};
    stage.tintDoubles = true;
    stage.color = kTintNeutral;
    if (parts.ejectedCapsuleInsideBase)
      stage.gameObject().addComponent<MatchTint>().source = parts.ejectedCapsuleInsideBase->getComponent<SpriteRenderer>();
  }

  if (parts.ejectedCapsule) buildOpenedCapsule(*parts.ejectedCapsule, parts);

  c.capsuleDownOrange = "Capsule/down_orange";
  c.capsuleDownRed = "Capsule/down_red";
  c.capsuleDownGreen = "Capsule/down_green";
  c.capsuleDownBlue = "Capsule/down_blue";
  c.capsuleDownYellow = "Capsule/down_yellow";
  c.capsuleDownPurple = "Capsule/down_purple";
  c.puffParticle = puff();
  c.fireworksParticle = fireworks();
  c.starParticle = {stars(0), stars(1), stars(2), stars(3)};
  c.capsuleOpenSE = "Sound/capsuleOpen";
  c.newItemSE = "Sound/newItem";
  c.catSE = {"Sound/cat1", "Sound/cat2", "Sound/cat3", "Sound/cat4"};
  if (auto* camera = parts.mainCamera ? parts.mainCamera->getComponent<MainCameraScript>() : nullptr)
    c.feverButton = camera->feverButton;
}

}  // namespace gacha
