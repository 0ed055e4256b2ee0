#pragma once
// Clock on the wall clock: local time from the system, a monotonic tick count, real sleeps.
#include "platform/clock.h"

namespace zarvik::platform::win32 {

class Win32Clock : public Clock {
 public:
  LocalTime Now() override;
  int64_t MonotonicMs() override;
  // Blocks the thread; long waits are slept in pieces, since one Sleep of 0xFFFFFFFF ms would
  // never return (it is INFINITE).
  void Sleep(int64_t ms) override;
};

}  // namespace zarvik::platform::win32
