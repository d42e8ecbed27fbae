// The collection book.
//
// The book window is a stage object (drawn by the main camera) that rests at x = -7 and slides to x = 0
// over the machine view, at the machine's height. Its page board, medal and key holders are sprites; its
// texts, arrows and lock panel are UI widgets below it, so they slide with it. The UI camera sits at y = 0
// while the main camera looks at the book from the machine's height, so the widgets' holder is lowered by
// that height to meet the page on screen. The book's button group is ordinary UI that the camera object
// slides in from x = -2.
//
// A key holder, in its own units before the page scales it down to fit fifteen: the pin at the origin,
// three chain links hanging from it, each on a hinge to the one above (the top one to the book's body),
// and the plate on a hinge to the last link, carrying the item picture over its base and the padlock.

#include <string>

#include "collection/chain_script.h"
#include "collection/collect_window.h"
#include "collection/key_holder.h"
#include "core/game_controller.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scene/book_fit.h"
#include "scene/build_book.h"
#include "scene/ui_kit.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

using namespace ui_kit;

// Sorting orders on the stage: the page board is 200 (made with the scenery).
constexpr int kChainOrder = 210, kPlateOrder = 220, kBaseOrder = 221, kPicOrder = 222, kLockOrder = 224;
constexpr int kPinOrder = 240, kMedalOrder = 230;
// UI depths of the book's widgets.
constexpr int kBookDepth = 40;

constexpr float kLinkPitch = 0.26f;    // centre to centre of two links
constexpr float kLinkHalf = 0.13f;     // from a link's centre to where the next one hangs
constexpr float kPlateRing = 0.62f;    // the plate's ring hole above its centre
// N. A break force of 120 at twice the scale of this engine's bodies: the hardest tilting (the phone turned
// a quarter each way at once and held, or upside down) pulls a chain with up to 180 N, a shake of 4 g and
// more with 260 N to 600 N; a tap or the book sliding in, 30 N to 50 N.
constexpr float kChainBreakForce = 2 * 120;
const char* const kLinkPictures[] = {"Book/chain", "Book/chain_side", "Book/chain"};

SpriteRenderer& sprite(GameObject& o, const std::string& path, int order) {
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = path;
  r.sortingOrder = order;
  return r;
}

Rigidbody& hangingBody(GameObject& o, float mass) {
  auto& body = o.addComponent<Rigidbody>();
  body.mass = mass;
  body.drag = 0.3f;
  body.angularDrag = 0.8f;
  return body;
}

HingeJoint& hinge(GameObject& o, Vec3 anchor, Rigidbody* to) {
  auto& h = o.addComponent<HingeJoint>();
  h.anchor = anchor;
  h.connectedBody = to;
  h.breakForce = kChainBreakForce;
  return h;
}

