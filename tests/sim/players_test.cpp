// Scripted players, and a whole bet walked through by sending the stand's messages by hand.
#include <gtest/gtest.h>

#include "sim/items.h"
#include "sim/server_rules.h"
#include "sim/scenario.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

using Slot = SimReader::Slot;

std::vector<uint8_t> MoveToMain(int32_t container, int32_t item, int32_t slot, int32_t count,
                                int32_t target) {
  return Bytes({0x78, 0xFF, 0xFF, 0x40 + container, 0, slot, item & 0xFF, item >> 8, slot, 0xFF,
                0xFF, 0x40, 0, target, count});
}
std::vector<uint8_t> Drop(int32_t container, int32_t item, int32_t slot, int32_t count,
                          Position to) {
  return Bytes({0x78, 0xFF, 0xFF, 0x40 + container, 0, slot, item & 0xFF, item >> 8, slot,
                to.x & 0xFF, to.x >> 8, to.y & 0xFF, to.y >> 8, to.z, count});
}
std::vector<uint8_t> Use(int32_t container, int32_t item, int32_t slot) {
  return Bytes({0x82, 0xFF, 0xFF, 0x40 + container, 0, slot, item & 0xFF, item >> 8, slot, 0});
}

class WholeBetByHand : public SimFixture {
 protected:
  int32_t Depot() { return reader.ReadContainer(1).number; }
  int32_t Counter() { return reader.ReadContainer(2).number; }
};

TEST_F(WholeBetByHand, StakeRollPayoutPickUp) {
  sim.AddPlayer(Bettor("Some Knight", 45, 1000, 5, 0, "h"));
  const int64_t coins = world().CoinTotal();
  clock.Sleep(5000);
  // On the spot, stake on the counter, command in the chat.
  const auto list = reader.BattleList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "Some Knight");
  EXPECT_EQ(list[1].x, 31998);
  EXPECT_EQ(list[1].y, 31000);
  EXPECT_EQ(list[1].visible, 1);
  EXPECT_EQ(reader.Chat(), "12:00 Some Knight [45]: h");
  EXPECT_EQ(reader.ReadContainer(2).slots, (std::vector<Slot>{{3043, 5}}));
  // Take the stake into container 0, onto the crystal coins there.
  EXPECT_EQ(Send(MoveToMain(Counter(), 3043, 0, 5, 0)), MessageOutcome::kApplied) << LastNote();
  EXPECT_EQ(reader.ReadContainer(0).slots[0], (Slot{3043, 55}));
  EXPECT_TRUE(reader.ReadContainer(2).slots.empty());
  // Roll.
  sim.RigDieFaces({5});
  EXPECT_EQ(Send(Use(Depot(), 5792, 1)), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(1).slots[1].id, 5796);
  clock.Sleep(rules::kActionDelayMs);  // the roll holds the next move back
  // Pay stake and winnings onto the counter.
  EXPECT_EQ(Send(Drop(0, 3043, 0, 10, world().site.Counter())), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(2).slots, (std::vector<Slot>{{3043, 10}}));
  clock.Sleep(10000);
  // The player saw the coins come back, picked them up and left.
  const PlayerRecord p = sim.players().at(0);
  EXPECT_EQ(p.outcome, BetOutcome::kWon);
  EXPECT_EQ(p.laid, 500);
  EXPECT_EQ(p.picked_up, 1000);
  EXPECT_GE(p.left_ms, 0);
  EXPECT_TRUE(reader.ReadContainer(2).slots.empty());
  EXPECT_EQ(reader.BattleList()[1].visible, 0);
  EXPECT_EQ(world().CoinTotal(), coins);
}

