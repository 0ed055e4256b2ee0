// The stand's containers not as the help window asks: the die missing, the die pushed to slot 3
// of the depot field, the brown backpack missing from the main container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/restack.h"
#include "game/round_record.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

bool LiesOn(test::StandFixture& f, const sim::Position& where, int32_t item_id) {
  const sim::Tile* tile = f.world().FindTile(where);
  if (tile == nullptr) return false;
  for (const sim::Item& item : tile->items) {
    if (item.id == item_id) return true;
  }
  return false;
}

// No die: the first enabled tick unticks "Enabled", sounds the alarm once and shows the dice
// message; the ticks after it stop at the gate, so neither comes again.
TEST(StandArrangement, NoDieStopsTheGameOnceWithTheAlarm) {
  FaultStand f({.crystal = 500, .platinum = 500, .die_face = 0});
  f.RunFor(10000);
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.sound.played, std::vector<std::string>{"alert.wav"});
  EXPECT_EQ(f.ui.messages, std::vector<std::string>{kDiceMessage});
  EXPECT_EQ(f.main.Text("Label10"), "Last roll: 0") << "the tick runs on after the message";
  EXPECT_TRUE(f.ui.errors.empty());
}

// No face of 1 to 6, no game. "Auto Dice Detect" unticked and no die on the depot: the round is
// refused before a coin moves. The die taken away while it rolls: the face reads 0 after the
// roll, and the stake goes back onto the counter. Whatever the game (a 0 once made Low and Even
// win), nothing is settled; the debug log says why and the alarm sounds.
TEST(StandArrangement, NoFaceNoGame) {
  struct Case {
    const char* name;
    bool die_gone_before;
    const char* command;
    int64_t taken;
    std::vector<std::string> log;
  } cases[] = {
      {"NoDieLow", true, "l", 0, {"NO DIE: no round, the stake stays on the counter"}},
      {"NoDieEven", true, "even", 0, {"NO DIE: no round, the stake stays on the counter"}},
      {"GoneDuringTheRollLow", false, "l", 500, {"NO DIE FACE: stake 500 handed back 500"}},
      {"GoneDuringTheRollHigh", false, "h", 500, {"NO DIE FACE: stake 500 handed back 500"}},
  };
  for (const Case& c : cases) {
    FaultStand f;
    f.main.SetChecked("CheckBox8", false);
    f.Greet("Ann");
    auto take_die = [&f] {
      std::erase_if(f.DepotTile().items, [](const sim::Item& i) { return sim::IsDie(i.id); });
    };
    if (c.die_gone_before) take_die();
    if (!c.die_gone_before) f.Once(IsDieUse, take_die);
    const int64_t coins = f.CoinTotal();
    f.Bet("Ann", 5, 0, c.command);
    ASSERT_EQ(f.rounds.rounds.size(), 1u) << c.name;
    const game::RoundRecord& round = f.rounds.rounds[0];
    EXPECT_EQ(round.result, RoundResult::NoDie) << c.name;
    EXPECT_EQ(round.taken, c.taken) << c.name;
    EXPECT_EQ(round.paid, c.taken) << c.name;
    EXPECT_EQ(f.CounterWorth(), 500) << c.name;
    EXPECT_EQ(f.LogWith("NO DIE"), c.log) << c.name;
    EXPECT_EQ(f.sound.played.size(), 1u) << c.name;
    EXPECT_EQ(f.CoinTotal(), coins + 500) << c.name;
    if (c.die_gone_before) {
      EXPECT_TRUE(f.Sent(0x78).empty()) << c.name;
    }
  }
}

// Two items laid on the depot field push the die and the tool down to slots 3 and 4 (junk
// landing while the stand is logged out). The cleaner knows its own things by their ids: it
// throws the junk off, one item a pass, and the die comes back into the slots it is read from
// before the game tick looks for it; the game goes on.
TEST(StandArrangement, JunkOnTheDepotGoesTheDieAndToolStay) {
  FaultStand f;
  std::vector<sim::Item>& depot = f.DepotTile().items;
  depot.insert(depot.begin(), {sim::item::kJunkBone, 1});
  depot.insert(depot.begin(), {sim::item::kJunkFish, 1});
  const int32_t die = 5791 + 1;
  f.RunFor(1000);

  EXPECT_TRUE(LiesOn(f, f.site().NextDepot(), sim::item::kJunkBone));
  EXPECT_TRUE(LiesOn(f, f.site().NextDepot(), sim::item::kJunkFish));
  EXPECT_TRUE(LiesOn(f, f.site().Depot(), die));
  EXPECT_TRUE(LiesOn(f, f.site().Depot(), 2949));
  EXPECT_TRUE(f.main.Checked("CheckBox5"));
  EXPECT_TRUE(f.ui.messages.empty());
  EXPECT_TRUE(f.sound.played.empty());
}

void RemoveBrownBackpack(test::StandFixture& f) {
  std::vector<sim::Item>& items = f.MainContainer().items;
  std::erase_if(items, [](const sim::Item& item) { return item.id == sim::item::kBrownBackpack; });
}

TEST(StandArrangement, NoBrownBackpackRefusesToEnable) {
  test::StandFixture f;
  RemoveBrownBackpack(f);
  f.Attach();
  f.Enable();
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.ui.messages, std::vector<std::string>{kBackpackMessage});
  f.RunFor(5000);
  EXPECT_TRUE(f.Sent(0x96).empty()) << "the game did not run";
}

