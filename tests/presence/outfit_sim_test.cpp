// The rainbow outfit against the simulated server, which takes an outfit change only for a look
// type the character owns with addons it owns (and refuses the whole change otherwise).
#include <gtest/gtest.h>

#include "presence/outfit.h"
#include "support/stand_fixture.h"

namespace zarvik::presence {
namespace {

TEST(RainbowOutfitOnTheServer, EveryChangeIsTakenWithTheWholeLookTypeAndTheOwnAddons) {
  test::StandFixture f;
  f.world().outfits = {{300, 2}};  // a look type past one byte, with its second addon
  f.world().self().outfit.look_type = 300;
  f.world().self().outfit.addons = 2;
  f.Attach();
  f.main.SetChecked("CheckBox6", true);
  for (int i = 0; i < 20; ++i) {
    Timer4Timer(f.stand);
    f.clock.Sleep(5000);
  }
  f.client.CatchUp();
  int applied = 0;
  for (const sim::ReceivedMessage& m : f.client.messages()) {
    if (m.bytes.empty() || m.bytes[0] != 0xD3) continue;
    EXPECT_EQ(m.outcome, sim::MessageOutcome::kApplied) << m.note;
    applied += m.outcome == sim::MessageOutcome::kApplied;
  }
  EXPECT_EQ(applied, 20);
  EXPECT_EQ(f.world().self().outfit.look_type, 300);
  EXPECT_EQ(f.world().self().outfit.addons, 2);
}

}  // namespace
}  // namespace zarvik::presence
