// The client exits while the stand is busy: in the middle of a round and in the middle of a
// payout. From then on every read fails (0, an empty name) and every message goes nowhere; the
// stand carries on blind to the end of the tick, and the next tick finds no die and stops the
// game with the alarm and the dice message. Unticking "Enabled" runs its checks, which find no
// brown backpack either, so the backpack message comes first. No coin is created or lost, no handle
// stays open, and the timers tick on for as long as the program runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

struct ExitCase {
  const char* name;
  MessagePick when;  // the client exits right after the server has dealt with this message
  int32_t crystal;
  std::string command;
  int32_t face;  // the die after its use
  RoundResult result;
  int64_t taken;    // what the round took as the stake
  int64_t counter;  // what the player finds on the counter afterwards
  size_t alarms;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ClientExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ClientExit, TheStandGoesOnBlindAndTheNextTickStopsTheGame) {
  const ExitCase& c = GetParam();
  FaultStand f;
  f.Greet("Ann");
  f.RigRolls({c.face});
  f.Once(c.when, [&f] { f.ExitSoon(); });
  f.LayOnCounter(c.crystal, 0);
  const int64_t coins = f.CoinTotal();
  f.Say("Ann", c.command);
  f.Tick();

  ASSERT_TRUE(f.client.exited());
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.result, c.result);
  EXPECT_EQ(round.taken, c.taken);
  printf("PAID %lld SHORT %lld\n", (long long)round.paid, (long long)round.shortfall);
  EXPECT_TRUE(f.main.Checked("CheckBox5")) << "the exit is noticed only at the next tick";

  f.RunFor(10 * 60 * 1000);
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.ui.messages, (std::vector<std::string>{kBackpackMessage, kDiceMessage}));
  EXPECT_EQ(f.sound.played.size(), c.alarms);
  EXPECT_TRUE(f.ui.errors.empty());
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_EQ(f.CounterWorth(), c.counter);
  // A drop the stand never saw land (the client was gone) is not booked as paid.
  EXPECT_LE(round.paid, c.counter) << "a payout is booked as what was seen to land, never more";
  EXPECT_EQ(f.client.OpenHandleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    MidRoundAndMidPayout, ClientExit,
    ::testing::Values(
        // The first stack is looted, then the client is gone: the main container reads 0, less
        // than the money before, which is no stake arriving: the round ends without a roll,
        // whatever the command. The disagreement with what was sent sounds the alarm before the
        // dice check does.
        ExitCase{"AfterTheFirstLoot", IsMoveToContainer, 5, "h", 6, RoundResult::NothingTaken, 0, 0,
                 2},
        ExitCase{"AfterTheFirstLootOnLow", IsMoveToContainer, 5, "l", 1, RoundResult::NothingTaken,
                 0, 0, 2},
        // 100 crystal coins won at 100 %: two drops of 100 are owed; the first lands, then the
        // client is gone and the second is never sent: a shortfall of 10000, whose alarm comes
        // before the dice check's.
        ExitCase{"AfterTheFirstPayoutDrop", IsDrop, 100, "h", 6, RoundResult::Win, 10000, 10000,
                 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A client that is gone between two ticks: the game stops at the next one, and the restack,
// anti-trash and game timers go on ticking for minutes without tripping over it.
TEST(ClientExit, GoneBetweenTicksEveryTimerTicksOnHarmlessly) {
  FaultStand f;
  f.client.Exit();
  f.main.SetChecked("CheckBox13", true);
  f.main.SetText("resttime", "1");
  f.RunFor(5 * 60 * 1000);
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.ui.messages, (std::vector<std::string>{kBackpackMessage, kDiceMessage}));
  EXPECT_TRUE(f.ui.errors.empty());
  EXPECT_EQ(f.client.OpenHandleCount(), 0);
  for (const sim::ReceivedMessage& m : f.client.messages()) {
    EXPECT_EQ(m.outcome, sim::MessageOutcome::kDropped);
  }
}

}  // namespace
}  // namespace zarvik::faults
