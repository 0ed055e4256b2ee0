#include "platform/clock.h"

#include <cstdio>

namespace zarvik::platform {

std::string LogTimeStamp(const LocalTime& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year,
                t.hour, t.minute, t.second);
  return buffer;
}

}  // namespace zarvik::platform
