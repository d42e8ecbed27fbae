/*
 * Plays a parsed script against a freshly built scene and turns the outcome into an exit status.
 * Each command becomes one of three things: frames fed with a pointer, a signal or clock change,
 * or a check. Whatever needs game time goes through one frame routine, which sets the pointer,
 * moves the clock, steps the scene and then serves the display, a requested restart, the
 * notifications and the host, in that order. A command that cannot be carried out throws and ends
 * the run, while an expectation that does not hold is counted and the script goes on. The scene
 * can be replaced in the middle of a run, but clock, random generator, store and notifications
 * outlive it.
 */
#include "desktop/automation/runner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "core/prefs_codec.h"
#include "desktop/automation/counted_audio.h"
#include "desktop/automation/scripted_input.h"
#include "desktop/automation/virtual_clock.h"
#include "desktop/keyboard/keyboard_finger.h"
#include "desktop/object_aim.h"
#include "engine/notifications/scheduled_notifications.h"
#include "engine/store/memory_store.h"
#include "platform/save_transfer.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace gacha::desktop::automation {
namespace {

constexpr float kFrame = 1.0f / kFramesPerSecond;
/// Frames a sweep takes from one object to the next.
constexpr int kSweepStepFrames = 2;

/// A command that cannot be carried out: the run stops with its line.
struct CommandFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TimeSpan spanOfFrames(std::int64_t frames) {
  // Multiplying before dividing keeps long waits exact, and adding half a divisor rounds to the
  // nearest tick. At 30 frames a second, 30 frames come to exactly one second, where adding up 30
  // rounded frames could drift by some ticks.
  return {(frames * TimeSpan::kTicksPerSecond + kFramesPerSecond / 2) / kFramesPerSecond};
}

/// The stored form of a value: what follows KEY<TAB>TYPE<TAB> in an exported save.
std::string storedForm(std::string_view key, const PrefValue& value) {
  const std::string line = formatPrefLine(key, value);
  // Finds the second tab by starting one past the first. Only these two count, so a tab further on
  // would stay part of the value.
  const std::size_t second = line.find('\t', line.find('\t') + 1);
  return line.substr(second + 1);
}

/// Automation's notification screen: everything due is "shown" and stays until a script opens it or the
/// game withdraws it; nothing reaches the desktop.
class OffscreenNotifications final : public NotificationDisplay {
 public:
  bool available() const override { return true; }
  // Ids count up from 1, so the first notification does not get 0.
  std::uint32_t show(const NotificationContent&) override { return ++lastId_; }
  void close(std::uint32_t) override {}
  // The display never reports a click; in a script a notification is opened by its own command,
  // which goes straight to the scheduler.
  std::vector<Event> poll() override { return {}; }

 private:
  std::uint32_t lastId_ = 0;
};

// Holds everything one run needs. Members are initialised in the order they are declared, and the
// constructor counts on it: the start is settled first, then the clock and the random generator
// are made from it. The scene is declared after the services it uses, so it is destroyed before
// them even when an exception leaves the run early.
class Runner {
 public:
  Runner(const Script& script, Host& host, const RunOptions& options, std::ostream& out, std::ostream& err)
      : script_(script), host_(host), out_(out), err_(err),
        start_(host.start ? *host.start : resolveStart(script, options)),
        ownClock_(start_.utc, start_.localOffset), clock_(host.clock ? *host.clock : ownClock_),
        random_(start_.seed) {
    // Works on a copy, so the replacements below leave the host's own platform as it was. The
    // frame routine later compares the two `prefs` pointers to learn which store is in play.
    platform_ = host.platform;
    platform_.clock = &clock_;
    platform_.random = &random_;
    platform_.input = &input_;
    if (script.save) {
      // A recorded session starts from the save it was recorded on, kept in memory: replaying a bug report
      // never touches the player's own data folder.
      for (const PrefLine& line : *script.save) memory_.set(line.key, line.value);
      // Must happen before the notifications are built below, since they are handed the `prefs`
      // pointer as it stands then.
      platform_.prefs = &memory_;
    }
    // Scripts keep their notifications to themselves: never the desktop's, never the session's timers.
    notifications_.emplace(clock_, platform_.prefs, &notificationScreen_, nullptr);
    platform_.notifications = &*notifications_;
    if (platform_.audio) {
      // The wrapper stands between the game and the real audio so that expect-sound can count
      // starts. With no audio there is no wrapper, and every count is 0.
      audio_.emplace(*platform_.audio);
      platform_.audio = &*audio_;
    }
  }

