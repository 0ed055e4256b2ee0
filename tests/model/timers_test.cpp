// The main window's timers keep the old framework's window-timer rules, and the virtual loop
// fires them the way its message loop did: one handler at a time, in order of due time, with a
// late timer delivered once rather than once per missed period.
#include "model/timers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/virtual_loop.h"

namespace zarvik::model {
namespace {

using Tick = std::pair<std::string, int64_t>;  // timer name, time it fired

class TimersTest : public ::testing::Test {
 protected:
  TimersTest() {
    // Only the timers a test records fire visibly; the others stay off unless it switches them on.
    for (const auto& timer : timers_.All()) timer->SetEnabled(false);
  }

  // Switches the timer on (its period starts now) and records its ticks; `then` runs inside
  // the handler after recording.
  Timer& Record(Timer& timer, std::function<void()> then = {}) {
    timer.SetHandler([this, &timer, then] {
      ticks_.emplace_back(timer.name(), clock_.MonotonicMs());
      if (then) then();
    });
    timer.SetEnabled(true);
    return timer;
  }

  std::vector<int64_t> TimesOf(const std::string& name) const {
    std::vector<int64_t> times;
    for (const auto& [who, at] : ticks_) {
      if (who == name) times.push_back(at);
    }
    return times;
  }

  VirtualClock clock_;
  Timers timers_{[this] { return clock_.MonotonicMs(); }};
  VirtualLoop loop_{clock_, timers_};
  std::vector<Tick> ticks_;
};

TEST(TimersStart, SixTimersEnabledWithTheirIntervals) {
  VirtualClock clock;
  Timers timers([&] { return clock.MonotonicMs(); });
  const std::vector<std::pair<std::string, int64_t>> expected = {
      {"Timer1", 1000}, {"Timer2", 600000}, {"Timer3", 120000},
      {"Timer4", 1000}, {"Timer5", 500},    {"conn", 1000},
  };
  ASSERT_EQ(timers.All().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Timer& timer = *timers.All()[i];
    EXPECT_EQ(timer.name(), expected[i].first);
    EXPECT_EQ(timer.Interval(), expected[i].second) << timer.name();
    EXPECT_TRUE(timer.Enabled()) << timer.name();
    EXPECT_EQ(timer.DueMs(), expected[i].second) << timer.name();
  }
  EXPECT_EQ(&timers.Timer1(), timers.All()[0].get());
  EXPECT_EQ(&timers.conn(), timers.All()[5].get());
  EXPECT_EQ(timers.NextDue(), &timers.Timer5());
}

TEST_F(TimersTest, FiresEveryPeriod) {
  Record(timers_.Timer1());
  loop_.RunUntil(3500);
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{1000, 2000, 3000}));
  EXPECT_EQ(clock_.MonotonicMs(), 3500);
}

TEST_F(TimersTest, ZeroIntervalDoesNotFire) {
  Record(timers_.Timer1()).SetInterval(0);
  EXPECT_FALSE(timers_.Timer1().Active());
  EXPECT_EQ(timers_.NextDue(), nullptr);
  loop_.RunUntil(10000);
  EXPECT_TRUE(ticks_.empty());
  // A positive interval again starts a period from the moment it is set.
  timers_.Timer1().SetInterval(1000);
  loop_.RunUntil(11500);
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{11000}));
}

TEST_F(TimersTest, SettingTheSameIntervalChangesNothing) {
  Record(timers_.Timer1());
  loop_.RunUntil(700);
  timers_.Timer1().SetInterval(1000);
  loop_.RunUntil(2500);
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{1000, 2000}));
}

TEST_F(TimersTest, AnotherIntervalRestartsThePeriodFromNow) {
  Record(timers_.Timer1());
  loop_.RunUntil(700);
  timers_.Timer1().SetInterval(2000);
  loop_.RunUntil(7000);
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{2700, 4700, 6700}));
}

// Timer3 and Timer4 set their interval inside their own handler; the new period counts from
// that moment.
TEST_F(TimersTest, HandlerSettingItsOwnInterval) {
  Timer& restack = timers_.Timer3();
  Record(restack, [&] { restack.SetInterval(5000); });
  loop_.RunUntil(131000);
  EXPECT_EQ(TimesOf("Timer3"), (std::vector<int64_t>{120000, 125000, 130000}));
}

