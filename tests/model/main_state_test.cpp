// The state the main window's creation sets: the timers' gates test ClientWindow against 666,
// and templates show LastPlayerName and LastWinText before any player or payout.
#include "model/main_state.h"

#include <gtest/gtest.h>

namespace zarvik::model {
namespace {

TEST(MainState, StartsUnattachedWithTheCreationValues) {
  const MainState state;
  EXPECT_EQ(state.ClientWindow, 666u);
  EXPECT_FALSE(state.Attached());
  EXPECT_EQ(state.SelfIndex, 0);
  EXPECT_EQ(state.LastPlayerName, "-");
  EXPECT_EQ(state.LastWinText, "0 k");
  EXPECT_EQ(state.UptimeTicks, 0);
  EXPECT_EQ(state.StandTicks, 0);
  EXPECT_EQ(state.FacingPlayer, 0);
  EXPECT_EQ(state.Caption, "Tibia Zarvik 2.99");
  EXPECT_EQ(state.ApplicationTitle, "Tibia Zarvik Pro");
}

}  // namespace
}  // namespace zarvik::model
