#include "model/virtual_loop.h"

#include <ctime>

namespace zarvik::model {

VirtualClock::VirtualClock(platform::LocalTime start) : start_(start) {}

platform::LocalTime VirtualClock::Now() {
  std::tm tm{};
  tm.tm_year = start_.year - 1900;
  tm.tm_mon = start_.month - 1;
  tm.tm_mday = start_.day;
  tm.tm_hour = start_.hour;
  tm.tm_min = start_.minute;
  tm.tm_sec = start_.second;
  const int64_t total_ms = start_.millisecond + now_ms_;
  tm.tm_sec += static_cast<int>(total_ms / 1000);
  timegm(&tm);  // normalises the fields; local time is the virtual clock's own, no time zone
  platform::LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(total_ms % 1000);
  return t;
}

void VirtualClock::Sleep(int64_t ms) {
  if (ms > 0) now_ms_ += ms;
}

void VirtualClock::AdvanceTo(int64_t ms) {
  if (ms > now_ms_) now_ms_ = ms;
}

void VirtualLoop::RunUntil(int64_t end_ms) {
  while (!stopped_) {
    Timer* timer = timers_.NextDue();
    if (!timer || timer->DueMs() > end_ms) break;
    clock_.AdvanceTo(timer->DueMs());
    timer->Fire();
  }
  if (!stopped_) clock_.AdvanceTo(end_ms);
}

}  // namespace zarvik::model
