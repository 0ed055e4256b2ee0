#pragma once
// The wall clock with its monotonic count starting at 0 when the client starts: the scenario
// times its players and faults from the start of the client, as the headless runs do.
#include "platform/win32/clock.h"

namespace zarvik::win::tibia {

class StartedClock : public platform::Clock {
 public:
  StartedClock() : start_(wall_.MonotonicMs()) {}
  platform::LocalTime Now() override { return wall_.Now(); }
  int64_t MonotonicMs() override { return wall_.MonotonicMs() - start_; }
  void Sleep(int64_t ms) override { wall_.Sleep(ms); }

 private:
  platform::win32::Win32Clock wall_;
  int64_t start_;
};

}  // namespace zarvik::win::tibia
