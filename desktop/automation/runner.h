#pragma once
// The automation runner: plays a script on the real game scene, offscreen, frame by frame.
//
// Every frame is exactly 1/30 s of game time and runs as fast as the machine allows; the wall clock is a
// `VirtualClock` that moves with the frames. Pointer commands become the input of frames: world points are
// turned into screen pixels through the main camera (objects through the camera that shows their layer)
// and reach the game through its own InputSource, so every hit test and button is the game's own.
// `background`/`foreground` are the platform's pause and focus signals (with the store flushed), and
// `restart` quits the scene (`applicationQuit`, flush) and builds a new one on the same store. As in the
// driver's other offscreen runs, only the frames that are captured are drawn.

#include <cstdint>
#include <functional>

#include "engine/store/save_restart.h"
#include <iosfwd>
#include <optional>
#include <string>

#include "desktop/automation/script.h"
#include "platform/platform.h"

namespace gacha {
class Scene;
}

namespace gacha::desktop::automation {

class VirtualClock;

/// Where the runner's screenshots come from.
class Display {
 public:
  virtual ~Display() = default;
  /// Draws the scene as it stands and saves the picture as a PNG; false, with `error` set, when it could not.
  virtual bool capture(const Scene& scene, const std::string& file, std::string& error) = 0;
  /// After every frame: pictures the game itself asked for during it (a shared card) are taken here, as a
  /// window takes them once it has drawn the frame.
  virtual void frameDone(const Scene& /*scene*/) {}
};

/// Command-line values that win over the script's set-up.
struct RunOptions {
  std::optional<std::uint32_t> seed;
  std::optional<StartClock> clock;
};

/// The start clock, seed and zone a run uses, after the command line and the script have had their say.
struct RunStart {
  DateTime utc;
  TimeSpan localOffset;
  std::uint32_t seed = 0;
};
RunStart resolveStart(const Script& script, const RunOptions& options);

/// What the driver lends the runner.
struct Host {
  /// The driver's services, complete. The runner puts its own clock, random and input in their places, and a
  /// memory store in place of `prefs` when the script brings the save it starts from.
  Platform platform;
  /// The clock the driver made its services with, and the start it made it from (`resolveStart`); the
  /// runner moves it with the frames. Null: the runner resolves the start and keeps a clock of its own.
  VirtualClock* clock = nullptr;
  std::optional<RunStart> start;
  /// Builds the game onto an empty scene (the driver's `buildScene`).
  std::function<void(Scene&)> build;
  /// Null: screenshots fail.
  Display* display = nullptr;
  /// Tells the ad network what to fail from now on ("none", or any of banner, rewarded, appopen separated by
  /// commas); false for a list it does not understand. Empty: the script cannot.
  std::function<bool(std::string_view)> setAdFailures;
  /// After every frame, with the game seconds so far: lets the store write what is due.
  std::function<void(double seconds)> tick;
  /// The save the game asked to start again on (`SaveTransfer::restartWith`), applied after the frame.
  PendingSaveRestart* restart = nullptr;
  /// After every frame, whatever store the script plays on, with the game seconds so far: the clock the
  /// driver's services that keep time of their own (sound voices) run on.
  std::function<void(double seconds)> gameTime;
};


/// Exit statuses of a run.
inline constexpr int kRunPassed = 0;
inline constexpr int kRunExpectationFailed = 1;
inline constexpr int kRunScriptError = 2;
/// Every expectation held, but the progress could not be written to the data folder at the end.
inline constexpr int kRunNotSaved = 3;

/// Runs the script to its end or its `quit`. `out` gets the set-up and the summary, `err` every failed
/// expectation (key, wanted and found value) and a command that could not be carried out (with its line).
int runScript(const Script& script, Host& host, const RunOptions& options, std::ostream& out, std::ostream& err);


}  // namespace gacha::desktop::automation
