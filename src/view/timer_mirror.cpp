#include "view/timer_mirror.h"

#include <algorithm>
#include <limits>

namespace zarvik::view {

int ToolkitInterval(int64_t interval_ms) {
  return static_cast<int>(std::clamp<int64_t>(interval_ms, 1, std::numeric_limits<int>::max()));
}

TimerCommand CommandFor(size_t index, const model::Timer& timer) {
  // The model only reports real changes, and each one restarts its period from now; so does
  // (re)starting a toolkit timer. A switched-off timer, or one of 0 ms, must not fire at all.
  TimerCommand command;
  command.index = index;
  command.run = timer.Active();
  if (command.run) command.interval_ms = ToolkitInterval(timer.Interval());
  return command;
}

TimerMirror::TimerMirror(model::Timers& timers, Apply apply)
    : timers_(timers), apply_(std::move(apply)) {
  const auto& all = timers_.All();
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->SetObserver([this, i](const model::Timer& changed) { apply_(CommandFor(i, changed)); });
    apply_(CommandFor(i, *all[i]));
  }
}

TimerMirror::~TimerMirror() {
  for (const auto& timer : timers_.All()) timer->SetObserver(nullptr);
}

void TimerMirror::Fire(size_t index) {
  const auto& all = timers_.All();
  if (index < all.size() && all[index]->Active()) all[index]->Fire();
}

size_t TimerMirror::DueAlongside(size_t index, int64_t within_ms) const {
  const std::vector<model::Timer*> due = timers_.DueBy(timers_.Now() + within_ms);
  const model::Timer* self = index < timers_.All().size() ? timers_.All()[index].get() : nullptr;
  return due.size() - static_cast<size_t>(std::count(due.begin(), due.end(), self));
}

}  // namespace zarvik::view
