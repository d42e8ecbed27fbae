/*
 * Runs the collection book one page at a time. createCollectScreen settles which page to show,
 * refreshes the buttons, title and lock panel, then has createKeyHolders rebuild the holders from
 * the controller's item table; prevPage and nextPage change `page` and go through it again.
 * unlockDemo works on holders already built, so the page has to be created before it runs. Its
 * timed steps come back through operations registered by name in the constructor. Each frame,
 * update turns the book's movement, the phone's jolts and a finger on a plate into motion of the
 * hanging bodies.
 */
#include "collection/collect_window.h"

#include <algorithm>
#include <cmath>

#include "collection/effect_spawn.h"
#include "collection/key_holder.h"
#include "collection/mes_window.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/easing.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/sound_controller.h"

namespace gacha {
namespace {

// Seconds. Slot i waits an extra 0.03 * i, so the pop runs across the page as a wave: slot 0
// starts at 0.3 s, slot 14 at 0.72 s.
constexpr float kPopFirstDelay = 0.3f, kPopSecondDelay = 0.5f, kPopStagger = 0.03f, kPopTime = 0.3f;
constexpr float kCounterGrowTime = 1.5f, kPanelFadeDelay = 2.0f, kPanelFadeTime = 1.5f;
// Seconds. Padlock i opens at 1.5 + 0.1 * i and takes 0.3 s, so slot 14 runs from 2.9 to 3.2 s,
// while the lock panel fades from 2.0 to 3.5 s.
constexpr float kFirstPadlockAt = 1.5f, kPadlockStagger = 0.1f, kPadlockTime = 0.3f;
constexpr Color kSilhouette{0, 0, 0, 0.5f};

void setActive(const Ref<GameObject>& o, bool active) {
  if (o) o->setActive(active);
}
void setActive(const Ref<Button>& b, bool active) {
  if (b) b->gameObject().setActive(active);
}
void enableButton(const Ref<Button>& b, bool enabled) {
  if (b) b->isEnabled = enabled;
}
// Takes a raw pointer that may be null, because holder parts come from path lookups; a part
// without a SpriteRenderer is left as it is.
void paint(GameObject* o, Color c) {
  if (!o) return;
  if (auto* sprite = o->getComponent<SpriteRenderer>()) sprite->color = c;
}

}  // namespace

// The names registered here are what tweens and delayed calls refer to as text, so renaming a
// method means changing the strings that name it too.
CollectWindow::CollectWindow()
    : collectionTitle{"ミルネア",   "ミルネア２", "ミルネア３", "ミルネア４", "ミルネア５", "ミルネア６",
                      "ミルネア７", "ミルネア８", "ミルネア９", "ミルネア10", "ミルネア11", "ミルネア12",
                      "ミルネア13", "ミルネア14", "ミルネア15", "ミルネア16", "ミルネア17"} {
  GACHA_OP(createCollectScreen);
  GACHA_OP(setNavButtons);
  GACHA_OP(prevPage);
  GACHA_OP(nextPage);
  GACHA_OP(hideButtons);
  GACHA_OP(createKeyHolders);
  GACHA_OP(destroyKeyHolders);
  GACHA_OP(playUnlockSE);
  GACHA_OP_FLOAT(lockNumberFade);
  // Only stores the number; nothing is redrawn or range-checked until createCollectScreen runs.
  op("setPage", [this](float v) { setPage(static_cast<std::int32_t>(v)); });
  op("unlockDemo", [this](float v) { unlockDemo(v != 0); });
  // A tween step hands over just a float, so each slot needs its own operation to know its
  // padlock. The names count from 1 and the slots from 0: "lockFade1" drives slot 0. `k` is
  // captured by value, as the loop variable is gone when the step arrives.
  for (std::int32_t k = 1; k <= kItemsPerPage; ++k)
    op("lockFade" + std::to_string(k), [this, k](float v) { lockFade(k - 1, v); });
}

void CollectWindow::start() { soundController = scene().find("SoundController"); }

void CollectWindow::update() {
  swingWithBook();
  shakeWithPhone();
  nudgeTouchedHolder();
}

GameControllerScript* CollectWindow::controller() const {
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

// The book's own body: the holders' hinges hang from it, and the swinging code leaves it out of
// its pushes.
Rigidbody* CollectWindow::body() const { return gameObject().getComponent<Rigidbody>(); }

void CollectWindow::playSE(const std::string& clip) const {
  if (!soundController) return;
  if (auto* player = soundController->getComponent<SoundController>()) player->playSE(clip);
}

// A page outside the title list gives an empty string instead of reading past the end.
std::string CollectWindow::getpageTitle(std::int32_t p) const {
  if (p < 0 || static_cast<std::size_t>(p) >= collectionTitle.size()) return {};
  return collectionTitle[static_cast<std::size_t>(p)];
}

// Rounds up so that a partly filled last page counts: 31 items give 31 / 15 = 2, plus 1 for the
// remainder, so 3 pages. Without a controller there are 0 pages, which also hides the right arrow.
std::int32_t CollectWindow::pageCount() const {
  const GameControllerScript* c = controller();
  if (!c) return 0;
  return c->MAX_ITEM / kItemsPerPage + (c->MAX_ITEM % kItemsPerPage != 0 ? 1 : 0);
}

// ---- The page screen ----

void CollectWindow::createCollectScreen() {
  GameControllerScript* c = controller();
  if (!c) return;
  // The first opening goes to the newest open page. Later openings keep the page last viewed,
  // since `page` is no longer -1.
  if (page == -1) page = std::min(c->lockLevel, getMaxLockLevel());
  // A page beyond the titles would have nothing to show; the story events never ask for one.
  page = std::clamp(page, 0, getMaxLockLevel());

  // Takes back what hideButtons disabled, which would otherwise outlast the rebuild.
  enableButton(LButton, true);
  enableButton(RButton, true);
  enableButton(GButton, true);
  enableButton(BButton, c->numOfGetSame > 4);

  // Undo what an unlock presentation left on the lock panel.
  if (keyIocn) keyIocn->color = Color::white();
  if (caupseleIcon) caupseleIcon->color = Color::white();
  if (counterLabel) {
    // unlockDemo leaves the counter transparent and grown to 1.5, so both colour and scale are put
    // back here.
    counterLabel->color = Color::white();
    counterLabel->transform().localScale = {0.5f, 0.5f, 1};
  }
  if (titleLabel) titleLabel->text = getpageTitle(page);
  // Pages up to and including lockLevel are open: with lockLevel 3, page 3 hides the panel and
  // page 4 shows it.
  setActive(lockNumberPanel, c->lockLevel < page);
  if (counterLabel) counterLabel->text = std::to_string(c->getUnlockExp(page));
  if (lockHintLabel) lockHintLabel->text = c->lockLevel < page ? lockedPageLine(page) : "";
  createKeyHolders();
  setNavButtons();
  enableButton(GButton, true);
}

std::string CollectWindow::lockedPageLine(std::int32_t p) const {
  const GameControllerScript* c = controller();
  if (!c) return "";
  // Plays still missing. With 120 needed and 100 made the line says 20; at 0 or below it switches
  // to the "soon" wording, so no zero or negative count is shown.
  const std::int32_t left = c->getUnlockExp(p) - c->numOfGetCapsule;
  if (left <= 0) return "もうすぐ ひらくよ";
  return "あと " + std::to_string(left) + "かい で ひらく";
}

std::string CollectWindow::lockedPageNotice(std::int32_t p) const {
  const GameControllerScript* c = controller();
  if (!c) return "";
  std::string text = "この ページは まだ ひらいていないよ\n" + lockedPageLine(p);
  // Only the next page opens by owning every item open so far.
  if (p == c->lockLevel + 1) text += "\nいまの なかまを ぜんぶ そろえても ひらくよ";
  return text;
}

// Hides both arrows first and then shows those with a page behind them, so a single-page series
// ends up with neither. The label counts from 1 while `page` counts from 0.
void CollectWindow::setNavButtons() {
  setActive(LButton, false);
  setActive(RButton, false);
  if (page >= 1) setActive(LButton, true);
  if (page + 1 < pageCount()) setActive(RButton, true);
  if (pageLabel) pageLabel->text = std::to_string(page + 1);
}

// The arrows are hidden where their page does not exist; a press that still arrives (automation, a
// binding made elsewhere) must not leave the book, so the bounds are kept here as well.
void CollectWindow::prevPage() {
  if (page <= 0) return;
  page -= 1;
  destroyKeyHolders();
  createCollectScreen();
}

void CollectWindow::nextPage() {
  // Bounded by the titles as well as the items, because createCollectScreen clamps to the last
  // title and a step beyond it would only rebuild the same page.
  if (page + 1 >= std::min(pageCount(), kTitleCount)) return;
  page += 1;
  destroyKeyHolders();
  createCollectScreen();
}

void CollectWindow::hideButtons() {
  enableButton(LButton, false);
  enableButton(RButton, false);
  enableButton(GButton, false);
}

// ---- Key holders ----

void CollectWindow::createKeyHolders() {
  GameControllerScript* c = controller();
  if (!c || !keyHolderTemplate) return;
  const std::int32_t p = page;
  // A build over a page still shown replaces its holders rather than hanging a second set over them.
  destroyKeyHolders();
  // The medal starts shown and the first holder whose item is not owned hides it, so it stays up
  // only if no such holder turns up. Empty slots do not count against it.
  setActive(medal, true);
  const auto& items = c->itemDataInSeries;
  for (std::int32_t i = 0; i < kItemsPerPage; ++i) {
    const std::int32_t n = kItemsPerPage * p + i;
    // Every reachable page is full; a short table just leaves the slot empty.
    if (n < 0 || static_cast<std::size_t>(n) >= items.size()) continue;
    // Made as a direct child of the book, which is where destroyKeyHolders and unlockDemo look for
    // holders.
    GameObject& holder = scene().instantiate(keyHolderTemplate, std::nullopt, &gameObject());
    // Kept inactive until its joint, place and pictures are set, so the half-prepared holder is
    // not shown or simulated.
    holder.setActive(false);
    GameObject* chainBase = holder.find("chainBase");
    GameObject* plate = holder.find("chainBase/KeyHolderBack");
    GameObject* pic = holder.find("chainBase/KeyHolderBack/KeyHolderPic");
    GameObject* base = holder.find("chainBase/KeyHolderBack/KeyHolderPic/KeyHolderBase");
    GameObject* lock = holder.find("chainBase/KeyHolderBack/lock");
    // The template cannot know this book's body, so the chain is hooked to it here.
    if (chainBase)
      if (auto* hinge = chainBase->getComponent<HingeJoint>()) hinge->connectedBody = body();
    holder.transform().localScale = keyHolderScale;
    if (auto* pin = holder.getComponent<SpriteRenderer>()) pin->sprite = "Image/pinOrange";
    // Positions come from the first fifteen entries on every page, while the item itself comes
    // from entry n. On page 2, slot 3 shows item n = 33 at the place of entry 3, with picture
    // number 34.
    const ItemData& slot = items[static_cast<std::size_t>(i)];
    holder.transform().localPosition = {slot.posX, slot.posY, 0};
    if (pic)
      if (auto* s = pic->getComponent<SpriteRenderer>()) s->sprite = dotsPicture(n + 1);
    if (base)
      if (auto* s = base->getComponent<SpriteRenderer>()) s->sprite = dotsBasePicture(n + 1);
    if (plate)
      if (auto* back = plate->getComponent<KeyHolderback>()) back->itemNoInSeries = n;
    holder.setActive(true);

    // Ownership is looked up by itemNo, not by the position n in the series. A number outside the
    // table counts as not owned.
    const std::int32_t itemNo = items[static_cast<std::size_t>(n)].itemNo;
    const bool owned = itemNo >= 0 && static_cast<std::size_t>(itemNo) < c->isHaveItem.size() &&
                       c->isHaveItem[static_cast<std::size_t>(itemNo)] != 0;
    if (owned) {
      if (plate) {
        // Two tweens per plate: up to the pop scale, then 0.2 s after the first one starts, back
        // to the resting scale.
        const float wave = kPopStagger * static_cast<float>(i);
        itween::scaleTo(*plate, {.scale = platePopScale, .time = kPopTime, .delay = kPopFirstDelay + wave});
        itween::scaleTo(*plate, {.scale = plateRestScale, .time = kPopTime, .delay = kPopSecondDelay + wave});
      }
      if (lock) lock->setActive(false);
    } else {
      paint(pic, kSilhouette);
      paint(base, kSilhouette);
      setActive(medal, false);
      // A missing item on an open page is just a silhouette; the padlock appears only while the
      // page itself is locked.
      if (lock) lock->setActive(c->lockLevel < p);
    }
  }
}

// Goes by name among the direct children, so the medal, labels and other children survive. The
// destroyed holders stay listed for the rest of the frame, which is why unlockDemo checks
// destroyPending.
void CollectWindow::destroyKeyHolders() {
  for (GameObject* child : gameObject().children())
    if (child->name == kKeyHolderName) scene().destroy(*child);
}

// ---- The unlock presentation ----

void CollectWindow::unlockDemo(bool isNormal) {
  // A normal unlock grows the counter and fades the panel out; otherwise the panel is hidden at
  // once. The padlocks open the same way in both cases.
  playSE(trumpetSE);
  if (isNormal) {
    setActive(lockNumberPanel, true);
    if (counterLabel) itween::scaleTo(counterLabel->gameObject(), {.scale = Vec3{1.5f, 1.5f, 1}, .time = kCounterGrowTime});
    itween::valueTo(gameObject(), {.from = 1,
                                   .to = 0,
                                   .time = kPanelFadeTime,
                                   .delay = kPanelFadeDelay,
                                   .easetype = Ease::Linear,
                                   .onupdate = "lockNumberFade"});
  } else {
    setActive(lockNumberPanel, false);
  }
  if (keyIocn) keyIocn->color = Color::white();
  if (caupseleIcon) caupseleIcon->color = Color::white();
  if (counterLabel) counterLabel->color = Color::white();

  // Counts live holders only, so that i matches the slot numbers of the lockFade operations and of
  // lockPic.
  std::int32_t i = 0;
  for (GameObject* child : gameObject().children()) {
    // Holders of a page just left are still listed until the end of the frame.
    if (child->name != kKeyHolderName || child->destroyPending()) continue;
    if (i >= kItemsPerPage) break;
    GameObject* lock = child->find("chainBase/KeyHolderBack/lock");
    // Stored before the tweens start, because lockFade has only a slot number to find its padlock
    // by.
    lockPic[static_cast<std::size_t>(i)] = lock;
    // An owned item's padlock is already off, so its slot gets no sound or fade but still uses up
    // its number.
    if (lock && lock->activeSelf()) {
      const float t = kFirstPadlockAt + kPadlockStagger * static_cast<float>(i);
      invoke("playUnlockSE", t);
      itween::scaleTo(*lock, {.scale = padlockOpenScale, .time = kPadlockTime, .delay = t});
      itween::valueTo(gameObject(), {.from = 1,
                                     .to = 0,
                                     .time = kPadlockTime,
                                     .delay = t,
                                     .easetype = Ease::Linear,
                                     .onupdate = "lockFade" + std::to_string(i + 1)});
    }
    ++i;
  }
}

void CollectWindow::playUnlockSE() { playSE(unlockSE); }

// One step of the panel's fade: both icons and the counter share the alpha, and
// createCollectScreen makes them opaque again.
void CollectWindow::lockNumberFade(float val) {
  const Color c{1, 1, 1, val};
  if (keyIocn) keyIocn->color = c;
  if (caupseleIcon) caupseleIcon->color = c;
  if (counterLabel) counterLabel->color = c;
}

void CollectWindow::lockFade(std::int32_t slot, float val) {
  if (slot < 0 || slot >= kItemsPerPage) return;
  GameObject* lock = lockPic[static_cast<std::size_t>(slot)].get();
  if (!lock) return;
  paint(lock, Color{0.5f, 0.5f, 0.5f, val});
  // The burst belongs to the start of the fade, which runs from 1 to 0, so later steps with
  // smaller values do not spawn another.
  if (val == 1.0f) showUnlockEffect(*lock);
}

void CollectWindow::showUnlockEffect(GameObject& obj) { spawnEffect(unlockParticle, obj); }

// ---- Swinging ----

// A finger that touches a plate pushes it away from where it touched, so the holder swings on its chain.
void CollectWindow::nudgeTouchedHolder() {
  const PointerState& pointer = scene().input().pointer;
  if (!pointer.pressed || isMessageShowing(mesWindow.get())) return;
  const Camera* camera = Camera::main(scene());
  if (!camera) return;
  Physics* world = scene().findSystem<Physics>();
  if (!world) return;
  const RaycastHit hit = world->raycast(screenPointToRay(*camera, pointer.screenPosition));
  GameObject* plate = hit.gameObject();
  if (!plate || plate->name != "KeyHolderBack" || !plate->getComponent<KeyHolderback>()) return;
  // The plate sits two levels below its holder (holder, chainBase, plate). Requiring this book as
  // the holder's parent ignores plates that hang elsewhere.
  const GameObject* holder = plate->parent() ? plate->parent()->parent() : nullptr;
  if (!holder || holder->parent() != &gameObject()) return;
  Rigidbody* b = plate->getComponent<Rigidbody>();
  if (!b) return;
  // A touch left of the plate's centre pushes right, and one at or right of it pushes left.
  const float side = hit.point.x < plate->transform().position().x ? 1.0f : -1.0f;
  b->addForce({side * touchPush, 0, 0}, ForceMode::Impulse);
}

namespace {
constexpr float kOneG = 9.8f;  // units/s², the strength of the tilt's gravity
}  // namespace

void CollectWindow::shakeWithPhone() {
  const float dt = scene().time().deltaTime;
  const GameControllerScript* c = controller();
  // A paused frame adds nothing. With a controller present, isGEnable decides whether shakes
  // count; without one they do.
  if (dt <= 0 || (c && !c->isGEnable)) return;
  // Gravity only takes the reading's direction; its strength beyond one g is the hand moving the phone,
  // and in the phone's frame what hangs is thrown the way the reading pulls.
  const Vec2 reading = scene().input().acceleration.xy();
  const float strength = reading.length();
  if (strength <= shakeFloor) return;
  // Dividing by strength leaves the direction, scaled by the pull beyond one g. A 2 g reading over
  // 0.02 s with shakeInertia 3 gives 1 * 9.8 * 3 * 0.02 = 0.588 units/s.
  const Vec2 jolt = reading * ((strength - 1) / strength * kOneG * shakeInertia * dt);
  const Rigidbody* own = body();
  for (Rigidbody* b : gameObject().getComponentsInChildren<Rigidbody>()) {
    // The book's own body and kinematic ones are moved by code or by the scene, not by these
    // pushes.
    if (b == own || b->isKinematic) continue;
    Vec3 v = b->velocity();
    v.x += jolt.x;
    v.y += jolt.y;
    b->setVelocity(v);
  }
}

// Derives the book's sideways speed from its change of place between frames, then gives the
// holders a share of each change of speed.
void CollectWindow::swingWithBook() {
  const float dt = scene().time().deltaTime;
  const float x = transform().position().x;
  // The first frame after enabling, or after a pause, only records the place. Comparing with an
  // old position would look like a huge jump and fling the holders.
  if (!tracking_ || dt <= 0) {
    lastX_ = x;
    lastSpeed_ = 0;
    tracking_ = dt > 0;
    return;
  }
  const float speed = (x - lastX_) / dt;
  const float change = speed - lastSpeed_;
  lastX_ = x;
  lastSpeed_ = speed;
  if (std::fabs(change) < 1e-3f) return;
  // Hanging things lag behind a push and run on when the book stops.
  const Rigidbody* own = body();
  for (Rigidbody* b : gameObject().getComponentsInChildren<Rigidbody>()) {
    if (b == own || b->isKinematic) continue;
    Vec3 v = b->velocity();
    // The minus sign makes the holders lag. Going from rest to 10 units/s with swingInertia 0.04
    // adds -0.4 to their speed; stopping again adds +0.4.
    v.x -= change * swingInertia;
    b->setVelocity(v);
  }
}

}  // namespace gacha