Prefab keyHolderTemplate() {
  return {"KeyHolder", [](GameObject& pin) {
            Scene& scene = pin.scene();
            sprite(pin, "Image/pinOrange", kPinOrder);
            // The top link: its hinge is tied to the book's body when the page is built.
            GameObject& chainBase = scene.create("chainBase", &pin);
            chainBase.transform().localPosition = {0, -kLinkHalf, 0};
            sprite(chainBase, kLinkPictures[0], kChainOrder);
            Rigidbody* above = &hangingBody(chainBase, 0.2f);
            hinge(chainBase, {0, kLinkHalf, 0}, nullptr);
            chainBase.addComponent<ChainScript>().breakSE = "Sound/break";
            for (int k = 1; k < 3; ++k) {
              GameObject& link = scene.create("chain" + std::to_string(k), &chainBase);
              link.transform().localPosition = {0, -kLinkPitch * static_cast<float>(k), 0};
              sprite(link, kLinkPictures[k], kChainOrder);
              Rigidbody* body = &hangingBody(link, 0.2f);
              hinge(link, {0, kLinkHalf, 0}, above);
              link.addComponent<ChainScript>().breakSE = "Sound/break";
              above = body;
            }
            GameObject& plate = scene.create("KeyHolderBack", &chainBase);
            plate.transform().localPosition = {0, -kLinkPitch * 2 - kLinkHalf - kPlateRing + 0.04f, 0};
            sprite(plate, "Book/plate", kPlateOrder);
            hangingBody(plate, 1.0f);
            plate.addComponent<BoxCollider>().size = {1.44f, 1.6f, 1};
            // The touch area: as wide as the slot allows (the holders hang 1.15 units apart on the page), a
            // trigger, so that neighbours' plates do not knock into each other through it.
            auto& touchArea = plate.addComponent<BoxCollider>();
            touchArea.size = {1.59f, 1.7f, 1};
            touchArea.isTrigger = true;
            hinge(plate, {0, kPlateRing, 0}, above);
            auto& back = plate.addComponent<KeyHolderback>();
            back.chainSE = "Sound/chain";
            back.breakSE = "Sound/break";
            GameObject& pic = scene.create("KeyHolderPic", &plate);
            pic.transform().localPosition = {0, -0.08f, 0};
            sprite(pic, "", kPicOrder);
            GameObject& base = scene.create("KeyHolderBase", &pic);
            sprite(base, "", kBaseOrder);
            GameObject& lock = scene.create("lock", &plate);
            lock.transform().localPosition = {0.46f, -0.52f, 0};
            auto& padlock = sprite(lock, "Book/padlock", kLockOrder);
            padlock.color = {0.5f, 0.5f, 0.5f, 1};
            padlock.tintDoubles = true;
          }};
}

Prefab unlockSparkle() {
  return {"unlockParticle", [](GameObject& o) {
            auto& s = o.addComponent<ParticleSystem>();
            s.looping = false;
            s.duration = 0.7f;
            s.rateOverTime = 0;
            s.bursts = {{0, 12}};
            s.startLifetime = {0.4f, 0.7f};
            s.startSpeed = {1.0f, 2.4f};
            s.startSize = {0.15f, 0.35f};
            s.gravityModifier = 0.3f;
            s.simulationSpace = SimulationSpace::World;
            s.stopAction = StopAction::Destroy;
            s.shape.shape = EmitterShape::Circle;
            s.colorOverLifetime = {{{0, Color::white()}, {0.5f, Color::white()}, {1, Color::white().withAlpha(0)}}};
            s.renderer().texture = "Effect/sparkle";
          }};
}

GameObject& bookWindow(Scene& scene, MainCameraScript* camera) {
  if (camera && camera->collectWindow) return *camera->collectWindow;
  GameObject& book = scene.create("CollectWindow");
  book.transform().localPosition = {MainCameraScript::kBookHiddenX, MainCameraScript::kMachineY, 0};
  GameObject& page = scene.create("page", &book);
  sprite(page, "Book/page", 200);
  return book;
}

void buildLockPanel(Scene& scene, CollectWindow& window, GameObject& widgets) {
  Picture& panel = picture(scene, "lockNumberPanel", "Book/lock_panel", widgets, {0, 340}, kBookDepth);
  panel.gameObject().transform().localScale = {0.8f, 0.8f, 1};
  GameObject& p = panel.gameObject();
  window.lockNumberPanel = &p;
  window.keyIocn = &picture(scene, "keyIocn", "UI/icon_key", p, {-108, 0}, kBookDepth + 1);
  window.caupseleIcon = &picture(scene, "caupseleIcon", "UI/icon_capsule", p, {-48, 0}, kBookDepth + 1);
  // Rests at scale 0.5 and grows to 1.5 when the page opens: drawn large so both read crisply.
  Label& counter = label(scene, "counterLabel", "0", p, {64, 0}, {240, 96}, 72, kBookDepth + 1);
  counter.transform().localScale = {0.5f, 0.5f, 1};
  counter.bold = true;
  window.counterLabel = &counter;
  // The words under the plate, shown and hidden with it.
  Label& hint = label(scene, "lockHintLabel", "", p, {0, -60}, {520, 44}, 32, kBookDepth + 1);
  hint.bold = true;
  hint.color = kInk;
  hint.effect = TextEffect::Outline;
  hint.effectColor = Color::white();
  hint.effectDistance = {2, 2};
  window.lockHintLabel = &hint;
  p.setActive(false);
}

}  // namespace

