// The tween engine as the game leans on it: exact landings, the replace rule of named-parameter moves and
// scales, value tweens that never interfere, sequence loops and easing, start values taken when a step
// starts, targets destroyed mid-way, and the time scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/tween.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

/// Records every call of its operations, with the value passed (0 when none).
class Recorder : public Behaviour {
 public:
  // Registers one operation per name. The name is captured by copy because the operations outlive
  // both the loop and the parameter.
  explicit Recorder(std::vector<std::string> names) {
    for (auto& n : names) op(n, [this, n](float v) { calls[n].push_back(v); });
  }
  std::map<std::string, std::vector<float>> calls;
  // Looking up a name that was never called inserts an empty list and gives 0, which is why this
  // can't be const.
  std::size_t count(const std::string& n) { return calls[n].size(); }
};

// Gives a test its own driver and scene. Frames last 1/30 s, so driver.frames(15) plays half a
// second; the frame counts below are durations times thirty.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { driver.begin(); }
  GameObject& make(const std::string& name, Vec3 at = {}) {
    GameObject& go = scene.create(name);
    go.transform().localPosition = at;
    return go;
  }
  TweenSystem& system() { return scene.system<TweenSystem>(); }

  test::TestDriver driver;
  // Bound to the driver's scene when the fixture is built, so the driver has to be declared first.
  Scene& scene = *driver.scene;
};

TEST_F(TweenTest, NamedTweenLandsExactlyAfterItsTimeWithOneSecondOutExpoByDefault) {
  auto& capsule = make("Capsule(ejected)", {3, 4, 0});
  // Fourteen frames are 0.467 s, just short of the end; the fifteenth must land on the target
  // without any rounding error, hence the exact comparison.
  itween::moveTo(capsule, {.position = Vec3{-0.25f, -1.6f, 0}, .time = 0.5f, .easetype = Ease::InQuad});
  driver.frames(14);
  EXPECT_NE(capsule.transform().position(), (Vec3{-0.25f, -1.6f, 0}));
  driver.frames(1);
  EXPECT_EQ(capsule.transform().position(), (Vec3{-0.25f, -1.6f, 0})) << "0.5 s is fifteen frames, exactly";

  auto& label = make("coinLabel");
  // Neither time nor easing is given. After fifteen frames half of the default second is over, so
  // x has gone from 1 towards 3 by the eased half of that distance.
  itween::scaleTo(label, {.scale = Vec3{3, 3, 0}});
  driver.frames(15);
  EXPECT_NEAR(label.transform().localScale.x, 1 + 2 * evaluate(Ease::OutExpo, 0.5f), 1e-4);
  driver.frames(15);
  EXPECT_EQ(label.transform().localScale, (Vec3{3, 3, 0}));

  auto& coin = make("machineLeverCoin", {0, 0.23f, 0});
  // No frame is played before the check: the call itself sets the position and leaves no tween
  // behind. Only y is named, so x and z keep their values.
  itween::moveTo(coin, {.y = 2.23f, .time = 0, .islocal = true});
  EXPECT_EQ(coin.transform().localPosition, (Vec3{0, 2.23f, 0})) << "a zero-time move lands at once";
  EXPECT_EQ(itween::count(coin), 0);
}

