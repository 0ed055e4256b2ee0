// The server refuses the stand's moves and uses. The stand does not see refusals: it learns
// only from what it reads afterwards. A refused loot is noticed (the money did not arrive); a
// refused roll or payout drop is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"
#include "sim/player_script.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

// Every move refused: the stake stays on the counter, the bid text is said, the die is not used,
// and the player, seeing nothing happen, picks the coins up again.
TEST(RefusedMoves, ARefusedStakeIsNoticedAndThePlayerKeepsTheCoins) {
  FaultStand f;
  f.client.faults().refuse_move_probability = 1.0;
  f.client.AddPlayer(sim::Bettor("Ann", 45, 2000, 5, 0, "h"));
  const int64_t coins = f.CoinTotal();
  f.RunFor(60000);

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::NothingTaken);
  ASSERT_EQ(f.client.players().size(), 1u);
  const sim::PlayerRecord ann = f.client.players()[0];  // players() is a snapshot
  EXPECT_EQ(ann.outcome, sim::BetOutcome::kRefused);
  EXPECT_EQ(ann.picked_up, ann.laid);
  EXPECT_EQ(f.CoinTotal(), coins);
  const std::vector<std::string> spoken = f.Spoken();
  EXPECT_NE(std::find(spoken.begin(), spoken.end(), kBidText), spoken.end());
  for (const sim::ReceivedMessage& m : f.client.messages()) EXPECT_FALSE(IsDieUse(m));
  EXPECT_TRUE(f.ui.errors.empty());
}

// The roll refused: the die keeps its face, and the round is decided on it as if it had been
// rolled.
TEST(RefusedMoves, ARefusedRollIsDecidedOnTheOldFace) {
  FaultStand f;
  f.Greet("Ann");
  f.SetDieFace(5);
  f.RigRolls({1});
  f.Once(IsMoveToContainer, [&f] { f.client.faults().refuse_next_uses = 1; });
  f.Bet("Ann", 5, 0, "h");
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].face, 5);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::Win);
  EXPECT_EQ(f.CounterWorth(), 1000);
}

// The payout's drops refused: the player finds nothing on the counter and the coins stay in the
// stand's bag. The books say what left the stand, nothing, and the whole win is a shortfall,
// logged and sounded.
TEST(RefusedMoves, RefusedPayoutDropsAreAShortfallAndTheCoinsStayWithTheStand) {
  FaultStand f;
  f.Greet("Ann");
  f.RigRolls({6});
  f.Once(IsDieUse, [&f] { f.client.faults().refuse_next_moves = 100; });
  f.LayOnCounter(5, 5);
  const int64_t coins = f.CoinTotal();
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.result, RoundResult::Win);
  EXPECT_EQ(round.paid, 0);
  EXPECT_EQ(round.shortfall, 1010);
  EXPECT_EQ(f.CounterWorth(), 0);
  EXPECT_EQ(round.main_after, round.main_before + 505) << "the stake is kept";
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_EQ(f.LogWith("PAYOUT SHORTFALL:"),
            std::vector<std::string>{"PAYOUT SHORTFALL:1010 (CC:10 PC:10)"});
  EXPECT_EQ(f.sound.played.size(), 1u);
  EXPECT_TRUE(f.ui.errors.empty());
}

}  // namespace
}  // namespace zarvik::faults
