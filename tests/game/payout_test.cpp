// Paying a win: amounts, the order of the drops, the payout square and the stand running dry.
#include "game/payout.h"
#include "game/round_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

using sim::Item;
namespace item = sim::item;

struct Drop {
  int32_t item_id, count, x, y, z;
  bool operator==(const Drop&) const = default;
};

// The drops onto the map (0x78 whose target is not a container slot).
std::vector<Drop> Drops(test::StandFixture& f) {
  std::vector<Drop> out;
  for (const auto& b : f.Sent(0x78)) {
    const int32_t x = b[9] | (b[10] << 8);
    if (x == 0xFFFF) continue;
    out.push_back({b[6] | (b[7] << 8), b[14], x, b[11] | (b[12] << 8), b[13]});
  }
  return out;
}

std::vector<Drop> Coins(const sim::Position& at, std::vector<std::pair<int32_t, int32_t>> list) {
  std::vector<Drop> out;
  for (auto [id, count] : list) out.push_back({id, count, at.x, at.y, at.z});
  return out;
}

struct PayoutCase {
  const char* name;
  int64_t stake;
  int payout_index;  // "Payout:" entry
  int64_t total;
  std::string win_text;
  std::vector<std::string> payout_lines;
  std::vector<std::pair<int32_t, int32_t>> drops;
  bool platinum_step;
};

TEST(PayOut, AmountsAndDropsOfTheExamples) {
  const PayoutCase cases[] = {
      {"FiveHundredAtFull",
       500,
       0,
       1000,
       "100",
       {"PAYOUT CC:10", "PAYOUT PC:0"},
       {{item::kCrystalCoin, 10}},
       false},
      {"OddStakeAtNinety",
       505,
       1,
       959,
       "95.9",
       {"PAYOUT CC:9", "PAYOUT PC:59"},
       {{item::kCrystalCoin, 9}, {item::kPlatinumCoin, 59}},
       true},
      {"TinyStakeAtNinety", 5, 1, 9, "0.9", {}, {{item::kPlatinumCoin, 9}}, true},
      {"TwoFullStacks",
       10000,
       0,
       20000,
       "2000",
       {"PAYOUT CC:200", "PAYOUT PC:0"},
       {{item::kCrystalCoin, 100}, {item::kCrystalCoin, 100}},
       false},
      {"FullStackThenRest",
       7000,
       0,
       14000,
       "1400",
       {"PAYOUT CC:140", "PAYOUT PC:0"},
       {{item::kCrystalCoin, 100}, {item::kCrystalCoin, 40}},
       false},
      {"Seventy", 15, 3, 25, "2.5", {}, {{item::kPlatinumCoin, 25}}, true},
  };
  for (const PayoutCase& c : cases) {
    test::StandFixture f({.crystal = 500, .platinum = 300});
    f.Attach();
    f.main.SetChecked("CheckBox14", false);
    f.main.SetItemIndex("ComboBox1", c.payout_index);
    const sim::ContainerId bag = f.world().windows()[0].container;
    const PayoutResult result = PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", c.stake);
    EXPECT_EQ(result.total, c.total) << c.name;
    EXPECT_EQ(result.paid, c.total) << c.name;
    EXPECT_EQ(result.shortfall, 0) << c.name;
    EXPECT_EQ(f.state.LastWinText, c.win_text) << c.name;
    EXPECT_EQ(f.LogWith("PAYOUT"), c.payout_lines) << c.name;
    EXPECT_EQ(f.LogWith("P: "), std::vector<std::string>{"P: " + std::to_string(c.stake)})
        << c.name;
    EXPECT_EQ(Drops(f), Coins(f.site().Counter(), c.drops)) << c.name;
    EXPECT_EQ(f.Sent(0x88).size(), c.platinum_step ? 1u : 0u) << c.name;
    EXPECT_EQ(f.Sent(0x82).size(), c.platinum_step ? 1u : 0u) << c.name << ": backpack opened";
    EXPECT_EQ(f.Spoken(), std::vector<std::string>{"You win " + c.win_text + "!"}) << c.name;
    EXPECT_EQ(f.CounterWorth(), c.total) << c.name;
    EXPECT_EQ(f.world().windows()[0].container, bag) << c.name;  // back to the main container
  }
}

TEST(PayOut, WaitsOfTheCrystalAndPlatinumParts) {
  test::StandFixture f({.crystal = 500, .platinum = 300});
  f.Attach();
  f.main.SetChecked("CheckBox14", false);
  int64_t start = f.clock.MonotonicMs();
  PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", 500);  // one crystal drop, then the wait of the switching delay
  EXPECT_EQ(f.clock.MonotonicMs() - start, 500 + 600);
  f.main.SetItemIndex("ComboBox1", 1);
  start = f.clock.MonotonicMs();
  PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", 505);  // drop, wait, open, wait, drop, up, wait
  EXPECT_EQ(f.clock.MonotonicMs() - start, 500 + 600 + 600 + 500 + 600);
}

TEST(PayOutNumbers, PaysTheRateItsBoxShows) {
  struct Case {
    int position;
    int64_t total;
  } cases[] = {{2, 2000}, {3, 2500}, {20, 11000}};
  for (const Case& c : cases) {
    test::StandFixture f({.crystal = 500});
    f.Attach();
    f.main.SetChecked("CheckBox14", false);
    f.main.SetPosition("numberspayout", c.position);
    EXPECT_EQ(PayOutNumbers(f.stand, ReadRoundSettings(f.stand), "Ann", 1000).total, c.total) << c.position;
    EXPECT_EQ(f.CounterWorth(), c.total) << c.position;
  }
}

