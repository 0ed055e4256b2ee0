#pragma once
// The main window's timers as model objects with the original framework's semantics, not Qt's:
// an interval of 0 (or a disabled timer) does not fire; setting the interval it already has
// changes nothing; setting another interval restarts the period from now. A shell (the Qt
// program, the virtual loop) drives them; handlers are set by the owner of the timers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarvik::model {

class Timer {
 public:
  using Handler = std::function<void()>;
  using NowFn = std::function<int64_t()>;

  Timer(std::string name, int64_t interval_ms, NowFn now);

  const std::string& name() const { return name_; }
  int64_t Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  // Whether the timer can fire at all: enabled with a positive interval.
  bool Active() const { return enabled_ && interval_ > 0; }

  void SetInterval(int64_t interval_ms);
  void SetEnabled(bool enabled);
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  // When the next tick falls due, on the same time line as the NowFn.
  int64_t DueMs() const { return due_; }
  // Fires one tick: schedules the next period from the due time (a late tick stands for every
  // period it missed, so the next one is the first beat after now), runs the handler, and
  // pushes the next tick to "now" if the handler outlasted it (ticks do not pile up).
  void Fire();

  // Called whenever interval or enabled changes, so that a shell can mirror the timer.
  void SetObserver(std::function<void(const Timer&)> observer) { observer_ = std::move(observer); }

 private:
  void Restart();

  std::string name_;
  int64_t interval_;
  bool enabled_ = true;
  NowFn now_;
  int64_t due_ = 0;
  Handler handler_;
  std::function<void(const Timer&)> observer_;
};

// The six timers of the main window, created enabled at start in this order.
class Timers {
 public:
  explicit Timers(Timer::NowFn now);
  Timer& Timer1() { return *timers_[0]; }
  Timer& Timer2() { return *timers_[1]; }
  Timer& Timer3() { return *timers_[2]; }
  Timer& Timer4() { return *timers_[3]; }
  Timer& Timer5() { return *timers_[4]; }
  Timer& conn() { return *timers_[5]; }
  const std::vector<std::unique_ptr<Timer>>& All() const { return timers_; }
  // The active timer due first (ties: creation order); nullptr when none can fire.
  Timer* NextDue();
  // The active timers due by `ms` (a time on the timers' time line), in creation order.
  std::vector<Timer*> DueBy(int64_t ms) const;
  // The time on the timers' time line.
  int64_t Now() const { return now_(); }

 private:
  Timer::NowFn now_;
  std::vector<std::unique_ptr<Timer>> timers_;
};

}  // namespace zarvik::model