TEST_F(TweenTest, NewMoveReplacesTheRunningOneWhenItStartsAndGoesOnFromWhereItWas) {
  auto& go = make("card");
  go.addComponent<Recorder>(std::vector<std::string>{"firstDone", "secondDone"});
  auto& rec = *go.getComponent<Recorder>();
  itween::moveTo(go, {.x = 10, .time = 1, .easetype = Ease::Linear, .oncomplete = "firstDone"});
  // Starts 0.5 s after the first move, which is then half way. Its start value has to be read at
  // that moment: read at the call it would be 0, and the object would jump.
  itween::moveTo(go, {.x = 0, .time = 0.5f, .delay = 0.5f, .easetype = Ease::Linear, .oncomplete = "secondDone"});
  driver.frames(6);
  EXPECT_NEAR(go.transform().position().x, 2, 1e-4) << "a tween waiting out its delay replaces nothing yet";
  driver.frames(9);
  EXPECT_NEAR(go.transform().position().x, 5, 1e-4);
  EXPECT_EQ(itween::count(go, itween::Kind::move), 1) << "the second took over at 0.5 s";
  // Six frames are 0.2 s of the second move's 0.5 s, so 0.4 of the way from 5 to 0 is done and x
  // is 3.
  driver.frames(6);
  EXPECT_NEAR(go.transform().position().x, 5 - 5 * 0.4f, 1e-4) << "from 5, where the first had got to";
  driver.frames(30);
  EXPECT_EQ(go.transform().position().x, 0);
  EXPECT_EQ(rec.count("firstDone"), 0u) << "a replaced tween does not complete";
  EXPECT_EQ(rec.count("secondDone"), 1u);

  // Moves by and moves to are different forms: neither replaces the other.
  itween::moveTo(go, {.y = 1, .time = 0.5f, .easetype = Ease::Linear});
  // Both run for the same half second on the same object. The move to names only y, so it must not
  // write x, or it would undo the move by. The x check allows for rounding.
  itween::moveBy(go, {.x = 1, .time = 0.5f, .easetype = Ease::Linear});
  driver.frames(15);
  EXPECT_NEAR(go.transform().position().x, 1, 1e-5);
  EXPECT_EQ(go.transform().position().y, 1);
}

/// Hides a button the way the stage does: the same shrink asked for on every frame while it is visible.
class ShrinkEveryFrame : public Behaviour {
 public:
  ShrinkEveryFrame() { op("hidden", [this] { ++hidden; }); }
  // Asks again on every frame until x reaches 0 or the easing swings it below. If a repeated
  // request restarted the tween, it would never come to its end.
  void update() override {
    if (transform().localScale.x > 0)
      itween::scaleTo(gameObject(), {.scale = Vec3{0, 1.6f, 1}, .time = 0.3f, .easetype = Ease::OutBack,
                                     .oncomplete = "hidden"});
  }
  int hidden = 0;
};

TEST_F(TweenTest, IdenticalTweenAskedForAgainDoesNotRestartTheRunningOne) {
  auto& button = make("presentButton");
  button.transform().localScale = {0.4f, 1.6f, 1};
  auto& shrink = button.addComponent<ShrinkEveryFrame>();
  // The first request is made during the first frame's update, so the nine frames that make up 0.3
  // s end with the tenth frame.
  driver.frames(9);
  EXPECT_EQ(shrink.hidden, 0);
  driver.frames(1);
  EXPECT_EQ(shrink.hidden, 1) << "done 0.3 s after the first request, not pushed back by the later ones";
  EXPECT_EQ(button.transform().localScale.x, 0);
  // Once x is 0 no further request is made, so the completion count stays at one.
  driver.frames(10);
  EXPECT_EQ(shrink.hidden, 1);
}

TEST_F(TweenTest, ValueTweensRunSideBySideAndReportExactEnds) {
  auto& controller = make("GameController");
  auto& rec = controller.addComponent<Recorder>(std::vector<std::string>{"backlFade", "lockFade1", "done"});
  auto& opening = make("Openning");
  // Two identical fades and one more on the same op, plus a move: none of them stops another.
  for (int i = 0; i < 2; ++i)
    itween::valueTo(controller, {.from = 0, .to = 0.8f, .time = 0.5f, .easetype = Ease::Linear, .onupdate = "backlFade"});
  // The tween belongs to one object and reports to another: without the explicit targets the
  // operations would be looked for on `opening`, which has no Recorder.
  itween::valueTo(opening, {.from = 1, .to = 0, .time = 0.3f, .delay = 0.2f, .easetype = Ease::Linear,
                            .onupdate = "lockFade1", .onupdatetarget = &controller, .oncomplete = "done",
                            .oncompletetarget = &controller});
  itween::moveTo(controller, {.x = 1, .time = 0.2f});
  // Five frames more than the longest tween needs, so a report made after the end would show up in
  // the counts below.
  driver.frames(20);

  const auto& fade = rec.calls["backlFade"];
  // One tween gives a report at its start plus fifteen, so 16; the two identical ones together
  // give 32. Had the second replaced or been merged into the first, there would be fewer.
  ASSERT_EQ(fade.size(), 32u) << "two tweens, each reporting at 0 s and on fifteen frames";
  EXPECT_EQ(fade[0], 0.0f);
  EXPECT_EQ(fade[1], 0.0f);
  EXPECT_EQ(fade.back(), 0.8f);
  const auto& lock = rec.calls["lockFade1"];
  // The delay takes six frames and the fade nine, so with the report at the start there are ten;
  // nothing is reported while the delay runs.
  ASSERT_EQ(lock.size(), 10u);
  EXPECT_EQ(lock.front(), 1.0f) << "the first step reports exactly the start value";
  EXPECT_EQ(lock.back(), 0.0f);
  EXPECT_EQ(rec.count("done"), 1u);
  EXPECT_EQ(controller.transform().position().x, 1);
}