TEST(PayOut, TheSquareFollowsTheSouthBox) {
  struct Case {
    bool north, south;
    int dy;
  } cases[] = {{false, true, 1}, {true, false, -1}, {false, false, -1}};
  for (const Case& c : cases) {
    test::StandFixture f({.crystal = 100});
    f.Attach();
    f.main.SetChecked("CheckBox14", false);
    f.main.SetChecked("CheckBox1", c.north);
    f.main.SetChecked("CheckBox2", c.south);
    PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", 500);
    const sim::Position self = f.site().self;
    EXPECT_EQ(Drops(f), Coins({self.x - 1, self.y + c.dy, self.z}, {{item::kCrystalCoin, 10}}))
        << "south " << c.south;
  }
}

TEST(PayOut, WinItemWhenPresentThenTextThenCoins) {
  test::StandFixture f({.crystal = 100});
  f.Attach();
  f.main.SetChecked("CheckBox14", false);
  f.main.SetText("winid", "3578");
  f.MainContainer().items.push_back({item::kJunkFish, 1});
  PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", 500);
  const auto& m = f.client.messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0].bytes[0], 0x82);  // the win item
  EXPECT_EQ(m[0].bytes[6] | (m[0].bytes[7] << 8), item::kJunkFish);
  EXPECT_EQ(m[1].bytes[0], 0x96);
  EXPECT_EQ(m[2].bytes[0], 0x78);
}

TEST(PayOut, RestackAnnouncedAfterTheWin) {
  test::StandFixture f({.crystal = 100});
  f.Attach();
  PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", 500);
  EXPECT_EQ(f.Spoken(),
            (std::vector<std::string>{"You win 100!", "Wait a few seconds, restacking..."}));
  EXPECT_FALSE(f.LogWith("[0] Restack routine").empty());
}

TEST(PayOut, MovesLoosePlatinumIntoTheBackpackWhenTicked) {
  test::StandFixture f({.crystal = 100, .loose_platinum = 25});
  f.Attach();
  f.main.SetChecked("CheckBox14", false);
  f.main.SetChecked("CheckBox12", true);
  PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", 500);
  for (const Item& i : f.MainContainer().items) EXPECT_NE(i.id, item::kPlatinumCoin);
}

// No single stack holds a portion: it is paid from several, and what the stand lacks is logged
// and sounded.
TEST(PayOut, SeveralStacksAndShortfall) {
  struct Case {
    const char* name;
    std::vector<Item> main;  // besides the backpack, which comes last
    std::vector<Item> backpack;
    int64_t stake;
    int index;
    int64_t paid;
    std::vector<std::string> shortfall_lines;
  } cases[] = {
      {"PlatinumFromTwoStacks",
       {{item::kCrystalCoin, 100}},
       {{item::kPlatinumCoin, 30}, {item::kPlatinumCoin, 40}},
       505,
       1,
       959,
       {}},
      {"CrystalFromThreeStacks",
       {{item::kCrystalCoin, 60}, {item::kCrystalCoin, 60}, {item::kCrystalCoin, 60}},
       {},
       7500,
       0,
       15000,
       {}},
      {"PlatinumPaysForTheCrystalTheStandLacks",
       {{item::kCrystalCoin, 3}},
       {{item::kPlatinumCoin, 100}},
       500,
       0,
       400,
       {"PAYOUT SHORTFALL:600 (CC:6 PC:0)"}},
      {"NoCrystalAtAllPlatinumPaysTheWin",
       {},
       {{item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100},
        {item::kPlatinumCoin, 100}},
       500,
       0,
       800,
       {"PAYOUT SHORTFALL:200 (CC:2 PC:0)"}},
      {"LoosePlatinumPaysForCrystalToo",
       {{item::kCrystalCoin, 2}, {item::kPlatinumCoin, 100}},
       {{item::kPlatinumCoin, 100}},
       200,
       0,
       400,
       {}},
      {"BackpackShortLooseCoinsHelp",
       {{item::kCrystalCoin, 100}, {item::kPlatinumCoin, 50}},
       {{item::kPlatinumCoin, 20}},
       505,
       1,
       959,
       {}},
      {"NoPlatinumAnywhere",
       {{item::kCrystalCoin, 100}},
       {},
       505,
       1,
       900,
       {"PAYOUT SHORTFALL:59 (CC:0 PC:59)"}},
  };
  for (const Case& c : cases) {
    test::StandFixture f({.crystal = 0, .platinum = 0});
    f.Attach();
    f.main.SetChecked("CheckBox14", false);
    f.main.SetItemIndex("ComboBox1", c.index);
    std::vector<Item>& items = f.MainContainer().items;
    const Item backpack = items.at(0);
    items = c.main;
    items.push_back(backpack);
    f.PlatinumBackpack().items = c.backpack;
    const int64_t coins = f.CoinTotal();
    const PayoutResult r = PayOut(f.stand, ReadRoundSettings(f.stand), "Ann", c.stake);
    EXPECT_EQ(r.paid, c.paid) << c.name;
    EXPECT_EQ(r.shortfall, r.total - c.paid) << c.name;
    EXPECT_EQ(f.CounterWorth(), c.paid) << c.name;
    EXPECT_EQ(f.LogWith("PAYOUT SHORTFALL"), c.shortfall_lines) << c.name;
    EXPECT_EQ(f.sound.played.size(), c.shortfall_lines.size()) << c.name;
    EXPECT_EQ(f.CoinTotal(), coins) << c.name;
    // The texts said stay as they are: the full amount is announced.
    EXPECT_EQ(f.Spoken().at(0), "You win " + f.state.LastWinText + "!") << c.name;
  }
}

}  // namespace
}  // namespace zarvik::game