  // Runs the commands in order and returns the exit status. A script error outranks failed
  // expectations, and those outrank a save that could not be written, so a run with both a failed
  // expectation and an unsaved store returns 1, not 3.
  int run() {
    out_ << script_.source << ": seed " << start_.seed << ", clock " << formatInstant(start_.utc, start_.localOffset)
         << (script_.save ? ", on the recorded save" : "") << "\n";
    int status = kRunPassed;
    try {
      // Inside the try, so that a failure while the scene is being built is reported too; `line_`
      // is still 0 then, as no command has begun.
      launch();
      for (const Command& c : script_.commands) {
        // Set before the command runs, because every message takes its line from here, including
        // one thrown from deep inside the game.
        line_ = c.line;
        if (c.op == Op::Quit) break;
        perform(c);
      }
    } catch (const CommandFailed& e) {
      err_ << describeError(script_.source, {line_, e.what()}) << "\n";
      status = kRunScriptError;
    } catch (const MissingOperationError& e) {
      err_ << describeError(script_.source, {line_, std::string("the game called a missing operation: ") + e.what()})
           << "\n";
      status = kRunScriptError;
    }
    // Also reached after `quit` and after an error, so the game gets its quit signal and the store
    // its flush in those cases too. There is no scene when an exception came while one was being
    // replaced.
    if (scene_) shutDown();
    // Each check applies only while the status is still passed, which is what keeps the more
    // serious result.
    if (status == kRunPassed && failures_ > 0) status = kRunExpectationFailed;
    if (status == kRunPassed && unsaved_) status = kRunNotSaved;
    if (failures_ > 0)
      out_ << script_.source << ": " << failures_ << " of " << expectations_ << " expectations failed\n";
    else
      out_ << script_.source << ": " << expectations_ << " expectations held\n";
    return status;
  }

 private:
  // ---- The scene's life ----
  void launch() {
    // The scene is stored before it is built, so a failure in `build` or `begin` still leaves
    // something for `shutDown` to end.
    scene_ = std::make_unique<Scene>(platform_);
    if (host_.build) host_.build(*scene_);
    scene_->begin();
    // A new scene starts with the pointer up at the origin; a stroke that was open in the old one
    // does not carry over.
    pointer_ = {};
  }

  void shutDown() {
    // The quit signal comes before the flush so that whatever the game stores on quitting is
    // written as well.
    scene_->applicationQuit();
    notifications_->quit();
    flushStore();
    scene_.reset();  // behaviours see onDestroy while every service is still there
  }

  void flushStore() {
    if (!platform_.prefs || platform_.prefs->flush()) {
      // Only the latest flush counts: if one fails on going to the background and the one at the
      // end succeeds, the run is not reported as unsaved. A run without a store counts as saved.
      unsaved_ = false;
      return;
    }
    unsaved_ = true;
    const auto trouble = platform_.prefs->writeTrouble();
    err_ << script_.source << ": the save could not be written" << (trouble ? ": " + trouble->why : std::string())
         << "\n";
  }