TEST_F(TweenTest, NamedTweensWaitWhileTheirObjectIsInactive) {
  auto& go = make("HelpLabel");
  go.setActive(false);
  itween::moveTo(go, {.x = 1, .time = 0.5f, .delay = 0.2f, .easetype = Ease::Linear});
  // One second passes, more than delay and move together take, so a tween that ran on while its
  // object was inactive would already have finished.
  driver.frames(30);
  go.setActive(true);
  driver.frames(6);
  EXPECT_EQ(go.transform().position().x, 0) << "the delay, too, only runs while the object is active";
  // The delay was used up by the six frames before; these fifteen are the whole 0.5 s of the move.
  driver.frames(15);
  EXPECT_EQ(go.transform().position().x, 1);
}

TEST_F(TweenTest, ShakesAndPunchesStayWithinTheirAmountAndSettleOnTheStart) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> start;
    float amount;   // per axis
    bool exactEnd;  // the ones that move by steps may end a rounding error away
  };
  // Covers both tween interfaces, with the same limits for all. `amount` repeats the largest
  // component given in the call and has to be changed along with it.
  const Case cases[] = {
      {"itween shakePosition", [](GameObject& g) { itween::shakePosition(g, {.x = 0.1f, .time = 0.5f}); }, 0.1f, true},
      {"itween shakeScale", [](GameObject& g) { itween::shakeScale(g, {.amount = Vec3{0.2f, 0.2f, 0}}); }, 0.2f, true},
      {"itween punchPosition", [](GameObject& g) { itween::punchPosition(g, {.x = 0.5f}); }, 0.5f, false},
      {"itween punchScale", [](GameObject& g) { itween::punchScale(g, {.y = 0.2f, .time = 1.5f}); }, 0.2f, true},
      {"tween shakePosition", [](GameObject& g) { tween::shakePosition(g, 3, {0.02f, 0, 0}, 50, 90); }, 0.02f, true},
      {"tween shakeScale",
       [](GameObject& g) { tween::shakeScale(g, 3, {0, 0.05f, 0}, 10, 90).ease(Ease::InOutQuad); }, 0.05f, true},
      {"tween punchScale", [](GameObject& g) { tween::punchScale(g, {0, 0.2f, 0}, 1.5f); }, 0.2f, true},
  };
  for (const auto& c : cases) {
    auto& go = make(c.name, {1, 2, 0});
    // Adds position and scale into one vector, so the same check serves both sorts of case. This
    // works because a case changes just one of the two while the other stays constant.
    const auto state = [&go] { return go.transform().position() + go.transform().localScale; };
    const Vec3 start = state();
    c.start(go);
    float widest = 0;
    // A hundred frames are 3.33 s, and looking after every single one catches a swing that goes
    // too far and comes back.
    for (int i = 0; i < 100; ++i) {
      driver.frames(1);
      const Vec3 d = state() - start;
      widest = std::max({widest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    }
    // The lower limit proves that something moved at all: for an amount of 0.1 the widest swing
    // must lie above 0.03 and not above 0.1, apart from rounding.
    EXPECT_GT(widest, 0.3f * c.amount) << c.name;
    EXPECT_LE(widest, c.amount * 1.0001f) << c.name;
    if (c.exactEnd)
      EXPECT_EQ(state(), start) << c.name;
    else
      EXPECT_NEAR(distance(state(), start), 0, 1e-5) << c.name;
    scene.destroy(go);
  }
}

TEST_F(TweenTest, RotationsTurnTheShortWayAndLandOnTheAngleAskedFor) {
  auto& capsule = make("capsule");
  capsule.transform().localEulerAngles = {0, 0, 300};
  // From 300 degrees the short way to 0 is 60 degrees upwards through 360. Half way, after six of
  // twelve frames, the angle is 330; the long way down would give 150.
  itween::rotateTo(capsule, {.rotation = Vec3{0, 0, 0}, .time = 0.4f, .easetype = Ease::Linear});
  auto& swing = make("persimmon");
  swing.transform().localEulerAngles = {0, 0, 300};
  tween::localRotate(swing, {0, 0, 0}, 0.4f).ease(Ease::Linear);
  driver.frames(6);
  EXPECT_NEAR(capsule.transform().eulerAngles().z, 330, 1e-3);
  EXPECT_NEAR(swing.transform().localEulerAngles.z, 330, 1e-3);
  driver.frames(6);
  // The end must read 0, not 360: the angle asked for, though the turn came to it from below 360.
  EXPECT_EQ(capsule.transform().eulerAngles().z, 0);
  EXPECT_EQ(swing.transform().localEulerAngles.z, 0);
}

TEST_F(TweenTest, SequenceLoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    // A loop lasts 1.5 s, so at 1.8 s the second loop has run for 0.3 s. Played backwards, that is
    // 0.6 of the 0.5 s scale step, which takes the scale from 2 back to 1.4.
    Vec2 at1800ms;  // x and scale x, 0.3 s into the second loop
    Vec2 atEnd;
  };
  // One loop: x by +1 over 1 s, then scale x to 2 over 0.5 s.
  const Case cases[] = {
      // Every step jumps back to its first start values, the later one too, before the play head gets to it.
      {LoopType::Restart, {0.3f, 1}, {1, 2}},
      // The second loop plays backwards, the scale first.
      {LoopType::Yoyo, {1, 1.4f}, {0, 1}},
      // Each step continues from where it ended the loop before.
      {LoopType::Incremental, {1.3f, 2}, {2, 3}},
  };
  for (const auto& c : cases) {
    auto& go = make("back02_k");
    int steps = 0, completions = 0;
    // The x step is relative, so Incremental adds 1 per loop and ends at 2. The scale step goes
    // from 1 to 2, and its second loop carries the same difference on to 3.
    tween::sequence(scene)
        .append(tween::localMoveX(go, 1, 1).relative().ease(Ease::Linear))
        .append(tween::scaleX(go, 2, 0.5f).ease(Ease::Linear))
        .loops(2, c.type)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completions; });
    const auto state = [&go] { return Vec2{go.transform().localPosition.x, go.transform().localScale.x}; };
    driver.frames(54);
    EXPECT_NEAR(state().x, c.at1800ms.x, 1e-4) << static_cast<int>(c.type);
    EXPECT_NEAR(state().y, c.at1800ms.y, 1e-4) << static_cast<int>(c.type);
    // Together with the 54 frames before, this makes ninety: 3 s, the exact end of two loops.
    driver.frames(36);
    EXPECT_NEAR(state().x, c.atEnd.x, 1e-4) << static_cast<int>(c.type);
    EXPECT_NEAR(state().y, c.atEnd.y, 1e-4) << static_cast<int>(c.type);
    // The step callback runs at the end of a loop, the completion callback just once after the
    // last.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    scene.destroy(go);
  }
}

