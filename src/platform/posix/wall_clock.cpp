#include "platform/posix/wall_clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace zarvik::platform {

// localtime_r need not read the time zone itself; tzset makes sure it is known.
WallClock::WallClock() { tzset(); }

LocalTime WallClock::Now() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const time_point<system_clock, seconds> whole = floor<seconds>(now);
  const std::time_t seconds_since_epoch = system_clock::to_time_t(whole);
  std::tm tm{};
  if (!localtime_r(&seconds_since_epoch, &tm)) return {};
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(duration_cast<milliseconds>(now - whole).count());
  return t;
}

int64_t WallClock::MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WallClock::Sleep(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace zarvik::platform
