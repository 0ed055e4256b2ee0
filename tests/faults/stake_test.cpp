// What a round takes: exactly the coins it counted on the counter and checked against the
// limits, whatever players lay down while it runs. Coins laid later stay on the counter for the
// player's next round; the books of the round and of every player match to the coin.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;
using K = sim::PlayerStep::Kind;


// A player who lays a stake, says the command and lays `more` crystal coins `later_ms` after
// it, while the round runs; then picks up whatever the counter holds and leaves.
sim::PlayerScript Hurried(const std::string& name, int32_t crystal, int32_t more,
                          int64_t later_ms) {
  sim::PlayerScript s;
  s.name = name;
  s.arrive_ms = 1000;
  s.wallet_crystal = crystal + more;
  s.steps = {
      sim::MakeStep(K::kWalkToSpot), Lay(1200, crystal, 0),          Say(1500, "h"),
      Lay(later_ms, more, 0),        sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kPickUp, 800),
      sim::MakeStep(K::kLeave, 1000)};
  return s;
}

const sim::PlayerRecord& Record(FaultStand& f, const std::string& name) {
  static std::vector<sim::PlayerRecord> records;
  records = f.client.players();
  for (const sim::PlayerRecord& r : records) {
    if (r.name == name) return r;
  }
  throw std::logic_error("no player " + name);
}

// Ann lays 5 crystal coins, says "h" and lays 5 more while the round runs. The round takes the
// 500 it counted, the win pays 1000, and her later 500 lie on the counter until she picks them
// up: she ends 500 up, as her one booked round says.
TEST(Stake, CoinsLaidDuringTheRoundStayForTheNextRound) {
  for (const int64_t later_ms : {300, 700, 1100, 1500, 1900}) {
    FaultStand f;
    f.RigRolls({6});
    f.client.AddPlayer(Hurried("Ann", 5, 5, later_ms));
    const int64_t coins = f.CoinTotal();
    f.RunFor(30000);

    ASSERT_EQ(f.rounds.rounds.size(), 1u) << later_ms;
    const game::RoundRecord& round = f.rounds.rounds[0];
    EXPECT_EQ(round.result, RoundResult::Win) << later_ms;
    EXPECT_EQ(round.taken, 500) << later_ms;
    EXPECT_EQ(round.paid, 1000) << later_ms;
    EXPECT_FALSE(round.stake_mismatch) << later_ms;
    EXPECT_TRUE(f.LogWith("STAKE MISMATCH").empty()) << later_ms;
    const sim::PlayerRecord& ann = Record(f, "Ann");
    EXPECT_EQ(ann.laid, 1000) << later_ms;
    EXPECT_EQ(ann.picked_up, 1500) << later_ms;
    EXPECT_EQ(f.CounterWorth(), 0) << later_ms;
    EXPECT_EQ(f.CoinTotal(), coins) << later_ms;
  }
}

// The counter's first two slots hold 5 crystal coins and 1 platinum coin, 501 in all, with a
// full stack of crystal coins below them. The round takes the 501 it counted and checked, never
// the stack it did not count.
TEST(Stake, NeverMoreThanItCountedAndChecked) {
  FaultStand f;
  f.main.SetText("Edit5", "500");
  f.main.SetText("Edit7", "10000");
  f.Greet("Ann");
  f.CounterTile().items = {{sim::item::kCrystalCoin, 5, 0},
                           {sim::item::kPlatinumCoin, 1, 0},
                           {sim::item::kCrystalCoin, 100, 0}};
  f.RigRolls({6});
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.counter, 501);
  EXPECT_EQ(round.taken, 501);
  EXPECT_EQ(round.paid, 1002);
  EXPECT_EQ(f.CounterWorth(), 10000 + 1002);
}

// Fills the main container to its capacity with full stacks of platinum coins and one stack of
// 40: a stake's crystal coins find no room, a platinum coin still joins the 40.
void FillMainContainer(FaultStand& f) {
  sim::Container& main = f.MainContainer();
  while (static_cast<int32_t>(main.items.size()) < main.capacity - 1) {
    main.items.push_back({sim::item::kPlatinumCoin, 100, 0});
  }
  main.items.push_back({sim::item::kPlatinumCoin, 40, 0});
}

// Coins put into or taken out of the main container by the test are money no move of the
// stand's explains: its next look books them as its own, with an alarm that is no part of the
// test.
void StandLooks(FaultStand& f) {
  f.stand.Sleep(0);
  f.sound.played.clear();
}

int DieUses(const FaultStand& f) {
  int uses = 0;
  for (const sim::ReceivedMessage& m : f.client.messages()) uses += IsDieUse(m);
  return uses;
}

