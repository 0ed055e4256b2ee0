// The progress of a long run: drawn in place on a terminal after the first seconds, never
// anywhere else.
#include "headless/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

namespace zarvik::headless {
namespace {

TEST(Progress, TheLineShowsTimeRoundsBarAndTimeLeft) {
  const std::tuple<int64_t, int64_t, int64_t, int64_t, const char*> cases[] = {
      {0, 3600000, 0, 0,
       "virtual 0:00 of 1:00:00  rounds 0  [....................]   0%  0:00 left"},
      {750000, 3600000, 42, 7400,
       "virtual 12:30 of 1:00:00  rounds 42  [####................]  20%  0:07 left"},
      {3600000, 3600000, 310, 0,
       "virtual 1:00:00 of 1:00:00  rounds 310  [####################] 100%  0:00 left"},
      {5000, 0, 0, 0, "virtual 0:05 of 0:00  rounds 0  [####################] 100%  0:00 left"},
  };
  for (const auto& [done, total, rounds, left, line] : cases) {
    EXPECT_EQ(Progress::Line(done, total, rounds, left), line);
  }
}

struct FakeWall {
  int64_t ms = 0;
};

TEST(Progress, NothingIsWrittenWhereTheOutputIsNoTerminal) {
  std::ostringstream out;
  FakeWall wall;
  Progress progress(out, false, 0, 60000, [&wall] { return wall.ms; });
  for (int64_t t = 0; t <= 60000; t += 1000) {
    wall.ms += 500;
    progress.Update(t, 1);
  }
  progress.Finish(60000, 1);
  EXPECT_EQ(out.str(), "");
}

TEST(Progress, AQuickRunShowsNothingALongOneIsRedrawnInPlace) {
  std::ostringstream quick;
  FakeWall wall;
  Progress fast(quick, true, 0, 60000, [&wall] { return wall.ms; });
  wall.ms = Progress::kQuietMs - 1;
  fast.Update(60000, 3);
  fast.Finish(60000, 3);
  EXPECT_EQ(quick.str(), "");

  std::ostringstream slow;
  wall.ms = 0;
  Progress progress(slow, true, 1000, 61000, [&wall] { return wall.ms; });
  wall.ms = 3000;
  progress.Update(31000, 2);  // half way in 3 s: 3 s left
  progress.Update(32000, 2);  // too soon to redraw
  wall.ms = 3100 + Progress::kRedrawMs;
  progress.Update(61000, 4);
  progress.Finish(61000, 4);
  EXPECT_EQ(slow.str(),
            "\rvirtual 0:30 of 1:00  rounds 2  [##########..........]  50%  0:03 left"
            "\rvirtual 1:00 of 1:00  rounds 4  [####################] 100%  0:00 left"
            "\rvirtual 1:00 of 1:00  rounds 4  [####################] 100%  0:00 left\n");
}

}  // namespace
}  // namespace zarvik::headless
