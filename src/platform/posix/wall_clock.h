#pragma once
// The real clock of the desktop program: local time from the system's time zone, a steady
// clock for intervals, and sleeps that really block the calling thread.
#include "platform/clock.h"

namespace zarvik::platform {

class WallClock : public Clock {
 public:
  WallClock();
  LocalTime Now() override;
  int64_t MonotonicMs() override;
  void Sleep(int64_t ms) override;
};

}  // namespace zarvik::platform
