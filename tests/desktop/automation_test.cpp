// Automation: the script language, the virtual clock, the runner on a small stage of its own, and recorded
// play replayed frame for frame.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/prefs_codec.h"
#include "desktop/automation/recorder.h"
#include "desktop/automation/runner.h"
#include "desktop/automation/script.h"
#include "desktop/automation/virtual_clock.h"
#include "desktop/options.h"
#include "desktop_fixture.h"
#include "engine/store/memory_store.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace gacha::desktop::automation {
namespace {

// A text that does not parse fails the test with its error and gives an empty script, so the
// optional is not read when it holds nothing.
Script parsed(const std::string& text) {
  ScriptError error;
  auto script = parseScript(text, "test.txt", error);
  EXPECT_TRUE(script) << describeError("test.txt", error);
  return script ? *script : Script{};
}

// ---- The script language ----

TEST(AutomationScript, ReadsCommandsWithTheirNumbersAndNames) {
  const Script s = parsed(
      "# set-up first\n"
      "seed 42\n"
      "clock 2024-01-01T18:00:00+09:00\n"
      "screen 640 1138\n"
      "\n"
      "wait 1.5   # 45 frames\n"
      "frames 7\n"
      "tap 1 -2.5\n"
      "hold 0 0.3 0.5\n"
      "drag -1 0 1 0 0.01\n"
      "tap-object \"Capsule(ejected)\" 2\n"
      "hold-object LeverArea 0.6\n"
      "press \"a \"\"quoted\"\" name\"\n"
      "clock +600\n"
      "clock 2025-01-01T00:00:00Z\n"
      "expect HAVEITEM[12] 1\n"
      "expect NAME a#b # a comment\n"
      "move 2 3\n");
  EXPECT_EQ(s.seed, 42u);
  ASSERT_TRUE(s.clock);
  // 18:00 at nine hours ahead is 09:00 UTC. The instant is kept in UTC, with the offset beside it.
  EXPECT_EQ(formatInstant(s.clock->utc), "2024-01-01T09:00:00Z");
  EXPECT_EQ(s.clock->localOffset, TimeSpan::hours(9));
  EXPECT_EQ(s.screen, (Vec2{640, 1138}));
  EXPECT_FALSE(s.save);
  ASSERT_EQ(s.commands.size(), 13u);
  const auto& c = s.commands;
  // Times are turned into frames at 30 a second: 1.5 s gives 45, and further down 0.5 s gives 15
  // and 0.6 s gives 18.
  EXPECT_EQ(c[0].frames, 45);
  EXPECT_EQ(c[0].line, 6);
  EXPECT_EQ(c[1].frames, 7);
  EXPECT_EQ(c[2].at, (Vec2{1, -2.5f}));
  EXPECT_EQ(c[3].frames, 15);
  EXPECT_EQ(c[4].frames, 2) << "a drag has a first and a last frame at least";
  EXPECT_EQ(c[5].name, "Capsule(ejected)");
  EXPECT_EQ(c[5].index, 2);
  EXPECT_EQ(c[6].frames, 18);
  // Objects of one name are counted from 1, and the first is meant when the line gives no number.
  EXPECT_EQ(c[6].index, 1);
  EXPECT_EQ(c[7].name, "a \"quoted\" name");
  EXPECT_EQ(c[8].op, Op::ClockJump);
  EXPECT_EQ(c[8].span, TimeSpan::seconds(600));
  EXPECT_EQ(c[9].op, Op::ClockSet) << "once play has begun, an instant is a jump to it";
  EXPECT_EQ(c[10].key, "HAVEITEM");
  EXPECT_EQ(c[10].element, 12);
  EXPECT_EQ(c[11].value, "a#b") << "only a word that starts with # begins a comment";
  EXPECT_EQ(c[12].frames, 1) << "a move takes one frame unless told";
}

TEST(AutomationScript, BadLinesNameTheirLineAndTheProblem) {
  // The text, the line the error must name and a part of its message. The year 1 case is refused
  // because midnight at nine hours ahead falls on the day before in UTC, which the calendar does
  // not have.
  const struct {
    const char* text;
    int line;
    const char* mentions;
  } cases[] = {
      {"wait 1\njump 3", 2, "unknown command \"jump\""},
      {"tap 1", 1, "needs Y"},
      {"tap 1 x", 1, "Y must be a number"},
      {"tap 1 2 3", 1, "does not take \"3\""},
      {"wait -1", 1, "0 or more"},
      {"frames 1.5", 1, "whole number"},
      {"tap-object coin 0", 1, "1 or more"},
      {"wait 1\nseed 3", 2, "before the first command of play"},
      {"seed -3", 1, "0 to 4294967295"},
      {"clock soon", 1, "neither +SECONDS"},
      {"press \"open", 1, "not closed"},
      {"save KEY float 1.5", 1, "int or string"},
      {"expect HAVEITEM[x] 1", 1, "element"},
      {"# fine\n\nscreen 10 10", 3, "16 or more"},
      // Numbers past what a script can mean, which would overflow what they become.
      {"wait 1\ntap 1e39 0", 2, "X must be a number from -10000 to 10000"},
      {"tilt 0 nan 0", 1, "Y must be a number"},
      {"wait 1e300", 1, "a year"},
      {"hold 0 0 1e300", 1, "a year"},
      {"wait 1\nclock +1e12", 2, "past the calendar"},
      {"wait 1\nclock 0001-01-01T00:00:00+09:00", 2, "neither +SECONDS"},
      {"key jump", 1, "knows the keys space, enter"},
      {"key space -1", 1, "0 or more"},
  };
  for (const auto& c : cases) {
    ScriptError error;
    EXPECT_FALSE(parseScript(c.text, "test.txt", error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.mentions), std::string::npos) << c.text << " -> " << error.message;
  }
  ScriptError error;
  EXPECT_FALSE(loadScript("/nonexistent/script.txt", error));
  // A script that cannot be opened has no line to name, so the description goes straight from the
  // path to the message.
  EXPECT_EQ(describeError("/nonexistent/script.txt", error), "/nonexistent/script.txt: cannot open the script");
}

TEST(AutomationScript, WhatARecordingWritesReadsBackTheSame) {
  // The text holds seconds with few digits, so it has to be rounded back to whole frames. Two
  // frames can be written as 0.0667, and 0.0667 × 30 is 2.001, which must read as 2.
  for (int frames = 0; frames < 3000; ++frames) {
    const Script s = parsed("wait " + formatFrames(frames));
    ASSERT_EQ(s.commands.front().frames, frames) << formatFrames(frames);
  }
  for (float v : {0.0f, -0.0f, 1.0f, -3.2f, 0.123456f, -11.99999f, 6.02f, 1e-6f}) {
    const float once = roundCoordinate(v);
    // Rounding twice must change nothing. A point that moved each time it was written and read
    // would make a replay drift from its recording.
    EXPECT_EQ(roundCoordinate(once), once) << v;
    EXPECT_EQ(parsed("tap " + formatCoordinate(v) + " 0").commands.front().at.x, once) << v;
  }
  // A tilt is not rounded as coordinates are: the float has to come back with exactly its old
  // value.
  EXPECT_EQ(parsed("tilt " + formatExact(0.70710677f) + " 0 0").commands.front().tilt.x, 0.70710677f);
  // A tiny negative number rounds to plain zero, without a minus sign.
  EXPECT_EQ(formatCoordinate(-0.000001f), "0");
  for (const char* instant : {"2024-01-01T09:00:00Z", "2024-02-29T23:59:59+09:00", "2000-06-30T12:00:00-05:30"}) {
    const auto start = parseInstant(instant);
    ASSERT_TRUE(start) << instant;
    EXPECT_EQ(formatInstant(start->utc, start->localOffset), instant);
  }
  EXPECT_EQ(parseInstant("2024-01-01T09:00:00+09:00")->utc, DateTime::fromParts(2024, 1, 1, 0, 0, 0));
  EXPECT_FALSE(parseInstant("2024-01-01T09:00:00+25:00"));
  EXPECT_EQ(quoteWord("Capsule(Clone)"), "Capsule(Clone)");
  EXPECT_EQ(quoteWord("a b"), "\"a b\"");
  // An empty word needs its quotes, or the line would be one word short when it is read back.
  EXPECT_EQ(quoteWord(""), "\"\"");
}

TEST(AutomationCommandLine, ClockAndRecordFlagsAreChecked) {
  std::string error;
  // The good case: an instant is taken together with a script, and the option keeps it as the text
  // that was typed.
  const auto ok = parseOptions({"--headless", "--script", "s.txt", "--clock", "2024-01-01T09:00:00Z"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->clock, "2024-01-01T09:00:00Z");
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } bad[] = {
      {{"--headless", "--script", "s.txt", "--clock", "tomorrow"}, "--clock needs an instant"},
      {{"--clock", "2024-01-01T09:00:00Z"}, "--script or --record only"},
      {{"--headless", "--script", "s.txt", "--record", "r.txt"}, "cannot be combined"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(parseOptions(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(AutomationClock, FramesAddUpWithoutDriftAndJumpsMoveTheBase) {
  const DateTime start = DateTime::fromParts(2024, 1, 1, 0, 0, 0);
  VirtualClock clock(start, TimeSpan::hours(9));
  clock.advanceFrame();
  // A second has 10,000,000 ticks, so a frame is 333333 and a third.
  EXPECT_EQ((clock.utcNow() - start).ticks, 333333);
  // One frame has already passed, so the loop starts at 1 and 108000 frames are reached in all.
  // Adding 333333 ticks for each of them would leave the hour 36000 ticks short.
  for (int i = 1; i < 30 * 3600; ++i) clock.advanceFrame();
  EXPECT_EQ(clock.utcNow() - start, TimeSpan::hours(1)) << "an hour of frames is an hour to the tick";
  clock.jump(TimeSpan::seconds(600));
  clock.advanceFrame();
  // The whole hour left no part of a tick over, so the frame after the jump is again 333333 ticks.
  EXPECT_EQ((clock.utcNow() - start).ticks, TimeSpan::seconds(3600 + 600).ticks + 333333);
  // The local time differs from UTC by the offset given at the start, and the jump did not change
  // that.
  EXPECT_EQ(clock.now().ticks - clock.utcNow().ticks, TimeSpan::hours(9).ticks);
  EXPECT_EQ(clock.now().kind, DateTimeKind::Local);
  clock.set(DateTime::fromParts(2030, 5, 5, 5, 5, 5));
  EXPECT_EQ(clock.utcNow(), DateTime::fromParts(2030, 5, 5, 5, 5, 5));
}

// ---- The runner on a stage of its own ----

/// What the game saw, frame by frame, and the signals it got.
struct Trace {
  std::vector<InputState> inputs;
  std::vector<DateTime> clocks;
  std::vector<int> draws;
  std::vector<std::string> events;
  // Goes up each time the scene is built, so a first launch and two restarts make 3.
  int builds = 0;
  int clicks = 0;
  int picked = 0;
};

// Writes down what a behaviour sees in each frame. The trace belongs to the fixture and not to the
// scene, so what is gathered outlasts a relaunch, which destroys this object and makes a new one.
class Probe : public Behaviour {
 public:
  explicit Probe(Trace& trace) : trace_(trace) {}
  void awake() override {
    // A launch counter in the store, so relaunches can be told apart.
    auto& prefs = *scene().platform().prefs;
    prefs.setInt("LAUNCHES", prefs.getInt("LAUNCHES") + 1);
  }
  void update() override {
    trace_.inputs.push_back(scene().input());
    trace_.clocks.push_back(scene().platform().clock->utcNow());
    // One draw a frame: two runs give the same list only if they began with the same seed and drew
    // the same number of times on the way.
    trace_.draws.push_back(scene().platform().random->range(0, 1'000'000));
  }
  void onApplicationPause(bool paused) override { trace_.events.push_back(paused ? "pause" : "resume"); }
  void onApplicationFocus(bool focused) override { trace_.events.push_back(focused ? "focus" : "unfocus"); }
  void onApplicationQuit() override { trace_.events.push_back("quit"); }
  void onDestroy() override { trace_.events.push_back("destroy"); }

 private:
  Trace& trace_;
};

/// Moves its object by `step` world units every frame.
class Mover : public Behaviour {
 public:
  explicit Mover(Vec2 step) : step_(step) {}
  void update() override { transform().translate({step_.x, step_.y, 0}); }

 private:
  Vec2 step_;
};

/// Picked up, as the tray's coins are, when a held pointer is over it.
class Pickup : public Behaviour {
 public:
  explicit Pickup(Trace& trace) : trace_(trace) {}
  void update() override {
    const auto& pointer = scene().input().pointer;
    const Camera* camera = Camera::main(scene());
    if (!pointer.held || !camera) return;
    // The pointer comes in screen pixels, so it is taken through the main camera as it stands in
    // this frame, and then compared in world units.
    const Vec2 world = camera->screenToWorldPoint({pointer.screenPosition.x, pointer.screenPosition.y, 0}).xy();
    // A reach of 0.2 units is 20 pixels at this camera's scale, so a sweep has to come close to
    // each object.
    if (distance(world, transform().position().xy()) > 0.2f) return;
    ++trace_.picked;
    scene().destroy(gameObject());
  }

 private:
  Trace& trace_;
};

/// The design screen, 100 pixels a unit: the main camera at (0, 0.3) shows screen pixel (320, 568) at its
/// centre. A UI camera with a 0.01 root shows the UI layer in design pixels from the screen's centre.
class AutomationRunner : public ::testing::Test {
 protected:
  AutomationRunner() {
    host.platform.screen = &screen;
    host.platform.prefs = &store;
    // Called by the runner for each launch, long after this constructor. The flags that build()
    // reads can therefore be set by a test or by a derived fixture at any time before the run.
    host.build = [this](Scene& scene) { build(scene); };
    host.tick = [this](double) { ++ticks; };
  }

  virtual void build(Scene& scene) {
    ++trace.builds;
    GameObject& main = scene.create("Main Camera");
    main.transform().localPosition = {0, 0.3f, -10};
    auto& camera = main.addComponent<Camera>();
    camera.isMain = true;
    // The main camera leaves the UI layer out and the UI camera shows nothing else, so a button
    // has to be aimed at through the second camera.
    camera.cullingMask = ~(1u << kLayerUi);
    if (cameraStep != Vec2{}) main.addComponent<Mover>(cameraStep);

    GameObject& uiCameraObject = scene.create("UI Camera");
    uiCameraObject.transform().localPosition = {0, 0, -10};
    auto& uiCamera = uiCameraObject.addComponent<Camera>();
    uiCamera.cullingMask = 1u << kLayerUi;
    uiCamera.depth = 1;
    GameObject& root = scene.create("UI Root");
    root.layer = kLayerUi;
    // One design pixel is 0.01 world units, and the camera shows 100 pixels a unit, so a design
    // pixel is a screen pixel here.
    root.transform().localScale = {0.01f, 0.01f, 1};
    // The same button twice, on and off, so that the tests can compare a press that lands with one
    // that does not.
    for (const auto& [name, enabled] : {std::pair{"bookButton", true}, std::pair{"coinButton", false}}) {
      GameObject& o = scene.create(name, &root);
      o.layer = kLayerUi;
      o.transform().localPosition = {enabled ? -200.0f : 200.0f, -400, 0};
      auto& picture = o.addComponent<Picture>();
      picture.width = picture.height = 100;
      picture.sprite = std::string("UI/") + name;
      auto& button = o.addComponent<Button>();
      button.isEnabled = enabled;
      button.onClickHandler = [this] { ++trace.clicks; };
    }

    GameObject& caption = scene.create("caption", &root);
    caption.layer = kLayerUi;
    caption.addComponent<Label>().text = "【1/110】";
    scene.create("probe").addComponent<Probe>(trace);
    // Three objects share this name: one at rest, one inactive and one that moves. The inactive
    // one must not be counted, so the second target of a script is the moving one.
    GameObject& a = scene.create("target");
    a.transform().localPosition = {-1, -1, 0};
    GameObject& hidden = scene.create("target");
    hidden.setActive(false);
    GameObject& b = scene.create("target");
    b.transform().localPosition = {1, 1, 0};
    b.addComponent<Mover>(Vec2{0.1f, 0});
    if (seriesChanger) {
      // Stands in for the camera object: saves the series it changes to, refuses any above 2.
      auto& changer = scene.create("changer").addComponent<Behaviour>();
      // Above 2 nothing is saved and nothing is reported here. The test of the series command
      // expects the run to call that a refusal.
      changer.op("playSeriesChange", [&scene](float v) {
        if (v <= 2) scene.platform().prefs->setInt("CURRENTSERIES", static_cast<std::int32_t>(v));
      });
    }
    for (int i = 0; i < pickups; ++i) {
      GameObject& p = scene.create("pickup");
      // Zigzags across the screen: for six objects x goes from -1.5 to 1.5 in steps of 0.6, while
      // y switches between -3 and -4.5. With a reach of 0.2, one straight stroke along the row
      // could not gather them.
      p.transform().localPosition = {-1.5f + 0.6f * static_cast<float>(i), i % 2 ? -4.5f : -3.0f, 0};
      p.addComponent<Pickup>(trace);
    }
  }

  int run(const std::string& text, RunOptions options = {}) {
    const Script script = parsed("clock 2024-01-01T00:00:00Z\n" + text);
    out.str("");
    err.str("");
    return runScript(script, host, options, out, err);
  }

  /// World point of a screen pixel under the main camera at rest.
  static Vec2 world(Vec2 screenPixel) { return {(screenPixel.x - 320) / 100, (screenPixel.y - 568) / 100 + 0.3f}; }

  Trace trace;
  // Half of this is (320, 568), the pixel that the cameras show at their centre.
  FixedScreen screen{640, 1136};
  MemoryStore store;
  Host host;
  std::ostringstream out, err;
  int ticks = 0;
  int pickups = 0;
  bool seriesChanger = false;
  // World units that the main camera moves each frame. Left at zero, the camera gets no Mover and
  // stands still.
  Vec2 cameraStep;
};

// What one frame's pointer should look like, with the place in world units as scripts give it.
struct Seen {
  bool held, pressed, released;
  Vec2 world;
};

void expectFrames(const std::vector<InputState>& inputs, const std::vector<Seen>& wanted,
                  const std::function<Vec2(Vec2)>& toWorld) {
  // Stops this helper if the counts differ, so that the loop does not read past the end of the
  // shorter list.
  ASSERT_EQ(inputs.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const PointerState& p = inputs[i].pointer;
    EXPECT_EQ(p.held, wanted[i].held) << "frame " << i;
    EXPECT_EQ(p.pressed, wanted[i].pressed) << "frame " << i;
    EXPECT_EQ(p.released, wanted[i].released) << "frame " << i;
    const Vec2 w = toWorld(p.screenPosition);
    // A ten-thousandth of a unit is a hundredth of a pixel, which leaves room for float rounding
    // and for nothing else.
    EXPECT_NEAR(w.x, wanted[i].world.x, 1e-4) << "frame " << i;
    EXPECT_NEAR(w.y, wanted[i].world.y, 1e-4) << "frame " << i;
  }
}

TEST_F(AutomationRunner, PointerCommandsAreFramesOfTheGamesOwnInputAimedThroughTheMainCamera) {
  // Frames by command: tap 2, hold 3 and a release, drag 3 and a release, down 1, wait 2, move 2,
  // up 1, which makes 16. A drag puts its first frame on the start and its last held frame on the
  // end. A move begins one step on from where the pointer is, so going from y = 2 to 0 in two
  // frames gives 1 and then 0.
  ASSERT_EQ(run("tap 1 2\n"
                "hold -1 0.3 0.1\n"
                "drag 0 0 1 1 0.1\n"
                "down 2 2\n"
                "wait 0.0667\n"
                "move 2 0 0.0667\n"
                "up 3 3\n"),
            kRunPassed)
      << err.str();
  // Pixels are turned back into world points with the camera's height added: (420, 738) is (1, 1.7
  // + 0.3), the point p.
  const Vec2 p{1, 2}, q{-1, 0.3f}, r{2, 2};
  expectFrames(trace.inputs,
               {
                   {true, true, false, p}, {false, false, true, p},                               // tap
                   {true, true, false, q}, {true, false, false, q}, {true, false, false, q},       // hold
                   {false, false, true, q},                                                        //
                   {true, true, false, {0, 0}}, {true, false, false, {0.5f, 0.5f}},               // drag
                   {true, false, false, {1, 1}}, {false, false, true, {1, 1}},                    //
                   {true, true, false, r}, {true, false, false, r}, {true, false, false, r},       // down, wait
                   {true, false, false, {2, 1}}, {true, false, false, {2, 0}},                    // move
                   {false, false, true, {3, 3}},                                                  // up
               },
               world);
  EXPECT_EQ(ticks, 16) << "the store hears of every frame";
}

TEST_F(AutomationRunner, ObjectCommandsAimAtTheNthActiveObjectAndFollowIt) {
  // The moving target starts at x = 1 and has moved twice when the tap is over, so the hold begins
  // at 1.2. Its release, three frames later, is at 1.5, as the aim is taken anew for each frame.
  ASSERT_EQ(run("tap-object target\n"
                "hold-object target 0.1 2\n"),
            kRunPassed)
      << err.str();
  // The second active "target" moves 0.1 a frame; the pointer goes where it stands as each frame begins.
  expectFrames(trace.inputs,
               {
                   {true, true, false, {-1, -1}},
                   {false, false, true, {-1, -1}},
                   {true, true, false, {1.2f, 1}},
                   {true, false, false, {1.3f, 1}},
                   {true, false, false, {1.4f, 1}},
                   {false, false, true, {1.5f, 1}},
               },
               world);

  // The name is found, but the third active object does not exist: the inactive one is left out of
  // the count. The line named is 3 because of the clock line that run() adds.
  EXPECT_EQ(run("wait 0.1\ntap-object target 3\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:3: there are only 2 active objects named \"target\", not 3"), std::string::npos)
      << err.str();
  EXPECT_EQ(run("tap-object nothing\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:2: no active object named \"nothing\""), std::string::npos) << err.str();
  // A tap needs a pointer that is up, since it starts with a press of its own.
  EXPECT_EQ(run("down 0 0\ntap 1 1\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:3: tap while the pointer is down"), std::string::npos) << err.str();
}

TEST_F(AutomationRunner, SweepPassesOverEveryObjectOfTheName) {
  // Set before the run, because the objects are made when the scene is built.
  pickups = 6;
  ASSERT_EQ(run("frames 20\n"
                "sweep pickup\n"
                "expect-objects pickup 0\n"
                "expect-objects target 2\n"),
            kRunPassed)
      << err.str() << out.str();
  // Each object picked up is destroyed, so six pickups and no object left mean that each was found
  // once.
  EXPECT_EQ(trace.picked, 6);
}

TEST_F(AutomationRunner, PressTapsAUiButtonWhereTheUiCameraShowsIt) {
  ASSERT_EQ(run("press bookButton\n"), kRunPassed) << err.str();
  EXPECT_EQ(trace.clicks, 1);
  ASSERT_EQ(trace.inputs.size(), 2u);
  // From the centre (320, 568), the button's (-200, -400) gives (120, 168). The two frames are the
  // press and the release of a tap.
  EXPECT_EQ(trace.inputs[0].pointer.screenPosition, (Vec2{120, 168}));
  // A disabled button lets the tap through, as it would a finger, and the run says so.
  ASSERT_EQ(run("press coinButton\n"), kRunPassed);
  // The trace is not cleared between runs, so this is still the click of the first one.
  EXPECT_EQ(trace.clicks, 1);
  EXPECT_NE(err.str().find("test.txt:2: press coinButton: the tap lands on nothing (the button is disabled)"),
            std::string::npos)
      << err.str();
}

// Without the game's stage nothing on the screen has a touch for a key: an arrow then tilts the phone for as
// long as it is held, as in the window, and any other key stops the script with its line.
TEST_F(AutomationRunner, AKeyNothingTakesTiltsWithAnArrowAndIsAFaultOtherwise) {
  // The key is held for three frames and the wait adds three, so frame 3 is the first one with the
  // arrow let go.
  ASSERT_EQ(run("key left 0.1\nwait 0.1\n"), kRunPassed) << err.str();
  ASSERT_EQ(trace.inputs.size(), 6u);
  EXPECT_EQ(trace.inputs[0].acceleration, (Vec3{-1, 0, 0}));
  EXPECT_EQ(trace.inputs[2].acceleration, (Vec3{-1, 0, 0}));
  EXPECT_NE(trace.inputs[3].acceleration, (Vec3{-1, 0, 0})) << "let go, the phone stands as before";
  EXPECT_FALSE(trace.inputs[0].pointer.held);
  EXPECT_EQ(run("key escape\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:2: key escape: nothing on the screen takes it (in a window it quits)"),
            std::string::npos)
      << err.str();
}

TEST_F(AutomationRunner, TheClockMovesWithTheFramesAndJumpsWhenTold) {
  ASSERT_EQ(run("frames 30\nclock +600\nframes 1\nclock 2030-01-01T00:00:00Z\nframes 1\nclock -60\nframes 1\n"),
            kRunPassed);
  const DateTime start = DateTime::fromParts(2024, 1, 1, 0, 0, 0);
  // 30 + 1 + 1 + 1 frames; a clock line itself takes no frame.
  ASSERT_EQ(trace.clocks.size(), 33u);
  EXPECT_EQ((trace.clocks[0] - start).ticks, 333333) << "the first frame is 1/30 s in";
  EXPECT_EQ(trace.clocks[29] - start, TimeSpan::seconds(1));
  // Thirty frames make one second and the jump adds 600, with this frame's own 333333 ticks on
  // top.
  EXPECT_EQ((trace.clocks[30] - start).ticks, TimeSpan::seconds(601).ticks + 333333);
  // Frames are counted whole and rounded once, so single frames are 333333 or 333334 ticks.
  EXPECT_EQ(trace.clocks[31] - DateTime::fromParts(2030, 1, 1, 0, 0, 0), TimeSpan{333334});
  // Counted from the start, 31, 32 and 33 frames come to 10333333, 10666667 and 11000000 ticks
  // after rounding, so the steps are 333334 for the frame above and 333333 for this one.
  EXPECT_EQ(trace.clocks[32] - trace.clocks[31], TimeSpan::seconds(-60) + TimeSpan{333333});
}

TEST_F(AutomationRunner, TheClockKeepsToTheCalendarFromItsFirstMoment) {
  // A frame has passed before this jump, so a base found by taking the elapsed frames off the
  // instant would lie before the calendar starts. The jump still has to land on the first moment.
  ASSERT_EQ(run("frames 1\nclock 0001-01-01T00:00:00Z\nframes 1\n"), kRunPassed) << err.str();
  ASSERT_EQ(trace.clocks.size(), 2u);
  EXPECT_EQ(trace.clocks[1].year(), 1);
  EXPECT_LT(trace.clocks[1].ticks, TimeSpan::seconds(0.1).ticks) << "one frame after the calendar's first moment";
  // 172800 seconds are two days, counted from the last day the calendar has, so the jump must stop
  // the script with its line.
  EXPECT_EQ(run("clock 9999-12-31T00:00:00Z\nframes 1\nclock +172800\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:4: clock: the jump lands outside the calendar"), std::string::npos) << err.str();
}

TEST_F(AutomationRunner, BackgroundStopsTheFramesLetsTimePassAndFlushesTheStore) {
  ASSERT_EQ(run("frames 1\nbackground\nwait 60\nforeground\nframes 1\n"), kRunPassed) << err.str();
  // The minute in the background moves the clock but gives the game no frames: its two updates lie
  // 60 s and one frame apart.
  ASSERT_EQ(trace.clocks.size(), 2u);
  EXPECT_EQ(trace.clocks[1] - trace.clocks[0], TimeSpan::seconds(60) + TimeSpan{333334});
  // Only the first four signals are compared, since the end of the run adds more after them.
  const std::vector<std::string> signals(trace.events.begin(), trace.events.begin() + 4);
  EXPECT_EQ(signals, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
  EXPECT_EQ(store.flushCount(), 2) << "on going to the background and on quitting";

  EXPECT_EQ(run("background\ntap 0 0\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:3: the app is in the background"), std::string::npos) << err.str();
  // Coming to the foreground is a fault when the app was not in the background.
  EXPECT_EQ(run("foreground\n"), kRunScriptError);
}

TEST_F(AutomationRunner, RestartQuitsFlushesAndBuildsTheGameAgainOnTheSameStore) {
  ASSERT_EQ(run("frames 2\nrestart\nframes 1\nrestart\nexpect LAUNCHES 3\n"), kRunPassed) << err.str();
  EXPECT_EQ(trace.builds, 3);
  // Each launch is told to quit before its objects are destroyed, and the last one ends in the
  // same way as the two that a restart ends.
  EXPECT_EQ(trace.events,
            (std::vector<std::string>{"quit", "destroy", "quit", "destroy", "quit", "destroy"}));
  // One flush for each of the three quits. The launch counter reaches 3 only because every launch
  // works on the same store.
  EXPECT_EQ(store.flushCount(), 3);
  EXPECT_EQ(trace.clocks[2] - trace.clocks[1], TimeSpan{333333}) << "the clock runs on across a relaunch";
}

TEST_F(AutomationRunner, SeriesAsksTheSceneForTheChangeAndStopsWhenItIsRefusedOrNobodyOffersIt) {
  EXPECT_EQ(run("series 2\n"), kRunScriptError) << "nothing in this scene changes the series";
  EXPECT_NE(err.str().find("nothing in the scene changes the series"), std::string::npos) << err.str();
  // The scene is built anew for each run, so this takes effect from the next one.
  seriesChanger = true;
  EXPECT_EQ(run("series 2\nexpect CURRENTSERIES 2\n"), kRunPassed) << err.str();
  EXPECT_EQ(run("series 5\n"), kRunScriptError);
  EXPECT_NE(err.str().find("test.txt:2: series 5: the game refused the change"), std::string::npos) << err.str();
}

TEST_F(AutomationRunner, ExpectComparesTheStoredFormAndNamesWhatFailed) {
  store.setInt("NUMOFCOIN", 10);
  store.setString("NOTE", "two\twords");
  // Stored as one encoded string. A script can compare that string whole, or one element by its
  // index from 0.
  const std::int32_t items[] = {0, 2, 0, 1};
  PrefsCodec::SetIntArray(store, "HAVEITEM", items);
  const std::string array = store.getString("HAVEITEM");
  // The tab in NOTE is written in the script as a backslash and a t, because values are compared
  // in the form they have in the file.
  EXPECT_EQ(run("expect NUMOFCOIN 10\n"
                "expect NOTE two\\twords\n"
                "expect HAVEITEM " + array + "\n"
                "expect HAVEITEM[1] 2\n"
                "expect-objects target 2\n"),
            kRunPassed)
      << err.str();
  EXPECT_NE(out.str().find("5 expectations held"), std::string::npos) << out.str();

  EXPECT_EQ(run("expect NUMOFCOIN 8\n"
                "expect HAVEITEM[3] 1\n"
                "expect HAVEITEM[9] 1\n"
                "expect NUMOFCOIN[0] 1\n"
                "expect MISSING 0\n"),
            kRunExpectationFailed);
  const std::string e = err.str();
  EXPECT_NE(e.find("test.txt:2: expect NUMOFCOIN: wanted 8, found 10"), std::string::npos) << e;
  EXPECT_EQ(e.find("test.txt:3"), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:4: expect HAVEITEM[9]: wanted 1, found (an array of 4)"), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:5: expect NUMOFCOIN[0]: wanted 1, found (an int, not an array)"), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:6: expect MISSING: wanted 0, found (no such key)"), std::string::npos) << e;
  EXPECT_NE(out.str().find("4 of 5 expectations failed"), std::string::npos) << out.str();
}

TEST_F(AutomationRunner, LabelsAndPicturesAreComparedByTheirTextAndPicture) {
  EXPECT_EQ(run("expect-text caption 【1/110】\nexpect-picture bookButton UI/bookButton\n"), kRunPassed) << err.str();
  // The caption has a label and no picture, and the button the reverse, so asking for the wrong
  // kind reports that none is there although an object of that name exists.
  EXPECT_EQ(run("expect-text caption 【2/110】\n"
                "expect-text bookButton x\n"
                "expect-picture bookButton UI/coinButton\n"
                "expect-picture caption x\n"),
            kRunExpectationFailed);
  const std::string e = err.str();
  EXPECT_NE(e.find("test.txt:2: expect-text caption: wanted \"【2/110】\", found \"【1/110】\""), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:3: expect-text bookButton: no active label of that name"), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:4: expect-picture bookButton: wanted \"UI/coinButton\", found \"UI/bookButton\""),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("test.txt:5: expect-picture caption: no active picture of that name"), std::string::npos) << e;
}

TEST_F(AutomationRunner, AScriptWithItsOwnSaveNeverTouchesTheDataFolder) {
  store.setInt("NUMOFCOIN", 3);
  ASSERT_EQ(run("save NUMOFCOIN int 50\nsave NOTE string \"a b\"\nframes 1\nexpect NUMOFCOIN 50\nexpect LAUNCHES 1\n"),
            kRunPassed)
      << err.str();
  // The script's coins and the launch counter went to a store of the script's own, so this one
  // keeps its 3 and gains no key.
  EXPECT_EQ(store.getInt("NUMOFCOIN"), 3);
  EXPECT_FALSE(store.hasKey("LAUNCHES"));
  EXPECT_EQ(ticks, 0) << "the data folder's store has nothing to write";
  // A missing key is compared as this text, so a script can expect a key to be absent.
  ASSERT_EQ(run("fresh-save\nexpect NUMOFCOIN \"(no such key)\"\n"), kRunPassed) << err.str();
}

TEST_F(AutomationRunner, TheSeedComesFromTheCommandLineTheScriptOrTheClock) {
  auto draws = [&](const std::string& text, RunOptions options = {}) {
    // Runs add to the trace, so it is emptied first; otherwise the draws of earlier runs would
    // stand in front of these.
    trace = {};
    EXPECT_EQ(run(text + "frames 5\n", options), kRunPassed);
    return trace.draws;
  };
  const auto five = draws("seed 5\n");
  EXPECT_EQ(draws("seed 5\n"), five);
  EXPECT_NE(draws("seed 6\n"), five);
  RunOptions six;
  six.seed = 6;
  EXPECT_EQ(draws("seed 5\n", six), draws("seed 6\n")) << "--seed wins over the script";
  EXPECT_EQ(draws(""), draws("")) << "without a seed, the same start clock gives the same game";
  // The output is that of the last run, which had no seed line, so the seed it names must be the
  // one worked out from the clock line that run() puts in front.
  EXPECT_NE(out.str().find("seed " + std::to_string(seedFromClock(DateTime::fromParts(2024, 1, 1, 0, 0, 0)))),
            std::string::npos)
      << out.str();
}

// ---- Recorded play ----

/// A person's input, frame by frame, in screen pixels.
class Playback final : public InputSource {
 public:
  std::vector<InputState> frames;
  // Once the frames have been used up, each further sample is an input with nothing pressed.
  InputState sample() override { return next < frames.size() ? frames[next++] : InputState{}; }
  std::size_t next = 0;
};

InputState pointerAt(Vec2 screen, bool held, bool pressed = false, bool released = false, Vec3 tilt = kUprightAcceleration) {
  InputState s;
  // In the order held, pressed, released, place. The frame of a release has held false and
  // released true.
  s.pointer = {held, pressed, released, screen};
  s.acceleration = tilt;
  return s;
}

TEST(AutomationRecorder, WritesStrokesCompactly) {
  std::ostringstream text;
  ScriptRecorder recorder(text);
  using Sample = ScriptRecorder::Sample;
  // The recorder is given world points, not screen pixels, which is what the commands it writes
  // contain.
  const auto held = [](Vec2 w, bool pressed = false) { return Sample{true, pressed, false, w}; };
  const auto up = [](Vec2 w) { return Sample{false, false, true, w}; };
  const Sample idle{};
  // 45 frames are exactly 1.5 s and become a wait. The 7 idle frames further down are no short
  // number of seconds, so they are written as frames.
  for (int i = 0; i < 45; ++i) recorder.frame(idle);
  recorder.frame(held({1, 2}, true));
  recorder.frame(up({1, 2}));
  for (int i = 0; i < 7; ++i) recorder.frame(idle);
  // The press and the 14 held frames after it make 15 frames on one spot, which is a hold of 0.5
  // s.
  recorder.frame(held({0.5f, -1}, true));
  for (int i = 1; i < 15; ++i) recorder.frame(held({0.5f, -1}));
  recorder.frame(up({0.5f, -1}));
  // Three held frames in equal steps on a straight line, let go at its end, fit a drag and need
  // just one line.
  recorder.frame(held({0, 0}, true));
  recorder.frame(held({0.5f, 0.5f}));
  recorder.frame(held({1, 1}));
  recorder.frame(up({1, 1}));
  // This stroke rests, moves at one pace, jumps and is let go elsewhere, so it is neither a hold
  // nor a drag. It is split into a down, two frames of rest, one move for the two equal steps of
  // 0.25, a move of one frame for the jump to 2, and an up at 3.
  recorder.frame(held({0, 0}, true));
  recorder.frame(held({0, 0}));
  recorder.frame(held({0, 0}));
  recorder.frame(held({0.25f, 0}));
  recorder.frame(held({0.5f, 0}));
  recorder.frame(held({2, 0}));
  recorder.frame(up({3, 0}));
  recorder.background();
  // The time away becomes a clock jump, written between the background and foreground lines.
  recorder.foreground(TimeSpan::seconds(12.5));
  recorder.finish();
  EXPECT_EQ(text.str(),
            "wait 1.5\n"
            "tap 1 2\n"
            "frames 7\n"
            "hold 0.5 -1 0.5\n"
            "drag 0 0 1 1 0.1\n"
            "down 0 0\n"
            "frames 2\n"
            "move 0.5 0 0.0667\n"
            "move 2 0\n"
            "up 3 0\n"
            "background\n"
            "clock +12.500\n"
            "foreground\n"
            "quit\n");
}

class RecordedStage : public AutomationRunner {
 protected:
  // The camera sinks 0.05 units, or 5 pixels, each frame, so a finger resting on one pixel points
  // at a new world point every time. The recorder has to follow that, or the replay would press
  // other pixels.
  RecordedStage() { cameraStep = {0, -0.05f}; }
};

TEST_F(RecordedStage, RecordedPlayReplaysFrameForFrame) {
  // A person plays: idles, taps, holds while the camera travels, drags a wobbly line, tilts the phone
  // mid-stroke, lets go somewhere else, minimises the window.
  Playback person;
  auto& f = person.frames;
  // Ten frames without a touch, so the press of the first tap is frame 10, the one compared with
  // the person's own pixels at the end.
  for (int i = 0; i < 10; ++i) f.push_back(pointerAt({300 + static_cast<float>(i), 500}, false));  // hover
  f.push_back(pointerAt({100, 200}, true, true));
  f.push_back(pointerAt({100, 200}, false, false, true));
  f.push_back(pointerAt({321, 333}, true, true));
  for (int i = 0; i < 12; ++i) f.push_back(pointerAt({321, 333}, true));
  for (int i = 0; i < 20; ++i)
    f.push_back(pointerAt({321 + 7.0f * static_cast<float>(i), 333 + (i % 3 == 0 ? 2.5f : -1.0f)}, true, false, false,
                          i < 10 ? kUprightAcceleration : Vec3{0.70710677f, -0.70710677f, 0}));
  // Let go far from the last held point and with the phone still tilted, so the release needs a
  // place of its own.
  f.push_back(pointerAt({600, 900}, false, false, true, Vec3{0.70710677f, -0.70710677f, 0}));
  for (int i = 0; i < 5; ++i) f.push_back(pointerAt({10, 10}, false));

  test::ScratchFolder folder;
  const std::string file = (folder.path() / "play.txt").string();
  RunStart start{DateTime::fromParts(2024, 3, 3, 3, 3, 3), TimeSpan::hours(9), 1234};
  {
    RecordingSession session(file, start, person);
    ASSERT_TRUE(session.ok());
    // Set before the header is written and before the scene is built. The probe's launch counter
    // comes later, so the recorded save has one entry.
    store.setInt("NUMOFCOIN", 7);  // the save the person plays on
    // A copy, so the recording's clock, random source and input do not stay behind in the host
    // that the replay uses.
    Platform platform = host.platform;
    platform.clock = &session.clock();
    platform.random = &session.random();
    platform.input = &session.input();
    session.writeHeader(store, screen);
    Scene scene(platform);
    build(scene);
    session.attach(scene);
    scene.begin();
    for (std::size_t i = 0; i < f.size(); ++i) {
      // Frame 20 lies within the second stroke, which holds still from frame 12 to 24, so the
      // window is minimised while the pointer is down.
      if (i == 20) {
        // Minimised for a moment, as the driver reports it.
        session.paused(true);
        scene.applicationPause(true);
        // Real time has to pass here, so that there is a span away to record. The comparison of
        // the clocks below then shows that the replay goes through the same one.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        session.paused(false);
        scene.applicationPause(false);
      }
      scene.frame(1.0f / 30);
    }
    session.finish();
    scene.applicationQuit();
  }
  // Copied before the trace is emptied for the replay. The session has ended with the block above,
  // so its file can be read next.
  const Trace played = trace;
  ASSERT_EQ(played.inputs.size(), f.size());

  ScriptError error;
  const auto script = loadScript(file, error);
  ASSERT_TRUE(script) << describeError(file, error);
  EXPECT_EQ(script->seed, 1234u);
  ASSERT_TRUE(script->save);
  ASSERT_EQ(script->save->size(), 1u) << "the save as it was when the recording began";

  trace = {};
  MemoryStore other;
  host.platform.prefs = &other;
  // Called directly and not through run(), which would put a clock line of its own in front; the
  // start has to come from the recording.
  ASSERT_EQ(runScript(*script, host, {}, out, err), kRunPassed) << err.str();
  ASSERT_EQ(trace.inputs.size(), played.inputs.size());
  for (std::size_t i = 0; i < played.inputs.size(); ++i) {
    const InputState &a = played.inputs[i], &b = trace.inputs[i];
    EXPECT_EQ(a.pointer.held, b.pointer.held) << "frame " << i;
    EXPECT_EQ(a.pointer.pressed, b.pointer.pressed) << "frame " << i;
    EXPECT_EQ(a.pointer.released, b.pointer.released) << "frame " << i;
    // Play and replay must agree exactly, although the file holds world points. The person's own
    // pixels are allowed to differ by a thousandth from what the game was given while recording.
    EXPECT_EQ(a.pointer.screenPosition, b.pointer.screenPosition) << "frame " << i;
    EXPECT_EQ(a.acceleration, b.acceleration) << "frame " << i;
  }
  EXPECT_EQ(played.clocks, trace.clocks);
  // The same draws in every frame show that the seed in the file was used and that the frames fell
  // in the same order.
  EXPECT_EQ(played.draws, trace.draws);
  // What the person did is still what the game saw, to within a thousandth of a pixel.
  EXPECT_NEAR(played.inputs[10].pointer.screenPosition.x, 100, 1e-3);
  EXPECT_NEAR(played.inputs[10].pointer.screenPosition.y, 200, 1e-3);
  EXPECT_EQ(other.keys().size(), 0u) << "the replay keeps the recorded save in memory";
}

}  // namespace
}  // namespace gacha::desktop::automation
