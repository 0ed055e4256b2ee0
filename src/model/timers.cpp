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
  due_ += interval_;
  if (handler_) handler_();
  const int64_t now = now_();
  if (due_ < now) due_ = now;
}

Timers::Timers(Timer::NowFn now) {
  const std::pair<const char*, int64_t> table[] = {
      {"Timer1", 1000},   {"Timer2", 600000}, {"Timer3", 120000},
      {"Timer4", 1000},   {"Timer5", 500},    {"conn", 1000},
  };
  for (const auto& [name, interval] : table) {
    timers_.push_back(std::make_unique<Timer>(name, interval, now));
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

}  // namespace zarvik::model