TEST_F(TimersTest, DisabledDoesNotFireAndReenablingRestarts) {
  Record(timers_.Timer1());
  loop_.RunUntil(300);
  timers_.Timer1().SetEnabled(false);
  loop_.RunUntil(2500);
  EXPECT_TRUE(ticks_.empty());
  timers_.Timer1().SetEnabled(true);
  loop_.RunUntil(4600);
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{3500, 4500}));
}

TEST_F(TimersTest, HandlerMaySwitchItsTimerOff) {
  Timer& conn = timers_.conn();
  Record(conn, [&] { conn.SetEnabled(false); });
  loop_.RunUntil(10000);
  EXPECT_EQ(TimesOf("conn"), (std::vector<int64_t>{1000}));
}

// A handler that blocks past its own period: the tick that fell due meanwhile comes right after
// it, once; then the period runs normally.
TEST_F(TimersTest, BlockingHandlerIsFollowedByOneTickNotAPile) {
  bool first = true;
  Record(timers_.Timer1(), [&] {
    if (first) clock_.Sleep(3500);
    first = false;
  });
  loop_.RunUntil(6000);
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{1000, 4500, 5500}));
}

// Another timer that fell due several times while one handler blocked is also delivered once.
TEST_F(TimersTest, TimerDelayedByAnotherHandlerFiresOnceThenKeepsItsPeriod) {
  bool first = true;
  Record(timers_.Timer1(), [&] {
    if (first) clock_.Sleep(5000);
    first = false;
  });
  Record(timers_.Timer5());
  loop_.RunUntil(7000);
  EXPECT_EQ(TimesOf("Timer5"), (std::vector<int64_t>{500, 6000, 6500, 7000}));
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{1000, 6000, 7000}));
}

TEST_F(TimersTest, DueTimersFireInOrderOfDueTimeTiesInCreationOrder) {
  Record(timers_.conn());
  Record(timers_.Timer5());
  Record(timers_.Timer4());
  Record(timers_.Timer1());
  loop_.RunUntil(1000);
  EXPECT_EQ(
      ticks_,
      (std::vector<Tick>{
          {"Timer5", 500}, {"Timer1", 1000}, {"Timer4", 1000}, {"Timer5", 1000}, {"conn", 1000}}));
}

TEST_F(TimersTest, SleepAdvancesTheClockWithoutFiring) {
  Record(timers_.Timer1());
  Record(timers_.Timer5());
  clock_.Sleep(5200);
  EXPECT_TRUE(ticks_.empty());
  EXPECT_EQ(clock_.MonotonicMs(), 5200);
  // What fell due during the sleep is delivered once each, in order of due time.
  loop_.RunUntil(5200);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{"Timer5", 5200}, {"Timer1", 5200}}));
  clock_.Sleep(-10);
  EXPECT_EQ(clock_.MonotonicMs(), 5200);
}

TEST_F(TimersTest, LoopStopsWhenAHandlerSaysSo) {
  Record(timers_.Timer1(), [&] { loop_.Stop(); });
  loop_.RunUntil(10000);
  EXPECT_TRUE(loop_.Stopped());
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{1000}));
  EXPECT_EQ(clock_.MonotonicMs(), 1000);
}

TEST_F(TimersTest, HandlerRunningPastTheEndLeavesTheClockWhereItStopped) {
  Record(timers_.Timer1(), [&] { clock_.Sleep(4000); });
  loop_.RunFor(1000);
  EXPECT_EQ(clock_.MonotonicMs(), 5000);
  loop_.RunFor(0);  // the tick that fell due while it blocked
  EXPECT_EQ(TimesOf("Timer1"), (std::vector<int64_t>{1000, 5000}));
}

TEST_F(TimersTest, ObserverHearsRealChangesOnly) {
  Timer& timer = timers_.Timer4();
  int calls = 0;
  timer.SetObserver([&](const Timer&) { ++calls; });
  timer.SetInterval(timer.Interval());
  timer.SetEnabled(timer.Enabled());
  EXPECT_EQ(calls, 0);
  timer.SetInterval(5000);
  timer.SetEnabled(true);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zarvik::model
