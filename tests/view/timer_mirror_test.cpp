// The rules by which a shell runs the stand's timers on its toolkit's timers: a toolkit timer
// runs while its model timer can fire, restarts with every new period, and never runs at 0 ms.
#include "view/timer_mirror.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace zarvik::view {
namespace {

class Mirror : public ::testing::Test {
 protected:
  int64_t now = 0;
  model::Timers timers{[this] { return now; }};
  std::vector<TimerCommand> commands;
  TimerMirror::Apply record = [this](const TimerCommand& c) { commands.push_back(c); };
};

TEST_F(Mirror, StartsEveryTimerWithItsIntervalAtOnce) {
  TimerMirror mirror(timers, record);
  const int expected[] = {1000, 600000, 120000, 1000, 500, 1000};
  ASSERT_EQ(commands.size(), 6u);
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].index, i);
    EXPECT_TRUE(commands[i].run);
    EXPECT_EQ(commands[i].interval_ms, expected[i]);
  }
}

TEST_F(Mirror, FollowsIntervalAndSwitchButNeverRunsAtZero) {
  TimerMirror mirror(timers, record);
  commands.clear();
  timers.Timer3().SetInterval(45000);
  timers.Timer3().SetInterval(45000);  // the same interval changes nothing
  timers.Timer3().SetInterval(0);
  timers.Timer3().SetInterval(-5000);
  timers.conn().SetEnabled(false);
  timers.conn().SetEnabled(true);
  timers.Timer3().SetInterval(int64_t{2147483647} * 1000);
  const std::vector<std::tuple<size_t, bool, int>> expected = {
      {2, true, 45000}, {2, false, 0},   {2, false, 0},
      {5, false, 0},    {5, true, 1000}, {2, true, std::numeric_limits<int>::max()}};
  ASSERT_EQ(commands.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(commands[i].index, std::get<0>(expected[i])) << i;
    EXPECT_EQ(commands[i].run, std::get<1>(expected[i])) << i;
    EXPECT_EQ(commands[i].interval_ms, std::get<2>(expected[i])) << i;
  }
  EXPECT_EQ(ToolkitInterval(0), 1);
  EXPECT_EQ(ToolkitInterval(1), 1);
}

TEST_F(Mirror, FiresTheModelTimerAndLetsGoOfItWhenDestroyed) {
  int fired = 0;
  timers.Timer5().SetHandler([&] { ++fired; });
  {
    TimerMirror mirror(timers, record);
    mirror.Fire(4);
    mirror.Fire(99);  // no such timer: nothing
    timers.Timer5().SetEnabled(false);
    mirror.Fire(4);  // a tick queued before the timer was switched off: nothing
  }
  EXPECT_EQ(fired, 1);
  commands.clear();
  timers.Timer1().SetInterval(3000);  // no observer left pointing at the gone mirror
  EXPECT_TRUE(commands.empty());
}

// How many other ticks a shell looks for in its queue beside the one that went off: those that
// can fire and fall due within the window.
TEST_F(Mirror, CountsTheTicksDueAlongsideOne) {
  TimerMirror mirror(timers, record);
  timers.Timer4().SetInterval(5000);
  struct Case {
    int64_t now;
    size_t index;
    size_t due;
  };
  // Nothing fires here: Timer5 is due from 500 on; Timer1 and conn from 1000, Timer4 from 5000.
  for (const Case c : {Case{500, 4, 0}, Case{979, 0, 1}, Case{980, 0, 2}, Case{1000, 4, 2},
                       Case{5000, 0, 3}}) {
    now = c.now;
    EXPECT_EQ(mirror.DueAlongside(c.index, 20), c.due) << c.now << " " << c.index;
  }
  timers.conn().SetEnabled(false);  // a timer that cannot fire is not looked for
  now = 1000;
  EXPECT_EQ(mirror.DueAlongside(0, 20), 1u);
}

}  // namespace
}  // namespace zarvik::view
