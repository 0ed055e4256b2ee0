#include "presence/anti_idle.h"

#include <gtest/gtest.h>

#include "presence/recording_stand.h"

namespace zarvik::presence {
namespace {

using testing::Journal;
using testing::RecordingStand;

TEST(AntiIdle, TurnsEastAndBackWestWithControlHeldAndTheWaitsBetween) {
  RecordingStand r;
  r.Attach();
  Timer2Timer(r.stand);
  const Journal expected = {
      "keydown 17 0", "keydown 39 0", "wait 100",   "keyup 39 0", "wait 100",
      "keydown 37 0", "wait 100",     "keyup 37 0", "wait 100",   "keyup 17 0",
  };
  EXPECT_EQ(r.journal, expected);
  EXPECT_EQ(r.clock.MonotonicMs(), 400);
}

TEST(AntiIdle, SendsNothingWithoutAClientOrWithAntiAfkUnticked) {
  struct Case {
    const char* name;
    bool attached;
    bool anti_afk;
  };
  const Case cases[] = {
      {"no client, box ticked (the default)", false, true},
      {"client, box unticked", true, false},
      {"neither", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStand r;
    if (c.attached) r.Attach();
    r.main.SetChecked("CheckBox4", c.anti_afk);
    Timer2Timer(r.stand);
    EXPECT_TRUE(r.journal.empty());
  }
}

}  // namespace
}  // namespace zarvik::presence