TEST_F(TweenTest, EasingOfASequenceMapsItsWholeTimeline) {
  auto& go = make("back02_g");
  tween::sequence(scene)
      .append(tween::scaleY(go, 0.9f, 3).ease(Ease::Linear))
      .append(tween::scaleY(go, 1.0f, 1).ease(Ease::Linear))
      .ease(Ease::OutBounce);
  driver.frames(60);
  // Half way through the 4 s in time is OutBounce(0.5) = 0.765625 of the timeline: 3.0625 s, which is
  // 0.0625 s into the second step.
  EXPECT_NEAR(go.transform().localScale.y, 0.9f + 0.1f * 0.0625f, 1e-4);
  // Frame 120 is the end of the 4 s, where the bounce reaches 1 and the second step has to land
  // exactly.
  driver.frames(60);
  EXPECT_EQ(go.transform().localScale.y, 1.0f);
}

TEST_F(TweenTest, StepsTakeTheirStartValuesWhenTheyStart) {
  auto& go = make("back03_h");
  tween::sequence(scene)
      .append(tween::moveX(go, 2, 1).ease(Ease::Linear))
      .append(tween::moveX(go, 4, 1).ease(Ease::Linear))
      .append(tween::moveX(go, -1, 1).relative().ease(Ease::Linear))
      .delay(0.5f);
  // Ten frames are 0.33 s, still inside the delay of 0.5 s.
  driver.frames(10);
  go.transform().localPosition.x = 10;  // moved after the sequence was built, before it starts
  // Frame 30 is 1 s: the delay is over and half of the first step done, so x is half way from 10
  // to 2.
  driver.frames(20);
  EXPECT_NEAR(go.transform().position().x, 6, 1e-4) << "the first step starts from 10, half way to 2";
  driver.frames(30);
  EXPECT_NEAR(go.transform().position().x, 3, 1e-4) << "the second step starts where the first ended";
  // Frame 105 is 3.5 s, the delay and all three steps. The last one starts from 4 and adds -1;
  // counted from an earlier start value it would end elsewhere.
  driver.frames(45);
  EXPECT_NEAR(go.transform().position().x, 3, 1e-4) << "the relative step adds to the value at its start";
}

