/*
 * Turns automation script text into a Script of typed commands, and formats values back into text
 * the same parser can read. Text flows from loadScript to parseScript, which cuts it into lines,
 * lets splitWords make words of each, and hands them to parseSetUp or to the matching parser in
 * commandTable. Those parsers pull arguments out of a shared Words cursor that remembers the first
 * failure, so they can read on without checking each step; parseScript looks at the result once
 * per line. Set-up lines fill fields of the Script until the first command is stored, after which
 * they are refused. The format functions mirror the parsing rules, so a change to one side usually
 * needs the same change on the other.
 */
#include "desktop/automation/script.h"

#include "desktop/keyboard/keyboard_finger.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace gacha::desktop::automation {
namespace {

constexpr std::size_t kMaxScriptBytes = 64u << 20;
// What a script may ask for. Points and tilts far past the stage, waits beyond a year and clock jumps past
// the calendar are typing mistakes, and would overflow the numbers they become.
constexpr double kMaxCoordinate = 10000;
constexpr double kMaxDurationSeconds = 366.0 * 86400;
constexpr double kMaxClockJumpSeconds = static_cast<double>(DateTime::kMaxTicks / TimeSpan::kTicksPerSecond);

/// Splits a line into words: whitespace apart, "..." quoted ("" inside is a quote), "#" at a word's start
/// ends the line.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& why) {
  // A quote or "#" has its special meaning only as the first character of a word; inside an
  // unquoted word both are plain text. For example, type "a ""b"" # c" # note gives two words:
  // type and a "b" # c.
  std::size_t i = 0;
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (true) {
    while (i < line.size() && space(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return true;
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (true) {
        if (i == line.size()) {
          why = "a quoted word is not closed";
          return false;
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += line[i++];
      }
      // Text glued to a closing quote, as in "ab"cd, is an error rather than a second word or a
      // longer one.
      if (i < line.size() && !space(line[i])) {
        why = "a quoted word must end at a space";
        return false;
      }
    } else {
      while (i < line.size() && !space(line[i])) word += line[i++];
    }
    // A quoted word may be empty: "" is stored as an empty word and counts as an argument.
    words.push_back(std::move(word));
  }
}

// from_chars accepts a leading minus but no plus, so the plus is removed first. The whole text
// must be used up, which rejects "1.5s", and the finite check is needed because from_chars also
// reads "inf" and "nan". On a false return `out` may already have been written.
bool parseDouble(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// The type sets the range: a value that does not fit T fails instead of wrapping, and a minus
// fails for an unsigned T. Unlike parseDouble, a leading plus is refused.
template <class T>
bool parseWhole(std::string_view text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

/// The words of one command, read in order; the first problem is kept.
class Words {
 public:
  // The list must hold at least the command's name, since command() takes the front and left()
  // subtracts from the size. parseScript skips lines without words before it builds one.
  Words(std::vector<std::string> words) : words_(std::move(words)) {}  // NOLINT

  const std::string& command() const { return words_.front(); }
  // Arguments not read yet. Parsers test this before reading an optional argument, because word()
  // treats a missing one as a failure.
  std::size_t left() const { return words_.size() - next_; }
  bool failed() const { return !why_.empty(); }
  const std::string& why() const { return why_; }

  // A missing word records the failure and gives an empty string. The typed readers below test
  // failed() after calling this, so they do not try to parse that empty string.
  std::string word(const char* what) {
    if (next_ >= words_.size()) return fail(std::string("needs ") + what), std::string();
    return words_[next_++];
  }
  float coordinate(const char* what) {
    const std::string w = word(what);
    double v = 0;
    if (!failed() && (!parseDouble(w, v) || std::abs(v) > kMaxCoordinate))
      fail(std::string(what) + " must be a number from -10000 to 10000, not \"" + w + "\"");
    return failed() ? 0.0f : static_cast<float>(v);
  }
  Vec2 point(const char* x, const char* y) {
    // Reading moves the cursor, so X has to be taken before Y; the local fixes that order.
    const float a = coordinate(x);
    return {a, coordinate(y)};
  }
  // Gives frames, not seconds: 0.5 becomes 15, while 0.01 is 0.3 of a frame and becomes 0.
  // Commands that must last some time raise the result themselves. The longest duration allowed is
  // 948672000 frames, which fits an int.
  int duration() {
    const std::string w = word("a duration in seconds");
    double v = 0;
    if (!failed() && (!parseDouble(w, v) || v < 0 || v > kMaxDurationSeconds))
      fail("a duration must be seconds of 0 or more, at most a year (31622400), not \"" + w + "\"");
    return failed() ? 0 : framesOf(v);
  }
  int whole(const char* what, int lowest) {
    const std::string w = word(what);
    int v = 0;
    if (!failed() && (!parseWhole(w, v) || v < lowest))
      fail(std::string(what) + " must be a whole number of " + std::to_string(lowest) + " or more, not \"" + w + "\"");
    // After a failure this may still be the rejected number, so the result counts only once
    // failed() has been checked.
    return v;
  }
  /// Nothing more may follow.
  void end() {
    // Skipped after a failure, because a parser that gave up early leaves words unread that are
    // not the real problem. The count leaves out the command's name.
    if (!failed() && next_ < words_.size())
      fail("does not take \"" + words_[next_] + "\" (" + std::to_string(words_.size() - 1) + " words given)");
  }
  void fail(std::string why) {
    // Later problems are often consequences of the first, so they are dropped. The prefix also
    // keeps why_ from being empty, which is what failed() relies on.
    if (why_.empty()) why_ = command() + ": " + std::move(why);
  }

 private:
  std::vector<std::string> words_;
  // Starts behind the command's name, which is word 0.
  std::size_t next_ = 1;
  std::string why_;
};

/// A zone offset written "+09:00", "-0530" or "+9".
std::optional<TimeSpan> parseOffset(std::string_view text) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int sign = text[0] == '-' ? -1 : 1;
  std::string digits;
  for (char c : text.substr(1))
    if (c != ':') digits += c;
  int hours = 0, minutes = 0;
  // One or two digits are hours alone and four are hours and minutes; other lengths, such as
  // "+930", are refused as ambiguous.
  if (digits.size() <= 2) {
    if (!parseWhole(digits, hours)) return std::nullopt;
  } else if (digits.size() == 4) {
    if (!parseWhole(std::string_view(digits).substr(0, 2), hours) ||
        !parseWhole(std::string_view(digits).substr(2), minutes))
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (hours > 14 || minutes > 59) return std::nullopt;
  // The sign covers hours and minutes together: "-0530" is -(18000 + 1800) = -19800 seconds. The
  // LL factors make the sum 64-bit before it is scaled to ticks.
  return TimeSpan{sign * (hours * 3600LL + minutes * 60LL) * TimeSpan::kTicksPerSecond};
}

/// "pending" or "delivered": which of the notification lists a command looks at.
std::string notificationList(Words& w) {
  std::string which = w.word("pending or delivered");
  if (!w.failed() && which != "pending" && which != "delivered")
    w.fail("looks at pending or delivered notifications, not \"" + which + "\"");
  return which;
}

using Parse = std::function<void(Words&, Command&)>;

// One command of the language. `op` is set before `parse` runs, so a parser may replace it, as the
// one for "clock" does.
struct Entry {
  const char* name;
  Op op;
  Parse parse;
};

const std::vector<Entry>& commandTable() {
  // Built on the first call and kept for the whole run, so parseScript can hold a pointer to an
  // entry.
  static const std::vector<Entry> table = {
      {"wait", Op::Wait, [](Words& w, Command& c) { c.frames = w.duration(); }},
      {"frames", Op::Wait, [](Words& w, Command& c) { c.frames = w.whole("a frame count", 0); }},
      {"tap", Op::Tap, [](Words& w, Command& c) { c.at = w.point("X", "Y"); }},
      {"hold", Op::Hold,
       [](Words& w, Command& c) {
         c.at = w.point("X", "Y");
         // A duration that rounds to 0 frames still holds for one.
         c.frames = std::max(1, w.duration());
       }},
      {"drag", Op::Drag,
       [](Words& w, Command& c) {
         c.at = w.point("X1", "Y1");
         c.to = w.point("X2", "Y2");
         c.frames = std::max(2, w.duration());
       }},
      {"down", Op::Down, [](Words& w, Command& c) { c.at = w.point("X", "Y"); }},
      {"move", Op::Move,
       [](Words& w, Command& c) {
         c.to = w.point("X", "Y");
         // The duration is optional here, and both a missing one and one that rounds to 0 give a
         // single frame.
         c.frames = w.left() > 0 ? std::max(1, w.duration()) : 1;
       }},
      {"up", Op::Up,
       [](Words& w, Command& c) {
         // Without a point, hasPoint stays false, which tells this apart from an "up" at 0 0.
         if (w.left() == 0) return;
         c.to = w.point("X", "Y");
         c.hasPoint = true;
       }},
      {"tap-object", Op::TapObject,
       [](Words& w, Command& c) {
         c.name = w.word("an object name");
         // Without N the command keeps its default index of 1, the first object.
         if (w.left() > 0) c.index = w.whole("N", 1);
       }},
      {"hold-object", Op::HoldObject,
       [](Words& w, Command& c) {
         c.name = w.word("an object name");
         c.frames = std::max(1, w.duration());
         if (w.left() > 0) c.index = w.whole("N", 1);
       }},
      {"sweep", Op::Sweep, [](Words& w, Command& c) { c.name = w.word("an object name"); }},
      {"press", Op::Press, [](Words& w, Command& c) { c.name = w.word("a button's object name"); }},
      {"key", Op::Key,
       [](Words& w, Command& c) {
         c.name = w.word("a key's name");
         // Checked while parsing, so a misspelt key stops the script before any of it plays.
         if (!w.failed() && !keyNamed(c.name)) w.fail("knows the keys " + keyNames() + ", not \"" + c.name + "\"");
         c.frames = w.left() > 0 ? std::max(1, w.duration()) : 1;
       }},
      {"type", Op::Type, [](Words& w, Command& c) { c.name = w.word("the text to type"); }},
      {"tilt", Op::Tilt,
       [](Words& w, Command& c) {
         // The declarators run from left to right and Z is read afterwards, so the words are taken
         // in X, Y, Z order.
         const float x = w.coordinate("X"), y = w.coordinate("Y");
         c.tilt = {x, y, w.coordinate("Z")};
       }},
      {"series", Op::Series, [](Words& w, Command& c) { c.count = w.whole("a series number", 0); }},
      {"clock", Op::ClockJump,
       [](Words& w, Command& c) {
         const std::string t = w.word("+SECONDS, -SECONDS or an ISO instant");
         if (w.failed()) return;
         double seconds = 0;
         if ((t.starts_with('+') || t.starts_with('-')) && parseDouble(t, seconds)) {
          // Tested before the conversion to ticks, which would not fit 64 bits for a large enough
          // number.
          if (std::abs(seconds) > kMaxClockJumpSeconds)
            return w.fail("\"" + t + "\" jumps past the calendar (at most " +
                          std::to_string(static_cast<long long>(kMaxClockJumpSeconds)) + " seconds either way)");
           // Rounded, not cut: a recording's "+1.234" must jump by exactly what its own clock jumped.
           c.span = TimeSpan{std::llround(seconds * TimeSpan::kTicksPerSecond)};
         } else if (auto start = parseInstant(t)) {
           // One script word covers two operations: a signed number keeps ClockJump, an instant
           // switches to ClockSet. Only the UTC instant is kept here; a zone in the text affects
           // the conversion but is not stored, unlike in script.clock.
           c.op = Op::ClockSet;
           c.instant = start->utc;
         } else {
           w.fail("\"" + t + "\" is neither +SECONDS, -SECONDS nor an instant like 2024-01-01T09:00:00Z");
         }
       }},
      {"background", Op::Background, [](Words&, Command&) {}},
      {"foreground", Op::Foreground, [](Words&, Command&) {}},
      {"restart", Op::Restart, [](Words&, Command&) {}},
      {"screenshot", Op::Screenshot, [](Words& w, Command& c) { c.name = w.word("a file name"); }},
      {"expect", Op::Expect,
       [](Words& w, Command& c) {
         c.key = w.word("a key");
         c.value = w.word("the wanted value");
         if (w.failed()) return;
         // KEY[I]: one element of an integer array.
         if (const auto open = c.key.find('['); open != std::string::npos && c.key.ends_with(']')) {
           int element = 0;
           // For "coins[2]", `open` is 5 and the size 8, so one character from position 6 is
           // parsed, and the key is then cut to "coins". An empty "[]" fails as no number.
           if (!parseWhole(std::string_view(c.key).substr(open + 1, c.key.size() - open - 2), element) || element < 0)
             return w.fail("\"" + c.key + "\": the element must be a whole number of 0 or more");
           c.element = element;
           c.key.resize(open);
         }
       }},
      {"expect-objects", Op::ExpectCount,
       [](Words& w, Command& c) {
         c.name = w.word("an object name");
         c.count = w.whole("the count", 0);
       }},
      {"expect-sound", Op::ExpectSound,
       [](Words& w, Command& c) {
         c.name = w.word("a sound clip");
         c.count = w.whole("the count", 0);
       }},
      {"expect-text", Op::ExpectText,
       [](Words& w, Command& c) {
         c.name = w.word("an object name");
         c.value = w.word("the wanted text");
       }},
      {"expect-picture", Op::ExpectPicture,
       [](Words& w, Command& c) {
         c.name = w.word("an object name");
         c.value = w.word("the wanted picture");
       }},
      {"objects", Op::ListObjects,
       [](Words& w, Command& c) {
         if (w.left() > 0) c.name = w.word("a name prefix");
       }},
      {"notifications", Op::ListNotifications, [](Words&, Command&) {}},
      {"ads-fail", Op::AdsFail, [](Words& w, Command& c) { c.name = w.word("none, or banner,rewarded,appopen"); }},
      {"expect-notifications", Op::ExpectNotificationCount,
       [](Words& w, Command& c) {
         c.name = notificationList(w);
         c.count = w.whole("the count", 0);
       }},
      {"expect-notification", Op::ExpectNotification,
       [](Words& w, Command& c) {
         c.name = notificationList(w);
         c.index = w.whole("N", 1);
         c.key = w.word("a field (title, subtitle, body, isReward, in, largeIcon)");
         c.value = w.word("the wanted value");
         static const std::set<std::string> fields{"title", "subtitle", "body", "isReward", "in", "largeIcon"};
         if (!w.failed() && !fields.contains(c.key))
           w.fail("\"" + c.key + "\" is none of title, subtitle, body, isReward, in, largeIcon");
       }},
      {"open-notification", Op::OpenNotification, [](Words& w, Command& c) { c.index = w.whole("N", 1); }},
      {"quit", Op::Quit, [](Words&, Command&) {}},
  };
  return table;
}

/// Set-up lines; true when the line was one (whether or not it parsed).
bool parseSetUp(Words& w, Script& script, bool playStarted) {
  const std::string& name = w.command();
  const bool setUp = name == "seed" || name == "screen" || name == "fresh-save" || name == "save";
  if (!setUp) return false;
  // Still returns true, so that the caller reports this message instead of looking the name up as
  // a command.
  if (playStarted) {
    w.fail("belongs before the first command of play");
    return true;
  }
  if (name == "seed") {
    const std::string t = w.word("a number");
    std::uint32_t seed = 0;
    if (!w.failed() && !parseWhole(t, seed)) w.fail("needs a number from 0 to 4294967295, not \"" + t + "\"");
    // Stored even when parsing failed; that does no harm, because parseScript then gives up the
    // whole Script.
    script.seed = seed;
  } else if (name == "screen") {
    const int width = w.whole("the width", 16), height = w.whole("the height", 16);
    if (!w.failed() && (width > 8192 || height > 8192)) w.fail("at most 8192 pixels each way");
    script.screen = Vec2{static_cast<float>(width), static_cast<float>(height)};
  } else if (name == "fresh-save") {
    // emplace() empties the save, which would discard entries already collected. Repeating
    // fresh-save before any save line is accepted.
    if (script.save && !script.save->empty()) w.fail("must come before the save lines");
    script.save.emplace();
  } else {
    const std::string key = w.word("a key"), type = w.word("int or string"), value = w.word("a value");
    if (w.failed()) return true;
    std::string why;
    // The three words are joined by tabs into the line form that parsePrefLine reads, so the key,
    // type and value are checked there.
    auto parsed = parsePrefLine(key + '\t' + type + '\t' + value, why);
    if (!parsed) return w.fail(why), true;
    // A save line on its own is enough to start from an in-memory save; fresh-save is needed only
    // for an empty one.
    if (!script.save) script.save.emplace();
    script.save->push_back(std::move(*parsed));
  }
  return true;
}

}  // namespace

int framesOf(double seconds) {
  // Written as a negation so that NaN also gives 0.
  if (!(seconds > 0)) return 0;
  const double frames = std::round(seconds * kFramesPerSecond);
  // Converting a double too large for int is undefined, so the count is capped first.
  return frames >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(frames);
}

std::optional<Script> parseScript(std::string_view text, std::string source, ScriptError& error) {
  Script script;
  script.source = std::move(source);
  bool playStarted = false;
  int lineNo = 0;
  // The last line ends at text.size(), which puts `start` one past it and ends the loop. Empty
  // text is a single blank line and gives a Script without commands.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;

    std::vector<std::string> words;
    std::string why;
    if (!splitWords(line, words, why)) {
      error = {lineNo, why};
      return std::nullopt;
    }
    // Blank and comment lines are skipped only after lineNo was raised, so reported numbers match
    // the file.
    if (words.empty()) continue;
    Words w(std::move(words));

    // The start clock is set-up too, as long as nothing has played yet.
    if (w.command() == "clock" && !playStarted && w.left() == 1) {
      // Reads from a copy: if the word is no instant, `w` must reach the command table with its
      // argument unread, where the "clock" parser words the error. An instant accepted here does
      // not start play, so set-up lines may follow, and a later start clock replaces an earlier
      // one.
      Words peek = w;
      const std::string t = peek.word("");
      if (!t.starts_with('+') && !t.starts_with('-')) {
        if (auto instant = parseInstant(t)) {
          script.clock = instant;
          continue;
        }
      }
    }
    if (parseSetUp(w, script, playStarted)) {
      w.end();
      if (w.failed()) {
        error = {lineNo, w.why()};
        return std::nullopt;
      }
      continue;
    }

    const Entry* entry = nullptr;
    for (const Entry& e : commandTable())
      if (w.command() == e.name) entry = &e;
    if (!entry) {
      error = {lineNo, "unknown command \"" + w.command() + "\""};
      return std::nullopt;
    }
    Command c;
    c.op = entry->op;
    c.line = lineNo;
    entry->parse(w, c);
    w.end();
    if (w.failed()) {
      error = {lineNo, w.why()};
      return std::nullopt;
    }
    script.commands.push_back(std::move(c));
    // From here on set-up lines are refused, and "clock" with an instant becomes a ClockSet
    // command instead of the start clock. A leading "clock +5" counts as play too.
    playStarted = true;
  }
  return script;
}

std::optional<Script> loadScript(const std::string& file, ScriptError& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = {0, "cannot open the script"};
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and puts `text` in a failed state; tellp() then gives -1, which
  // passes the size test, and an empty script is parsed.
  text << in.rdbuf();
  if (in.bad()) {
    error = {0, "cannot read the script"};
    return std::nullopt;
  }
  if (text.tellp() > static_cast<std::streamoff>(kMaxScriptBytes)) {
    error = {0, "the script is larger than 64 MiB"};
    return std::nullopt;
  }
  return parseScript(text.str(), file, error);
}

std::string describeError(std::string_view source, const ScriptError& error) {
  std::string text(source);
  if (error.line > 0) text += ":" + std::to_string(error.line);
  return text + ": " + error.message;
}

std::string describe(const Script& script, const ScriptError& error) { return describeError(script.source, error); }

std::string formatInstant(DateTime utc, std::optional<TimeSpan> localOffset) {
  // The text shows local time when a zone is given: 09:00 UTC with an offset of nine hours is
  // written as 18:00:00+09:00. Fractions of a second are dropped.
  const DateTime shown = localOffset ? utc + *localOffset : utc;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", shown.year(), shown.month(), shown.day(),
                shown.hour(), shown.minute(), shown.second());
  std::string text = buf;
  if (!localOffset) return text + "Z";
  const std::int64_t minutes = localOffset->ticks / (60 * TimeSpan::kTicksPerSecond);
  // The sign is printed apart from the digits, because -30 minutes has 0 whole hours and would
  // otherwise lose it; this way it becomes "-00:30".
  const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                static_cast<int>(magnitude % 60));
  return text + buf;
}

