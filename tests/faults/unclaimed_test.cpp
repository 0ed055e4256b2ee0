// Coins a player leaves lying on the counter (a payout never picked up, a stake left without a
// command) are theirs, not the next player's: when someone else steps onto the spot the stand
// takes them into keeping, booked for whoever left them, before the newcomer's stake is counted.
// Every book balances to the coin.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;
using K = sim::PlayerStep::Kind;


sim::PlayerScript Player(const std::string& name, int64_t arrive_ms, int32_t crystal,
                         std::vector<sim::PlayerStep> steps) {
  sim::PlayerScript s;
  s.name = name;
  s.arrive_ms = arrive_ms;
  s.wallet_crystal = crystal;
  s.steps = {sim::MakeStep(K::kWalkToSpot), Lay(1200, crystal)};
  s.steps.insert(s.steps.end(), steps.begin(), steps.end());
  return s;
}

// Ann again, who lays nothing: steps onto the spot, picks up what lies there after `wait_ms`.
sim::PlayerScript AnnBack(int64_t arrive_ms, int64_t wait_ms) {
  sim::PlayerScript s;
  s.name = "Ann";
  s.arrive_ms = arrive_ms;
  s.steps = {sim::MakeStep(K::kWalkToSpot), sim::MakeStep(K::kPickUp, wait_ms),
             sim::MakeStep(K::kLeave, 1000)};
  return s;
}

// Says "h", waits for the result and goes without picking up.
std::vector<sim::PlayerStep> NeverPicksUp() {
  return {Say(1500, "h"), sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kLeave, 1000)};
}

// Bets and picks up whatever the counter holds.
std::vector<sim::PlayerStep> Bets() {
  return {Say(1500, "h"), sim::MakeStep(K::kAwaitResult), sim::MakeStep(K::kPickUp, 800),
          sim::MakeStep(K::kLeave, 1000)};
}

struct Leaver {
  const char* name;
  std::vector<sim::PlayerStep> steps;  // Ann's, after laying 5 crystal coins
  int64_t kept;                        // what the stand keeps for her
};
void PrintTo(const Leaver& l, std::ostream* os) { *os << l.name; }

class Unclaimed : public ::testing::TestWithParam<Leaver> {};

// Ann wins 1000 on her 500 (or says nothing); Bob comes after her at 30 s, lays 700 and bets on
// it. `spike` holds the server up while the stand takes Ann's coins into keeping.
void PlayAnnThenBob(const Leaver& leaver, std::optional<sim::TimeSpan> spike = std::nullopt) {
  FaultStand f({.crystal = 1000, .platinum = 1000});
  f.LatencyBothWays();
  if (spike) f.client.faults().lag_spikes.push_back(*spike);
  f.RigRolls({6, 6});
  f.client.AddPlayer(Player("Ann", 1000, 5, leaver.steps));
  f.client.AddPlayer(Player("Bob", 30000, 7, Bets()));
  const int64_t coins = f.CoinTotal();
  const int64_t money = f.world().StandMoney();
  f.RunFor(70000);

  std::map<std::string, int64_t> booked;
  int64_t taken = 0, paid = 0, kept = 0;
  for (const game::RoundRecord& r : f.rounds.rounds) {
    booked[r.player] += r.paid - r.taken;
    taken += r.taken;
    paid += r.paid;
    if (r.result == RoundResult::Unclaimed) {
      EXPECT_EQ(r.player, "Ann");
      kept += r.taken;
    }
    if (r.player == "Bob") {
      EXPECT_EQ(r.result, RoundResult::Win);
      EXPECT_EQ(r.taken, 700) << "Bob's stake is his own coins";
      EXPECT_EQ(r.paid, 1400);
    }
  }
  EXPECT_EQ(kept, leaver.kept);
  EXPECT_EQ(f.stand.custody.books.Share("Ann"), leaver.kept);
  for (const sim::PlayerRecord& p : f.client.players()) {
    EXPECT_GE(p.left_ms, 0) << p.name << " is still busy";
    EXPECT_EQ(p.wallet_now - p.wallet_start, booked[p.name]) << p.name;
  }
  EXPECT_EQ(f.CounterWorth(), 0);
  EXPECT_EQ(f.world().StandMoney() - money, taken - paid);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.LogWith("STAKE MISMATCH").empty());
}

