#pragma once
// The background behind the machine, and the helpers that pick and animate what the sets show.
//
// `BackScript` makes one background set at start-up: the more of the book the player has unlocked, the
// more sets it chooses among. The other classes serve the sets: a random pop of one of a group, a
// character's idle pop, one character out of several (or none), the background characters shown for a run
// and their fades, and replaying scene-made tweens.

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace gacha {

/// Picks the background set once the saved lock level is known ("SetBack", sent by the game controller).
class BackScript : public Behaviour {
 public:
  std::vector<Prefab> backSets;  ///< scene, in order of the lock level that makes each eligible
  Ref<GameObject> gameController;  ///< scene
  Ref<GameObject> current;         ///< the set made by the last "SetBack"

  BackScript();
  /// How many sets a player at `lockLevel` can get: one more per level, at most all of them.
  static int eligibleSets(int lockLevel, int setCount);
  void SetBack();
};

/// Pops one of `animObj`, chosen at random, every 3-15 s.
class BackAnimScript : public Behaviour {
 public:
  std::vector<Ref<GameObject>> animObj;  ///< scene

  BackAnimScript();
  void start() override;
  void DoAnim();
};

/// Pops its own object every 3-60 s.
class CharAnimScript : public Behaviour {
 public:
  CharAnimScript();
  void start() override;
  void DoAnim();
};

/// Shows at most one of its children: one drawn at random, and even that one only (100 - `naRate`) % of
/// the time.
class CharSetScript : public Behaviour {
 public:
  int naRate = 0;                       ///< scene: percent chance of none; 10 when not positive
  std::vector<Ref<GameObject>> chars;  ///< the children, gathered on the first frame

  void start() override;
};

/// The background characters of a run: about half of its children, chosen once when it is made.
class backCharManager : public Behaviour {
 public:
  backCharManager();
  void awake() override;
  void activateBackChar();
  void fadeOutChars();
  void fadeInChars();
};

/// Fades a background character in or out; characters are always drawn at half brightness.
class BackCharFader : public Behaviour {
 public:
  float alpha = 1;  ///< the sprite's alpha when the last fade-in began

  BackCharFader();
  void fadeIn();
  void fadeOut();
  void charFade(float v);
};

/// Replays the object's scene-made tweens from their beginning after a random delay in real time.
class RestartAnimation : public Behaviour {
 public:
  float delay1 = 0, delay2 = 0;  ///< scene: the delay range
  /// Scene: the object's tweens, made with autoKill(false) so that they can be replayed.
  std::vector<Tween> animations;
  std::vector<Tween> anims;  ///< gathered from `animations` at each restart

  RestartAnimation();
  /// The wait before a restart; none when both ends are equal.
  float restartDelay();
  void RestartAnims();

 private:
  void restartNow();
};

}  // namespace gacha
