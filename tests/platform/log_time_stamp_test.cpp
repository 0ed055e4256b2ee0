// The debug log's stamp: day first, every field zero-padded to its width.
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace zarvik::platform {
namespace {

TEST(LogTimeStamp, DayMonthYearThenTimeZeroPadded) {
  const struct {
    LocalTime time;
    const char* stamp;
  } cases[] = {
      {{2026, 12, 20, 22, 40, 16, 999}, "20.12.2026 22:40:16"},
      {{2026, 1, 2, 3, 4, 5, 0}, "02.01.2026 03:04:05"},
      {{2027, 1, 1, 0, 0, 0, 0}, "01.01.2027 00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogTimeStamp(c.time), c.stamp);
}

}  // namespace
}  // namespace zarvik::platform
