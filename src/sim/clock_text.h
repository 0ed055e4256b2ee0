#pragma once
// The "HH:MM" a game client shows for a moment of the clock's monotonic time line.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/clock.h"

namespace zarvik::sim {

inline std::string ClockText(platform::Clock& clock, int64_t at_ms) {
  const platform::LocalTime now = clock.Now();
  constexpr int64_t kDay = 86400000;
  int64_t ms = ((now.hour * 60 + now.minute) * 60 + now.second) * 1000LL + now.millisecond;
  ms -= clock.MonotonicMs() - at_ms;
  ms = ((ms % kDay) + kDay) % kDay;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(ms / 3600000),
                static_cast<int>(ms / 60000 % 60));
  return text;
}

}  // namespace zarvik::sim