TEST_F(WholeBetByHand, ALostBetAndARefusedOne) {
  sim.AddPlayer(Bettor("Loser", 30, 1000, 3, 50, "l"));
  sim.AddPlayer(Bettor("Too Poor", 8, 60000, 0, 40, "h"));
  clock.Sleep(5000);
  EXPECT_EQ(reader.ReadContainer(2).slots, (std::vector<Slot>{{3043, 3}, {3035, 50}}));
  Send(MoveToMain(Counter(), 3043, 0, 3, 0));
  Send(MoveToMain(Counter(), 3035, 0, 50, 0));
  clock.Sleep(30000);
  EXPECT_EQ(sim.players()[0].outcome, BetOutcome::kLost);
  EXPECT_EQ(sim.players()[0].picked_up, 0);
  // Nobody takes the second stake: the player takes it back.
  clock.Sleep(60000);
  EXPECT_EQ(sim.players()[1].outcome, BetOutcome::kRefused);
  EXPECT_EQ(sim.players()[1].picked_up, 40);
  EXPECT_TRUE(world().TileAt(world().site.Counter()).items.empty());
}

TEST_F(SimFixture, APlayerWaitsWhileTheSpotIsTaken) {
  Creature blocker;
  blocker.name = "Blocker";
  blocker.pos = world().site.Spot();
  const uint32_t id = world().AddCreature(blocker);
  sim.AddPlayer(Bettor("Patient", 30, 0, 1, 0, "h"));
  clock.Sleep(10000);
  EXPECT_TRUE(world().TileAt(world().site.Counter()).items.empty());
  world().HideCreature(id);
  clock.Sleep(5000);
  EXPECT_EQ(world().CreatureAt(world().site.Spot())->name, "Patient");
  EXPECT_FALSE(world().TileAt(world().site.Counter()).items.empty());
}

TEST_F(SimFixture, JunkAndNpcLines) {
  sim.AddPlayer(JunkThrower("Litterbug", 1000, item::kJunkBone, 1, world().site.Depot()));
  sim.AddNpcLine({3000, "Rashid", "Welcome!"});
  clock.Sleep(4000);
  // The junk lands on top of the depot square, after the die and the tool.
  EXPECT_EQ(reader.ReadContainer(1).slots,
            (std::vector<Slot>{{3497, 0}, {5792, 0}, {2949, 0}, {item::kJunkBone, 0}}));
  EXPECT_EQ(reader.Chat(), "12:00 Rashid: Welcome!");
}

TEST(PlayersOutOfView, CountInTheWorldsCoinsBeforeTheyArrive) {
  model::VirtualClock clock;
  SimClient sim(clock, 1);
  BuildStand(sim.world());
  const int64_t before = sim.world().CoinTotal();
  sim.AddPlayer(Bettor("Rich", 100, 60000, 10, 5, "h"));
  EXPECT_EQ(sim.world().CoinTotal(), before + 1005);
  EXPECT_EQ(sim.client_state().battle_list().size(), 1u);  // not in view yet
}

// --- a long run ---------------------------------------------------------------------------------

// A crude stand of our own, driven by messages and the test's reader, that takes every stake,
// rolls and pays double on 4 to 6. It exists to keep the world busy; the check is the coins.
class RobotStand {
 public:
  RobotStand(model::VirtualClock& clock, SimReader& reader,
             std::function<MessageOutcome(const std::vector<uint8_t>&)> send)
      : clock_(clock), reader_(reader), send_(std::move(send)) {}
  void Tick(World& world) {
    // Only a player's command starts a round; the robot's own answer ends it.
    const std::string line = reader_.Chat();
    if (line.find(" [") == std::string::npos || line.find("Stand Keeper") != std::string::npos) {
      return;
    }
    send_(Bytes({0x96, 0x01, 0x02, 0x00, 'o', 'k'}));
    const auto counter = reader_.ReadContainer(2);
    const auto depot = reader_.ReadContainer(1);
    if (counter.slots.empty() || depot.slots.size() < 2) return;
    const Slot first = counter.slots[0];
    if (first.id != 3043 && first.id != 3035) {  // junk: off the counter with it
      send_(Drop(counter.number, first.id, 0, 1, world.site.NextDepot()));
      return;
    }
    int64_t stake = 0;
    for (size_t k = 0; k < counter.slots.size() && k < 2; ++k) {
      const Slot s = counter.slots[k];
      if (s.id == 3043 || s.id == 3035) stake += (s.id == 3043 ? 100 : 1) * s.count;
    }
    if (stake == 0) return;
    for (int i = 0; i < 2; ++i) {
      const auto c = reader_.ReadContainer(2);
      if (c.slots.empty()) break;
      const Slot s = c.slots[0];
      if (s.id != 3043 && s.id != 3035) break;
      send_(MoveToMain(c.number, s.id, 0, s.count, 0));
    }
    const int32_t die = depot.slots[1].id;
    send_(Use(depot.number, die, 1));
    // The die's use holds the next move back: wait it out, as a player's hand would.
    clock_.Sleep(rules::kActionDelayMs);
    if (reader_.ReadContainer(1).slots[1].id - 5791 >= 4) Pay(world, 2 * stake);
  }

