#include "app/pumped_clock.h"

#include <algorithm>
#include <limits>

namespace zarvik::app {

void PumpedClock::Sleep(int64_t ms) {
  if (ms <= 0) return;
  if (!pump_ || waiting_) return inner_.Sleep(ms);
  struct Waiting {
    bool& flag;
    explicit Waiting(bool& f) : flag(f) { flag = true; }
    ~Waiting() { flag = false; }
  } waiting(waiting_);
  const int64_t start = inner_.MonotonicMs();
  // A wait of a few weeks is still a wait: the end is clamped, never wrapped.
  const int64_t end = ms > std::numeric_limits<int64_t>::max() - start
                          ? std::numeric_limits<int64_t>::max()
                          : start + ms;
  for (int64_t now = start; now < end; now = inner_.MonotonicMs()) {
    pump_();
    inner_.Sleep(std::min(end - now, kPieceMs));
  }
  pump_();
}

}  // namespace zarvik::app