  // ---- Frames ----
  /// One frame with this pointer.
  void frame(const PointerState& pointer) {
    // Every pointer command ends up here, so this one check stops taps, drags and keys alike while
    // the app is in the background.
    if (background_) fail("the app is in the background: say foreground first");
    input_.setPointer(pointer);
    // The clock moves before the scene does, so game code running in this frame already reads the
    // new time.
    clock_.advanceFrame();
    scene_->frame(kFrame);
    if (host_.display) host_.display->frameDone(*scene_);
    if (host_.restart && host_.restart->pending()) {
      // The game replaced its save: it ends without saving the old progress and starts again on the new.
      scene_.reset();
      // Applied between the two scenes: the old one is gone and cannot write over the new save,
      // and the next one reads it from its first moment. No quit signal is sent on this path,
      // unlike in `shutDown`.
      host_.restart->apply(*platform_.prefs);
      launch();
    }
    notifications_->tick();
    ++frames_;
    // Computed from the whole count rather than summed up, so no rounding error builds up: at 30
    // frames a second, frame 45 gives 1.5. The count runs on across restarts, and time spent in
    // the background is not in it.
    const double gameSeconds = static_cast<double>(frames_) / kFramesPerSecond;
    if (host_.gameTime) host_.gameTime(gameSeconds);
    // The host's tick serves the host's own store, so it is left out when the script plays on the
    // save it brought along.
    if (host_.tick && platform_.prefs == host_.platform.prefs) host_.tick(gameSeconds);
    pointer_ = pointer;
    // Press and release last a single frame. Position and `held` stay, which is what idle frames
    // go on from.
    pointer_.pressed = pointer_.released = false;
  }

  /// Frames with the pointer as it is: up where it was let go, or held on the same world point.
  void idleFrames(int n) {
    for (int i = 0; i < n; ++i) {
      // A held pointer is aimed again every frame from its world point, so it stays on that point
      // while the camera moves. A released one keeps its screen pixels.
      if (pointer_.held)
        frame(at(stageToScreen(strokeWorld_), true, false, false));
      else
        frame(pointer_);
    }
  }

  PointerState at(Vec2 screen, bool held, bool pressed, bool released) const {
    PointerState p;
    p.held = held;
    p.pressed = pressed;
    p.released = released;
    p.screenPosition = screen;
    return p;
  }

  /// Screen pixels of a world point of the stage, through the main camera as it stands now.
  Vec2 stageToScreen(Vec2 world) const {
    const Camera* camera = Camera::main(*scene_);
    if (!camera) fail("there is no camera to aim with");
    return camera->worldToScreenPoint({world.x, world.y, 0}).xy();
  }

  /// Screen pixels of an object, through the camera that shows it.
  Vec2 objectToScreen(const GameObject& object) const {
    // The camera is chosen by the object's layer, so an object on a layer of its own is not aimed
    // at through the main camera.
    const Camera* camera = cameraForLayer(*scene_, object.layer);
    if (!camera) fail("no camera shows \"" + object.name + "\" (layer " + std::to_string(object.layer) + ")");
    const Vec2 world = aimPoint(object);
    return camera->worldToScreenPoint({world.x, world.y, 0}).xy();
  }

  GameObject& object(const std::string& name, int index) const {
    const auto all = scene_->findAll(name);
    if (all.empty()) fail("no active object named \"" + name + "\"");
    // The index counts from 1 and must be at least that: with two objects found, 2 gives the last
    // one and 3 stops the run.
    if (index > static_cast<int>(all.size()))
      fail("there are only " + std::to_string(all.size()) + " active objects named \"" + name + "\", not " +
           std::to_string(index));
    return *all[static_cast<std::size_t>(index - 1)];
  }

  void requireUp(const char* what) const {
    // For commands that make a whole stroke of their own. Starting one inside an open stroke would
    // mix its press and release with those of the open one.
    if (pointer_.held) fail(std::string(what) + " while the pointer is down: end the stroke with up first");
  }

  /// A stroke of `heldFrames` held frames, each aimed by `where(frame)` as the frame begins, then the
  /// release aimed by `where(heldFrames)` (aimed again: the camera may have moved meanwhile).
  void stroke(int heldFrames, const std::function<Vec2(int)>& where) {
    // Takes `heldFrames` + 1 frames in all, so a tap is two: one pressed and held, one released.
    // Only the first frame carries the press.
    for (int i = 0; i < heldFrames; ++i) frame(at(where(i), true, i == 0, false));
    frame(at(where(heldFrames), false, false, true));
  }

