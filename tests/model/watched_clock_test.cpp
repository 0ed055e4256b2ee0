// The clock that lets the world picture look in during the stand's waits.
#include "model/watched_clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "model/virtual_loop.h"

namespace zarvik::model {
namespace {

TEST(WatchedClock, TheWatcherLooksAsAWaitStartsAndWheneverItAsksWithin) {
  VirtualClock inner;
  WatchedClock clock(inner);
  std::vector<int64_t> looks;
  clock.SetWatcher([&](int64_t now) -> std::optional<int64_t> {
    looks.push_back(now);
    if (now >= 1000) return std::nullopt;  // done looking
    return (now / 250 + 1) * 250;
  });
  clock.Sleep(600);  // 0 to 600
  EXPECT_EQ(looks, (std::vector<int64_t>{0, 250, 500}));
  clock.Sleep(150);  // 600 to 750: the wait ends on a time asked for
  EXPECT_EQ(looks, (std::vector<int64_t>{0, 250, 500, 600, 750}));
  clock.Sleep(2000);  // 750 to 2750: nothing wanted after 1000
  EXPECT_EQ(looks, (std::vector<int64_t>{0, 250, 500, 600, 750, 750, 1000}));
  EXPECT_EQ(inner.MonotonicMs(), 2750);
}

TEST(WatchedClock, WaitsLastAsLongWithAWatcherThatAsksForThePastOrWithNone) {
  VirtualClock inner;
  WatchedClock clock(inner);
  clock.Sleep(100);
  EXPECT_EQ(clock.MonotonicMs(), 100);
  int looks = 0;
  clock.SetWatcher([&](int64_t) -> std::optional<int64_t> {
    ++looks;
    return 0;
  });
  clock.Sleep(5);
  EXPECT_EQ(clock.MonotonicMs(), 105);
  EXPECT_EQ(looks, 6);
  clock.SetWatcher([](int64_t) { return std::optional<int64_t>{}; });
  clock.Sleep(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(clock.MonotonicMs(), std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace zarvik::model