void buildBook(Scene& scene, SceneParts& parts) {
  MainCameraScript* camera = parts.mainCamera ? parts.mainCamera->getComponent<MainCameraScript>() : nullptr;
  GameObject& book = bookWindow(scene, camera);
  auto& anchor = book.addComponent<Rigidbody>();
  anchor.isKinematic = true;
  anchor.useGravity = false;
  auto& window = book.addComponent<CollectWindow>();
  window.gameController = parts.gameController;
  window.keyHolderTemplate = keyHolderTemplate();
  window.unlockParticle = unlockSparkle();
  window.unlockSE = "Sound/unlock";
  window.trumpetSE = "Sound/trumpet";

  GameObject& medal = scene.create("medal", &book);
  medal.transform().localPosition = {2.3f, 3.25f, 0};
  medal.transform().localScale = {0.8f, 0.8f, 1};
  sprite(medal, "Book/medal", kMedalOrder);
  medal.setActive(false);
  window.medal = &medal;

  // Widgets meet the page on screen: see the top of this file.
  GameObject& widgets = scene.create("bookWidgets", &book);
  widgets.layer = kLayerUi;
  widgets.transform().localPosition = {0, -MainCameraScript::kMachineY, 0};
  widgets.transform().localScale = {0.01f, 0.01f, 1};
  auto& fit = book.addComponent<BookFit>();
  fit.widgets = &widgets;
  GameObject& veil = scene.create("bookVeil", &book);
  sprite(veil, "UI/veil", 199);
  fit.veil = &veil;
  fit.cameraY = MainCameraScript::kMachineY;
  Label& title = label(scene, "titleLabel", "", widgets, {0, 440}, {320, 56}, 34, kBookDepth);
  title.bold = true;
  title.effect = TextEffect::Outline;
  title.effectColor = kInk;
  title.effectDistance = {2, 2};
  window.titleLabel = &title;
  Label& number = label(scene, "pageLabel", "", widgets, {0, -436}, {140, 56}, 32, kBookDepth);
  number.bold = true;
  number.color = kInk;
  window.pageLabel = &number;
  window.LButton = &button(scene, "LButton", "Book/arrow_left", widgets, {-164, -420}, kBookDepth, &window, "prevPage");
  window.RButton = &button(scene, "RButton", "Book/arrow_right", widgets, {164, -420}, kBookDepth, &window, "nextPage");
  buildLockPanel(scene, window, widgets);

  // The button group rests 2 units left of its place, out of the view, until the book is opened. Its two
  // buttons are named apart from the tilt setting's "GButton", so automation and lookups by name find them.
  if (parts.uiRoot) {
    GameObject& group = object(scene, "CollectWindowBtns", *parts.uiRoot, {MainCameraScript::kBookButtonsHiddenX * 100, 0});
    // Left of the page, which the book's fit keeps narrow enough for them.
    constexpr float kBesideX = -320 + 48;
    Button& gacha = button(scene, "bookGButton", "UI/btn_machine", group, {kBesideX, 61}, kBookDepth + 5, camera, "ScrollToGachaScene");
    gacha.transform().localScale = {0.7f, 0.7f, 1};
    window.GButton = &gacha;
    // The story comics unlocked so far, for reading.
    Button& comics = button(scene, "bookBButton", "Book/btn_comic", group, {kBesideX, -169}, kBookDepth + 5, camera, "presentBtnBook");
    comics.transform().localScale = {0.8f, 0.8f, 1};
    window.BButton = &comics;
    group.setActive(false);
    if (camera) camera->CollectWindowBtns = &group;
  }
  if (camera) camera->collectWindow = &book;
}

}  // namespace gacha
