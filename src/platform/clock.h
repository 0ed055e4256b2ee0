#pragma once
// Time as the stand sees it. The desktop program uses the wall clock; tests and the headless
// runner use a virtual clock on which Sleep advances time without firing any timer.
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace zarvik::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time of day.
  virtual LocalTime Now() = 0;
  // Milliseconds since an arbitrary fixed start; never goes back.
  virtual int64_t MonotonicMs() = 0;
  // Blocks the calling (main) thread for `ms` milliseconds; a negative count waits nothing.
  virtual void Sleep(int64_t ms) = 0;
};

// The debug log's time stamp, "<short date> <long time>", e.g. "20.12.2026 22:40:16".
std::string LogTimeStamp(const LocalTime& time);

}  // namespace zarvik::platform
