// Throwing foreign items off the counter and the depot tile.
#include "game/anti_trash.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

using sim::Item;
namespace item = sim::item;

struct Thrown {
  int32_t item_id, count, x, y, z;
  bool operator==(const Thrown&) const = default;
};

std::vector<Thrown> Throws(test::StandFixture& f) {
  std::vector<Thrown> out;
  for (const auto& b : f.Sent(0x78)) {
    out.push_back({b[6] | (b[7] << 8), b[14], b[9] | (b[10] << 8), b[11] | (b[12] << 8), b[13]});
  }
  return out;
}

TEST(AntiTrash, WhatIsDroppedFromEachField) {
  struct Case {
    const char* name;
    std::vector<Item> counter;
    std::vector<Item> depot;                           // after the locker
    bool pc_is_trash;                                  // "PC is trash (On DP)"
    std::vector<std::pair<int32_t, int32_t>> dropped;  // item, count
  } cases[] = {
      {"ForeignItemWholeStack",
       {{item::kGoldCoin, 37}},
       {{5792, 1}, {2949, 1}},
       true,
       {{item::kGoldCoin, 37}}},
      {"CrystalStays", {{item::kCrystalCoin, 5}}, {{5792, 1}, {2949, 1}}, true, {}},
      {"PlatinumStaysWhileTicked", {{item::kPlatinumCoin, 5}}, {{5792, 1}, {2949, 1}}, true, {}},
      {"PlatinumGoesWhenUnticked",
       {{item::kPlatinumCoin, 5}},
       {{5792, 1}, {2949, 1}},
       false,
       {{item::kPlatinumCoin, 5}}},
      {"CoinsAfterTheToolOnTheDepot",
       {},
       {{5792, 1}, {2949, 1}, {item::kPlatinumCoin, 20}},
       true,
       {{item::kPlatinumCoin, 20}}},
      {"DieInSlotThreeStaysJunkBeforeItGoes",
       {},
       {{2949, 1}, {item::kJunkBone, 1}, {5795, 1}},
       true,
       {{item::kJunkBone, 1}}},
      {"JunkInTheFirstSlotsGoes",
       {},
       {{item::kJunkBone, 1}, {item::kJunkFish, 1}},
       true,
       {{item::kJunkBone, 1}}},
      {"DieAndToolStayWhereverTheyLie", {{5793, 1}, {2949, 1}}, {{2949, 1}}, false, {}},
      {"OneFromEachField",
       {{item::kJunkTorch, 1}},
       {{5792, 1}, {2949, 1}, {item::kJunkFish, 2}},
       true,
       {{item::kJunkFish, 2}, {item::kJunkTorch, 1}}},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.AttachAndEnable();
    f.main.SetChecked("CheckBox16", c.pc_is_trash);
    f.CounterTile().items = c.counter;
    f.DepotTile().items = c.depot;
    Timer5Timer(f.stand);
    const sim::Position to = f.site().NextDepot();  // "Drop to next DP", South
    std::vector<Thrown> expected;
    for (auto [id, count] : c.dropped) expected.push_back({id, count, to.x, to.y, to.z});
    EXPECT_EQ(Throws(f), expected) << c.name;
  }
}

TEST(AntiTrash, TwoForeignItemsGoOnePerTick) {
  test::StandFixture f;
  f.AttachAndEnable();
  f.CounterTile().items = {{item::kJunkTorch, 1}, {item::kCrystalCoin, 3}, {item::kJunkBone, 1}};
  Timer5Timer(f.stand);
  ASSERT_EQ(Throws(f).size(), 1u);
  EXPECT_EQ(Throws(f)[0].item_id, item::kJunkTorch);
  Timer5Timer(f.stand);
  ASSERT_EQ(Throws(f).size(), 2u);
  EXPECT_EQ(Throws(f)[1].item_id, item::kJunkBone);
  Timer5Timer(f.stand);
  EXPECT_EQ(Throws(f).size(), 2u);
  EXPECT_EQ(f.CounterWorth(), 300);
}

TEST(AntiTrash, TheTrashSquares) {
  struct Case {
    const char* name;
    bool north, next_dp;
    std::set<std::pair<int32_t, int32_t>> squares;  // (x, y)
  } cases[] = {
      {"NorthNextDepot", true, true, {{98, 199}}},
      {"SouthNextDepot", false, true, {{98, 201}}},
      {"NorthOwnColumn", true, false, {{100, 200}, {100, 201}, {100, 202}, {100, 203}}},
      {"SouthOwnColumn", false, false, {{100, 200}, {100, 199}, {100, 198}, {100, 197}}},
  };
  for (const Case& c : cases) {
    test::StandFixture f({.self = {100, 200, 7}, .north = c.north});
    f.AttachAndEnable();
    f.main.SetChecked(c.north ? "CheckBox1" : "CheckBox2", true);
    f.main.SetChecked("CheckBox17", c.next_dp);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int i = 0; i < 40; ++i) {
      f.CounterTile().items = {{item::kJunkBone, 1}};
      Timer5Timer(f.stand);
      const Thrown t = Throws(f).back();
      EXPECT_EQ(t.z, 7) << c.name;
      seen.insert({t.x, t.y});
    }
    EXPECT_EQ(seen, c.squares) << c.name;
  }
}

TEST(AntiTrash, IdleUnlessEnabledAntiTrashAndASide) {
  struct Case {
    const char* name;
    bool enabled, anti_trash, north, south;
  } cases[] = {
      {"NotEnabled", false, true, false, true},
      {"AntiTrashOff", true, false, false, true},
      {"NoSide", true, true, false, false},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.Attach();
    if (c.enabled) f.Enable();
    f.main.SetChecked("CheckBox3", c.anti_trash);
    f.main.SetChecked("CheckBox1", c.north);
    f.main.SetChecked("CheckBox2", c.south);
    f.CounterTile().items = {{item::kJunkBone, 1}};
    Timer5Timer(f.stand);
    EXPECT_TRUE(f.client.messages().empty()) << c.name;
  }
}

}  // namespace
}  // namespace zarvik::game
