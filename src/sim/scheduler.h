#pragma once
// The simulated client's own time line: actions due at given times, run in time order (ties in
// the order they were scheduled) when the client catches up with the clock.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace zarvik::sim {

class Scheduler {
 public:
  void At(int64_t at_ms, std::function<void()> action) {
    queue_.emplace(std::make_pair(at_ms, next_++), std::move(action));
  }
  // Runs every action due by `until`; actions may schedule more, which run too when due.
  void RunUntil(int64_t until) {
    while (!queue_.empty() && queue_.begin()->first.first <= until) {
      auto node = queue_.extract(queue_.begin());
      now_ = std::max(now_, node.key().first);
      node.mapped()();
      if (after_each) after_each();
    }
    now_ = std::max(now_, until);
  }
  // Runs the first action if it is due by `until`; whether there was one.
  bool RunNext(int64_t until) {
    if (queue_.empty() || queue_.begin()->first.first > until) return false;
    auto node = queue_.extract(queue_.begin());
    now_ = std::max(now_, node.key().first);
    node.mapped()();
    if (after_each) after_each();
    return true;
  }
  void AdvanceTo(int64_t t) { now_ = std::max(now_, t); }
  // The time of the action running, or of the last catch-up.
  int64_t Now() const { return now_; }
  size_t Pending() const { return queue_.size(); }
  // Called after every action has run.
  std::function<void()> after_each;

 private:
  std::multimap<std::pair<int64_t, uint64_t>, std::function<void()>> queue_;
  uint64_t next_ = 0;
  int64_t now_ = 0;
};

}  // namespace zarvik::sim