TEST_F(TweenTest, TimelinePlacesStepsAndCallbacks) {
  auto& go = make("decoration");
  std::vector<std::string> log;
  // Makes a callback that logs its name with the frame it ran on. The name is copied, as the
  // argument is gone by the time the callback runs; the log and the scene are held by reference.
  auto note = [&](const std::string& what) {
    return [&log, &scene = scene, what] { log.push_back(what + "@" + std::to_string(scene.time().frameCount)); };
  };
  // The interval put in front shifts everything already placed by 0.5 s, callbacks included:
  // "early" moves from 0.1 s to 0.6 s, which is frame 18. The inserted step ends at 0.75 s, inside
  // the first second, so it adds nothing to the length: 0.5 + 1 + 0.5 = 2 s.
  Sequence seq = tween::sequence(scene)
                     .append(tween::moveX(go, 1, 1).ease(Ease::Linear))
                     .join(tween::scaleX(go, 2, 1).ease(Ease::Linear))
                     .insert(0.25f, tween::moveY(go, 1, 0.5f).ease(Ease::Linear))
                     .appendInterval(0.5f)
                     .appendCallback(note("end"))
                     .insertCallback(0.1f, note("early"))
                     .prependInterval(0.5f)
                     .onComplete(note("complete"));
  EXPECT_FLOAT_EQ(seq.duration(), 2.0f);
  driver.frames(30);  // 1 s: 0.5 s into the steps
  EXPECT_NEAR(go.transform().position().x, 0.5f, 1e-4);
  EXPECT_NEAR(go.transform().localScale.x, 1.5f, 1e-4) << "joined: runs beside the first step";
  EXPECT_NEAR(go.transform().position().y, 0.5f, 1e-4) << "inserted at 0.25 s of the steps";
  driver.frames(40);
  // "end" sits at the very end of the timeline, so it falls on the same frame as the completion
  // and must run before it.
  EXPECT_EQ(log, (std::vector<std::string>{"early@18", "end@60", "complete@60"}));
}

