#pragma once
// How a window shell runs the stand's model timers on its toolkit's timers (a QTimer, a
// SetTimer id): a toolkit timer runs while its model timer can fire, with the same interval, and
// is started afresh whenever the model restarts its period; when it goes off, the model timer
// fires (its handler is already wrapped in the handler entry point). A tick that falls due while
// a modal box is open fires inside the box's nested loop, as the stand expects.
#include <cstdint>
#include <functional>

#include "model/timers.h"

namespace zarvik::view {

// A model interval as a toolkit interval: at least 1 ms, at most what an int holds. An interval
// of 0 never reaches a toolkit timer (the timer is stopped instead): a 0 ms toolkit timer would
// fire on every pass of the event loop.
int ToolkitInterval(int64_t interval_ms);

// What the shell does to one of its timers: start it (again, from now) with an interval, or stop
// it. `index` is the model timer's place in Timers::All().
struct TimerCommand {
  size_t index = 0;
  bool run = false;
  int interval_ms = 0;  // when run
};

// The command that brings a toolkit timer in line with its model timer.
TimerCommand CommandFor(size_t index, const model::Timer& timer);

// Observes every model timer and tells the shell, at once and on every change, what to do with
// the matching toolkit timer. The model timers must outlive the mirror.
class TimerMirror {
 public:
  using Apply = std::function<void(const TimerCommand&)>;
  TimerMirror(model::Timers& timers, Apply apply);
  ~TimerMirror();
  TimerMirror(const TimerMirror&) = delete;
  TimerMirror& operator=(const TimerMirror&) = delete;

  // The toolkit timer `index` went off: the model timer fires, unless it was stopped meanwhile
  // (a tick already queued when the timer was switched off).
  void Fire(size_t index);
  // How many timers besides `index` can fire and fall due within `within_ms` from now: the
  // ticks a shell may find queued beside the one that went off, to be run with it as one wake
  // (app::Tcore::RunTogether).
  size_t DueAlongside(size_t index, int64_t within_ms) const;

 private:
  model::Timers& timers_;
  Apply apply_;
};

}  // namespace zarvik::view