  // ---- Commands ----
  void perform(const Command& c) {
    switch (c.op) {
      case Op::Wait:
        if (background_) {
          // The span is added to the clock in one step, and the tick after it lets notifications
          // that came due meanwhile be delivered.
          clock_.jump(spanOfFrames(c.frames));  // asleep: time passes, no frame runs
          notifications_->tick();
        } else
          idleFrames(c.frames);
        break;
      case Op::Tap:
        requireUp("tap");
        stroke(1, [&](int) { return stageToScreen(c.at); });
        break;
      case Op::Hold:
        requireUp("hold");
        stroke(c.frames, [&](int) { return stageToScreen(c.at); });
        break;
      case Op::Drag:
        requireUp("drag");
        stroke(c.frames, [&](int i) {
          // The held frames cover both ends of the line: with 5 frames, `t` is 0, 0.25, 0.5, 0.75
          // and 1. The release asks for frame 5, which the `min` brings back to 4, so it lands on
          // the end point too. The divisor means `c.frames` must be at least 2.
          const float t = static_cast<float>(std::min(i, c.frames - 1)) / static_cast<float>(c.frames - 1);
          return stageToScreen(c.at + (c.to - c.at) * t);
        });
        break;
      case Op::Down:
        // A second press without a release is what a recording of a lost release holds; let it through.
        strokeWorld_ = c.at;
        frame(at(stageToScreen(c.at), true, true, false));
        break;
      case Op::Move: {
        if (!pointer_.held) fail("move while the pointer is up: start the stroke with down");
        // The start is copied because `strokeWorld_` changes only after the loop. Counting begins
        // at 1, as the pointer already stood on the start in the frame before: 4 frames give 0.25,
        // 0.5, 0.75 and 1.
        const Vec2 from = strokeWorld_;
        for (int i = 1; i <= c.frames; ++i) {
          const Vec2 p = from + (c.to - from) * (static_cast<float>(i) / static_cast<float>(c.frames));
          frame(at(stageToScreen(p), true, false, false));
        }
        strokeWorld_ = c.to;
        break;
      }
      case Op::Up:
        if (!pointer_.held) fail("up while the pointer is up");
        // With a point the release happens there, without any held frame on the way; without one
        // it happens where the stroke stands.
        if (c.hasPoint) strokeWorld_ = c.to;
        frame(at(stageToScreen(strokeWorld_), false, false, true));
        break;
      case Op::TapObject: {
        requireUp("tap-object");
        // Kept as a `Ref` because the object may be destroyed by the very press that is aimed at
        // it.
        Ref<GameObject> target = &object(c.name, c.index);
        followStroke(1, target);
        break;
      }
      case Op::HoldObject: {
        requireUp("hold-object");
        Ref<GameObject> target = &object(c.name, c.index);
        followStroke(c.frames, target);
        break;
      }
      case Op::Sweep:
        requireUp("sweep");
        sweep(c.name);
        break;
      case Op::Press:
        requireUp("press");
        press(c.name);
        break;
      case Op::Key:
        requireUp("key");
        pressKey(c);
        break;
      case Op::Type:
        if (!platform_.saveTransfer) fail("this game takes no typed text");
        platform_.saveTransfer->typeText(c.name);
        break;
      // Runs no frame of its own; the tilt stays in force for later frames until something sets
      // another.
      case Op::Tilt: input_.setAcceleration(c.tilt); break;
      case Op::Series: changeSeries(c.count); break;
      case Op::AdsFail:
        if (!host_.setAdFailures) fail("ads-fail: this run has no ad network to tell");
        if (!host_.setAdFailures(c.name)) fail("ads-fail " + c.name + ": say none, or any of banner, rewarded, appopen");
        break;
      case Op::ClockJump:
        // The parser bounds the jump; the calendar bounds where it may land.
        if (const std::int64_t to = clock_.utcNow().ticks + c.span.ticks; to < 0 || to > DateTime::kMaxTicks)
          fail("clock: the jump lands outside the calendar (0001 to 9999)");
        clock_.jump(c.span);
        // In the foreground the next frame ticks the notifications. In the background no frame
        // runs, so it has to be done here.
        if (background_) notifications_->tick();
        break;
      case Op::ClockSet:
        clock_.set(c.instant);
        if (background_) notifications_->tick();
        break;
      case Op::Background:
        if (background_) fail("the app is in the background already");
        // Focus goes first, then the pause, and coming back undoes them in reverse. The flush
        // follows both, so that what the game stores on pausing reaches the disk.
        scene_->applicationFocus(false);
        scene_->applicationPause(true);
        flushStore();
        background_ = true;
        break;
      case Op::Foreground:
        if (!background_) fail("the app is in the foreground already");
        comeForward();
        break;
      case Op::Restart:
        shutDown();
        // A restart is allowed from the background. The flag has to be cleared, or the first frame
        // of the new scene would be refused.
        background_ = false;
        launch();
        break;
      case Op::Screenshot: screenshot(c.name); break;
      case Op::Expect: expect(c); break;
      case Op::ExpectCount: {
        ++expectations_;
        const auto found = scene_->findAll(c.name).size();
        if (found != static_cast<std::size_t>(c.count))
          failed("expect-objects " + c.name + ": wanted " + std::to_string(c.count) + ", found " + std::to_string(found));
        break;
      }
      case Op::ExpectSound: {
        ++expectations_;
        const int found = audio_ ? audio_->takeStarts(c.name) : 0;
        if (found != c.count)
          failed("expect-sound " + c.name + ": wanted " + std::to_string(c.count) + ", found " + std::to_string(found));
        break;
      }
      case Op::ExpectText: expectString<Label>("expect-text", "label", &Label::text, c); break;
      case Op::ExpectPicture: expectString<Picture>("expect-picture", "picture", &Picture::sprite, c); break;
      case Op::ListObjects: listObjects(c.name); break;
      case Op::ListNotifications: listNotifications(); break;
      case Op::ExpectNotificationCount: {
        ++expectations_;
        // Any word but "pending" is taken as delivered, so the parser has to have settled the word
        // beforehand.
        const std::size_t found = c.name == "pending" ? notifications_->pending().size() : notifications_->delivered().size();
        if (found != static_cast<std::size_t>(c.count))
          failed("expect-notifications " + c.name + ": wanted " + std::to_string(c.count) + ", found " + std::to_string(found));
        break;
      }
      case Op::ExpectNotification: expectNotification(c); break;
      case Op::OpenNotification:
        // Scripts count notifications from 1, the scheduler from 0.
        if (!notifications_->open(static_cast<std::size_t>(c.index - 1)))
          fail("there are only " + std::to_string(notifications_->delivered().size()) +
               " delivered notifications, not " + std::to_string(c.index));
        if (background_) comeForward();  // opening one brings the app back
        break;
      case Op::Quit: break;
    }
  }

