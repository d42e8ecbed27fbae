// The templates of the stage: the capsule and the coin with their looks and bodies, and the small effects
// that come with them (appearing ring, burst smoke, pick-up sparkle, bubbles in the dome).

#include <memory>
#include <string>

#include "collection/capsule.h"
#include "collection/coin.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scene/scene_parts.h"
#include "services/render_above_ui.h"

namespace gacha {
namespace {

constexpr float kCapsuleRadius = 0.35f;
constexpr float kCoinRadius = 0.3f;
constexpr int kCoinSortingOrder = 110;  // between the tray's back and its front lip
constexpr int kBubbleSortingOrder = 25;  // over the capsules, under the dome's glass

// ---- Effects ----

/// Colour keys that fade a particle out over its life.
Gradient fadeOut(float holdUntil = 0.4f) {
  // `holdUntil` is a share of the particle's life, not seconds: at 0.4, a particle living 0.5 s
  // stays opaque for 0.2 s and fades over the last 0.3 s. Keep it between 0 and 1 so that the keys
  // stay in order.
  return {{{0, Color::white()}, {holdUntil, Color::white()}, {1, Color::white().withAlpha(0)}}};
}

// The common base of the one-shot effects: with a rate of 0, the whole count comes out in one
// burst at time 0. Callers change the returned system afterwards, so whatever they set replaces
// these defaults.
ParticleSystem& addBurst(GameObject& o, const std::string& texture, int count, float lifetime) {
  auto& system = o.addComponent<ParticleSystem>();
  system.looping = false;
  system.duration = lifetime;
  system.rateOverTime = 0;
  system.bursts = {{0, count}};
  system.startLifetime = lifetime;
  // In world space, particles already in flight stay on their course when the emitting object
  // moves.
  system.simulationSpace = SimulationSpace::World;
  // The object goes away by itself once the burst is over, so a spawned effect needs no clean-up
  // by its spawner.
  system.stopAction = StopAction::Destroy;
  system.colorOverLifetime = fadeOut();
  system.renderer().texture = texture;
  return system;
}

// One still picture that grows in place, its size curve scaling the start size: from 0.5 * 0.6 =
// 0.3 to 0.5 * 2.2 = 1.1 within 0.45 s. The shorter hold of 0.2 starts the fade after 0.09 s, so
// the ring is already thinning while it spreads.
Prefab spawnRing() {
  return {"spawnParticle", [](GameObject& o) {
            auto& s = addBurst(o, "Effect/spawn", 1, 0.45f);
            s.startSpeed = 0;
            s.startSize = 0.5f;
            s.sizeOverLifetime = {{{0, 0.6f}, {1, 2.2f}}};
            s.colorOverLifetime = fadeOut(0.2f);
            s.shape.shape = EmitterShape::Point;
          }};
}

Prefab burstSmoke() {
  return {"smokeParticle", [](GameObject& o) {
            auto& s = addBurst(o, "Effect/smoke", 10, 0.8f);
            // The range replaces the fixed lifetime set by `addBurst`, so the puffs don't vanish
            // together. Its upper end equals the system's duration of 0.8 s.
            s.startLifetime = {0.5f, 0.8f};
            s.startSpeed = {0.8f, 1.8f};
            s.startSize = {0.3f, 0.55f};
            s.startRotation = {0, 360};
            s.rotationOverLifetime = {-90, 90};
            s.sizeOverLifetime = {{{0, 0.7f}, {1, 1.4f}}};
            s.shape.shape = EmitterShape::Circle;
            s.shape.radius = 0.2f;
          }};
}

/// The coin pick-up: twinkles and sparks laid out as two parts, brought together at the coin when spawned.
Prefab pickUpSparkle() {
  return {"starParticle", [](GameObject& o) {
            auto& root = addBurst(o, "Effect/sparkle", 1, 0.5f);
            root.startSpeed = 0;
            root.startSize = 0.5f;
            // The central twinkle swells from 0.2 to 0.6 in the first 0.15 s, then shrinks to 0.1
            // at the end of its half second.
            root.sizeOverLifetime = {{{0, 0.4f}, {0.3f, 1.2f}, {1, 0.2f}}};
            root.shape.shape = EmitterShape::Point;

            GameObject& twinkles = o.scene().create("twinkles", &o);
            // Switched off before its system is added, so this part emits nothing until it is
            // activated; the sparks below are held back the same way.
            twinkles.setActive(false);
            auto& t = addBurst(twinkles, "Effect/sparkle", 5, 0.6f);
            t.startSpeed = {1.0f, 2.0f};
            t.startSize = {0.15f, 0.3f};
            t.startRotation = {0, 360};
            t.shape.shape = EmitterShape::Circle;
            t.shape.radius = 0.1f;

            GameObject& sparks = o.scene().create("sparks", &o);
            sparks.setActive(false);
            auto& p = addBurst(sparks, "Effect/spark", 8, 0.5f);
            p.startSpeed = {1.5f, 3.0f};
            p.startSize = {0.06f, 0.12f};
            p.startColor = MinMaxColor{Color::bytes(255, 236, 150), Color::white()};
            p.gravityModifier = 0.3f;
            p.shape.shape = EmitterShape::Circle;
            p.shape.radius = 0.05f;
            // Additive blending makes overlapping sparks brighten each other instead of covering
            // each other.
            p.renderer().blend = ParticleBlend::Additive;
          }};
}

/// Bubbles rising from one side of the dome's floor for a moment.
Prefab domeBubbles(std::string name, float x) {
  // `x` is captured by value because the lambda runs later, when a bubble effect is made, long
  // after this call has returned.
  return {std::move(name), [x](GameObject& o) {
            o.transform().localPosition = {x, 0.45f, 0};
            auto& s = o.addComponent<ParticleSystem>();
            s.looping = false;
            s.duration = 1.2f;
            // Three bubbles start at once and about eleven more follow over 1.2 s. The last ones
            // can live another 1.6 s, so the effect may be visible for up to 2.8 s.
            s.rateOverTime = 9;
            s.bursts = {{0, 3}};
            s.startLifetime = {1.0f, 1.6f};
            s.startSpeed = {0.5f, 1.1f};
            s.startSize = {0.12f, 0.28f};
            s.velocityOverLifetime = {0, 0.3f, 0};
            s.simulationSpace = SimulationSpace::World;
            s.stopAction = StopAction::Destroy;
            s.shape.shape = EmitterShape::Edge;
            // The edge reaches 0.5 to either side of `x`. With the centres at -0.75 and 0.75, the
            // two effects cover -1.25 to -0.25 and 0.25 to 1.25, leaving the middle of the floor
            // free.
            s.shape.radius = 0.5f;
            s.colorOverLifetime = fadeOut(0.7f);
            auto& r = s.renderer();
            r.texture = "Effect/bubble";
            r.sortingOrder = kBubbleSortingOrder;
          }};
}

/// The series change: a curtain of rainbow sparks rising from below the machine, gold stars twinkling over
/// it and a rainbow swirl at its heart. Made at (0, -4) and stretched (3, 100) in x and y when spawned, so
/// the emitters' shapes are laid out here divided by that stretch: the curtain's edge spans the screen, the
/// stars' box (lifted 0.05, that is 5 units, to y 1) covers the dome and the body. It is drawn by the UI
/// camera above every widget, so no button or window hides it.
Prefab machineChangeEffect() {
  return {"machineChangeEffect", [](GameObject& o) {
            // The layer is set on the root and again on both children, so that the stars and the
            // swirl are drawn by the same camera as the curtain.
            o.layer = kLayerUi;
            o.addComponent<RenderAboveUi>();
            auto& curtain = o.addComponent<ParticleSystem>();
            // The curtain and the stars loop and have no stop action, so they don't end by
            // themselves: whoever spawns this effect must also remove it.
            curtain.looping = true;
            curtain.duration = 1;
            curtain.rateOverTime = 55;
            // The burst gives the curtain some body at once; the steady rate alone would begin
            // with a thin trickle.
            curtain.bursts = {{0, 18}};
            curtain.startLifetime = {0.8f, 1.3f};
            // Speeds and sizes are not divided by the stretch as the shapes are. The slowest,
            // shortest-lived spark climbs 6.5 * 0.8 = 5.2 units and the fastest, longest-lived one
            // 10.5 * 1.3 = 13.65, which gives the curtain a ragged top.
            curtain.startSpeed = {6.5f, 10.5f};
            curtain.startSize = {0.16f, 0.34f};
            curtain.startRotation = {0, 90};
            curtain.startColor = MinMaxColor{Color::bytes(255, 150, 210), Color::bytes(120, 200, 255)};
            curtain.simulationSpace = SimulationSpace::World;
            curtain.shape.shape = EmitterShape::Edge;
            // Stretched by 3, the edge reaches 2.85 units to either side of the centre.
            curtain.shape.radius = 0.95f;
            curtain.sizeOverLifetime = {{{0, 1}, {1, 0.3f}}};
            curtain.colorOverLifetime = fadeOut(0.5f);
            curtain.renderer().texture = "Effect/sparkle";

            GameObject& stars = o.scene().create("stars", &o);
            stars.layer = kLayerUi;
            stars.transform().localPosition = {0, 0.05f, 0};
            stars.setActive(false);
            auto& t = stars.addComponent<ParticleSystem>();
            t.looping = true;
            t.duration = 1;
            t.rateOverTime = 14;
            t.startLifetime = {0.6f, 1.0f};
            t.startSpeed = {0.1f, 0.5f};
            t.startSize = {0.25f, 0.45f};
            t.startRotation = {0, 360};
            t.rotationOverLifetime = {-120, 120};
            t.simulationSpace = SimulationSpace::World;
            t.shape.shape = EmitterShape::Box;
            // After the stretch the box is 1.45 * 3 = 4.35 units wide and 0.05 * 100 = 5 high;
            // centred on y 1, it runs from -1.5 to 3.5.
            t.shape.boxSize = {1.45f, 0.05f, 0};
            t.sizeOverLifetime = {{{0, 0}, {0.25f, 1}, {1, 0}}};
            t.renderer().texture = "Effect/star0";

            GameObject& swirl = o.scene().create("swirl", &o);
            swirl.layer = kLayerUi;
            swirl.transform().localPosition = {0, 0.05f, 0};
            swirl.setActive(false);
            auto& w = swirl.addComponent<ParticleSystem>();
            w.looping = false;
            // The duration must stay above 0.5 s, or the second swirl's burst would fall outside
            // it.
            w.duration = 1.2f;
            w.rateOverTime = 0;
            // Two swirls, half a second apart, each living 1 s: the second opens while the first
            // is still growing and fading, and the last is gone after 1.5 s.
            w.bursts = {{0, 1}, {0.5f, 1}};
            w.startLifetime = 1.0f;
            w.startSpeed = 0;
            w.startSize = 1.2f;
            // Both ends of the range are equal, so the two swirls turn at the same speed.
            w.rotationOverLifetime = {300, 300};
            w.sizeOverLifetime = {{{0, 0.3f}, {1, 2.4f}}};
            w.colorOverLifetime = fadeOut(0.3f);
            w.simulationSpace = SimulationSpace::World;
            w.shape.shape = EmitterShape::Point;
            w.renderer().texture = "Effect/change";
          }};
}

// ---- Capsule ----

/// Idle hides the bonus look; Bonus pulses the glow and steps the sparkle through its four frames; Spawn
/// brings a new capsule in.
std::shared_ptr<const AnimatorController> capsuleAnimator() {
  // Bonus can be left in the middle of a pass, with the glow and one sparkle frame switched on.
  // Idle therefore keys the same five objects to off instead of leaving them untouched. The track
  // names must match the children made in `capsuleTemplate`.
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "capsuleIdle";
  idle->length = 0.1f;
  idle->track("glow", AnimChannel::Active, {{0, 0}}, Interpolation::Constant);
  for (int k = 0; k < 4; ++k)
    idle->track("sparkle" + std::to_string(k), AnimChannel::Active, {{0, 0}}, Interpolation::Constant);

  auto bonus = std::make_shared<AnimationClip>();
  bonus->name = "capsuleBonus";
  bonus->length = 1.0f;
  bonus->loop = true;
  bonus->track("glow", AnimChannel::Active, {{0, 1}}, Interpolation::Constant);
  // The pulse starts and ends on the same values, here and in the two scale tracks, so the loop
  // has no visible jump.
  bonus->track("glow", AnimChannel::SpriteA, {{0, 0.55f}, {0.5f, 1}, {1, 0.55f}});
  bonus->track("glow", AnimChannel::ScaleX, {{0, 0.95f}, {0.5f, 1.08f}, {1, 0.95f}});
  bonus->track("glow", AnimChannel::ScaleY, {{0, 0.95f}, {0.5f, 1.08f}, {1, 0.95f}});
  // Eight frames a second: each sparkle frame is on for 1/8 s twice per pass.
  for (int k = 0; k < 4; ++k) {
    // The leading off key hides a frame until its turn. For k = 2 the keys are off at 0, on at
    // 0.25, off at 0.375, on at 0.75 and off at 0.875.
    std::vector<AnimationTrack::Key> keys{{0, 0}};
    for (int pass = 0; pass < 2; ++pass) {
      const float on = static_cast<float>(pass * 4 + k) / 8.0f;
      keys.push_back({on, 1});
      keys.push_back({on + 0.125f, 0});
    }
    // Constant interpolation switches the frames cleanly; a blend between 0 and 1 has no meaning
    // for an on/off channel.
    bonus->track("sparkle" + std::to_string(k), AnimChannel::Active, std::move(keys), Interpolation::Constant);
  }

  // A capsule that arrives in the machine (a restock, a fever) fades in with its ring and pop; one restored
  // from the save is simply there.
  auto spawn = std::make_shared<AnimationClip>();
  spawn->name = "capsuleSpawn";
  spawn->length = 0.25f;
  spawn->track("", AnimChannel::SpriteA, {{0, 0}, {0.25f, 1}});
  // The event names its handler by a string, which the compiler can't check, so a rename there has
  // to be repeated here.
  spawn->event(0, "showSpawnEffect");

  // Entry has no clip and only picks the way in. `isSpawn` must be set before the animator leaves
  // it, because no other state leads to Spawn. A new bonus capsule goes Entry, Spawn, Idle, Bonus,
  // so its glow starts only after the 0.25 s fade.
  auto controller = std::make_shared<AnimatorController>();
  // Parameters are found by name, so code that sets them must use exactly this spelling.
  controller->parameter("isBonusCapsle", false)
      .parameter("isSpawn", false)
      .state("Entry", nullptr)
      .state("Spawn", spawn)
      .state("Idle", idle)
      .state("Bonus", bonus)
      .transition("Entry", "Spawn", {{"isSpawn", true}})
      .transition("Entry", "Idle", {}, 0.0f)
      .transition("Spawn", "Idle", {}, 1.0f)
      .transition("Idle", "Bonus", {{"isBonusCapsle", true}})
      .transition("Bonus", "Idle", {{"isBonusCapsle", false}});
  controller->defaultState = "Entry";
  return controller;
}

SpriteRenderer& sprite(GameObject& o, std::string path, int order) {
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(path);
  r.sortingOrder = order;
  return r;
}

// Copies what it needs out of `parts`, since the template outlives the scene's building. The
// item-get overlay and both particle effects must therefore be set before this call; a later
// change to `parts` doesn't reach the capsules. All capsules share the one read-only animator
// controller made here.
Prefab capsuleTemplate(const SceneParts& parts) {
  auto animator = capsuleAnimator();
  Ref<GameObject> getItem = parts.getItem;
  Prefab spawn = parts.spawnParticle, smoke = parts.smokeParticle;
  return {"Capsule", [=](GameObject& o) {
            sprite(o, "Capsule/orange", Capsule::kSortInMachine);
            GameObject& glow = o.scene().create("glow", &o);
            // Starts inactive, like the sparkles, so a new capsule doesn't flash its bonus look
            // before the animator first runs.
            glow.setActive(false);
            // The glow lies one step behind the capsule's picture and the sparkles one step in
            // front, so a change of the base order must keep a free step on both sides.
            sprite(glow, "Capsule/bonus_glow", Capsule::kSortInMachine - 1);
            for (int k = 0; k < 4; ++k) {
              GameObject& sparkle = o.scene().create("sparkle" + std::to_string(k), &o);
              sparkle.setActive(false);
              sprite(sparkle, "Capsule/bonus_sparkle" + std::to_string(k), Capsule::kSortInMachine + 1);
            }

            auto& body = o.addComponent<Rigidbody2D>();
            body.mass = 0.5f;
            body.angularDrag = 0.5f;
            auto& collider = o.addComponent<CircleCollider2D>();
            collider.radius = kCapsuleRadius;
            collider.friction = 0.35f;
            // Low bounce and some friction let the capsules settle into a heap instead of hopping
            // about.
            collider.bounciness = 0.15f;

            auto& capsule = o.addComponent<Capsule>();
            capsule.getItem = getItem;
            capsule.capsuleOrange = "Capsule/orange";
            capsule.capsuleRed = "Capsule/red";
            capsule.capsuleGreen = "Capsule/green";
            capsule.capsuleBlue = "Capsule/blue";
            capsule.capsuleYellow = "Capsule/yellow";
            capsule.capsulePurple = "Capsule/purple";
            capsule.smokeParticle = smoke;
            capsule.spawnParticle = spawn;
            capsule.capsuleSpawnSE = "Sound/capsuleSpawn";
            capsule.capsuleOpenSE = "Sound/capsuleOpen";
            capsule.capsuleHitSE = "Sound/capsuleHit";
            capsule.capsuleHit2SE = "Sound/capsuleHit2";
            capsule.capsuleHit3SE = "Sound/capsuleHit3";

            o.addComponent<Animator>().controller = animator;
          }};
}

// ---- Coin ----

/// Idle until the drop sets "isSpawn": a short pop, then it rests.
std::shared_ptr<const AnimatorController> coinAnimator() {
  // The coin overshoots, from 0.4 to 1.15 of its size at 0.18 s, then comes back to 1 at 0.3 s. It
  // has to end on 1 because Rest has no clip that would correct the size.
  auto pop = std::make_shared<AnimationClip>();
  pop->name = "coinSpawn";
  pop->length = 0.3f;
  pop->scale("", {{0, {0.4f, 0.4f, 1}}, {0.18f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}});

  // Unlike the capsule's controller, Idle has no unconditional way out, so `isSpawn` may be set at
  // any time. Rest leads nowhere, so the pop plays once per coin even if the parameter stays true.
  auto controller = std::make_shared<AnimatorController>();
  controller->parameter("isSpawn", false)
      .state("Idle", nullptr)
      .state("Spawn", pop)
      .state("Rest", nullptr)
      .transition("Idle", "Spawn", {{"isSpawn", true}})
      .transition("Spawn", "Rest", {}, 1.0f);
  controller->defaultState = "Idle";
  return controller;
}

// Like the capsule's template, this copies its effects from `parts` when called, so the ring and
// the sparkle have to be made first.
Prefab coinTemplate(const SceneParts& parts) {
  auto animator = coinAnimator();
  Prefab spawn = parts.spawnParticle, star = parts.starParticle;
  return {"Coin", [=](GameObject& o) {
            sprite(o, "Coin/yellow", kCoinSortingOrder);
            auto& body = o.addComponent<Rigidbody2D>();
            body.mass = 0.3f;
            body.angularDrag = 0.5f;
            auto& collider = o.addComponent<CircleCollider2D>();
            collider.radius = kCoinRadius;
            collider.friction = 0.5f;
            collider.bounciness = 0.2f;

            auto& coin = o.addComponent<Coin>();
            coin.coinYellow = "Coin/yellow";
            coin.coinBlue = "Coin/blue";
            coin.coinOrange = "Coin/orange";
            coin.coinPurple = "Coin/purple";
            coin.coinBlack = "Coin/black";
            coin.coinGetSE = "Sound/coinGet";
            coin.starParticle = star;
            coin.spawnParticle = spawn;

            o.addComponent<Animator>().controller = animator;
          }};
}

}  // namespace

// The order matters: the capsule and coin templates copy the ring, smoke and sparkle when they are
// made, so those three come first. `getItem` must already be set by the caller, or the capsules
// keep a null reference.
void buildTemplates(Scene&, SceneParts& parts) {
  parts.spawnParticle = spawnRing();
  parts.smokeParticle = burstSmoke();
  parts.starParticle = pickUpSparkle();
  parts.bubbleEffect1 = domeBubbles("bubbleEffect1", -0.75f);
  parts.bubbleEffect2 = domeBubbles("bubbleEffect2", 0.75f);
  parts.capsuleTemplate = capsuleTemplate(parts);
  parts.coinTemplate = coinTemplate(parts);
  parts.machineChangeEffect = machineChangeEffect();

  // `parts` is complete by now, so later builders can use the templates even when there is no game
  // controller to receive them.
  if (!parts.gameController) return;
  // The controller gets its own copies of four templates; the series change's effect is left in
  // `parts` only.
  if (auto* controller = parts.gameController->getComponent<GameControllerScript>()) {
    controller->capsuleTemplate = parts.capsuleTemplate;
    controller->coinTemplate = parts.coinTemplate;
    controller->bubbleEffect1 = parts.bubbleEffect1;
    controller->bubbleEffect2 = parts.bubbleEffect2;
  }
}

}  // namespace gacha
