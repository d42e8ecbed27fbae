#pragma once
// Capsule: a capsule lying in the machine's glass dome, a 2D body with a sprite and an animator. Its kind
// picks its colour, its bonus flag its shining look, and it knocks when it hits something hard enough.
//
// A capsule in the machine is named "Capsule(Clone)" and is a direct child of the capsule area; the one the
// machine has ejected is named "Capsule(ejected)" until the opening destroys it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

class Animator;
class GameControllerScript;
class SoundController;
class SpriteRenderer;
struct Collision2D;

class Capsule : public Behaviour {
 public:
  /// The capsule's colour. Only a colour: the item inside does not depend on it.
  enum CAPSULE_KIND : std::int32_t {
    NORMAL = 0,        ///< orange
    RARE = 1,          ///< red
    SUPER_RARE = 2,    ///< purple
    ULTRA_RARE = 3,    ///< green
    MACHINE_RARE = 4,  ///< blue
    COIN_RARE = 5,     ///< yellow
  };
  static constexpr int kKindCount = 6;

  /// Draw order of a capsule inside the dome (between the dome's back and its glass) and at the outlet
  /// (between the outlet's hole and its sill). The bonus glow sits one below, the sparkles one above.
  static constexpr int kSortInMachine = 20;
  static constexpr int kSortAtOutlet = 70;

  Capsule();

  // Fields, in the scene's order.
  bool isBonusCapsule = false;  ///< a shining capsule: opening it draws an item not owned yet
  std::int32_t capsleKind = NORMAL;
  Ref<GameObject> getItem;  ///< the item-get overlay
  std::string capsuleOrange, capsuleRed, capsuleGreen, capsuleBlue, capsuleYellow, capsulePurple;
  Prefab smokeParticle;  ///< the burst smoke
  Prefab spawnParticle;  ///< the appearing ring
  std::string capsuleSpawnSE, capsuleOpenSE;
  std::string capsuleHitSE, capsuleHit2SE, capsuleHit3SE;  ///< medium, soft and hard knock
  Ref<SoundController> soundController;
  std::int32_t hapticCounter = 0;
  Ref<GameControllerScript> gameControllerScript;

  void awake() override;
  void start() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& collision) override;

  /// Animation events.
  void showSpawnEffect();
  void showBombeffect();
  void showGetItem();

  /// The sprite of a kind; any value outside the table shows the orange one.
  const std::string& spriteFor(std::int32_t kind) const;
  /// The knock of a contact with this relative velocity (each axis on its own, strict thresholds): the
  /// clip to play, or null for a contact too soft to hear.
  const std::string* knockSound(Vec2 relativeVelocity) const;

  /// Leaving the machine: the body follows the ejection's move exactly, through the machine's walls.
  void leaveMachine();
  /// At the outlet: the body takes part in the world again and the capsule is drawn in the outlet.
  void arriveAtOutlet();
  /// Draw order of the capsule with its bonus look.
  void setSortingOrder(int order);

 private:
  void applyLook();

  // The looks of its own object, found at start, and what was last written to them.
  Ref<SpriteRenderer> spriteRenderer_;
  Ref<Animator> animator_;
  std::optional<std::int32_t> shownKind_;
  std::optional<bool> shownBonus_;
  std::uint64_t shownToAnimatorRun_ = 0;
};

}  // namespace gacha
