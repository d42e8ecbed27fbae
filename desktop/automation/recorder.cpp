#include "desktop/automation/recorder.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/scene.h"

namespace gacha::desktop::automation {
namespace {

std::string point(Vec2 p) { return formatCoordinate(p.x) + " " + formatCoordinate(p.y); }

/// The points the runner's `move` (or `drag`, from its first point) passes, compared exactly: the game
/// was handed those very values while recording.
bool straight(const std::vector<Vec2>& points, std::size_t from, std::size_t to, bool includeFirst) {
  const Vec2 a = points[from], b = points[to];
  const auto steps = static_cast<float>(to - from);
  for (std::size_t i = from + (includeFirst ? 0 : 1); i <= to; ++i)
    if (a + (b - a) * (static_cast<float>(i - from) / steps) != points[i]) return false;
  return true;
}

}  // namespace

// ---- ScriptRecorder ----

void ScriptRecorder::line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();  // a crash must not take the steps that led to it
}

void ScriptRecorder::comment(const std::string& text) { line("# " + text); }

void ScriptRecorder::header(std::uint32_t seed, DateTime startUtc, TimeSpan localOffset, Vec2 screen,
                            const KeyValueStore& save) {
  comment("ミルネアガチャ, recorded play. Replay it with: gacha --headless --script FILE");
  line("seed " + std::to_string(seed));
  line("clock " + formatInstant(startUtc, localOffset));
  line("screen " + std::to_string(static_cast<int>(screen.x)) + " " + std::to_string(static_cast<int>(screen.y)));
  const auto keys = save.keys();
  if (keys.empty()) {
    line("fresh-save");
    return;
  }
  comment("the save the session started from");
  for (const std::string& key : keys) {
    const auto value = save.get(key);
    if (!value) continue;
    // KEY<TAB>TYPE<TAB>VALUE; neither the key nor the escaped value holds a tab.
    const std::string stored = formatPrefLine(key, *value);
    const std::size_t first = stored.find('\t'), second = stored.find('\t', first + 1);
    line("save " + quoteWord(key) + " " + stored.substr(first + 1, second - first - 1) + " " +
         quoteWord(stored.substr(second + 1)));
  }
}

void ScriptRecorder::flushIdle() {
  if (idle_ == 0) return;
  line(idle_ % 3 == 0 ? "wait " + formatFrames(idle_) : "frames " + std::to_string(idle_));
  idle_ = 0;
}

void ScriptRecorder::frame(const Sample& s) {
  if (finished_) return;
  if (s.acceleration != tilt_) {
    flushIdle();
    if (inStroke_) openStroke();
    tilt_ = s.acceleration;
    line("tilt " + formatExact(tilt_.x) + " " + formatExact(tilt_.y) + " " + formatExact(tilt_.z));
  }
  if (s.pressed) {
    if (inStroke_) openStroke();  // a second press without a release: the first stays open
    flushIdle();
    inStroke_ = true;
    opened_ = false;
    points_.assign(1, s.world);
    return;
  }
  if (inStroke_ && s.held) {
    points_.push_back(s.world);
    return;
  }
  if (inStroke_) {
    endStroke(s.released ? s.world : points_.back());
    return;
  }
  ++idle_;
}

void ScriptRecorder::openStroke() {
  if (!opened_) {
    line("down " + point(points_.front()));
    opened_ = true;
  }
  writeParts(0);
}

void ScriptRecorder::writeParts(std::size_t from) {
  // points_[from] is where the pointer stands; each part goes as far as the runner's straight move
  // reproduces the recorded points exactly.
  std::size_t i = from;
  while (i + 1 < points_.size()) {
    std::size_t j = i + 1;
    while (j + 1 < points_.size() && straight(points_, i, j + 1, false)) ++j;
    const int frames = static_cast<int>(j - i);
    if (points_[j] == points_[i])
      line(frames % 3 == 0 ? "wait " + formatFrames(frames) : "frames " + std::to_string(frames));
    else
      line("move " + point(points_[j]) + (frames == 1 ? "" : " " + formatFrames(frames)));
    i = j;
  }
  points_.assign(1, points_.back());
}

