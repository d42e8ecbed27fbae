#pragma once
// The moving decorations of the background sets, one class per picture (`back01_a` is set 01's element a).
// Each one starts its loop when its object first becomes active and keeps it up until the object goes;
// all of the motion runs in the tween system, none of them does work of its own every frame.
//
// Positions are local; absolute targets (the bluebird's x = +-9, the red bird's two perches, the cat's
// seat at x = -0.24) assume the set places the decoration there.

#include "platform/particles.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace gacha {

/// Bluebird: 60 s across the sky to x = -9, turns, 60 s back to x = 9; the round trip repeats.
class back01_a : public Behaviour {
 public:
  back01_a();
  void start() override;
  void anim();
};

/// Balloon: sways sideways for ever; now and then rises 10 units while fading, then comes back unseen.
class back01_c : public Behaviour {
 public:
  back01_c();
  void start() override;
  void anim();
  void restart();
};

/// Bunny: six hops up the slope, then one long slide back down; 42.4 s a round.
class back01_i : public Behaviour {
 public:
  back01_i();
  void start() override;
  void anim();
};

/// Berry bush: squishes and bounces back at random moments; a squish may begin before the last ends.
class back02_g : public Behaviour {
 public:
  back02_g();
  void start() override;
  void anim();
};

/// Sheep: thirty small steps one way in a minute, turns round, thirty steps back, and again.
class back02_k : public Behaviour {
 public:
  back02_k();
  void start() override;
  void anim();

 private:
  void walk(float step, float facing, bool thenBack);
};

/// Apple tree: breathes in width and height at two slightly different paces.
class back03_b : public Behaviour {
 public:
  back03_b();
  void start() override;
  void anim();
};

/// Sitting cat: fidgets every 30-60 s; after one fidget in fifty it runs off left and comes back from
/// the right.
class back03_c : public Behaviour {
 public:
  back03_c();
  void start() override;
  void anim();

 private:
  void afterShake();
};

/// Chick: squashes now and then and steps left or right, turning back at x = +-1.
class back03_d : public Behaviour {
 public:
  /// The next step from local x: back inwards at the edges, else a coin toss (`draw` in 0..100).
  static float stepFrom(float x, float draw);

  back03_d();
  void start() override;
  void anim();
  void move();
};

/// Red bird: pops up to (-1.6, 4) every 30-60 s, looks for 3 s, and settles back at (-2.3, 3.6).
class back03_h : public Behaviour {
 public:
  back03_h();
  void start() override;
  void anim();
};

/// Star lantern: glides through the colours of `grad` once a minute and glows up and down.
class back04_h : public Behaviour {
 public:
  Gradient grad;  ///< scene
  float val = 0;  ///< phase in 0..1, drawn on the first frame
  float fade = 1;  ///< alpha factor, pulsing between 1 and 0.7

  back04_h();
  void start() override;
  void anim();
  /// The colour at phase i of the minute.
  Color colourAt(float i) const;
};

/// Tulip: shivers in height every 5-20 s.
class back04_n : public Behaviour {
 public:
  back04_n();
  void start() override;
  void anim();
};

/// Persimmon branch: the fruit swings under it; where `isCanFall`, it drops to `fallPos` every one to
/// three minutes, fades, and grows back.
class back07_e : public Behaviour {
 public:
  Ref<GameObject> persimmon;  ///< scene: the fruit, turning about its stalk
  bool isCanFall = false;     ///< scene
  float fallPos = 0;          ///< scene: the local y the fruit falls to
  Tween tweener;              ///< the running swing

  back07_e();
  void start() override;
  void FallDown();
};

/// A fidget: a short sideways shiver every 30-60 s.
class back08_d : public Behaviour {
 public:
  back08_d();
  void start() override;
  void anim();
};

}  // namespace gacha
