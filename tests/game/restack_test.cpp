// Merging partial coin stacks, by hand and on the timer.
#include "game/restack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

using sim::Item;
namespace item = sim::item;

struct Moved {
  int32_t item_id, slot, count, target;
  bool operator==(const Moved&) const = default;
};

std::vector<Moved> Moves(test::StandFixture& f) {
  std::vector<Moved> out;
  for (const auto& b : f.Sent(0x78)) out.push_back({b[6] | (b[7] << 8), b[5], b[14], b[13]});
  return out;
}

TEST(RestackRoutine, PartialStacksHighestSlotFirstToSlotZero) {
  test::StandFixture f({.crystal = 100, .platinum = 0});
  f.Attach();
  std::vector<Item>& items = f.MainContainer().items;
  const Item backpack = items.at(1);
  items = {{item::kCrystalCoin, 100}, {item::kJunkFish, 1},     {item::kCrystalCoin, 37}, backpack,
           {item::kCrystalCoin, 63},  {item::kPlatinumCoin, 12}};
  f.client.CatchUp();         // the client knows the slots before the latency
  f.Latency(30000, 30000);  // the client shows no change until the pass ends
  const int64_t start = f.clock.MonotonicMs();
  RestackRoutine(f.stand);
  EXPECT_EQ(Moves(f), (std::vector<Moved>{{item::kPlatinumCoin, 5, 12, 0},
                                          {item::kCrystalCoin, 4, 63, 0},
                                          {item::kCrystalCoin, 2, 37, 0}}));
  EXPECT_EQ(f.clock.MonotonicMs() - start, 1500);
  EXPECT_EQ(f.LogWith("[0] Restack routine"),
            (std::vector<std::string>{"[0] Restack routine 3035 count 12",
                                      "[0] Restack routine 3043 count 63",
                                      "[0] Restack routine 3043 count 37"}));
}

// Once the crystal stacks before it are paid out the brown backpack lies in slot 0: partial
// stacks are moved to a free slot, where they merge, never into the backpack.
TEST(RestackRoutine, NeverMovesCoinsIntoTheBackpackInSlotZero) {
  test::StandFixture f({.crystal = 0, .platinum = 0});
  f.Attach();
  std::vector<Item>& items = f.MainContainer().items;
  ASSERT_EQ(items.at(0).id, item::kBrownBackpack);
  items.push_back({item::kCrystalCoin, 30});
  items.push_back({item::kCrystalCoin, 20});
  RestackRoutine(f.stand);
  ASSERT_FALSE(Moves(f).empty());
  EXPECT_NE(Moves(f)[0].target, 0) << "the backpack's slot";
  int64_t crystal = 0;
  for (const Item& i : f.MainContainer().items) {
    if (i.id == item::kCrystalCoin) crystal += i.count;
  }
  EXPECT_EQ(crystal, 50) << "every crystal coin is still loose in the bag";
}

TEST(Restack, MainContainerThenBackpackAndBackUp) {
  test::StandFixture f({.crystal = 0, .platinum = 0});
  f.Attach();
  std::vector<Item>& items = f.MainContainer().items;
  items.insert(items.begin(), {item::kCrystalCoin, 30});
  items.push_back({item::kCrystalCoin, 50});
  f.PlatinumBackpack().items = {{item::kPlatinumCoin, 30}, {item::kPlatinumCoin, 45}};
  const sim::ContainerId bag = f.world().windows()[0].container;
  const int64_t coins = f.CoinTotal();
  const int64_t start = f.clock.MonotonicMs();
  Button8Click(f.stand);
  // The main container [crystal 30, backpack, crystal 50]: 50 onto 30, then 80 onto itself;
  // inside the backpack 45 onto 30, then 75 onto itself.
  EXPECT_EQ(Moves(f), (std::vector<Moved>{{item::kCrystalCoin, 2, 50, 0},
                                          {item::kCrystalCoin, 0, 80, 0},
                                          {item::kPlatinumCoin, 1, 45, 0},
                                          {item::kPlatinumCoin, 0, 75, 0}}));
  EXPECT_EQ(f.Sent(0x88).size(), 1u);
  EXPECT_EQ(f.world().windows()[0].container, bag);
  EXPECT_EQ(f.clock.MonotonicMs() - start, 4 * 500 + 4 * 500);
  ASSERT_EQ(f.PlatinumBackpack().items.size(), 1u);
  EXPECT_EQ(f.PlatinumBackpack().items[0].count, 75);
  EXPECT_EQ(f.CoinTotal(), coins);
}

TEST(Restack, NothingToMoveStillOpensAndLeavesTheBackpack) {
  test::StandFixture f({.crystal = 100, .platinum = 100});
  f.Attach();
  const int64_t start = f.clock.MonotonicMs();
  Restack(f.stand);
  EXPECT_TRUE(f.Sent(0x78).empty());
  EXPECT_EQ(f.Sent(0x82).size(), 1u);
  EXPECT_EQ(f.Sent(0x88).size(), 1u);
  EXPECT_EQ(f.clock.MonotonicMs() - start, 2000);
}

TEST(Timer3Timer, SetsItsPeriodThenRestacksWhenAttachedAndTicked) {
  struct Case {
    const char* name;
    bool attached, ticked;
    std::string resttime;
    int64_t interval;
    bool restacked;
  } cases[] = {
      {"Attached", true, true, "120", 120000, true},
      {"NoClientYet", false, true, "120", 120000, false},
      {"BoxUnticked", true, false, "300", 300000, false},
      {"ZeroStopsTheTimer", true, true, "0", 0, true},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    if (c.attached) f.Attach();
    f.main.SetChecked("CheckBox13", c.ticked);
    f.main.SetText("resttime", c.resttime);
    Timer3Timer(f.stand);
    EXPECT_EQ(f.timers.Timer3().Interval(), c.interval) << c.name;
    EXPECT_EQ(f.Sent(0x88).size(), c.restacked ? 1u : 0u) << c.name;
  }
}

TEST(Timer3Timer, APeriodThatIsNoNumberKeepsTheOldOneAndSkipsTheRestack) {
  test::StandFixture f;
  f.Attach();
  f.main.SetText("resttime", "2 min");
  EXPECT_FALSE(f.Run([&] { Timer3Timer(f.stand); }));
  EXPECT_EQ(f.ui.errors, std::vector<std::string>{"'2 min' is not a valid integer value"});
  EXPECT_EQ(f.timers.Timer3().Interval(), 120000);
  EXPECT_TRUE(f.client.messages().empty());
}

TEST(Timer3Timer, ANewPeriodTakesEffectFromTheNextTick) {
  test::StandFixture f;
  f.Attach();
  f.RunUntil(10000);
  f.main.SetText("resttime", "300");
  f.RunUntil(119999);
  EXPECT_TRUE(f.Sent(0x88).empty());
  f.RunUntil(120000);  // the first tick still comes at 120 s and sets 300 s from then
  EXPECT_EQ(f.Sent(0x88).size(), 1u);
  f.RunUntil(419999);
  EXPECT_EQ(f.Sent(0x88).size(), 1u);
  f.RunUntil(420000);
  EXPECT_EQ(f.Sent(0x88).size(), 2u);
}

}  // namespace
}  // namespace zarvik::game
