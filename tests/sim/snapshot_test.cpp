// The read-only view of the world that the World window and the headless frames draw: what lies
// on the squares, who stands where, the journal of moves, and that taking it changes nothing.
#include <gtest/gtest.h>

#include <utility>

#include "sim/items.h"
#include "sim/scenario.h"
#include "sim/world_snapshot.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

std::vector<uint8_t> Loot(int32_t field, int32_t item, int32_t count) {
  return Bytes({0x78, 0xFF, 0xFF, 0x40 + field, 0, 0, item & 0xFF, item >> 8, 0, 0xFF, 0xFF, 0x40,
                0, 0, count});
}
std::vector<uint8_t> PayOnto(Position to, int32_t item, int32_t count) {
  return Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, item & 0xFF, item >> 8, 0, to.x & 0xFF, to.x >> 8,
                to.y & 0xFF, to.y >> 8, to.z, count});
}

class Snapshot : public SimFixture {
 protected:
  WorldSnapshot Shot() { return TakeSnapshot(std::as_const(sim)); }
  int64_t CrystalOnCounter() { return Shot().CoinsOn(world().site.Counter(), item::kCrystalCoin); }
  int32_t CounterField() { return reader.ReadContainer(2).number; }
};

TEST_F(Snapshot, ShowsTheStandsSquaresAndTheCharacter) {
  const WorldSnapshot shot = Shot();
  const StandSite site = world().site;
  ASSERT_NE(shot.Square(site.Depot()), nullptr);
  const std::vector<Item>& depot = shot.Square(site.Depot())->items;
  ASSERT_EQ(depot.size(), 3u);  // locker, die, tool
  EXPECT_EQ(depot[0].id, site.LockerId());
  EXPECT_TRUE(IsDie(depot[1].id));
  EXPECT_EQ(depot[2].id, item::kTool);
  for (Position p : {site.Spot(), site.Counter(), site.NextDepot(), site.self}) {
    EXPECT_NE(shot.Square(p), nullptr) << "x " << p.x << " y " << p.y;
  }
  EXPECT_EQ(shot.Square({site.self.x, site.self.y, site.self.z + 1}), nullptr);
  ASSERT_FALSE(shot.creatures.empty());
  EXPECT_TRUE(shot.creatures[0].self);
  EXPECT_EQ(shot.creatures[0].pos, site.self);
  EXPECT_EQ(shot.stand_money, 50 * 100 + 500);
  EXPECT_TRUE(shot.wallets.empty());
}

TEST_F(Snapshot, FollowsAStakeTheLootThePayoutAndThePickUp) {
  sim.AddPlayer(Bettor("Some Knight", 45, 1000, 5, 0, "h", true, 20));
  clock.Sleep(5000);
  sim.CatchUp();
  WorldSnapshot shot = Shot();
  const Position counter = world().site.Counter();
  const Position spot = world().site.Spot();
  EXPECT_EQ(CrystalOnCounter(), 5);
  ASSERT_NE(shot.CreatureAt(spot), nullptr);
  EXPECT_EQ(shot.CreatureAt(spot)->name, "Some Knight");
  ASSERT_EQ(shot.wallets.size(), 1u);
  EXPECT_EQ(shot.wallets[0].crystal, 0);
  EXPECT_EQ(shot.wallets[0].platinum, 20);
  const WorldSnapshot longer = TakeSnapshot(std::as_const(sim), {.moves_ms = 5000});
  ASSERT_FALSE(longer.moves.empty());
  EXPECT_EQ(longer.moves.back().from, spot);
  EXPECT_EQ(longer.moves.back().to, counter);
  EXPECT_EQ(longer.moves.back().item.count, 5);
  EXPECT_EQ(shot.chat.back(), "12:00 Some Knight [45]: h");

  ASSERT_EQ(Send(Loot(CounterField(), item::kCrystalCoin, 5)), MessageOutcome::kApplied);
  shot = Shot();
  EXPECT_EQ(CrystalOnCounter(), 0);
  EXPECT_EQ(shot.moves.back().from, counter);
  EXPECT_EQ(shot.moves.back().to, world().site.self);
  EXPECT_EQ(shot.moves.back().at_ms, clock.MonotonicMs());

  ASSERT_EQ(Send(PayOnto(counter, item::kCrystalCoin, 10)), MessageOutcome::kApplied);
  EXPECT_EQ(CrystalOnCounter(), 10);
  EXPECT_EQ(Shot().moves.back().to, counter);
  EXPECT_EQ(Shot().stand_money, 50 * 100 + 500 - 500);

  clock.Sleep(10000);
  sim.CatchUp();
  EXPECT_EQ(CrystalOnCounter(), 0);
  bool picked_up = false;
  for (const ItemMove& move : world().journal.moves()) {
    picked_up |= move.from == counter && move.to == spot && move.item.count == 10;
  }
  EXPECT_TRUE(picked_up);
  // Moves older than the snapshot's span are left out; the player has gone out of view.
  clock.Sleep(60000);
  sim.CatchUp();
  EXPECT_TRUE(Shot().moves.empty());
  EXPECT_TRUE(Shot().wallets.empty());
}

TEST_F(Snapshot, TakingOneChangesNothingAndCatchesNothingUp) {
  sim.AddPlayer(Bettor("Late Comer", 45, 1000, 5, 0, "h"));
  const uint64_t revision = std::as_const(sim).world().Revision();
  clock.Sleep(3000);
  const WorldSnapshot shot = Shot();
  EXPECT_EQ(std::as_const(sim).world().Revision(), revision);
  EXPECT_TRUE(shot.wallets.empty()) << "the player's arrival is not applied yet";
  EXPECT_EQ(shot.time_ms, 3000);
  sim.CatchUp();
  EXPECT_EQ(Shot().wallets.size(), 1u);
}

TEST_F(Snapshot, ALoggedOutCharacterIsNotShown) {
  sim.Kick();
  const WorldSnapshot shot = Shot();
  EXPECT_FALSE(shot.logged_in);
  EXPECT_TRUE(shot.creatures.empty());
  // The squares stay as they are.
  EXPECT_EQ(shot.Square(world().site.Depot())->items.size(), 3u);
}

}  // namespace
}  // namespace zarvik::sim::testing