TEST_F(TweenTest, HandleControlsPauseRestartAndKill) {
  auto& go = make("persimmon");
  int completions = 0;
  // Without autoKill(false) the tween would be gone once complete, and the restart below would do
  // nothing.
  Tween swing = tween::moveX(go, 1, 1).ease(Ease::Linear).autoKill(false).onComplete([&] { ++completions; });
  driver.frames(15);
  swing.pause();
  driver.frames(15);
  EXPECT_NEAR(go.transform().position().x, 0.5f, 1e-4);
  EXPECT_FALSE(swing.isPlaying());
  swing.play();
  // Fifteen frames before the pause and fifteen now make up the full second; the paused ones don't
  // count.
  driver.frames(15);
  EXPECT_TRUE(swing.isComplete());
  EXPECT_TRUE(swing.isActive()) << "kept: autoKill is off";
  swing.restart();
  EXPECT_EQ(go.transform().position().x, 0) << "back to its start values at once";
  driver.frames(15);
  EXPECT_NEAR(go.transform().position().x, 0.5f, 1e-4);
  // Killing with true completes first: x jumps from 0.5 to its end value and the completion
  // callback runs a second time, after the one at the end of the first run.
  swing.kill(true);
  EXPECT_EQ(go.transform().position().x, 1);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(swing.isActive());

  Tween once = tween::moveY(go, 1, 0.1f);
  driver.frames(3);
  EXPECT_FALSE(once.isActive()) << "a completed tween is gone";
  EXPECT_TRUE(once.isComplete());
  once.restart();  // does nothing, and above all does not reach for its released setter
  driver.frames(1);
  EXPECT_EQ(go.transform().position().y, 1);

  Tween other = tween::moveY(go, 2, 1).onComplete([&] { ++completions; });
  driver.frames(5);
  other.kill();
  // Forty frames are longer than the whole tween, so a completion that was still to come would
  // have been counted.
  driver.frames(40);
  EXPECT_EQ(completions, 2) << "a plain kill does not complete";
  EXPECT_EQ(system().count(), 0);
}

TEST_F(TweenTest, GenericTweensDriveAnyValueOfTheirOwner) {
  auto& go = make("bonusCoinText");
  auto& sprite = go.addComponent<SpriteRenderer>();
  // Has no operations; it is here just to own the tween of a plain variable.
  auto& rec = go.addComponent<Recorder>(std::vector<std::string>{});
  float fade = 1;
  // Half way through the first loop InQuad gives 0.25, so the value has covered a quarter of the
  // 0.3 down to 0.7 and stands at 0.925. The second loop brings it back to 1.
  tween::to(rec, [&] { return fade; }, [&](float v) { fade = v; }, 0.7f, 1).ease(Ease::InQuad).loops(2, LoopType::Yoyo);
  tween::to(sprite, [&] { return sprite.color; }, [&](Color c) { sprite.color = c; }, Color{1, 0, 0, 0.5f}, 0.5f);
  driver.frames(15);
  EXPECT_NEAR(fade, 1 - 0.3f * 0.25f, 1e-5);
  EXPECT_EQ(sprite.color, (Color{1, 0, 0, 0.5f}));
  driver.frames(45);
  EXPECT_EQ(fade, 1) << "yoyo: back where it started";
  EXPECT_EQ(system().count(), 0);
}

TEST_F(TweenTest, StopEndsNamedTweensOfOneKindOrAll) {
  auto& go = make("ShareLabel");
  auto& rec = go.addComponent<Recorder>(std::vector<std::string>{"done", "fade"});
  // No time is given, so this move would take a second; it is stopped after five frames, well
  // before its end.
  itween::moveTo(go, {.x = 1, .oncomplete = "done"});
  itween::scaleTo(go, {.scale = Vec3{2, 2, 1}, .time = 0.5f, .oncomplete = "done"});
  itween::valueTo(go, {.to = 1, .onupdate = "fade", .oncomplete = "done"});
  driver.frames(5);
  itween::stop(go, itween::Kind::move);
  EXPECT_EQ(itween::count(go), 2);
  const float x = go.transform().position().x;
  // Twenty frames are over now: the half-second scale has completed, while the value tween still
  // has ten to go.
  driver.frames(15);
  EXPECT_EQ(go.transform().position().x, x);
  EXPECT_EQ(go.transform().localScale.x, 2) << "the scale was not stopped";
  itween::stop(go);
  EXPECT_EQ(itween::count(go), 0);
  // Runs past the time at which the move and the value tween would have ended, so a late "done"
  // from either would be counted.
  driver.frames(30);
  EXPECT_EQ(rec.count("done"), 1u) << "only the scale completed";
}

