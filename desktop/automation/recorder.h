#pragma once
// Recorded play: `--record FILE` writes, while a person plays, a script that replays the session exactly
// with `--headless --script FILE`.
//
// What makes the replay exact: the recording runs on the automation's terms. The game's random generator
// has a seed written into the header; the wall clock is a `VirtualClock` that moves 1/30 s per frame (the
// driver steps the game by exactly that much per frame while recording) and jumps by the time a minimised
// window spent away; the save the session starts from is written into the header and replayed from
// memory; the game screen's size is the offscreen picture's. The pointer is written down every frame in
// world units of the main camera as it stood when the frame sampled its input, which is where the runner
// aims it again.
//
// The header, then the play, compactly: runs of idle frames become `wait`/`frames`, a stroke that stays put
// `tap` or `hold`, a straight even one `drag`, any other `down`, `move`/`wait` parts and `up`.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/automation/runner.h"
#include "desktop/automation/scripted_input.h"
#include "desktop/automation/virtual_clock.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace gacha::desktop::automation {

/// Turns one frame after another of pointer and tilt into script lines.
class ScriptRecorder {
 public:
  struct Sample {
    bool held = false, pressed = false, released = false;
    Vec2 world;  ///< the pointer in world units
    Vec3 acceleration = kUprightAcceleration;
  };

  explicit ScriptRecorder(std::ostream& out) : out_(out) {}

  /// The header lines: seed, start clock, screen size and the save the session starts from.
  void header(std::uint32_t seed, DateTime startUtc, TimeSpan localOffset, Vec2 screen, const KeyValueStore& save);
  /// One frame's input, as the game sampled it.
  void frame(const Sample& sample);
  /// The app went to the background.
  void background();
  /// It came back after `away` of wall-clock time.
  void foreground(TimeSpan away);
  /// A line of its own, as a comment.
  void comment(const std::string& text);
  /// Writes what is pending and `quit`.
  void finish();

 private:
  void line(const std::string& text);
  void flushIdle();
  /// Writes the stroke so far as `down` and parts, so that something else can be written in between.
  void openStroke();
  void writeParts(std::size_t from);
  void endStroke(Vec2 release);

  std::ostream& out_;
  int idle_ = 0;
  bool inStroke_ = false;
  bool opened_ = false;         // the stroke's `down` is written; `points_[0]` is where the pointer stands
  std::vector<Vec2> points_;    // held frames of the stroke not yet written
  Vec3 tilt_ = kUprightAcceleration;
  bool finished_ = false;
};

/// The clock, random generator and input a recorded session plays on, and the file it writes.
class RecordingSession {
 public:
  /// Opens the file; `ok()` says whether it could. `inner` is the desktop's own input.
  RecordingSession(const std::string& file, const RunStart& start, InputSource& inner);
  ~RecordingSession();
  RecordingSession(const RecordingSession&) = delete;
  RecordingSession& operator=(const RecordingSession&) = delete;

  bool ok() const { return static_cast<bool>(file_); }
  const std::string& fileName() const { return fileName_; }
  const RunStart& start() const { return start_; }

  VirtualClock& clock() { return clock_; }
  Random& random() { return random_; }
  /// The input to install: it passes the desktop's on, moves the clock a frame, and writes it down.
  InputSource& input() { return input_; }

  /// Once the store is open and the screen fitted, before the scene is built.
  void writeHeader(const KeyValueStore& save, const Screen& screen);
  /// The scene whose main camera turns screen points into world points.
  void attach(const Scene& scene) { input_.scene = &scene; }
  /// The window was minimised (true) or came back (false): background, the time away, foreground.
  void paused(bool paused);
  /// The play ended.
  void finish();

 private:
  class Input final : public InputSource {
   public:
    Input(RecordingSession& session, InputSource& inner) : session_(session), inner_(inner) {}
    InputState sample() override;
    const Scene* scene = nullptr;

   private:
    RecordingSession& session_;
    InputSource& inner_;
    Vec2 lastScreen_;  // where the pointer was let go
  };

  std::string fileName_;
  std::ofstream file_;
  RunStart start_;
  VirtualClock clock_;
  SeededRandom random_;
  Input input_;
  ScriptRecorder recorder_;
  const Screen* screen_ = nullptr;
  Vec2 screenSize_;
  bool resizeNoted_ = false;
  std::optional<std::chrono::steady_clock::time_point> pausedAt_;
};

}  // namespace gacha::desktop::automation
