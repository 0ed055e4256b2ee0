// The desktop program's clock: local time in the system's zone, a steady count of milliseconds,
// and sleeps that really wait.
#include "platform/posix/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "temp_dir.h"

namespace zarvik::platform {
namespace {

using testing::ScopedEnv;

TEST(WallClock, MonotonicNeverGoesBackAndSleepWaits) {
  WallClock clock;
  int64_t last = clock.MonotonicMs();
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = clock.MonotonicMs();
    ASSERT_GE(now, last);
    last = now;
  }
  const int64_t before = clock.MonotonicMs();
  clock.Sleep(15);
  EXPECT_GE(clock.MonotonicMs() - before, 15);
}

TEST(WallClock, NegativeOrZeroSleepReturnsAtOnce) {
  WallClock clock;
  const int64_t before = clock.MonotonicMs();
  clock.Sleep(-1000000);
  clock.Sleep(0);
  EXPECT_LT(clock.MonotonicMs() - before, 1000);
}

// Two hours east of UTC, the clock's hour is two ahead of UTC's (modulo a day): it reads the
// zone, not UTC.
TEST(WallClock, NowIsLocalTime) {
  LocalTime now;
  std::time_t before = 0, after = 1;
  {
    ScopedEnv zone("TZ", "ZVK-2");
    tzset();
    WallClock clock;
    // Read again if a second ticked over between the two readings. The seconds come from the
    // same clock as Now's: std::time may read a coarser one that turns the second a few ms late.
    auto seconds = [] {
      return std::chrono::system_clock::to_time_t(
          std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    };
    for (int attempt = 0; attempt < 5 && before != after; ++attempt) {
      before = seconds();
      now = clock.Now();
      after = seconds();
    }
  }
  tzset();
  ASSERT_EQ(before, after);
  std::tm utc{};
  gmtime_r(&before, &utc);
  EXPECT_EQ(now.hour, (utc.tm_hour + 2) % 24);
  EXPECT_EQ(now.minute, utc.tm_min);
  EXPECT_EQ(now.second, utc.tm_sec);
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace zarvik::platform
