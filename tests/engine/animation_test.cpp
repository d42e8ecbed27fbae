// Animators: bool transitions, exit times, poses, and clip events that fire once per pass at the right frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/render.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Records the frame of every call of its operations.
class EventProbe : public Behaviour {
 public:
  EventProbe() {
    // The operation is found by name when a clip event fires, and the frame number is read then,
    // not here. Capturing `name` by value copies only a pointer, which stays valid because it
    // points to a string literal.
    for (const char* name : {"showSpawnEffect", "showBombeffect", "showGetItem"})
      op(name, [this, name] { calls.push_back(std::string(name) + "@" + std::to_string(scene().time().frameCount)); });
    op("PicFlash", [this](float v) { flash = v; });
  }
  std::vector<std::string> calls;
  // Starts at a value no test sends, so a PicFlash that was never called can't pass for one that
  // was.
  float flash = -1;
};

std::shared_ptr<AnimationClip> clip(const char* name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

class AnimationTest : public ::testing::Test {
 protected:
  // Builds the object the tests animate and points `probe` at its recorder, so `probe` is null
  // until this has run. The controller is set before the first frame is driven, and the returned
  // reference belongs to the scene's object.
  Animator& animated(std::shared_ptr<AnimatorController> controller) {
    auto& o = scene.create("Capsule(Clone)");
    o.addComponent<SpriteRenderer>();
    probe = &o.addComponent<EventProbe>();
    auto& a = o.addComponent<Animator>();
    a.controller = std::move(controller);
    return a;
  }

  test::TestDriver driver;
  Scene& scene = *driver.scene;
  EventProbe* probe = nullptr;
};

TEST_F(AnimationTest, BoolParameterSwitchesStatesAndTheirPoses) {
  auto idle = clip("idle", 1, true);
  // Idle has a white key of its own, so going back to it poses the sprite white over the blend the
  // bonus clip left behind.
  idle->color("", {{0, Color::white()}});
  auto shine = clip("bonus", 1, true);
  shine->color("", {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->parameter("isBonusCapsle")
      .state("idle", idle)
      .state("bonus", shine)
      .transition("idle", "bonus", {{"isBonusCapsle", true}})
      .transition("bonus", "idle", {{"isBonusCapsle", false}});
  Animator& a = animated(controller);
  auto* sprite = a.gameObject().getComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);

  driver.frames(3);
  EXPECT_EQ(a.currentState(), "idle");
  EXPECT_FALSE(a.getBool("isBonusCapsle"));
  a.setBool("isBonusCapsle", true);
  driver.frames(1);
  EXPECT_EQ(a.currentState(), "bonus") << "the same frame's advance takes the transition";
  // Frames are 1/30 s long, and the frame that took the transition already moved the bonus clip on
  // by one. These 14 make it 15/30 = 0.5 s, where red has fallen from 1 to 0.5 and blue has risen
  // from 0 to 0.5.
  driver.frames(14);  // 0.5 s into the bonus clip: halfway from red to blue
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(sprite->color.b, 0.5f, 1e-3f);
  a.setBool("isBonusCapsle", false);
  driver.frames(1);
  EXPECT_EQ(a.currentState(), "idle");
  EXPECT_EQ(sprite->color, Color::white());
}

TEST_F(AnimationTest, ExitTimeTransitionWaitsForTheEndOfTheClip) {
  auto spawn = clip("spawn", 0.5f, false);
  spawn->track("", AnimChannel::ScaleX, {{0, 0}, {0.25f, 2}, {0.5f, 1}}, Interpolation::Constant);
  auto controller = std::make_shared<AnimatorController>();
  // The transition has no conditions, only an exit time, given as a fraction of the clip: 1.0 is
  // its end at 0.5 s. The idle state has no clip at all, which a controller accepts.
  controller->state("spawn", spawn).state("idle", nullptr).transition("spawn", "idle", {}, 1.0f);
  Animator& a = animated(controller);
  // Linear keys would already be on the way from 2 down to 1 here, at about 1.93, so the exact 2
  // proves that the key is held.
  driver.frames(8);  // 0.267 s: the constant key of 0.25 holds
  EXPECT_EQ(a.gameObject().transform().localScale.x, 2);
  driver.frames(7);  // 0.5 s: at the end, not yet moved on
  EXPECT_EQ(a.currentState(), "spawn");
  driver.frames(1);
  EXPECT_EQ(a.currentState(), "idle");
}

TEST_F(AnimationTest, EventsFireOncePerPassAtTheRightFrame) {
  struct Case {
    const char* name;
    float length;
    bool loop;
    float eventTime;
    float timeScale;
    int frames;
    std::vector<std::string> expected;
  };
  // At time scale 7 a frame covers 7/30 = 0.233 s. In the 0.1 s loop the event falls at 0.05,
  // 0.15, 0.25, 0.35 and 0.45 s: the first frame passes two of them, and the second, ending at
  // 0.467 s, passes three. In the one-shot clip the third frame goes from 0.467 to 0.7 s and
  // crosses 0.5 once; the frames after the clip's end add nothing.
  const Case cases[] = {
      {"halfway through a one-shot clip", 1, false, 0.5f, 1, 60, {"showSpawnEffect@15"}},
      {"at the very end of a one-shot clip", 1, false, 1.0f, 1, 60, {"showSpawnEffect@30"}},
      {"at the start: on the first frame", 1, false, 0, 1, 10, {"showSpawnEffect@1"}},
      {"at the end of a looping clip, every pass", 1, true, 1.0f, 1, 90,
       {"showSpawnEffect@30", "showSpawnEffect@60", "showSpawnEffect@90"}},
      {"long steps cross several passes: each fires", 0.1f, true, 0.05f, 7, 2,
       {"showSpawnEffect@1", "showSpawnEffect@1", "showSpawnEffect@2", "showSpawnEffect@2", "showSpawnEffect@2"}},
      {"a long step over a one-shot event fires it once", 1, false, 0.5f, 7, 10, {"showSpawnEffect@3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a driver of its own, because the expected calls hold frame numbers counted
    // from the start of a scene.
    test::TestDriver d;
    auto& o = d.scene->create("coin");
    auto& p = o.addComponent<EventProbe>();
    auto& a = o.addComponent<Animator>();
    auto cl = clip("spawn", c.length, c.loop);
    cl->event(c.eventTime, "showSpawnEffect");
    auto controller = std::make_shared<AnimatorController>();
    controller->state("spawn", cl);
    a.controller = controller;
    d.scene->time().timeScale = c.timeScale;
    d.frames(c.frames);
    EXPECT_EQ(p.calls, c.expected);
  }
}

TEST_F(AnimationTest, EventPassesItsValueAndAStateSwitchEndsTheOldClipsEvents) {
  auto first = clip("open", 1, false);
  // The three events share one time and fire in the order they were added, which is what lets the
  // second one cut off the third.
  first->event(0.1f, "PicFlash", 0.25f).event(0.1f, "showBombeffect").event(0.1f, "showGetItem");
  auto controller = std::make_shared<AnimatorController>();
  controller->state("open", first).state("done", nullptr);
  Animator& a = animated(controller);
  // Registering the name again replaces the recorder's own operation, so the call is logged
  // without a frame number. It switches state while the animator is still going through the old
  // clip's events, and the references it captures outlive the frames driven below.
  probe->op("showBombeffect", [&] {
    probe->calls.push_back("showBombeffect");
    a.play("done");
  });
  driver.frames(10);
  EXPECT_FLOAT_EQ(probe->flash, 0.25f);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"showBombeffect"}) << "showGetItem belonged to the old state";
  EXPECT_EQ(a.currentState(), "done");
}

TEST_F(AnimationTest, TracksFollowTheirPathsAsChildrenComeGoAndMoveWhileAStatePlays) {
  auto pose = clip("pose", 1, true);
  pose->track("arm/hand", AnimChannel::ScaleX, {{0, 2}});
  pose->track("missing", AnimChannel::ScaleY, {{0, 3}});
  pose->track("", AnimChannel::RotationZ, {{0, 45}});
  auto controller = std::make_shared<AnimatorController>();
  controller->state("pose", pose);
  Animator& a = animated(controller);
  GameObject& self = a.gameObject();
  // The arm is made after the animator and still has no hand, so two of the three tracks have no
  // target during the first frames.
  GameObject& arm = scene.create("arm", &self);
  driver.frames(2);
  EXPECT_EQ(self.transform().localEulerAngles.z, 45) << "a missing target is skipped, the others are posed";

  GameObject& hand = scene.create("hand", &arm);
  driver.frames(1);
  EXPECT_EQ(hand.transform().localScale.x, 2) << "a target made while the state plays is posed";

  hand.setParent(nullptr);
  // The animator left the scale at 2 when the hand moved away. Resetting it to 1 is what makes a
  // wrongly continued pose show up in the checks below.
  hand.transform().localScale.x = 1;
  GameObject& other = scene.create("hand", &arm);
  driver.frames(1);
  EXPECT_EQ(hand.transform().localScale.x, 1) << "moved away from the path: no longer posed";
  EXPECT_EQ(other.transform().localScale.x, 2) << "the object now at the path is";

  // Empties the path while the state plays. The old hand, now outside the arm, must not be picked
  // up merely for having the right name.
  scene.destroy(other);
  driver.frames(2);
  EXPECT_EQ(self.find("arm/hand"), nullptr);
  EXPECT_EQ(hand.transform().localScale.x, 1);
  hand.setParent(&arm);
  driver.frames(1);
  EXPECT_EQ(hand.transform().localScale.x, 2) << "back at the path";
}

TEST_F(AnimationTest, SwitchedOffAnimatorStartsOverFromTheDefaultState) {
  auto idle = clip("idle", 1, true);
  auto controller = std::make_shared<AnimatorController>();
  // The transition with an empty source is taken from idle without naming it. Both states can
  // share one clip, since the time is kept by the animator and not by the clip.
  controller->parameter("isEnable").state("idle", idle).state("shown", idle).transition("", "shown",
                                                                                       {{"isEnable", true}});
  controller->defaultState = "idle";
  Animator& a = animated(controller);
  driver.frames(1);
  a.setBool("isEnable", true);
  driver.frames(2);
  EXPECT_EQ(a.currentState(), "shown");
  // The frame that switches counts as the first, so two frames give 2/30 s. The bool is still true
  // on the second, and the time shows that the state is not entered again.
  EXPECT_NEAR(a.stateTime(), 2.0 / 30, 1e-4);
  // Off and on again with no frame between is enough to reset. The bool has to be cleared too, or
  // the next frame would go straight back to shown.
  a.setEnabled(false);
  a.setEnabled(true);
  driver.frames(1);
  EXPECT_EQ(a.currentState(), "idle");
  EXPECT_FALSE(a.getBool("isEnable"));
}

}  // namespace
}  // namespace gacha