 private:
  void Pay(World& world, int64_t amount) {
    // Crystal coins from container 0 stacks, as far as they go.
    auto main = reader_.ReadContainer(0);
    for (size_t k = 0; k < main.slots.size() && amount >= 100; ++k) {
      if (main.slots[k].id != 3043) continue;
      const int32_t n = static_cast<int32_t>(std::min<int64_t>(amount / 100, main.slots[k].count));
      if (send_(Drop(0, 3043, static_cast<int32_t>(k), n, world.site.Counter())) !=
          MessageOutcome::kApplied) {
        return;
      }
      amount -= 100 * n;
      main = reader_.ReadContainer(0);
      k = static_cast<size_t>(-1);
    }
  }
  model::VirtualClock& clock_;
  SimReader& reader_;
  std::function<MessageOutcome(const std::vector<uint8_t>&)> send_;
};

TEST_F(SimFixture, CoinsAreConservedOverALongScriptedRun) {
  Scenario s = DefaultScenario();
  s.stand.crystal = 2000;
  s.stand.main_capacity = 40;
  ApplyScenario(s, sim);
  RobotStand robot(clock, reader, [this](const std::vector<uint8_t>& b) { return Send(b); });
  const int64_t coins = world().CoinTotal();
  for (int t = 0; t < 3600; ++t) {
    clock.Sleep(1000);
    robot.Tick(world());
    ASSERT_EQ(world().CoinTotal(), coins) << "at " << t << " s";
  }
  int won = 0, lost = 0;
  for (const PlayerRecord& p : sim.players()) {
    won += p.outcome == BetOutcome::kWon;
    lost += p.outcome == BetOutcome::kLost;
  }
  EXPECT_GT(won, 10);
  EXPECT_GT(lost, 10);
}

}  // namespace
}  // namespace zarvik::sim::testing

