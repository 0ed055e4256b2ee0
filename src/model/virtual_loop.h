#pragma once
// A virtual clock and the event loop that runs on it, for the tests and the headless runner.
// Sleep advances the clock without firing any timer (a blocking wait, as in the desktop
// program); Run fires due timers in order of due time.
#include <cstdint>

#include "model/timers.h"
#include "platform/clock.h"

namespace zarvik::model {

class VirtualClock : public platform::Clock {
 public:
  explicit VirtualClock(platform::LocalTime start = {2026, 12, 20, 12, 0, 0, 0});
  platform::LocalTime Now() override;
  int64_t MonotonicMs() override { return now_ms_; }
  void Sleep(int64_t ms) override;
  void AdvanceTo(int64_t ms);

 private:
  platform::LocalTime start_;
  int64_t now_ms_ = 0;
};

class VirtualLoop {
 public:
  VirtualLoop(VirtualClock& clock, Timers& timers) : clock_(clock), timers_(timers) {}
  // Fires every tick that falls due up to and including `end_ms`, then sets the clock to end_ms
  // (unless a handler ran past it). Stops early when Stop() is called.
  void RunUntil(int64_t end_ms);
  void RunFor(int64_t ms) { RunUntil(clock_.MonotonicMs() + ms); }
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  VirtualClock& clock_;
  Timers& timers_;
  bool stopped_ = false;
};

// Fires the timers on a clock that moves by itself (the wall clock), sleeping until each tick
// falls due, until `end_ms` or until `stopped` turns true.
void RunTimersUntil(platform::Clock& clock, Timers& timers, int64_t end_ms,
                    const bool* stopped = nullptr);

}  // namespace zarvik::model