TEST_P(Unclaimed, TheNextPlayerNeverStakesOrPicksUpWhatTheLastOneLeft) {
  PlayAnnThenBob(GetParam());
}

// A spike of 3.5 s as Bob steps up: the moves that take Ann's coins are held past the server's
// task expiry and dropped; the stand finds out, and takes them once more.
TEST_P(Unclaimed, ALagSpikeDuringTheKeepingLosesNothing) {
  PlayAnnThenBob(GetParam(), sim::TimeSpan{30700, 34200});
}

INSTANTIATE_TEST_SUITE_P(
    Counter, Unclaimed,
    ::testing::Values(
        // Walks off while her round still runs: the payout lands after she has gone.
        Leaver{"WalksOffDuringTheRound", {Say(1500, "h"), sim::MakeStep(K::kLeave, 1500)}, 1000},
        // Waits for the result and goes without picking up.
        Leaver{"NeverPicksUp", NeverPicksUp(), 1000},
        // Lays her stake and goes without a word.
        Leaver{"LeavesHerStake", {sim::MakeStep(K::kLeave, 1500)}, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// Ann comes back, under the same name, before anyone else steps onto the spot: the payout she
// left is still hers to pick up, and nothing is kept.
TEST(UnclaimedCoins, StayForTheSamePlayerComingBack) {
  FaultStand f({.crystal = 1000, .platinum = 1000});
  f.LatencyBothWays();
  f.RigRolls({6});
  f.client.AddPlayer(Player("Ann", 1000, 5, NeverPicksUp()));
  f.client.AddPlayer(AnnBack(30000, 1500));
  f.RunFor(50000);

  EXPECT_TRUE(f.LogWith("UNCLAIMED:").empty());
  int64_t ann = 0;
  for (const sim::PlayerRecord& p : f.client.players()) ann += p.wallet_now - p.wallet_start;
  EXPECT_EQ(ann, 500);
  EXPECT_EQ(f.CounterWorth(), 0);
}

// Ann goes without her payout; Bob's arrival puts it into keeping; when Ann steps onto the spot
// again, after Bob has gone, the 1000 go back onto the counter and she picks them up.
TEST(UnclaimedCoins, GoBackToTheirOwnerOnTheNextVisit) {
  FaultStand f({.crystal = 1000, .platinum = 1000});
  f.LatencyBothWays();
  f.RigRolls({6, 1});
  f.client.AddPlayer(Player("Ann", 1000, 5, NeverPicksUp()));
  f.client.AddPlayer(Player("Bob", 30000, 7, Bets()));
  f.client.AddPlayer(AnnBack(60000, 6000));
  const int64_t coins = f.CoinTotal();
  f.RunFor(90000);

  EXPECT_EQ(f.LogWith("UNCLAIMED:"),
            (std::vector<std::string>{
                "UNCLAIMED: 1000 of Ann left on the counter, taken into keeping 1000",
                "UNCLAIMED: 1000 kept for Ann handed back 1000"}));
  int64_t ann = 0, bob = 0;
  for (const sim::PlayerRecord& p : f.client.players()) {
    (p.name == "Ann" ? ann : bob) += p.wallet_now - p.wallet_start;
  }
  EXPECT_EQ(ann, 500);
  EXPECT_EQ(bob, -700);
  int64_t booked_ann = 0;
  for (const game::RoundRecord& r : f.rounds.rounds) {
    if (r.player == "Ann") booked_ann += r.paid - r.taken;
  }
  EXPECT_EQ(booked_ann, 500);
  EXPECT_EQ(f.stand.custody.books.Share("Ann"), 0);
  EXPECT_EQ(f.CounterWorth(), 0);
  EXPECT_EQ(f.CoinTotal(), coins);
}

}  // namespace
}  // namespace zarvik::faults
