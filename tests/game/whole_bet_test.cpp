// Whole bets against the simulated client: a scripted player arrives, lays the stake, says the
// command and picks up what comes back, while the stand runs on its timers. Every coin is
// accounted for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/round_record.h"
#include "sim/player_script.h"
#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

struct BetCase {
  const char* name;
  std::string command;
  Game game;
  int32_t crystal, platinum;
  int32_t face;
  RoundResult result;
  int64_t picked_up;
};

class WholeBet : public ::testing::TestWithParam<BetCase> {};

TEST_P(WholeBet, FromArrivalToPayoutOrLoss) {
  const BetCase& c = GetParam();
  test::StandFixture f({.crystal = 1000, .platinum = 500});
  f.AttachAndEnable();
  f.main.SetChecked("CheckBox18", true);
  f.main.SetChecked("CheckBox21", true);
  f.main.SetPosition("numberspayout", 4);  // Numbers pays 200 %
  f.RigRolls({c.face});
  f.client.AddPlayer(sim::Bettor("Some Knight", 45, 3000, c.crystal, c.platinum, c.command));
  const int64_t coins = f.CoinTotal();

  f.RunFor(90000);

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const RoundRecord& r = f.rounds.rounds[0];
  const int64_t stake = c.crystal * 100 + c.platinum;
  EXPECT_EQ(r.player, "Some Knight");
  EXPECT_EQ(r.game, c.game);
  EXPECT_EQ(r.command, c.command);
  EXPECT_EQ(r.counter, stake);
  EXPECT_EQ(r.taken, stake);
  EXPECT_EQ(r.face, c.face);
  EXPECT_EQ(r.result, c.result);
  EXPECT_EQ(r.paid, c.picked_up);
  EXPECT_EQ(r.shortfall, 0);
  const auto players = f.client.players();
  ASSERT_EQ(players.size(), 1u);
  const sim::PlayerRecord& p = players[0];
  EXPECT_EQ(p.laid, stake);
  EXPECT_EQ(p.picked_up, c.picked_up);
  EXPECT_EQ(p.outcome,
            c.result == RoundResult::Win ? sim::BetOutcome::kWon : sim::BetOutcome::kLost);
  EXPECT_GE(p.left_ms, 0);
  EXPECT_EQ(f.CoinTotal(), coins);  // every coin, the wallet included, is still in the world
  EXPECT_EQ(f.Spoken().front(), "Hi Some Knight! Do you want to get rich fast?");
  EXPECT_TRUE(f.ui.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    FiveGames, WholeBet,
    ::testing::Values(BetCase{"HighWins", "h", Game::High, 5, 0, 6, RoundResult::Win, 1000},
                      BetCase{"HighLoses", "high", Game::High, 10, 0, 3, RoundResult::Loss, 0},
                      BetCase{"LowWinsOddStake", "l", Game::Low, 5, 5, 1, RoundResult::Win, 1010},
                      BetCase{"LowLoses", "low", Game::Low, 20, 0, 4, RoundResult::Loss, 0},
                      BetCase{"OddWins", "odd", Game::Odd, 7, 50, 5, RoundResult::Win, 1500},
                      BetCase{"OddLoses", "odd", Game::Odd, 7, 0, 2, RoundResult::Loss, 0},
                      BetCase{"EvenWins", "even", Game::Even, 100, 0, 2, RoundResult::Win, 20000},
                      BetCase{"EvenLoses", "even", Game::Even, 6, 0, 1, RoundResult::Loss, 0},
                      BetCase{"NumbersWins", "3", Game::Numbers, 10, 0, 3, RoundResult::Win, 3000},
                      BetCase{"NumbersLoses", "6", Game::Numbers, 10, 0, 5, RoundResult::Loss, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two players, one after the other, each greeted once; the stand keeps every coin in play.
TEST(WholeBets, PlayersInTurn) {
  test::StandFixture f({.crystal = 1000, .platinum = 500});
  f.AttachAndEnable();
  f.RigRolls({5, 2});
  f.client.AddPlayer(sim::Bettor("Ann", 30, 2000, 10, 0, "h"));
  f.client.AddPlayer(sim::Bettor("Bob", 60, 2500, 20, 0, "h"));
  const int64_t coins = f.CoinTotal();
  f.RunFor(180000);
  ASSERT_EQ(f.rounds.rounds.size(), 2u);
  EXPECT_EQ(f.rounds.rounds[0].player, "Ann");
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::Win);
  EXPECT_EQ(f.rounds.rounds[1].player, "Bob");
  EXPECT_EQ(f.rounds.rounds[1].result, RoundResult::Loss);
  EXPECT_EQ(f.client.players()[0].picked_up, 2000);
  EXPECT_EQ(f.client.players()[1].picked_up, 0);
  EXPECT_EQ(f.CoinTotal(), coins);
  int greetings = 0;
  for (const std::string& s : f.Spoken()) greetings += s.rfind("Hi ", 0) == 0;
  EXPECT_EQ(greetings, 2);
}

// An NPC's line while nobody stands on the spot must not play the coins lying on the counter.
TEST(WholeBets, AnNpcLineNeverPlaysUnclaimedCoins) {
  test::StandFixture f;
  f.AttachAndEnable();
  f.LayOnCounter(10, 0);
  f.client.AddNpcLine({1500, "Banker", "h"});
  f.RunFor(5000);
  EXPECT_TRUE(f.rounds.rounds.empty());
  EXPECT_EQ(f.CounterWorth(), 1000);
}

}  // namespace
}  // namespace zarvik::game