void ScriptRecorder::endStroke(Vec2 release) {
  const std::size_t n = points_.size();
  const Vec2 first = points_.front(), last = points_.back();
  if (!opened_ && release == last) {
    bool still = true;
    for (const Vec2& p : points_) still = still && p == first;
    if (still) {
      line(n == 1 ? "tap " + point(first) : "hold " + point(first) + " " + formatFrames(static_cast<int>(n)));
      inStroke_ = false;
      return;
    }
    if (n >= 2 && straight(points_, 0, n - 1, true)) {
      line("drag " + point(first) + " " + point(last) + " " + formatFrames(static_cast<int>(n)));
      inStroke_ = false;
      return;
    }
  }
  openStroke();
  line(release == points_.back() ? "up" : "up " + point(release));
  inStroke_ = false;
}

void ScriptRecorder::background() {
  flushIdle();
  if (inStroke_) openStroke();
  line("background");
}

void ScriptRecorder::foreground(TimeSpan away) {
  if (away.ticks != 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "clock +%.3f", away.totalSeconds());
    line(buf);
  }
  line("foreground");
}

void ScriptRecorder::finish() {
  if (finished_) return;
  flushIdle();
  if (inStroke_) openStroke();
  line("quit");
  finished_ = true;
}

// ---- RecordingSession ----

RecordingSession::RecordingSession(const std::string& file, const RunStart& start, InputSource& inner)
    : fileName_(file), file_(file, std::ios::binary | std::ios::trunc), start_(start),
      clock_(start.utc, start.localOffset), random_(start.seed), input_(*this, inner), recorder_(file_) {}

RecordingSession::~RecordingSession() { finish(); }

void RecordingSession::writeHeader(const KeyValueStore& save, const Screen& screen) {
  screen_ = &screen;
  screenSize_ = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  recorder_.header(start_.seed, start_.utc, start_.localOffset, screenSize_, save);
}

void RecordingSession::paused(bool paused) {
  if (paused) {
    if (pausedAt_) return;
    pausedAt_ = std::chrono::steady_clock::now();
    recorder_.background();
    return;
  }
  if (!pausedAt_) return;
  // The wall clock jumps by the time away, in whole milliseconds: exactly what the script will say.
  const auto away = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *pausedAt_);
  pausedAt_.reset();
  const TimeSpan span{static_cast<std::int64_t>(away.count()) * (TimeSpan::kTicksPerSecond / 1000)};
  clock_.jump(span);
  recorder_.foreground(span);
}

void RecordingSession::finish() { recorder_.finish(); }

InputState RecordingSession::Input::sample() {
  // The frame begins: one more 1/30 s on the clock, as the runner counts it.
  session_.clock_.advanceFrame();
  InputState state = inner_.sample();
  if (session_.screen_ && !session_.resizeNoted_) {
    const Vec2 now{static_cast<float>(session_.screen_->width()), static_cast<float>(session_.screen_->height())};
    if (now != session_.screenSize_) {
      session_.recorder_.comment("the window was resized to " + point(now) +
                                 " here; the replay keeps the first size, so what follows may not replay exactly");
      session_.resizeNoted_ = true;
    }
  }

  PointerState& p = state.pointer;
  ScriptRecorder::Sample sample;
  sample.held = p.held;
  sample.pressed = p.pressed;
  sample.released = p.released;
  sample.acceleration = state.acceleration;
  const Camera* camera = scene ? Camera::main(*scene) : nullptr;
  if (!p.held && !p.released) {
    // A lifted finger stays where it left the glass: the game sees no hover, exactly as the replay.
    p.screenPosition = lastScreen_;
  } else if (camera) {
    // The game gets the point the script will give it again: the world point, as written, seen
    // through the same camera.
    const Vec2 world = camera->screenToWorldPoint({p.screenPosition.x, p.screenPosition.y, 0}).xy();
    sample.world = {roundCoordinate(world.x), roundCoordinate(world.y)};
    p.screenPosition = camera->worldToScreenPoint({sample.world.x, sample.world.y, 0}).xy();
    lastScreen_ = p.screenPosition;
  }
  session_.recorder_.frame(sample);
  return state;
}

}  // namespace gacha::desktop::automation
