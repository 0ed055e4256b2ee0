// The QTimers follow the stand's model timers: running while the model timer can fire, with its
// interval, restarted when the model restarts its period, stopped for an interval of 0.
#include "gui/timer_bridge.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <limits>

namespace zarvik::gui {
namespace {

class Bridge : public ::testing::Test {
 protected:
  int64_t now = 0;
  model::Timers timers{[this] { return now; }};
};

TEST_F(Bridge, MirrorsTheSixTimersAtStart) {
  TimerBridge bridge(timers);
  const std::pair<const char*, int> expected[] = {{"Timer1", 1000},   {"Timer2", 600000},
                                                  {"Timer3", 120000}, {"Timer4", 1000},
                                                  {"Timer5", 500},    {"conn", 1000}};
  for (const auto& [name, interval] : expected) {
    const QTimer* qt = bridge.QtTimer(name);
    ASSERT_NE(qt, nullptr) << name;
    EXPECT_TRUE(qt->isActive()) << name;
    EXPECT_EQ(qt->interval(), interval) << name;
    EXPECT_FALSE(qt->isSingleShot()) << name;
  }
  EXPECT_EQ(bridge.QtTimer("Timer6"), nullptr);
}

TEST_F(Bridge, FollowsIntervalAndSwitch) {
  TimerBridge bridge(timers);
  const QTimer* restack = bridge.QtTimer("Timer3");
  timers.Timer3().SetInterval(45000);
  EXPECT_TRUE(restack->isActive());
  EXPECT_EQ(restack->interval(), 45000);
  // "Restack in secs:" set to 0: the model timer never fires, so neither may the QTimer
  // (a 0 ms QTimer would fire on every pass of the event loop).
  timers.Timer3().SetInterval(0);
  EXPECT_FALSE(restack->isActive());
  timers.Timer3().SetInterval(-5000);
  EXPECT_FALSE(restack->isActive());
  timers.Timer3().SetInterval(2000);
  EXPECT_TRUE(restack->isActive());

  const QTimer* conn = bridge.QtTimer("conn");
  timers.conn().SetEnabled(false);
  EXPECT_FALSE(conn->isActive());
  timers.conn().SetEnabled(true);
  EXPECT_TRUE(conn->isActive());
  EXPECT_EQ(conn->interval(), 1000);
}

TEST_F(Bridge, IntervalsBeyondAnIntAreHeldAtTheLongestQtTimer) {
  TimerBridge bridge(timers);
  timers.Timer3().SetInterval(int64_t{2147483647} * 1000);
  EXPECT_EQ(bridge.QtTimer("Timer3")->interval(), std::numeric_limits<int>::max());
}

TEST_F(Bridge, ModelTimersOutliveTheBridge) {
  { TimerBridge bridge(timers); }
  timers.Timer1().SetInterval(3000);  // no observer left pointing at a deleted QTimer
  EXPECT_EQ(timers.Timer1().Interval(), 3000);
}

}  // namespace
}  // namespace zarvik::gui