  void comeForward() {
    background_ = false;
    scene_->applicationPause(false);
    scene_->applicationFocus(true);
  }

  /// A notification's field as the script writes it.
  std::string notificationField(const NotificationContent& n, const std::string& field, DateTime due) const {
    if (field == "title") return n.title;
    if (field == "subtitle") return n.subtitle;
    if (field == "body") return n.body;
    if (field == "isReward") return n.flag("isReward") ? "true" : "false";
    if (field == "largeIcon") return n.largeIcon;
    // Whole seconds from now until it is due, rounded to the nearest: 89.6 s left gives "90". Any
    // field name not matched above ends here.
    return std::to_string(std::llround((due - clock_.utcNow()).totalSeconds()));  // "in"
  }

  void expectNotification(const Command& c) {
    ++expectations_;
    const bool pending = c.name == "pending";
    const std::size_t size = pending ? notifications_->pending().size() : notifications_->delivered().size();
    const std::string shown = "expect-notification " + c.name + " " + std::to_string(c.index) + " " + c.key;
    // An index past the end is a failed expectation and the script goes on, whereas
    // open-notification stops the run for it.
    if (static_cast<std::size_t>(c.index) > size)
      return failed(shown + ": there are only " + std::to_string(size));
    const auto i = static_cast<std::size_t>(c.index - 1);
    if (!pending && c.key == "in") return failed(shown + ": a delivered notification is due no more");
    // A delivered notification is given an empty due time; it is never read, since "in" was turned
    // away just above.
    const std::string found = pending ? notificationField(notifications_->pending()[i].content, c.key, notifications_->pending()[i].due)
                                      : notificationField(notifications_->delivered()[i].content, c.key, {});
    if (found != c.value) failed(shown + ": wanted " + c.value + ", found " + found);
  }

