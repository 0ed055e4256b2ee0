#include "model/timers.h"

namespace zarvik::model {

Timer::Timer(std::string name, int64_t interval_ms, NowFn now)
    : name_(std::move(name)), interval_(interval_ms), now_(std::move(now)) {
  due_ = now_() + interval_;
}

void Timer::Restart() { due_ = now_() + interval_; }

void Timer::SetInterval(int64_t interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  Restart();
  if (observer_) observer_(*this);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) Restart();
  if (observer_) observer_(*this);
}

void Timer::Fire() {
  // A window timer holds at most one pending tick: periods missed while the thread was busy
  // elsewhere are delivered as this one tick, and the next comes on the timer's own beat.
  const int64_t fired_at = now_();
  if (interval_ > 0) {
    due_ += interval_;
    if (due_ <= fired_at) due_ += ((fired_at - due_) / interval_ + 1) * interval_;
  }
  if (handler_) handler_();
  // A handler that blocked past its next tick gets that tick right after it returns.
  const int64_t now = now_();
  if (due_ < now) due_ = now;
}

Timers::Timers(Timer::NowFn now) : now_(std::move(now)) {
  const std::pair<const char*, int64_t> table[] = {
      {"Timer1", 1000},   {"Timer2", 600000}, {"Timer3", 120000},
      {"Timer4", 1000},   {"Timer5", 500},    {"conn", 1000},
  };
  for (const auto& [name, interval] : table) {
    timers_.push_back(std::make_unique<Timer>(name, interval, now_));
  }
}

Timer* Timers::NextDue() {
  Timer* best = nullptr;
  for (const auto& timer : timers_) {
    if (!timer->Active()) continue;
    if (!best || timer->DueMs() < best->DueMs()) best = timer.get();
  }
  return best;
}

std::vector<Timer*> Timers::DueBy(int64_t ms) const {
  std::vector<Timer*> due;
  for (const auto& timer : timers_) {
    if (timer->Active() && timer->DueMs() <= ms) due.push_back(timer.get());
  }
  return due;
}

}  // namespace zarvik::model