// The backpack taken away while the game runs: the platinum part of a payout opens nothing, says
// so and drops what loose platinum the main container holds (the stake's 5); it never goes up
// from the main container, which would leave the stand's bag. The player finds 1005 of the 1010
// owed.
struct NoBackpackPayout : FaultStand {
  NoBackpackPayout() {
    Greet("Ann");
    RemoveBrownBackpack(*this);
    RigRolls({6});
    LayOnCounter(5, 5);
    coins = CoinTotal();
    Say("Ann", "h");
    Tick();
  }
  int64_t coins = 0;
};

TEST(StandArrangement, NoBrownBackpackDuringAPayoutPaysTheLoosePlatinum) {
  NoBackpackPayout f;
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::Win);
  EXPECT_EQ(f.CounterWorth(), 1005);
  EXPECT_EQ(f.Sent(0x88).size(), 1u) << "the arrival's money count only";
  EXPECT_EQ(f.LogWith("PC BACKPACK NOT OPENED"),
            std::vector<std::string>{"PC BACKPACK NOT OPENED: staying in the main container"});
  EXPECT_EQ(f.MainContainer().title, f.world().container(f.world().windows()[0].container).title);
  EXPECT_EQ(f.CoinTotal(), f.coins);
  EXPECT_TRUE(f.ui.errors.empty());
}

// What the books say was paid is what lies on the counter: the payout pays from container 0
// only, never "drops" the coins it has just dropped from the counter field onto their own square.
TEST(StandArrangement, NoBrownBackpackDuringAPayoutBooksWhatThePlayerGot) {
  NoBackpackPayout f;
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.paid, f.CounterWorth());
  EXPECT_EQ(round.paid + round.shortfall, 1010);
  EXPECT_EQ(f.LogWith("PAYOUT SHORTFALL:").size(), 1u);
  EXPECT_EQ(f.sound.played.size(), 2u) << "the backpack that did not open, the shortfall";
}

// The use of the backpack refused when a new player's money is counted: container 0 still shows
// the main container, so the count stays there, says so and sounds the alarm, and no container
// up leaves the bag.
TEST(StandArrangement, ABackpackThatDoesNotOpenKeepsTheMainContainer) {
  FaultStand f;
  const sim::ContainerId bag = f.world().windows()[0].container;
  f.client.faults().refuse_next_uses = 1;
  f.Greet("Ann");
  EXPECT_TRUE(f.Sent(0x88).empty());
  EXPECT_EQ(f.world().windows()[0].container, bag);
  EXPECT_EQ(f.LogWith("PC BACKPACK NOT OPENED").size(), 1u);
  EXPECT_EQ(f.sound.played.size(), 1u);
  EXPECT_EQ(f.main.Text("Edit3"), "50000") << "the crystal coins; the backpack's are not seen";
}

// A restack on a slow server: its move of the loose 50 crystal coins lands while the stand waits
// for the backpack to open, and the backpack's use is refused. Coins moving in the bag are no
// opening: the stand stays in the main container and sends no container up, which would have
// taken the bag itself up to the field of the stand's square.
TEST(StandArrangement, CoinsMovingInTheBagAreNoOpeningOfTheBackpack) {
  FaultStand f({.crystal = 550, .platinum = 500});
  const sim::ContainerId bag = f.world().windows()[0].container;
  f.Latency(600, 600);
  f.client.faults().refuse_next_uses = 1;
  f.Run([&] { game::Button8Click(f.stand); });
  f.clock.Sleep(3000);
  EXPECT_TRUE(f.Sent(0x88).empty());
  EXPECT_EQ(f.world().windows()[0].container, bag);
  EXPECT_EQ(f.LogWith("PC BACKPACK NOT OPENED").size(), 1u);
}

// The backpack's use held by a lag spike shorter than the server keeps such tasks: it opens
// late, after the wait, yet the stand waits it out, counts the backpack and goes back up. A
// stand that gave up at the wait left the backpack standing in place of the bag for good.
TEST(StandArrangement, ABackpackOpeningLateIsStillLeft) {
  FaultStand f;
  const sim::ContainerId bag = f.world().windows()[0].container;
  const int64_t now = f.clock.MonotonicMs();
  f.client.faults().lag_spikes.push_back({now, now + 1500});
  f.Greet("Ann");
  f.clock.Sleep(3000);
  EXPECT_EQ(f.world().windows()[0].container, bag);
  EXPECT_EQ(f.Sent(0x88).size(), 1u);
  EXPECT_TRUE(f.LogWith("PC BACKPACK NOT OPENED").empty());
  EXPECT_EQ(f.main.Text("Edit3"), "50500");
}

// A stand whose crystal coins have all been paid out: the brown backpack has moved up to slot 0
// of the bag, which is where "loot pos" sends the stake. Moved onto a container item, the coins
// go inside it, where the main container's money does not count them: the round sees nothing
// arrive. A stake is either played or left lying on the counter: the loot goes to a free slot.
TEST(StandArrangement, AStakeNeverDisappearsIntoTheBackpackInSlotZero) {
  FaultStand f({.crystal = 0, .platinum = 500});
  ASSERT_EQ(f.MainContainer().items.at(0).id, sim::item::kBrownBackpack);
  ASSERT_TRUE(f.main.Checked("CheckBox5")) << "the Enabled checks only ask for a backpack";
  f.Greet("Ann");
  f.RigRolls({1});
  f.Bet("Ann", 5, 0, "h");

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const RoundResult result = f.rounds.rounds[0].result;
  const bool played = result == RoundResult::Win || result == RoundResult::Loss;
  EXPECT_TRUE(played || f.CounterWorth() == 500)
      << game::RoundResultName(result) << ", counter " << f.CounterWorth();
}

}  // namespace
}  // namespace zarvik::faults
