// The virtual clock's local time must roll over exactly like a calendar: the exit time, the
// timed login and every log stamp are read from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/virtual_loop.h"

namespace zarvik::model {
namespace {

std::string Show(const platform::LocalTime& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.millisecond);
  return buffer;
}

constexpr int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;

struct ClockCase {
  const char* what;
  platform::LocalTime start;
  int64_t advance_ms;
  const char* expected;
};

TEST(VirtualClock, LocalTimeRollsOverLikeACalendar) {
  const ClockCase cases[] = {
      {"start", {2026, 12, 20, 12, 0, 0, 0}, 0, "2026-12-20 12:00:00.000"},
      {"milliseconds", {2026, 12, 20, 12, 0, 0, 0}, 999, "2026-12-20 12:00:00.999"},
      {"into the next second", {2026, 12, 20, 12, 0, 0, 900}, 200, "2026-12-20 12:00:01.100"},
      {"next minute", {2026, 12, 20, 12, 0, 59, 0}, kSecond, "2026-12-20 12:01:00.000"},
      {"next hour", {2026, 12, 20, 12, 59, 30, 0}, 30 * kSecond, "2026-12-20 13:00:00.000"},
      {"next day", {2026, 12, 20, 23, 59, 59, 0}, kSecond, "2026-12-21 00:00:00.000"},
      {"next year", {2026, 12, 31, 23, 59, 59, 500}, 500, "2027-01-01 00:00:00.000"},
      {"end of April", {2026, 4, 30, 10, 0, 0, 0}, kDay, "2026-05-01 10:00:00.000"},
      {"leap day", {2028, 2, 28, 8, 0, 0, 0}, kDay, "2028-02-29 08:00:00.000"},
      {"no leap day", {2027, 2, 28, 8, 0, 0, 0}, kDay, "2027-03-01 08:00:00.000"},
      {"century without leap day", {2100, 2, 28, 0, 0, 0, 0}, kDay, "2100-03-01 00:00:00.000"},
      {"fourth century leap day", {2000, 2, 28, 0, 0, 0, 0}, kDay, "2000-02-29 00:00:00.000"},
      {"a long run",
       {2026, 12, 20, 12, 0, 0, 0},
       400 * kDay + 5 * kHour + 7 * kMinute,
       "2028-01-24 17:07:00.000"},
      {"centuries", {2026, 1, 1, 0, 0, 0, 0}, 146097LL * kDay, "2426-01-01 00:00:00.000"},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock clock(c.start);
    clock.Sleep(c.advance_ms);
    EXPECT_EQ(Show(clock.Now()), c.expected);
    EXPECT_EQ(clock.MonotonicMs(), c.advance_ms);
  }
}

TEST(VirtualClock, SleepAndAdvanceOnlyGoForward) {
  VirtualClock clock;
  clock.Sleep(1500);
  clock.Sleep(0);
  clock.Sleep(-700);
  EXPECT_EQ(clock.MonotonicMs(), 1500);
  clock.AdvanceTo(1000);
  EXPECT_EQ(clock.MonotonicMs(), 1500);
  clock.AdvanceTo(61500);
  EXPECT_EQ(clock.MonotonicMs(), 61500);
  EXPECT_EQ(platform::LogTimeStamp(clock.Now()), "20.12.2026 12:01:01");
}

}  // namespace
}  // namespace zarvik::model