  void listNotifications() {
    out_ << describeError(script_.source, {line_, "notifications"}) << "\n";
    int n = 0;
    // Numbered from 1 like the index in expect-notification, so a number can be copied from this
    // list into a script.
    for (const PendingNotification& p : notifications_->pending())
      out_ << "  pending " << ++n << "  in " << notificationField(p.content, "in", p.due) << " s  " << p.content.title
           << " / " << p.content.body << "  isReward " << notificationField(p.content, "isReward", {}) << "\n";
    n = 0;
    for (const auto& d : notifications_->delivered())
      out_ << "  delivered " << ++n << "  " << d.content.title << " / " << d.content.body << "  isReward "
           << notificationField(d.content, "isReward", {}) << "\n";
  }

  void listObjects(const std::string& prefix) {
    // A `std::function` so that the walk can call itself. An inactive object ends its whole
    // branch, while an active one whose name does not match is still searched for matching
    // children. An empty prefix matches every name.
    const std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
      if (!o.activeInHierarchy()) return;
      if (o.name.starts_with(prefix)) {
        const Vec3 p = o.transform().position();
        out_ << "  " << o.path() << "  (" << formatCoordinate(p.x) << ", " << formatCoordinate(p.y) << ", "
             << formatCoordinate(p.z) << ") layer " << o.layer << "\n";
      }
      for (const GameObject* child : o.children()) walk(*child);
    };
    out_ << describeError(script_.source, {line_, "active objects" + (prefix.empty() ? "" : " named " + prefix + "...")})
         << "\n";
    for (const GameObject* root : scene_->roots()) walk(*root);
  }

  /// Press on an object and hold it for `heldFrames`, following it if it moves.
  void followStroke(int heldFrames, const Ref<GameObject>& target) {
    // Aimed once before the first frame, so a missing camera stops the run before anything is
    // pressed. If the object is destroyed during the stroke, the remaining frames and the release
    // stay at its last known place.
    Vec2 last = objectToScreen(*target);
    stroke(heldFrames, [&](int) {
      if (target && !target->destroyPending()) last = objectToScreen(*target);
      return last;
    });
  }

  // Drags one unbroken stroke over the objects of this name, greedily from neighbour to neighbour
  // on the screen. The set is fixed at the start, so objects that appear during the sweep are not
  // visited.
  void sweep(const std::string& name) {
    std::vector<Ref<GameObject>> left;
    for (GameObject* o : scene_->findAll(name)) left.emplace_back(o);
    if (left.empty()) fail("no active object named \"" + name + "\" to sweep");
    const auto alive = [](const Ref<GameObject>& o) { return o && !o->destroyPending() && o->activeInHierarchy(); };
    const auto screenOf = [&](const Ref<GameObject>& o) { return objectToScreen(*o); };

    // From the left-most object, always on to the nearest one not yet passed.
    auto first = std::min_element(left.begin(), left.end(), [&](const auto& a, const auto& b) {
      const Vec2 pa = screenOf(a), pb = screenOf(b);
      return pa.x < pb.x || (pa.x == pb.x && pa.y < pb.y);
    });
    Vec2 here = screenOf(*first);
    left.erase(first);
    frame(at(here, true, true, false));
    while (true) {
      // Objects that earlier frames removed or switched off are dropped before the next is chosen,
      // so the pointer does not head for places that are now empty.
      std::erase_if(left, [&](const Ref<GameObject>& o) { return !alive(o); });
      if (left.empty()) break;
      auto next = std::min_element(left.begin(), left.end(), [&](const auto& a, const auto& b) {
        return distance(screenOf(a), here) < distance(screenOf(b), here);
      });
      // Copied before the erase, which invalidates `next`.
      const Ref<GameObject> target = *next;
      left.erase(next);
      const Vec2 from = here;
      for (int i = 1; i <= kSweepStepFrames; ++i) {
        // The goal is read again on each step while the starting point stays fixed. Going from x 0
        // to an object at 100, the first step lands on 50; if the object has rolled to 110 by the
        // second, that step lands on 110.
        if (alive(target)) here = screenOf(target);  // it may still be rolling
        const float t = static_cast<float>(i) / kSweepStepFrames;
        frame(at(from + (here - from) * t, true, false, false));
      }
    }
    frame(at(here, false, false, true));
  }

