#pragma once
// The machine's wall clock, in the game's calendar ticks.

#include "platform/system.h"

namespace gacha {

class SystemClock final : public Clock {
 public:
  DateTime utcNow() const override;
  /// UTC shifted by the zone's offset at that instant (daylight saving included).
  DateTime now() const override;
};

}  // namespace gacha
