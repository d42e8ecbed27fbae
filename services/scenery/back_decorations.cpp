/*
 * Moves the background decorations with tweens on local position, scale, rotation and colour.
 * Motion repeats in one of three ways: an endless tween loop, a method that schedules itself again
 * through invoke, or a completion callback that starts the next leg. Delays given to invoke count
 * from the start of the motion, so where motions must not overlap the shortest delay has to exceed
 * the motion's length. Relative moves add to wherever the object stands, so they return to their
 * place only if their steps cancel out.
 */
#include "services/scenery/back_decorations.h"

#include <cmath>
#include <memory>

#include "services/scenery/scenery_random.h"

namespace gacha {
namespace {

using scenery::randomRange;

SpriteRenderer* spriteOf(GameObject& go) { return go.getComponentInChildren<SpriteRenderer>(true); }

}  // namespace

// ---- back01_a ----

back01_a::back01_a() { GACHA_OP(anim); }

void back01_a::start() { invoke("anim", 1.0f); }

// The turn at 60 s runs during the first second of the way back, and the one at 120 s stretches
// the round to 121 s.
void back01_a::anim() {
  GameObject& go = gameObject();
  // The second turn holds the mirrored scale; the restart itself puts the bird back facing forward.
  tween::sequence(*this)
      .insert(0, tween::localMoveX(go, -9, 60))
      .insert(60, tween::localMoveX(go, 9, 60))
      .insert(60, tween::scaleX(go, -1, 1))
      .insert(120, tween::scaleX(go, -1, 1))
      .loops(-1, LoopType::Restart);
}

// ---- back01_c ----

back01_c::back01_c() {
  GACHA_OP(anim);
  GACHA_OP(restart);
}

void back01_c::start() {
  // The sway touches only x and the rise in anim only y, so both can run at once.
  tween::localMoveX(gameObject(), 1, 1)
      .relative()
      .ease(Ease::InOutQuad)
      .loops(-1, LoopType::Yoyo)
      .delay(randomRange(scene(), 0, 5));
  invoke("anim", randomRange(scene(), 5, 10));
}

// Rise and fade both end 8 s in, and restart comes after 10 s at the earliest, so it never moves
// the balloon in mid-rise.
void back01_c::anim() {
  tween::localMoveY(gameObject(), 10, 8).relative();
  if (SpriteRenderer* sprite = spriteOf(gameObject())) tween::fade(*sprite, 0, 6).delay(2);
  invoke("restart", 10 + randomRange(scene(), 0, 10));
}

void back01_c::restart() {
  // Takes back exactly the relative rise of anim; the two tens must change together or the balloon
  // drifts a little each round.
  gameObject().transform().localPosition.y -= 10;
  if (SpriteRenderer* sprite = spriteOf(gameObject())) sprite->color.a = randomRange(scene(), 0.3f, 0.8f);
  anim();
}

// ---- back01_i ----

back01_i::back01_i() { GACHA_OP(anim); }

void back01_i::start() { invoke("anim", 3.0f); }

// Six hops of (0.2, 0.5) add up to (1.2, 3.0), which the slide takes back, so each round ends
// where it began. The last hop starts at 24.5 s and lands at 29.4 s, 3 s before the slide.
void back01_i::anim() {
  GameObject& go = gameObject();
  Sequence hops = tween::sequence(*this);
  for (int k = 0; k < 6; ++k) {
    const float t = 4.9f * static_cast<float>(k);
    hops.insert(t, tween::scaleY(go, 0.8f, 1.5f))
        .insert(t + 0.9f, tween::localMove(go, {0.2f, 0.5f, 0}, 4).relative().ease(Ease::InOutBack))
        .insert(t + 2.4f, tween::scaleY(go, 1.0f, 0.5f));
  }
  hops.insert(32.4f, tween::localMove(go, {-1.2f, -3.0f, 0}, 10).relative().ease(Ease::InOutBack))
      .loops(-1, LoopType::Restart);
}

// ---- back02_g ----

back02_g::back02_g() { GACHA_OP(anim); }

void back02_g::start() { invoke("anim", randomRange(scene(), 1, 5)); }

void back02_g::anim() {
  GameObject& go = gameObject();
  tween::sequence(*this)
      .append(tween::scaleY(go, 0.9f, 3))
      .append(tween::scaleY(go, 1.0f, 1))
      .ease(Ease::OutBounce);
  // Counted from this squish's start, so the next may overlap it.
  invoke("anim", randomRange(scene(), 1, 10));
}

// ---- back02_k ----

back02_k::back02_k() { GACHA_OP(anim); }

void back02_k::start() { anim(); }

void back02_k::anim() { walk(-0.2f, -1, true); }

// Walks one leg, then starts the other from the completion callback: thenBack is true on the way
// out, and false on the way back, after which anim begins a new round. The steps of 0.2 cancel out
// over both legs.
void back02_k::walk(float step, float facing, bool thenBack) {
  GameObject& go = gameObject();
  // 30 loops of 2 s: 6 units in a minute, each loop going on from where the last one stopped.
  tween::sequence(*this)
      .append(tween::localMoveX(go, step, 1.5f).relative())
      .appendInterval(0.5f)
      .loops(30, LoopType::Incremental)
      .onComplete([this, step, thenBack] {
        if (thenBack)
          walk(-step, 1, false);
        else
          anim();
      });
  // A tween of no length, delayed by the leg's 60 s, so `facing` is the direction for the next
  // leg, not this one. It must follow the 30 loops of 2 s if they change.
  tween::scaleX(go, facing, 0).delay(60);
}

// ---- back03_b ----

back03_b::back03_b() { GACHA_OP(anim); }

void back03_b::start() { invoke("anim", randomRange(scene(), 0, 2)); }

void back03_b::anim() {
  GameObject& go = gameObject();
  // There and back takes 6 s in width and 7 s in height, so the two fall into step again only
  // every 42 s.
  tween::scaleX(go, 0.1f, 3).relative().ease(Ease::InOutQuad).loops(-1, LoopType::Yoyo);
  tween::scaleY(go, 0.1f, 3.5f).relative().ease(Ease::InOutQuad).loops(-1, LoopType::Yoyo);
}

// ---- back03_c ----

back03_c::back03_c() { GACHA_OP(anim); }

void back03_c::start() { invoke("anim", randomRange(scene(), 30, 60)); }

void back03_c::anim() {
  tween::shakePosition(gameObject(), 3, {0.02f, 0, 0}, 50, 90).link(*this).onComplete([this] { afterShake(); });
  invoke("anim", randomRange(scene(), 30, 60));
}

void back03_c::afterShake() {
  // Draws from 98 to 100 let the cat run, about one in fifty. The run takes 10 s after the 3 s
  // shake, well before the next fidget.
  if (randomRange(scene(), 0, 100) < 98) return;
  GameObject& go = gameObject();
  tween::localMoveX(go, -10, 5).ease(Ease::InOutBack).link(*this).onComplete([this] {
    GameObject& cat = gameObject();
    // Moved while out at x = -10, so it re-enters from the other side; y is kept.
    cat.transform().localPosition = {10, cat.transform().localPosition.y, 0};
    tween::localMoveX(cat, -0.24f, 5).ease(Ease::InOutBack);
  });
}

// ---- back03_d ----

back03_d::back03_d() {
  GACHA_OP(anim);
  GACHA_OP(move);
}

// The edge is tested before the step, so a chick at 0.8 may go on to 1.2; the next step then
// brings it back to 0.8.
float back03_d::stepFrom(float x, float draw) {
  if (x >= 1) return -0.4f;
  if (x <= -1) return 0.4f;
  return draw > 50 ? 0.4f : -0.4f;
}

void back03_d::start() {
  invoke("anim", randomRange(scene(), 5, 10));
  invoke("move", randomRange(scene(), 1, 3));
}

void back03_d::anim() {
  GameObject& go = gameObject();
  tween::sequence(*this)
      .append(tween::scaleY(go, 0.6f, 1))
      .append(tween::scaleY(go, 0.7f, 0.5f))
      .ease(Ease::OutBounce);
  invoke("anim", randomRange(scene(), 5, 20));
}

// A step takes 1 s and the next comes after at least 1.5 s, so the x read here is that of a
// finished step.
void back03_d::move() {
  const float d = stepFrom(gameObject().transform().localPosition.x, randomRange(scene(), 0, 100));
  tween::localMoveX(gameObject(), d, 1).relative();
  invoke("move", randomRange(scene(), 1.5f, 3));
}

// ---- back03_h ----

back03_h::back03_h() { GACHA_OP(anim); }

void back03_h::start() { invoke("anim", randomRange(scene(), 30, 60)); }

void back03_h::anim() {
  GameObject& go = gameObject();
  tween::sequence(*this)
      .append(tween::localMove(go, {-1.6f, 4, 0}, 0.7f).ease(Ease::OutBack))
      .appendInterval(3)
      .append(tween::localMove(go, {-2.3f, 3.6f, 0}, 2).ease(Ease::InOutBack));
  invoke("anim", randomRange(scene(), 30, 60));
}

// ---- back04_h ----

back04_h::back04_h() { GACHA_OP(anim); }

void back04_h::start() {
  tween::to(*this, [this] { return fade; }, [this](float v) { fade = v; }, 0.7f, 1)
      .ease(Ease::InQuad)
      .loops(-1, LoopType::Yoyo)
      .delay(randomRange(scene(), 0, 1));
  val = randomRange(scene(), 0, 1);
  anim();
}

// Taking off the whole part wraps the phase into 0..1: val 0.7 with i 0.5 gives 1.2, hence 0.2. At
// i = 1 the phase equals that at i = 0, so the loop restarts without a jump in colour.
Color back04_h::colourAt(float i) const {
  const float phase = val + i;
  return grad.evaluate(phase - std::floor(phase)).withAlpha(fade);
}

void back04_h::anim() {
  // Both callbacks outlive this call, so they share a counter on the heap; a local one would be
  // gone.
  auto step = std::make_shared<float>(0.0f);
  tween::to(
      *this, [step] { return *step; },
      [this, step](float i) {
        *step = i;
        // The one place where the colour is written: colourAt brings in the pulsing fade, so the
        // two tweens do not compete for the alpha.
        if (SpriteRenderer* sprite = spriteOf(gameObject())) sprite->color = colourAt(i);
      },
      1.0f, 60)
      .ease(Ease::Linear)
      .loops(-1, LoopType::Restart);
}

// ---- back04_n ----

back04_n::back04_n() { GACHA_OP(anim); }

void back04_n::start() { invoke("anim", randomRange(scene(), 0, 2)); }

void back04_n::anim() {
  tween::shakeScale(gameObject(), 3, {0, 0.05f, 0}, 10, 90).ease(Ease::InOutQuad);
  invoke("anim", randomRange(scene(), 5, 20));
}

// ---- back07_e ----

back07_e::back07_e() { GACHA_OP(FallDown); }

void back07_e::start() {
  if (!persimmon) return;
  tweener = tween::localRotate(*persimmon, {0, 0, 15}, 1).ease(Ease::InOutQuad).loops(-1, LoopType::Yoyo);
  if (isCanFall) invoke("FallDown", randomRange(scene(), 60, 180));
}

// Shakes for 2 s, drops from 2.5 s to 4 s, fades out from 6 s to 7 s and in again from 11 s to 12
// s. The next fall is at least 60 s off, so two never overlap.
void back07_e::FallDown() {
  invoke("FallDown", randomRange(scene(), 60, 180));
  GameObject* fruit = persimmon.get();
  if (!fruit) return;
  // Paused, not ended, so that onComplete can resume the same swing.
  tweener.pause();
  Sequence fall = tween::sequence(*this);
  fall.insert(0, tween::shakePosition(*fruit, 2, {0.03f, 0, 0}, 10, 90).ease(Ease::InOutQuad))
      .insert(2.5f, tween::localMoveY(*fruit, fallPos, 1.5f).ease(Ease::OutBounce));
  if (SpriteRenderer* sprite = spriteOf(*fruit)) {
    fall.insert(6.0f, tween::fade(*sprite, 0, 1)).insert(11.0f, tween::fade(*sprite, 1, 1));
  }
  // Back on the branch while unseen, then it grows in again.
  fall.insertCallback(7.0f, [this] {
        if (persimmon) persimmon->transform().localPosition.y = 0;
      })
      .onComplete([this] { tweener.play(); });
}

// ---- back08_d ----

back08_d::back08_d() { GACHA_OP(anim); }

void back08_d::start() { invoke("anim", randomRange(scene(), 5, 30)); }

void back08_d::anim() {
  tween::shakePosition(gameObject(), 3, {0.02f, 0, 0}, 50, 90);
  // Counted from the start of the 3 s shake, which leaves at least 27 s of rest.
  invoke("anim", randomRange(scene(), 30, 60));
}

}  // namespace gacha