  void press(const std::string& name) {
    GameObject& o = object(name, 1);
    const Button* button = o.getComponent<Button>();
    const Widget* widget = o.getComponent<Widget>();
    if (!button && !widget) fail("\"" + name + "\" is neither a button nor a widget");
    // Worked out once, so press and release hit the same pixel even if the button moves or shrinks
    // under the finger.
    const Vec2 screen = objectToScreen(o);
    // The tap goes where a finger would, so what lies on top gets it; say so when that is not this button.
    if (const auto* ui = scene_->findSystem<UiInput>()) {
      const Widget* hit = ui->hitTest(screen);
      const Button* hitButton = UiInput::buttonFor(hit);
      // Only a warning: the tap is still made and the exit status does not change. A target that
      // is a widget without a button is not checked.
      if (button && hitButton != button) {
        const std::string what = hit ? "\"" + hit->gameObject().name + "\"" : "nothing";
        err_ << describeError(script_.source,
                              {line_, "press " + name + ": the tap lands on " + what +
                                          (button->isEnabled ? "" : " (the button is disabled)")})
             << "\n";
      }
    }
    stroke(1, [&](int) { return screen; });
  }

  /// A key as the window takes it: the touch it stands for, held while the key is, then run to its end; an
  /// arrow that nothing takes tilts the phone for as long. A key nothing takes is a fault of the script.
  void pressKey(const Command& c) {
    // Dereferenced without a check, so the name must be one that `keyNamed` knows.
    const Key key = *keyNamed(c.name);
    if (!keys_.press(*scene_, key)) {
      const auto tilt = arrowTilt(key);
      if (!tilt) fail("key " + c.name + ": nothing on the screen takes it" + (key == Key::Escape ? " (in a window it quits)" : ""));
      // Remembered so that the arrow's tilt ends with the key and an earlier `tilt` command is in
      // force again.
      const Vec3 before = input_.state().acceleration;
      input_.setAcceleration(*tilt);
      idleFrames(c.frames);
      input_.setAcceleration(before);
      return;
    }
    auto keyFrame = [&] {
      const auto pointer = keys_.frame(*scene_);
      // When the key's finger has no pointer for this frame, the frame runs with the pointer as it
      // was left.
      frame(pointer ? *pointer : pointer_);
    };
    for (int i = 0; i < c.frames; ++i) keyFrame();
    // The release comes after the wanted frames, and the loop below then runs as many more as the
    // finger needs to finish its touch. The command can therefore take longer than `c.frames`.
    keys_.release(key);
    while (keys_.busy()) keyFrame();
  }

  /// The first active behaviour that offers the operation, or null.
  Behaviour* findOperation(std::string_view name) const {
    // Searched in the order of the scene's roots, so when several behaviours offer the operation
    // the earliest one is used.
    for (const GameObject* root : scene_->roots())
      for (Behaviour* b : root->getComponentsInChildren<Behaviour>())
        if (b->hasOp(name)) return b;
    return nullptr;
  }

  void changeSeries(int series) {
    Behaviour* camera = findOperation("playSeriesChange");
    if (!camera) fail("series: nothing in the scene changes the series");
    camera->call("playSeriesChange", static_cast<float>(series));
    // A change that took place is saved at once; anything else was refused.
    const auto saved = platform_.prefs ? platform_.prefs->get("CURRENTSERIES") : std::nullopt;
    // Success is judged by the stored number, not by the call. Without a store, or with a value of
    // another type, the change counts as refused.
    const auto* number = saved ? std::get_if<std::int32_t>(&*saved) : nullptr;
    if (!number || *number != series) fail("series " + std::to_string(series) + ": the game refused the change");
  }

  void screenshot(const std::string& file) {
    if (!host_.display) fail("screenshot: nothing can be drawn in this run");
    std::string error;
    if (!host_.display->capture(*scene_, file, error)) fail("screenshot " + file + " not saved: " + error);
  }

