#include "model/virtual_loop.h"

#include <algorithm>

#include <cstdint>

namespace zarvik::model {

namespace {

constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date; out-of-range days and months carry over
// into the next month or year, as a calendar would count them.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year += FloorDiv(month - 1, 12);
  month -= FloorDiv(month - 1, 12) * 12;
  year -= month <= 2;
  const int64_t era = FloorDiv(year, 400);
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, platform::LocalTime& t) {
  days += 719468;
  const int64_t era = FloorDiv(days, 146097);
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(month);
  t.year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  return b > INT64_MAX - a ? INT64_MAX : a + b;  // b is never negative here
}

}  // namespace

VirtualClock::VirtualClock(platform::LocalTime start) : start_(start) {}

// Calendar arithmetic of our own rather than timegm: the virtual clock has no time zone, and
// the same code must run in the Windows build.
platform::LocalTime VirtualClock::Now() {
  const int64_t start_day = DaysFromCivil(start_.year, start_.month, start_.day);
  const int64_t start_ms_of_day =
      ((int64_t{start_.hour} * 60 + start_.minute) * 60 + start_.second) * 1000 +
      start_.millisecond;
  // Split before adding so that a far-off start cannot overflow.
  const int64_t day_carry = FloorDiv(start_ms_of_day, kMsPerDay);
  const int64_t ms_of_day = start_ms_of_day - day_carry * kMsPerDay;
  const int64_t elapsed_days = now_ms_ / kMsPerDay;
  int64_t ms = ms_of_day + now_ms_ % kMsPerDay;
  const int64_t day = start_day + day_carry + elapsed_days + ms / kMsPerDay;
  ms %= kMsPerDay;
  platform::LocalTime t;
  CivilFromDays(day, t);
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

void VirtualClock::Sleep(int64_t ms) {
  if (ms > 0) now_ms_ = SaturatingAdd(now_ms_, ms);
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

void RunTimersUntil(platform::Clock& clock, Timers& timers, int64_t end_ms, const bool* stopped) {
  while (!(stopped && *stopped) && clock.MonotonicMs() < end_ms) {
    Timer* next = timers.NextDue();
    const int64_t due = next ? std::min(next->DueMs(), end_ms) : end_ms;
    clock.Sleep(due - clock.MonotonicMs());
    if (next && next->DueMs() <= clock.MonotonicMs()) next->Fire();
  }
}

}  // namespace zarvik::model
