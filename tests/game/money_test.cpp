// Money in the main container, on the counter and in all, and the die's face.
#include "game/money.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

using sim::Item;
namespace item = sim::item;

// Container 0 holding `before`, the brown backpack, then `after`.
void ArrangeMain(test::StandFixture& f, std::vector<Item> before, std::vector<Item> after = {}) {
  std::vector<Item>& items = f.MainContainer().items;
  Item backpack;
  for (const Item& i : items) {
    if (i.id == item::kBrownBackpack) backpack = i;
  }
  items = before;
  items.push_back(backpack);
  items.insert(items.end(), after.begin(), after.end());
}

TEST(MainBpMoney, CountsTheCoinsOfContainerZeroOnly) {
  struct Case {
    const char* name;
    std::vector<Item> main;
    int32_t money;
  } cases[] = {
      {"CrystalAndPlatinum", {{item::kCrystalCoin, 3}, {item::kPlatinumCoin, 57}}, 357},
      {"NoCoins", {}, 0},
      {"TwoCrystalStacks", {{item::kCrystalCoin, 40}, {2949, 1}, {item::kCrystalCoin, 60}}, 10000},
      {"OtherItemsOnly", {{item::kGoldCoin, 100}}, 0},
  };
  for (const Case& c : cases) {
    test::StandFixture f({.platinum = 300});
    f.Attach();
    ArrangeMain(f, c.main);
    EXPECT_EQ(MainBpMoney(f.stand), c.money) << c.name;
  }
}

TEST(CounterMoney, CountsTheFirstTwoSlotsOfEachField) {
  test::StandFixture f;
  f.Attach();
  f.CounterTile().items = {
      {item::kCrystalCoin, 2}, {item::kPlatinumCoin, 50}, {item::kCrystalCoin, 7}};
  EXPECT_EQ(CounterMoney(f.stand), 250);
  f.CounterTile().items.clear();
  EXPECT_EQ(CounterMoney(f.stand), 0);
}

TEST(TotalMoney, AddsThePlatinumBackpackAndLeavesItAgain) {
  struct Case {
    const char* name;
    int32_t loose, in_backpack, crystal;
    bool alarm_box;
    int32_t total;
    bool alarm;
  } cases[] = {
      {"LooseBackpackAndCrystal", 10, 80, 5, false, 590, false},
      {"EmptyBackpack", 10, 0, 5, false, 510, false},
      {"NoPlatinumAlarmTicked", 0, 0, 5, true, 500, true},
      {"NoPlatinumAlarmUnticked", 0, 0, 5, false, 500, false},
      {"PlatinumInBackpackOnly", 0, 80, 5, true, 580, false},
  };
  for (const Case& c : cases) {
    test::StandFixture f(
        {.crystal = c.crystal, .platinum = c.in_backpack, .loose_platinum = c.loose});
    f.Attach();
    f.main.SetChecked("CheckBox11", c.alarm_box);
    const sim::ContainerId bag = f.world().windows()[0].container;
    const int64_t start = f.clock.MonotonicMs();
    EXPECT_EQ(TotalMoney(f.stand), c.total) << c.name;
    EXPECT_EQ(f.sound.played,
              c.alarm ? std::vector<std::string>{"alert.wav"} : std::vector<std::string>{})
        << c.name;
    EXPECT_EQ(f.world().windows()[0].container, bag) << c.name;
    EXPECT_EQ(f.clock.MonotonicMs() - start, 1200) << c.name;  // twice "Switching bp delay"
  }
}

TEST(ReadDiceRoll, FindsTheDieInTheFirstThreeSlotsOfTheDepotField) {
  struct Case {
    const char* name;
    std::vector<Item> depot_items;  // after the locker, slot 1 first
    int32_t roll;
  } cases[] = {
      {"FaceFourInSlotOne", {{5795, 1}, {2949, 1}}, 4},
      {"NoDie", {{2949, 1}}, 0},
      {"TwoDiceHighestWins", {{5793, 1}, {5796, 1}, {2949, 1}}, 5},
      {"DieInSlotThree", {{2949, 1}, {item::kJunkBone, 1}, {5797, 1}}, 0},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.Attach();
    f.DepotTile().items = c.depot_items;
    EXPECT_EQ(ReadDiceRoll(f.stand), c.roll) << c.name;
  }
}

TEST(ReadDiceRoll, EitherFieldOrderAndNotOnTheCounter) {
  test::StandFixture f({.die_face = 6, .depot_field_first = false});
  f.Attach();
  EXPECT_EQ(ReadDiceRoll(f.stand), 6);
  // A die on the counter lies in a browse field without a locker.
  f.DepotTile().items.clear();
  f.CounterTile().items = {{5794, 1}};
  EXPECT_EQ(ReadDiceRoll(f.stand), 0);
}

TEST(ReadDiceRollInMainBp, ASingleDieInContainerZero) {
  test::StandFixture f;
  f.Attach();
  EXPECT_EQ(ReadDiceRollInMainBp(f.stand), 0);
  f.MainContainer().items.push_back({5794, 1});
  EXPECT_EQ(ReadDiceRollInMainBp(f.stand), 3);
}

}  // namespace
}  // namespace zarvik::game
