#pragma once
// Automation scripts: the text a scenario test, a recorded session or a developer writes, parsed into
// commands. One command a line; "#" starts a comment (at the start of a word); words with spaces go in
// double quotes ("" stands for a quote inside them). Coordinates are world units of the stage, durations
// seconds of game time (rounded to whole frames of 1/30 s).
//
// Set-up, only before the first other command (a recording writes them as its header):
//   seed N                      the random generator's seed (--seed wins over it)
//   clock ISO                   where the virtual wall clock starts (--clock wins): 2024-01-01T09:00:00Z,
//                               or with the zone: 2024-01-01T18:00:00+09:00
//   screen W H                  the offscreen picture's size in pixels (the recorded window's game screen)
//   fresh-save                  start from an empty save kept in memory, never touching the data folder
//   save KEY int|string VALUE   ... holding this value (the stored form, as --export-save writes it)
// Play:
//   wait SECONDS | frames N                 frames run; the pointer stays as it is
//   tap X Y | hold X Y SECONDS | drag X1 Y1 X2 Y2 SECONDS
//   down X Y | move X Y [SECONDS] | up [X Y]  one stroke in parts (what recordings write; a move
//                                           takes one frame unless told)
//   tap-object NAME [N] | hold-object NAME SECONDS [N] | sweep NAME
//   press NAME                              a UI button, tapped where the UI camera shows it
//   key NAME [SECONDS]                      a key pressed (held that long), as the window takes it: the
//                                           touch it stands for, or the tilt of an arrow nothing takes
//   tilt X Y Z                              the device's acceleration in g (upright: 0 -1 0)
//   series N                                the machine changes to series N, with its jingle, flash and
//                                           effect (nothing in the game itself does)
//   clock +SECONDS | clock -SECONDS | clock ISO
//   background | foreground | restart
//   screenshot FILE | expect KEY VALUE | expect KEY[I] VALUE | expect-objects NAME COUNT | quit
//   expect-sound CLIP COUNT                 the clip ("Sound/capsuleSpawn") started COUNT times since the
//                                           previous expect-sound of it (or the start)
// Local notifications (those the game scheduled, and those shown while it is away):
//   notifications                           prints both lists
//   expect-notifications pending|delivered COUNT
//   expect-notification pending|delivered N FIELD VALUE   the Nth (from 1): title, subtitle, body, isReward
//                                           (true/false), in (whole seconds until it is due), largeIcon
//   open-notification N                     the player opens the Nth delivered one; the app comes forward
// For writing scripts: `objects [PREFIX]` prints the active objects (path, world position, layer).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/system.h"

namespace gacha::desktop::automation {

/// Frames of game time per second in automation and recordings.
inline constexpr int kFramesPerSecond = 30;
/// Whole frames of a duration in seconds (never negative).
int framesOf(double seconds);

enum class Op {
  Wait,         ///< frames
  Tap,          ///< at
  Hold,         ///< at, frames
  Drag,         ///< at -> to, frames
  Down,         ///< at
  Move,         ///< to, frames
  Up,           ///< to when `hasPoint`
  TapObject,    ///< name, index
  HoldObject,   ///< name, frames, index
  Sweep,        ///< name
  Press,        ///< name
  Key,          ///< name (the key), frames (held)
  Type,         ///< name (the text typed into the open text field)
  Tilt,         ///< tilt
  Series,       ///< count (the series number)
  ClockJump,    ///< span
  ClockSet,     ///< instant
  Background,
  Foreground,
  Restart,
  Screenshot,   ///< name (the file)
  Expect,       ///< key, element, value
  ExpectCount,  ///< name, count
  ExpectSound,  ///< name (the clip), count
  ExpectText,   ///< name, value
  ExpectPicture,  ///< name, value
  ListObjects,  ///< name (a prefix; empty for all)
  ListNotifications,
  ExpectNotificationCount,  ///< name (pending or delivered), count
  ExpectNotification,       ///< name (pending or delivered), index, key (the field), value
  OpenNotification,         ///< index
  AdsFail,                  ///< name (what the ad network fails to load: none, or banner,rewarded,appopen)
  Quit,
};

struct Command {
  Op op = Op::Wait;
  int line = 0;  ///< 1-based line of the script
  Vec2 at, to;
  bool hasPoint = false;
  int frames = 0;
  int index = 1;  ///< 1-based: the Nth active object of the name
  int count = 0;  ///< expect-objects: how many
  std::string name;
  std::string key;
  std::optional<int> element;  ///< expect KEY[I]: element I of the integer array under KEY
  std::string value;
  Vec3 tilt;
  TimeSpan span;
  DateTime instant;
};

/// A start instant with the zone it was given in.
struct StartClock {
  DateTime utc;
  std::optional<TimeSpan> localOffset;  ///< nothing: the machine's own zone
};

struct Script {
  std::string source;  ///< the file name, for messages
  std::optional<std::uint32_t> seed;
  std::optional<StartClock> clock;
  std::optional<Vec2> screen;  ///< width, height in pixels
  /// The session starts from this save, in memory (fresh-save and save lines); nothing: the data folder's.
  std::optional<std::vector<PrefLine>> save;
  std::vector<Command> commands;
};

struct ScriptError {
  int line = 0;  ///< 0: the file itself
  std::string message;
};

/// Parses a whole script; the first bad line stops it.
std::optional<Script> parseScript(std::string_view text, std::string source, ScriptError& error);
/// Reads and parses a file.
std::optional<Script> loadScript(const std::string& file, ScriptError& error);
/// "FILE:LINE: message".
std::string describe(const Script& script, const ScriptError& error);
std::string describeError(std::string_view source, const ScriptError& error);

/// An instant as the script writes it ("2024-01-01T09:00:00Z", or with "+09:00" when a zone is given).
std::string formatInstant(DateTime utc, std::optional<TimeSpan> localOffset = std::nullopt);
/// Parses what `formatInstant` writes: a "Z", a "+HH:MM"/"-HH:MM" zone or none (UTC, the machine's zone).
std::optional<StartClock> parseInstant(std::string_view text);

// Pieces of the text a recording writes, so that they read back to the same numbers.
/// A world coordinate: up to five decimals, trailing zeros dropped.
std::string formatCoordinate(float value);
/// The coordinate a script reads back for what `formatCoordinate` writes of `value`.
float roundCoordinate(float value);
/// A number that reads back to the very same float (tilt).
std::string formatExact(float value);
/// A duration of whole frames in seconds that reads back to the same count.
std::string formatFrames(int frames);
/// A word quoted when it must be (spaces, quotes, "#", empty).
std::string quoteWord(std::string_view word);

}  // namespace gacha::desktop::automation