std::optional<StartClock> parseInstant(std::string_view text) {
  // The date and time take the first 19 characters; what follows names the zone.
  if (text.size() < 19) return std::nullopt;
  const std::string_view zone = text.substr(19);
  DateTime at;
  if (!DateTime::parseIso(std::string(text.substr(0, 19)), at)) return std::nullopt;
  // Both forms are taken as UTC and leave localOffset empty.
  if (zone.empty() || zone == "Z") return StartClock{at, std::nullopt};
  const auto offset = parseOffset(zone);
  if (!offset) return std::nullopt;
  // The text is the local time in that zone; the instant must still be on the calendar.
  const DateTime utc = at - *offset;
  // Near either end of the calendar the offset can push a valid local time outside it, such as the
  // first hours of year 1 with "+09:00".
  if (utc.ticks < 0 || utc.ticks > DateTime::kMaxTicks) return std::nullopt;
  return StartClock{utc, offset};
}

// Zeros are stripped only down to the decimal point: 12.5 goes from "12.50000" to "12.5", and 100
// from "100.00000" to "100." and then "100". A tiny negative such as -0.000001 rounds to "-0" and
// is written as "0".
std::string formatCoordinate(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5f", static_cast<double>(value));
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

// Goes through the real text and the same parseDouble and float cast as Words::coordinate, so a
// recorder can work with the very value a replay will get.
float roundCoordinate(float value) {
  double back = 0;
  parseDouble(formatCoordinate(value), back);
  return static_cast<float>(back);
}

// Nine significant digits are enough to tell any two floats apart. Small values may come out with
// an exponent, which parseDouble accepts.
std::string formatExact(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  return buf;
}

std::string formatFrames(int frames) {
  char buf[32];
  // At 30 frames a second, three frames are exactly a tenth: 45 frames give 15 tenths, "1.5", and
  // 60 give "2". The 3 and the 10 here depend on kFramesPerSecond.
  if (frames % 3 == 0) {
    // Whole tenths of a second.
    const int tenths = frames / 3;
    if (tenths % 10 == 0)
      std::snprintf(buf, sizeof buf, "%d", tenths / 10);
    else
      std::snprintf(buf, sizeof buf, "%d.%d", tenths / 10, tenths % 10);
  } else {
    // Four decimals are off by at most 0.00005 s, or 0.0015 of a frame, so framesOf rounds back to
    // the same count: 10 frames are "0.3333", which is 9.999 and becomes 10.
    std::snprintf(buf, sizeof buf, "%.4f", frames / static_cast<double>(kFramesPerSecond));
  }
  return buf;
}

// The inverse of splitWords for one word: say "hi" becomes "say ""hi""", and an empty word becomes
// "" so that it is not lost. A "#" anywhere leads to quotes, though only one at the start would
// begin a comment.
std::string quoteWord(std::string_view word) {
  const bool plain = !word.empty() && word.find_first_of(" \t\r\"#") == std::string_view::npos;
  if (plain) return std::string(word);
  std::string text = "\"";
  for (char c : word) {
    if (c == '"') text += '"';
    text += c;
  }
  return text + '"';
}

}  // namespace gacha::desktop::automation
