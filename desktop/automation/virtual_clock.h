#pragma once
// The wall clock of automation and recorded play: it starts at a given instant and moves only with the
// game's frames (exactly 1/30 s each, counted in whole frames so it never drifts) and with explicit jumps
// (`clock +600`, the time a minimised window spent away). The same frames give the same instants, which is
// what lets a recorded session replay exactly.

#include <cstdint>

#include "platform/system.h"

namespace gacha::desktop::automation {

class VirtualClock final : public Clock {
 public:
  /// `localOffset`: local time minus UTC, fixed for the whole session.
  VirtualClock(DateTime startUtc, TimeSpan localOffset);

  DateTime utcNow() const override;
  DateTime now() const override;

  /// One more frame of game time has begun.
  void advanceFrame() { ++frames_; }
  /// The clock jumps (forwards or back); frames keep counting from the new instant.
  void jump(TimeSpan span) { base_ = base_ + span; }
  /// The clock jumps to an instant.
  void set(DateTime utc);
  TimeSpan localOffset() const { return localOffset_; }
  std::int64_t frames() const { return frames_; }

 private:
  DateTime base_;  // the instant at frame 0, moved by every jump
  TimeSpan localOffset_;
  std::int64_t frames_ = 0;
};

/// The machine's zone offset at an instant (daylight saving included).
TimeSpan machineLocalOffset(DateTime utc);
/// The real time now, in whole seconds.
DateTime realUtcNow();
/// A seed taken from an instant, for runs that name none.
std::uint32_t seedFromClock(DateTime utc);

}  // namespace gacha::desktop::automation