  // Builds a text for what the store holds and compares it with the wanted one. The reasons in
  // brackets are compared like any value, so a script that wants "(no such key)" passes when the
  // key is absent.
  void expect(const Command& c) {
    ++expectations_;
    const std::string shownKey = c.element ? c.key + "[" + std::to_string(*c.element) + "]" : c.key;
    const auto value = platform_.prefs ? platform_.prefs->get(c.key) : std::nullopt;
    std::string found;
    if (!value) {
      found = "(no such key)";
    } else if (!c.element) {
      found = storedForm(c.key, *value);
    } else if (const auto* text = std::get_if<std::string>(&*value)) {
      // Elements count from 0: for an array of 3, element 2 is the last, and element 3 is reported
      // as "(an array of 3)".
      const auto array = PrefsCodec::decodeIntArray(*text, c.key);
      if (!array)
        found = "(not an integer array)";
      else if (*c.element >= static_cast<int>(array->size()))
        found = "(an array of " + std::to_string(array->size()) + ")";
      else
        found = std::to_string((*array)[static_cast<std::size_t>(*c.element)]);
    } else {
      found = "(an int, not an array)";
    }
    if (found != c.value) failed("expect " + shownKey + ": wanted " + c.value + ", found " + found);
  }

  /// expect-text and expect-picture: one string of the named active object's component against the wanted one.
  template <typename Component>
  void expectString(const std::string& op, const char* kind, std::string Component::*field, const Command& c) {
    ++expectations_;
    // Looks at one object of that name only; if it lacks the component, others with the same name
    // are not tried.
    const GameObject* object = scene_->find(c.name);
    const Component* component = object ? object->getComponent<Component>() : nullptr;
    if (!component)
      failed(op + " " + c.name + ": no active " + kind + " of that name");
    else if (component->*field != c.value)
      failed(op + " " + c.name + ": wanted \"" + c.value + "\", found \"" + component->*field + "\"");
  }

  // Records an expectation that did not hold and returns, so one run can report several. `fail`
  // throws instead and ends the run.
  void failed(const std::string& message) {
    ++failures_;
    err_ << describeError(script_.source, {line_, message}) << "\n";
  }

  [[noreturn]] static void fail(const std::string& message) { throw CommandFailed(message); }

  const Script& script_;
  Host& host_;
  std::ostream& out_;
  std::ostream& err_;
  RunStart start_;
  VirtualClock ownClock_;
  VirtualClock& clock_;
  SeededRandom random_;
  ScriptedInputSource input_;
  KeyboardFinger keys_;
  MemoryStore memory_;
  OffscreenNotifications notificationScreen_;
  // Optional because it can be built only in the constructor's body, once it is settled which
  // store the run uses.
  std::optional<ScheduledNotifications> notifications_;
  std::optional<CountedAudio> audio_;
  Platform platform_;
  std::unique_ptr<Scene> scene_;
  PointerState pointer_;
  // Has a meaning only while the pointer is held; the commands that read it check that first.
  Vec2 strokeWorld_;  // where down/move left the pointer, world units
  bool background_ = false;
  std::int64_t frames_ = 0;
  int line_ = 0;
  int expectations_ = 0;
  int failures_ = 0;
  bool unsaved_ = false;  // the last flush failed: the run's progress is not kept
};

}  // namespace

RunStart resolveStart(const Script& script, const RunOptions& options) {
  RunStart start;
  // The clock is taken as a whole from one source. If the command line gives an instant without an
  // offset, the machine's offset is used, even when the script's clock names one.
  const std::optional<StartClock>& clock = options.clock ? options.clock : script.clock;
  start.utc = clock ? clock->utc : realUtcNow();
  start.localOffset = clock && clock->localOffset ? *clock->localOffset : machineLocalOffset(start.utc);
  // The command line wins over the script, and with neither the seed comes from the start instant.
  // That is why the clock has to be resolved first.
  start.seed = options.seed ? *options.seed : script.seed ? *script.seed : seedFromClock(start.utc);
  return start;
}

int runScript(const Script& script, Host& host, const RunOptions& options, std::ostream& out, std::ostream& err) {
  // The runner lives for this call only, and keeps references to the script, host and streams,
  // which must last as long.
  return Runner(script, host, options, out, err).run();
}

}  // namespace gacha::desktop::automation
