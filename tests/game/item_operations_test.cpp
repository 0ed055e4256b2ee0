// Using, looting, dropping and moving single stacks.
#include "game/item_operations.h"
#include "game/money.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/errors.h"
#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

using sim::Item;
namespace item = sim::item;

// Fields of a 0x78 message: source slot, item id, target z (slot), count.
struct Move {
  int32_t from_y, slot, item_id, to_x, to_y, to_z, count;
};
Move ReadMove(const std::vector<uint8_t>& b) {
  return {b[3] | (b[4] << 8),
          b[5],
          b[6] | (b[7] << 8),
          b[9] | (b[10] << 8),
          b[11] | (b[12] << 8),
          b[13],
          b[14]};
}

TEST(LootItem, TakesOneStackPerCallIntoContainerZero) {
  test::StandFixture f({.platinum = 0});
  f.Attach();
  f.CounterTile().items = {{item::kCrystalCoin, 30}, {item::kCrystalCoin, 20}};
  const int32_t field = 0x40 + sim::FieldNumber(f.site().Counter());
  const int64_t start = f.clock.MonotonicMs();

  LootItem(f.stand, item::kCrystalCoin);
  ASSERT_EQ(f.Sent(0x78).size(), 1u);
  Move m = ReadMove(f.Sent(0x78)[0]);
  EXPECT_EQ(m.from_y, field);
  EXPECT_EQ(m.slot, 0);
  EXPECT_EQ(m.count, 30);
  EXPECT_EQ(m.to_x, 0xFFFF);
  EXPECT_EQ(m.to_y, 0x40);
  EXPECT_EQ(m.to_z, 0);  // "loot pos"
  EXPECT_EQ(f.clock.MonotonicMs() - start, 200);
  EXPECT_EQ(f.LogWith("[").back(), "[" + std::to_string(field - 0x40) + "] Loot 3043 count 30");
  EXPECT_EQ(f.CounterWorth(), 2000);

  LootItem(f.stand, item::kCrystalCoin);
  EXPECT_EQ(f.CounterWorth(), 0);
  LootItem(f.stand, item::kCrystalCoin);  // nothing left: no message, no wait
  EXPECT_EQ(f.Sent(0x78).size(), 2u);
  EXPECT_EQ(f.clock.MonotonicMs() - start, 400);
}

// With every crystal stack paid out the brown backpack lies in slot 0, where "loot pos" points:
// the stake goes to the first free slot instead of into the backpack.
TEST(LootItem, NeverLootsIntoTheBrownBackpack) {
  test::StandFixture f({.crystal = 0, .platinum = 0});
  f.Attach();
  ASSERT_EQ(f.MainContainer().items.at(0).id, item::kBrownBackpack);
  f.CounterTile().items = {{item::kCrystalCoin, 30}};
  LootItem(f.stand, item::kCrystalCoin);
  ASSERT_EQ(f.Sent(0x78).size(), 1u);
  EXPECT_EQ(ReadMove(f.Sent(0x78)[0]).to_z, 1);
  EXPECT_EQ(game::MainBpMoney(f.stand), 3000);
}

TEST(LootItem, ASingleItemMovesWithCountOne) {
  test::StandFixture f;
  f.Attach();
  f.CounterTile().items = {{item::kJunkTorch, 1}};
  LootItem(f.stand, item::kJunkTorch);
  ASSERT_EQ(f.Sent(0x78).size(), 1u);
  EXPECT_EQ(ReadMove(f.Sent(0x78)[0]).count, 1);
}

TEST(LootItem, NeverFromAFieldNamedLikeContainerZero) {
  test::StandFixture f;
  f.Attach();
  f.MainContainer().title = "Browse Field";
  // The client takes a title from the container's opening only.
  f.world().OpenWindow(0, f.world().windows().at(0).container);
  f.CounterTile().items = {{item::kCrystalCoin, 30}};
  LootItem(f.stand, item::kCrystalCoin);
  EXPECT_TRUE(f.Sent(0x78).empty());
  EXPECT_EQ(f.CounterWorth(), 3000);
}

TEST(LootItem, ALootPosThatIsNoNumberStopsBeforeTheMove) {
  test::StandFixture f;
  f.Attach();
  f.main.SetText("Edit26", "first");
  f.CounterTile().items = {{item::kCrystalCoin, 30}};
  EXPECT_THROW(LootItem(f.stand, item::kCrystalCoin), ConvertError);
  EXPECT_TRUE(f.Sent(0x78).empty());
}

TEST(LootItem, ALootDelayThatIsNoNumberStopsAfterTheMove) {
  test::StandFixture f;
  f.Attach();
  f.main.SetText("Edit19", "2OO");
  f.CounterTile().items = {{item::kCrystalCoin, 30}};
  EXPECT_THROW(LootItem(f.stand, item::kCrystalCoin), ConvertError);
  EXPECT_EQ(f.Sent(0x78).size(), 1u);
}