namespace zarvik::sim::testing {
namespace {

// --- players in a hurry --------------------------------------------------------------------------

PlayerScript Hurried(std::vector<PlayerStep> steps) {
  PlayerScript p;
  p.name = "Hasty Hal";
  p.arrive_ms = 0;
  p.wallet_crystal = 20;
  p.wallet_platinum = 100;
  p.carried.push_back({item::kGoldCoin, 30, 0});
  p.steps.push_back(MakeStep(PlayerStep::Kind::kWalkToSpot, 0));
  for (PlayerStep& s : steps) p.steps.push_back(s);
  return p;
}

PlayerStep LayStep(int32_t crystal, int32_t platinum, int32_t gold, int32_t stacks) {
  PlayerStep s = MakeStep(PlayerStep::Kind::kLayStake, 500);
  s.crystal = crystal;
  s.platinum = platinum;
  s.gold = gold;
  s.stacks = stacks;
  return s;
}

struct LayCase {
  const char* name;
  PlayerStep lay;
  std::vector<Slot> counter;
};

class Lays : public SimFixture, public ::testing::WithParamInterface<LayCase> {};

TEST_P(Lays, GoDownAsSeparateStacksWhereTheKindsTakeTurns) {
  sim.AddPlayer(Hurried({GetParam().lay}));
  clock.Sleep(5000);
  EXPECT_EQ(reader.ReadContainer(2).slots, GetParam().counter);
}

INSTANTIATE_TEST_SUITE_P(
    Players, Lays,
    ::testing::Values(
        LayCase{"ThreeStacks", LayStep(5, 50, 0, 3), {{3043, 3}, {3035, 50}, {3043, 2}}},
        LayCase{"GoldCoinsToo", LayStep(5, 0, 30, 1), {{3043, 5}, {3031, 30}}},
        // One kind laid onto itself joins it, as the server stacks it.
        LayCase{"OneKindInThreeJoins", LayStep(6, 0, 0, 3), {{3043, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimFixture, AHurriedPlayerLaysTheNextStakeTheMomentTheDieRolls) {
  PlayerStep roll = MakeStep(PlayerStep::Kind::kAwaitRoll, 0);
  roll.timeout_ms = 60000;
  sim.AddPlayer(Hurried({LayStep(5, 0, 0, 1), roll, LayStep(0, 40, 0, 1)}));
  clock.Sleep(30000);
  EXPECT_EQ(reader.ReadContainer(2).slots, (std::vector<Slot>{{3043, 5}}));  // no roll yet
  const int32_t die = reader.ReadContainer(1).slots[1].id;
  Send(Use(reader.ReadContainer(1).number, die, 1));
  clock.Sleep(1000);
  EXPECT_EQ(reader.ReadContainer(2).slots, (std::vector<Slot>{{3043, 5}, {3035, 40}}));
}

TEST_F(SimFixture, ALitterbugWaitsForTheStandToBeOutAndThrowsOntoTheDepot) {
  PlayerScript p;
  p.name = "Litterbug";
  p.carried.push_back({item::kJunkBone, 1, 0});
  PlayerStep toss = MakeStep(PlayerStep::Kind::kThrow, 0);
  toss.item_id = item::kJunkBone;
  toss.where = world().site.Depot();
  p.steps = {MakeStep(PlayerStep::Kind::kAwaitLogout, 0), toss};
  p.steps[0].timeout_ms = 600000;
  sim.AddPlayer(p);
  clock.Sleep(20000);
  EXPECT_EQ(world().TileAt(world().site.Depot()).items.back().id, 2949);  // the tool on top still
  sim.Kick();
  clock.Sleep(1000);
  EXPECT_EQ(world().TileAt(world().site.Depot()).items.back().id, item::kJunkBone);
}

TEST(RoughPlayers, TheStreamIsDrawnFromTheSeedWithEveryKind) {
  const auto parse = [](uint32_t seed) {
    return ParseScenario(R"({"seed": )" + std::to_string(seed) +
                         R"(, "rough_players": {"count": 60, "every_s": 10}})");
  };
  const Scenario a = parse(4);
  ASSERT_GE(a.players.size(), 50u);
  EXPECT_FALSE(a.npc_lines.empty());  // single letters
  for (const NpcLine& l : a.npc_lines) EXPECT_EQ(l.text.size(), 1u);
  bool long_name = false;
  for (const PlayerScript& p : a.players) long_name = long_name || p.name.size() == 29;
  EXPECT_TRUE(long_name);
  EXPECT_EQ(parse(4).players.size(), a.players.size());
  EXPECT_THROW(ParseScenario(R"({"rough_players": {"kinds": ["sleepy"]}})"), ScenarioError);
}

}  // namespace
}  // namespace zarvik::sim::testing

namespace zarvik::sim::testing {
namespace {

TEST_F(SimFixture, TwoPlayersRacingForTheSpotNeverStandOnItTogether) {
  sim.AddPlayer(Bettor("Racer One", 40, 2000, 5, 0, "h"));
  sim.AddPlayer(Bettor("Racer Two", 40, 2000, 5, 0, "l"));
  const Position spot = world().site.Spot();
  for (int t = 0; t < 60; ++t) {
    clock.Sleep(100);
    int on_spot = 0;
    for (const auto& [id, c] : world().creatures()) on_spot += c.visible && c.pos == spot;
    ASSERT_LE(on_spot, 1) << "at " << t * 100 << " ms";
  }
}

}  // namespace
}  // namespace zarvik::sim::testing
