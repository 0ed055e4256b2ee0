// Hurried and crowding players, as real ones are: several arrive together and queue for the
// spot, lay more coins after the command, say it twice, lay the next stake while the round still
// runs, lay three stacks. Over each family, against a client with a realistic latency, three
// books must balance to the coin: every coin is somewhere (coins conserved), the stand's money
// changed by what the ledger says it took minus what it paid (meters reconciled), and each
// player's wallet changed by what the rows booked for them say (players reconciled); no round
// sees its stake disagree with what arrived.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/random.h"
#include "fault_stand.h"
#include "game/round_record.h"
#include "sim/scenario.h"

namespace zarvik::faults {
namespace {

using K = sim::PlayerStep::Kind;

sim::PlayerStep Step(K kind, int64_t delay_ms) { return sim::MakeStep(kind, delay_ms); }

enum class Hurry { kMoreAfterTheCommand, kCommandTwice, kNextStakeDuringTheRound, kThreeStacks };

struct Family {
  const char* name;
  Hurry hurry;
};
void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

const char* const kCommands[] = {"h", "l", "odd", "even", "4"};

// One player of the family: arrives with the others of its group, so that they queue for the
// spot; its hurry decides what it does between laying the stake and picking up.
sim::PlayerScript Player(Hurry hurry, int i, Rng& rng) {
  sim::PlayerScript s;
  s.name = "Hasty " + std::to_string(i);
  s.arrive_ms = 2000 + (i / 2) * 90000 + (i % 2) * 1500 + rng.Next(3) * 200;
  const int32_t crystal = 5 + rng.Next(6);
  const std::string command = kCommands[rng.Next(5)];
  const int64_t soon = 200 + rng.Next(9) * 200;
  s.wallet_crystal = 2 * crystal + 3;
  s.wallet_platinum = 100;
  s.steps = {Step(K::kWalkToSpot, 0), Lay(800, crystal, 0)};
  switch (hurry) {
    case Hurry::kMoreAfterTheCommand:
      s.steps.insert(s.steps.end(), {Say(900, command), Lay(soon, 3, 0)});
      break;
    case Hurry::kCommandTwice:
      s.steps.insert(s.steps.end(), {Say(900, command), Say(soon, command)});
      break;
    case Hurry::kNextStakeDuringTheRound:
      s.steps.insert(s.steps.end(), {Say(900, command), Lay(soon, crystal, 0),
                                     Step(K::kAwaitResult, 0), Say(4000, "h")});
      break;
    case Hurry::kThreeStacks:
      s.steps.insert(s.steps.end(), {Lay(300, 0, 40), Lay(300, 2, 0), Say(900, command)});
      break;
  }
  s.steps.insert(s.steps.end(), {Step(K::kAwaitResult, 0), Step(K::kWait, 6000),
                                 Step(K::kPickUp, 0), Step(K::kLeave, 800)});
  return s;
}

class Crowd : public ::testing::TestWithParam<Family> {};

TEST_P(Crowd, EveryBookBalancesToTheCoin) {
  const Family& family = GetParam();
  FaultStand f({.crystal = 1000, .platinum = 1000});
  f.LatencyBothWays();
  Rng rng(static_cast<uint32_t>(family.hurry) + 11);
  constexpr int kPlayers = 12;
  for (int i = 0; i < kPlayers; ++i) f.client.AddPlayer(Player(family.hurry, i, rng));
  const int64_t coins = f.CoinTotal();
  const int64_t money = f.world().StandMoney();
  f.check_ownership = true;
  f.RunFor(10 * 60000);
  EXPECT_EQ(f.ownership_failure.value_or(""), "");

  EXPECT_EQ(f.CoinTotal(), coins) << "coins conserved";
  std::map<std::string, int64_t> booked;  // paid minus taken, per player
  int64_t taken = 0, paid = 0, played = 0;
  for (const game::RoundRecord& r : f.rounds.rounds) {
    EXPECT_FALSE(r.stake_mismatch) << r.player << " at " << r.virtual_ms;
    booked[r.player] += r.paid - r.taken;
    taken += r.taken;
    paid += r.paid;
    played += r.result == game::RoundResult::Win || r.result == game::RoundResult::Loss;
  }
  EXPECT_GE(played, kPlayers / 2);
  EXPECT_EQ(f.world().StandMoney() - money, taken - paid) << "meters reconciled";
  for (const sim::PlayerRecord& p : f.client.players()) {
    EXPECT_GE(p.left_ms, 0) << p.name << " is still busy";
    EXPECT_EQ(p.picked_up - p.laid, booked[p.name]) << p.name << ": players reconciled";
  }
  EXPECT_TRUE(f.LogWith("STAKE MISMATCH").empty());
  EXPECT_TRUE(f.ui.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    HurriedAndCrowding, Crowd,
    ::testing::Values(Family{"MoreAfterTheCommand", Hurry::kMoreAfterTheCommand},
                      Family{"CommandTwice", Hurry::kCommandTwice},
                      Family{"NextStakeDuringTheRound", Hurry::kNextStakeDuringTheRound},
                      Family{"ThreeStacks", Hurry::kThreeStacks}),
    [](const auto& info) { return std::string(info.param.name); });

// The seeded stream of rough players of the simulated world, one hurried kind at a time, twelve
// players over half an hour (racers come in pairs), those who walk off or never pick up their
// payout included. Every player's wallet changed by what the rows booked under their name say
// (coins left on the counter go into the stand's keeping, booked for them, once someone else
// steps up), less what still lies on the counter as theirs; names repeat in the stream, so the
// books are kept per name.
TEST(Crowd, TheSeededStreamOfHurriedAndCrowdingPlayersBalances) {
  for (const std::string kind : {"next_stake_during_loot", "next_stake_during_roll",
                                 "more_after_command", "three_stacks", "says_twice", "racing",
                                 "walks_off", "never_picks_up"}) {
    FaultStand f({.crystal = 1000, .platinum = 1000});
    f.LatencyBothWays();
    const sim::Scenario scenario = sim::ParseScenario(R"({
      "rough_players": {"count": 12, "from_s": 5, "every_s": 120, "stakes": [500, 700, 1000],
        "kinds": [")" + kind + R"("]}})");
    for (const sim::PlayerScript& p : scenario.players) f.client.AddPlayer(p);
    const int64_t coins = f.CoinTotal();
    const int64_t money = f.world().StandMoney();
    f.check_ownership = true;
    f.RunFor(30 * 60000);
    EXPECT_EQ(f.ownership_failure.value_or(""), "") << kind;

    EXPECT_EQ(f.CoinTotal(), coins) << kind << ": coins conserved";
    std::map<std::string, int64_t> booked, wallets;
    int64_t taken = 0, paid = 0;
    for (const game::RoundRecord& r : f.rounds.rounds) {
      EXPECT_FALSE(r.stake_mismatch) << kind << ": " << r.player << " at " << r.virtual_ms;
      booked[r.player] += r.paid - r.taken;
      taken += r.taken;
      paid += r.paid;
    }
    EXPECT_EQ(f.world().StandMoney() - money, taken - paid) << kind << ": meters reconciled";
    for (const sim::PlayerRecord& p : f.client.players()) {
      EXPECT_GE(p.left_ms, 0) << kind << ": " << p.name << " is still busy";
      wallets[p.name] += p.wallet_now - p.wallet_start;
    }
    // Coins a player left lying when nobody stepped up after them are still theirs, on the
    // counter: the world's counter is every owner's lots there.
    const game::Custody& books = f.stand.custody.books;
    int64_t lying = books.OnCounter("");
    for (const auto& [name, change] : wallets) {
      lying += books.OnCounter(name);
      EXPECT_EQ(change + books.OnCounter(name), booked[name])
          << kind << ": " << name << ": players reconciled";
    }
    EXPECT_EQ(lying, f.CounterWorth()) << kind << ": the counter's owners";
    EXPECT_GT(f.rounds.rounds.size(), 6u) << kind;
  }
}

}  // namespace
}  // namespace zarvik::faults