TEST(DropFromContainers, TheFirstSingleStackHoldingTheCount) {
  struct Case {
    const char* name;
    std::vector<Item> main;
    int32_t item_id, count;
    bool dropped;
    int32_t slot;
  } cases[] = {
      {"SkipsTheSmallStack",
       {{item::kCrystalCoin, 30}, {item::kCrystalCoin, 100}},
       item::kCrystalCoin,
       50,
       true,
       1},
      {"NeverCombines",
       {{item::kCrystalCoin, 60}, {item::kCrystalCoin, 60}},
       item::kCrystalCoin,
       100,
       false,
       0},
      {"SingleDieCountsAsOne", {{5794, 1}}, 5794, 1, true, 0},
      {"ExactCount", {{item::kPlatinumCoin, 7}}, item::kPlatinumCoin, 7, true, 0},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.Attach();
    f.MainContainer().items = c.main;
    const int64_t start = f.clock.MonotonicMs();
    EXPECT_EQ(DropFromContainers(f.stand, c.item_id, c.count, 100, 200, 7), c.dropped) << c.name;
    const auto drops = f.Sent(0x78);
    ASSERT_EQ(drops.size(), c.dropped ? 1u : 0u) << c.name;
    EXPECT_EQ(f.clock.MonotonicMs() - start, c.dropped ? 500 : 0) << c.name;
    if (!c.dropped) continue;
    const Move m = ReadMove(drops[0]);
    EXPECT_EQ(m.from_y, 0x40) << c.name;
    EXPECT_EQ(m.slot, c.slot) << c.name;
    EXPECT_EQ(m.count, c.count) << c.name;
    EXPECT_EQ(m.to_x, 100) << c.name;
    EXPECT_EQ(m.to_y, 200) << c.name;
    EXPECT_EQ(m.to_z, 7) << c.name;
    EXPECT_EQ(f.LogWith("Drop ").size(), 1u) << c.name;
  }
}

TEST(DropFromContainers, FromABrowseFieldWhenContainerZeroHasNone) {
  test::StandFixture f({.crystal = 0});
  f.Attach();
  f.CounterTile().items = {{item::kCrystalCoin, 40}};
  EXPECT_TRUE(DropFromContainers(f.stand, item::kCrystalCoin, 10, 1, 2, 7));
  EXPECT_EQ(ReadMove(f.Sent(0x78)[0]).from_y, 0x40 + sim::FieldNumber(f.site().Counter()));
}

TEST(UseItemById, FindsTheItemInTheFourthWindow) {
  test::StandFixture f;
  f.Attach();
  const sim::ContainerId bag = f.world().NewContainer(item::kBag, "Bag", 8);
  f.world().container(bag).items = {{item::kJunkFish, 1}, {3031, 12}};
  f.world().OpenWindow(5, bag);
  UseItemById(f.stand, 3031);
  const auto uses = f.Sent(0x82);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0][3], 0x45);
  EXPECT_EQ(uses[0][5], 1);
  EXPECT_EQ(f.LogWith("Use ").back(), "Use 3031 count 12");
}

TEST(UseItemInFields, OnlyInADepotField) {
  test::StandFixture f;
  f.Attach();
  f.CounterTile().items = {{2949, 1}};
  f.DepotTile().items = {{5792, 1}};
  UseItemInFields(f.stand, 2949);
  EXPECT_TRUE(f.Sent(0x82).empty());
  f.DepotTile().items = {{5792, 1}, {2949, 1}};
  UseItemInFields(f.stand, 2949);
  ASSERT_EQ(f.Sent(0x82).size(), 1u);
  EXPECT_EQ(f.Sent(0x82)[0][5], 2);
  EXPECT_EQ(f.LogWith("Use ").back(), "Use 2949 count 0");
}

TEST(MovePlatinumToBackpack, HighestSlotFirstOntoTheBackpack) {
  test::StandFixture f({.crystal = 100, .platinum = 10});
  f.Attach();
  std::vector<Item>& items = f.MainContainer().items;
  ASSERT_EQ(items[1].id, item::kBrownBackpack);
  items = {items[0],
           items[1],
           {item::kPlatinumCoin, 12},
           {item::kJunkBone, 1},
           {3031, 5},
           {item::kPlatinumCoin, 30}};
  const int64_t start = f.clock.MonotonicMs();
  MovePlatinumToBackpack(f.stand);
  const auto moves = f.Sent(0x78);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(ReadMove(moves[0]).slot, 5);
  EXPECT_EQ(ReadMove(moves[1]).slot, 2);
  for (const auto& m : moves) EXPECT_EQ(ReadMove(m).to_z, 1);
  EXPECT_EQ(f.clock.MonotonicMs() - start, 1400);
  int32_t in_backpack = 0;
  for (const Item& i : f.PlatinumBackpack().items) in_backpack += i.count;
  EXPECT_EQ(in_backpack, 52);
}

TEST(SlotInMainBp, TheFirstSlotWithThatCountElseZero) {
  test::StandFixture f({.crystal = 300, .backpack_slot = 3});
  f.Attach();
  EXPECT_EQ(SlotInMainBp(f.stand, item::kBrownBackpack, 0), 3);
  EXPECT_EQ(SlotInMainBp(f.stand, item::kCrystalCoin, 100), 0);
  EXPECT_EQ(SlotInMainBp(f.stand, item::kCrystalCoin, 99), 0);
}

}  // namespace
}  // namespace zarvik::game
