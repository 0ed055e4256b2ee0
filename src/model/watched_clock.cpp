#include "model/watched_clock.h"

#include <limits>

namespace zarvik::model {

void WatchedClock::Sleep(int64_t ms) {
  if (ms <= 0) return;
  if (!watcher_) return inner_.Sleep(ms);
  const int64_t start = inner_.MonotonicMs();
  const int64_t end = ms > std::numeric_limits<int64_t>::max() - start
                          ? std::numeric_limits<int64_t>::max()
                          : start + ms;
  std::optional<int64_t> want = watcher_(start);
  // A watcher that asks for a time gone by still lets the wait move on.
  if (want && *want <= start) want = start + 1;
  while (want && *want <= end) {
    const int64_t now = inner_.MonotonicMs();
    if (*want > now) inner_.Sleep(*want - now);
    const int64_t after = inner_.MonotonicMs();
    want = watcher_(after);
    if (after >= end) break;
    if (want && *want <= after) want = after + 1;
  }
  const int64_t rest = end - inner_.MonotonicMs();
  if (rest > 0) inner_.Sleep(rest);
}

}  // namespace zarvik::model