// The server takes part of a stake or none of it: the main container is full (as a week of
// platinum stakes leaves it), a move is refused, or the loot is held by a lag spike past the
// server's task expiry and dropped. No game is played for part of a stake: what arrived goes back
// onto the counter beside the rest, the die is not used, the round is booked as nothing taken
// with what it handed back, the debug log says so and the alarm sounds.
TEST(Stake, AStakeNotTakenWholeIsHandedBackAndNoGameIsPlayed) {
  struct Case {
    const char* name;
    int32_t crystal, platinum;
    std::function<void(FaultStand&)> arrange;
    int64_t arrived;
  } cases[] = {
      {"the main container full", 15, 1, FillMainContainer, 1},
      {"the platinum's move refused", 5, 50,
       [](FaultStand& f) {
         f.Once(IsMoveToContainer, [&f] { f.client.faults().refuse_next_moves = 1; });
       },
       500},
      {"the loot dropped as stale", 5, 0,
       [](FaultStand& f) {
         const int64_t now = f.clock.MonotonicMs();
         f.client.faults().lag_spikes.push_back({now, now + 5000});
       },
       0},
  };
  for (const Case& c : cases) {
    FaultStand f;
    f.Greet("Ann");
    c.arrange(f);
    StandLooks(f);
    const int64_t coins = f.CoinTotal();
    const int64_t stake = 100 * c.crystal + c.platinum;
    f.Bet("Ann", c.crystal, c.platinum, "h");
    f.RunFor(6000);

    ASSERT_EQ(f.rounds.rounds.size(), 1u) << c.name;
    const game::RoundRecord& round = f.rounds.rounds[0];
    EXPECT_EQ(round.result, RoundResult::NothingTaken) << c.name;
    EXPECT_EQ(round.counter, stake) << c.name;
    EXPECT_EQ(round.taken, c.arrived) << c.name;
    EXPECT_EQ(round.paid, c.arrived) << c.name;
    EXPECT_EQ(round.face, -1) << c.name;
    EXPECT_FALSE(round.stake_mismatch) << c.name;
    EXPECT_EQ(DieUses(f), 0) << c.name;
    EXPECT_EQ(f.LogWith("STAKE NOT TAKEN"),
              std::vector<std::string>{"STAKE NOT TAKEN: " + std::to_string(c.arrived) + " of " +
                                       std::to_string(stake) +
                                       " reached the main container, handed back " +
                                       std::to_string(c.arrived)})
        << c.name;
    EXPECT_EQ(f.sound.played, std::vector<std::string>{"alert.wav"}) << c.name;
    EXPECT_EQ(f.CounterWorth(), stake) << c.name;
    EXPECT_EQ(f.CoinTotal(), coins + stake) << c.name;
  }
}

// A full main container refuses every stake. The operator is told once, not at every round;
// once a stake has been taken whole again, the next refusal is told again.
TEST(Stake, TheOperatorIsToldOnceThatStakesAreNotTaken) {
  FaultStand f;
  f.Greet("Ann");
  FillMainContainer(f);
  StandLooks(f);
  f.RigRolls({1});
  f.Bet("Ann", 15, 1, "h");
  f.clock.Sleep(1000);
  f.Say("Ann", "high");
  f.Tick();
  ASSERT_EQ(f.rounds.rounds.size(), 2u);
  EXPECT_EQ(f.rounds.rounds[1].result, RoundResult::NothingTaken);
  EXPECT_EQ(f.LogWith("STAKE NOT TAKEN").size(), 1u);
  EXPECT_EQ(f.sound.played.size(), 1u);
  EXPECT_EQ(f.CounterWorth(), 1501);

  std::vector<sim::Item>& items = f.MainContainer().items;
  items.erase(items.end() - 2);  // room for one new stack: the crystal coins'
  const std::vector<std::string> alarms = f.sound.played;
  StandLooks(f);
  f.sound.played = alarms;
  f.clock.Sleep(1000);
  f.Say("Ann", "h");
  f.Tick();
  ASSERT_EQ(f.rounds.rounds.size(), 3u);
  EXPECT_EQ(f.rounds.rounds[2].result, RoundResult::Loss);
  EXPECT_EQ(f.rounds.rounds[2].taken, 1501);

  f.clock.Sleep(1000);
  f.Bet("Ann", 5, 60, "h");  // 57 platinum coins fill the stack of 43, 3 find no room
  ASSERT_EQ(f.rounds.rounds.size(), 4u);
  EXPECT_EQ(f.rounds.rounds[3].result, RoundResult::NothingTaken);
  EXPECT_EQ(f.rounds.rounds[3].paid, 557);
  EXPECT_EQ(f.LogWith("STAKE NOT TAKEN").size(), 2u);
  EXPECT_EQ(f.sound.played.size(), 2u);
}

// Money turns up in the main container during the loot beyond what the loot moved: the debug log
// says so, the alarm sounds, the round is marked, and it plays for no more than the loot moved.
TEST(Stake, MoneyArrivingBeyondTheLootIsAMismatch) {
  FaultStand f;
  f.Greet("Ann");
  f.LayOnCounter(5, 0);
  f.Once(IsMoveToContainer,
         [&f] { f.MainContainer().items.push_back({sim::item::kPlatinumCoin, 50, 0}); });
  f.RigRolls({6});
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_TRUE(round.stake_mismatch);
  EXPECT_EQ(f.LogWith("MONEY UNMATCHED"),
            std::vector<std::string>{"MONEY UNMATCHED: 50 in the main container that no move "
                                     "explains, booked as the stand's"});
  EXPECT_EQ(f.sound.played, std::vector<std::string>{"alert.wav"});
  EXPECT_EQ(round.taken, 500);
  EXPECT_EQ(round.paid, 1000);
}

// The stand's own speech does not replace Ann's line (an empty loss text): the line that played
// her round is still the client's last line at the next ticks. The coins she lays after it are
// not staked until she says a new line.
TEST(Stake, OneLineStartsAtMostOneRound) {
  FaultStand f;
  f.main.SetText("Edit13", "");
  f.Greet("Ann");
  f.RigRolls({1, 1});
  f.Bet("Ann", 5, 0, "h");
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  f.LayOnCounter(5, 0);
  f.clock.Sleep(1000);
  f.Ticks(3);
  EXPECT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.CounterWorth(), 500);

  f.Say("Ann", "l");
  f.Tick();
  ASSERT_EQ(f.rounds.rounds.size(), 2u) << "a new line plays";
  EXPECT_EQ(f.rounds.rounds[1].taken, 500);
}

}  // namespace
}  // namespace zarvik::faults