TEST_F(TweenTest, TweensOfADestroyedTargetStopWithoutCompleting) {
  auto& watcher = make("GameController");
  auto& rec = watcher.addComponent<Recorder>(std::vector<std::string>{"step", "done"});
  auto& doomed = make("Capsule(ejected)");
  auto& sprite = doomed.addComponent<SpriteRenderer>();
  bool completed = false;
  // Reports go to the watcher, which survives, so a report made after the target is destroyed
  // would be recorded and not lost with it.
  itween::moveTo(doomed, {.x = 1, .oncomplete = "done", .oncompletetarget = &watcher});
  itween::valueTo(doomed, {.from = 0, .to = 1, .onupdate = "step", .onupdatetarget = &watcher});
  tween::fade(sprite, 0, 1).onComplete([&] { completed = true; });
  // The second step moves the watcher, which still exists. It mustn't start after the first step's
  // target is gone, and the callback at the end mustn't run either.
  tween::sequence(scene)
      .append(tween::scale(doomed, 2, 1))
      .append(tween::moveX(watcher, 5, 1))
      .appendCallback([&] { completed = true; });
  driver.frames(10);
  scene.destroy(doomed);
  driver.frames(1);  // removed at the end of this frame
  // Counted after the frame that removes the object, since the tween may still report while that
  // frame runs.
  const std::size_t steps = rec.count("step");
  // Three seconds, longer than the whole 2 s sequence, so whatever survived would have had time to
  // finish.
  driver.frames(90);
  EXPECT_EQ(rec.count("step"), steps);
  EXPECT_EQ(rec.count("done"), 0u);
  EXPECT_FALSE(completed);
  EXPECT_EQ(watcher.transform().position().x, 0) << "the sequence died with one of its steps' targets";
  EXPECT_EQ(system().count(), 0);
}

TEST_F(TweenTest, TimeScaleSevenSpeedsUpScaledTweensOnly) {
  auto& a = make("a");
  auto& b = make("b");
  auto& c = make("c");
  auto& d = make("d");
  auto& rec = a.addComponent<Recorder>(std::vector<std::string>{"lockFade1"});
  // Thirty real frames are one second, in which scaled time moves on by seven: the scaled tweens
  // finish their 7 s, while the unscaled ones are one second in and stand at 1.
  scene.time().timeScale = 7;
  itween::moveTo(a, {.x = 7, .time = 7, .easetype = Ease::Linear});
  itween::moveTo(b, {.x = 7, .time = 7, .easetype = Ease::Linear, .ignoretimescale = true});
  tween::moveX(c, 7, 7).ease(Ease::Linear);
  tween::moveX(d, 7, 7).ease(Ease::Linear).unscaled();
  // A delay that ends inside a fast frame still starts the tween on its exact start value.
  itween::valueTo(a, {.from = 1, .to = 0, .time = 0.3f, .delay = 1.5f, .easetype = Ease::Linear,
                      .onupdate = "lockFade1"});
  driver.frames(30);
  EXPECT_EQ(a.transform().position().x, 7);
  EXPECT_EQ(c.transform().position().x, 7);
  EXPECT_NEAR(b.transform().position().x, 1, 1e-4);
  EXPECT_NEAR(d.transform().position().x, 1, 1e-4);
  ASSERT_FALSE(rec.calls["lockFade1"].empty());
  // A frame is 0.233 s of scaled time here, so the delay of 1.5 s ends inside the seventh frame,
  // at 1.633 s. The part of the frame left over must not make the first report skip the start
  // value.
  EXPECT_EQ(rec.calls["lockFade1"].front(), 1.0f);
  EXPECT_EQ(rec.calls["lockFade1"].back(), 0.0f);
}

}  // namespace
}  // namespace gacha
