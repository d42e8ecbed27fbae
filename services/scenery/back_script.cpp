/*
 * Picks the background set and gives its objects some life. SetBack instantiates one random set
 * out of those the lock level opens, other behaviours show or hide characters by chance, and the
 * two DoAnim methods pop objects and schedule themselves again. Fades pass from backCharManager to
 * the BackCharFader on its direct children, where a value tween calls charFade by name.
 */
#include "services/scenery/back_script.h"

#include <algorithm>

#include "core/game_controller.h"
#include "services/scenery/scenery_random.h"

namespace gacha {
namespace {

using scenery::decorationInt;
using scenery::decorationRange;
using scenery::randomInt;

constexpr float kPopTime = 1.5f;
constexpr Vec3 kPop{0, 0.2f, 0};
constexpr Color kHalfBright{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// ---- BackScript ----

BackScript::BackScript() { GACHA_OP(SetBack); }

// Level 0 opens one set and each level one more, up to all of them: level 2 of 5 sets gives 3, so
// indices 0 to 2. setCount must be at least 1, as std::clamp needs ordered bounds; SetBack returns
// early when there are none.
int BackScript::eligibleSets(int lockLevel, int setCount) { return std::clamp(lockLevel + 1, 1, setCount); }

void BackScript::SetBack() {
  // Cleared first, so it stays empty when there is no set or the chosen prefab is unset.
  current.reset();
  if (backSets.empty()) return;
  int lockLevel = 0;
  if (GameObject* controller = gameController.get())
    if (auto* game = controller->getComponent<GameControllerScript>()) lockLevel = game->lockLevel;
  const int n = eligibleSets(lockLevel, static_cast<int>(backSets.size()));
  const int k = randomInt(scene(), 0, n - 1);
  if (const Prefab& set = backSets[static_cast<std::size_t>(k)])
    current = &scene().instantiate(set, std::nullopt, &gameObject());
}

// ---- BackAnimScript ----

BackAnimScript::BackAnimScript() { GACHA_OP(DoAnim); }

void BackAnimScript::start() { DoAnim(); }

void BackAnimScript::DoAnim() {
  if (!animObj.empty()) {
    const int k = decorationInt(scene(), 0, static_cast<int>(animObj.size()) - 1);
    if (GameObject* target = animObj[static_cast<std::size_t>(k)].get()) tween::punchScale(*target, kPop, kPopTime);
  }
  // Scheduled even when there was nothing to pop. The shortest wait, 3 s, is twice the pop's
  // length, so one pop ends before the next.
  invoke("DoAnim", decorationRange(scene(), 3, 15));
}

// ---- CharAnimScript ----

CharAnimScript::CharAnimScript() { GACHA_OP(DoAnim); }

void CharAnimScript::start() { DoAnim(); }

void CharAnimScript::DoAnim() {
  tween::punchScale(gameObject(), kPop, kPopTime);
  invoke("DoAnim", decorationRange(scene(), 3, 60));
}

// ---- CharSetScript ----

void CharSetScript::start() {
  if (naRate <= 0) naRate = 10;
  chars.clear();
  for (GameObject* child : gameObject().children()) chars.emplace_back(child);
  if (chars.empty()) return;
  const int shown = decorationInt(scene(), 0, static_cast<int>(chars.size()) - 1);
  // A second draw decides whether anyone appears: with naRate 10, draws 0 to 9 leave all
  // characters hidden.
  const bool any = decorationInt(scene(), 0, 99) >= naRate;
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (GameObject* c = chars[i].get()) c->setActive(any && static_cast<int>(i) == shown);
}

// ---- backCharManager ----

backCharManager::backCharManager() {
  GACHA_OP(activateBackChar);
  GACHA_OP(fadeOutChars);
  GACHA_OP(fadeInChars);
}

void backCharManager::awake() { activateBackChar(); }

void backCharManager::activateBackChar() {
  // Each child gets its own draw, and 51 to 99 show it, so any number of them may appear together.
  for (GameObject* child : gameObject().children()) child->setActive(decorationInt(scene(), 0, 99) > 50);
}

void backCharManager::fadeOutChars() {
  for (GameObject* child : gameObject().children())
    if (auto* fader = child->getComponent<BackCharFader>()) fader->fadeOut();
}

void backCharManager::fadeInChars() {
  for (GameObject* child : gameObject().children())
    if (auto* fader = child->getComponent<BackCharFader>()) fader->fadeIn();
}

// ---- BackCharFader ----

BackCharFader::BackCharFader() {
  GACHA_OP(fadeIn);
  GACHA_OP(fadeOut);
  GACHA_OP_FLOAT(charFade);
}

void BackCharFader::fadeIn() {
  auto* sprite = gameObject().getComponent<SpriteRenderer>();
  // Read before charFade(0) overwrites it, since this alpha is what the tween climbs to.
  alpha = sprite ? sprite->color.a : 1;
  charFade(0);
  itween::valueTo(gameObject(), {.from = 0, .to = alpha, .time = 3, .easetype = Ease::Linear, .onupdate = "charFade"});
}

void BackCharFader::fadeOut() {
  auto* sprite = gameObject().getComponent<SpriteRenderer>();
  // Starting from the present alpha avoids a jump when the sprite is already partly transparent.
  const float from = sprite ? sprite->color.a : 0;
  itween::valueTo(gameObject(), {.from = from, .to = 0, .time = 3, .easetype = Ease::Linear, .onupdate = "charFade"});
}

// Writes the whole colour, so any other tint on the sprite is replaced by the half-bright grey.
void BackCharFader::charFade(float v) {
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->color = kHalfBright.withAlpha(v);
}

// ---- RestartAnimation ----

RestartAnimation::RestartAnimation() { GACHA_OP(RestartAnims); }

// Equal delays mean no wait: RestartAnims then restarts within the same call.
float RestartAnimation::restartDelay() { return delay1 == delay2 ? 0.0f : decorationRange(scene(), delay1, delay2); }

void RestartAnimation::RestartAnims() {
  const float d = restartDelay();
  if (d <= 0) {
    restartNow();
    return;
  }
  invokeRealtime("RestartAnims", d, [this] { restartNow(); });
}

void RestartAnimation::restartNow() {
  // Taken afresh at each restart, so later changes to `animations` are picked up.
  anims = animations;
  // Hidden while the tweens jump back, so their first values are never seen half set.
  gameObject().setActive(false);
  for (Tween& t : anims) t.restart();
  gameObject().setActive(true);
}

}  // namespace gacha
