// A character's coins as the server would load them from its rows.
#include "serverdb/item_rows.h"

#include <gtest/gtest.h>

#include "serverdb/database.h"
#include "sim/items.h"

namespace zarvik::serverdb {
namespace {

// The server ids of the coins and containers (items.otb 10.98).
int32_t ClientId(int32_t server_id) {
  switch (server_id) {
    case 2160: return sim::item::kCrystalCoin;
    case 2152: return sim::item::kPlatinumCoin;
    case 2148: return sim::item::kGoldCoin;
    case 1987: return sim::item::kBag;
    case 1988: return sim::item::kBrownBackpack;
    default: return 0;
  }
}

struct CountCase {
  const char* what;
  Store store;
  std::vector<ItemRow> rows;
  Coins expected;
};

TEST(CountCoins, OnlyWhatHangsFromARootOfTheStore) {
  const std::vector<CountCase> cases = {
      {"a bag in the backpack slot, a backpack in it",
       Store::kInventory,
       {{3, 101, 1987, 1}, {101, 102, 2160, 100}, {101, 103, 1988, 1}, {103, 104, 2152, 37},
        {103, 105, 2148, 12}},
       {100, 37, 12}},
      {"coins in a hand slot", Store::kInventory, {{6, 101, 2152, 5}}, {0, 5, 0}},
      {"a row whose container is gone, and what lies in it",
       Store::kInventory,
       {{3, 101, 1988, 1}, {101, 102, 2152, 10}, {150, 103, 1988, 1}, {103, 104, 2160, 3}},
       {0, 10, 0}},
      {"pid 0 is no inventory slot", Store::kInventory, {{0, 101, 2160, 1}}, {0, 0, 0}},
      {"two containers in each other, hanging from nothing",
       Store::kInventory,
       {{102, 101, 1988, 1}, {101, 102, 1988, 1}, {101, 103, 2160, 9}},
       {0, 0, 0}},
      {"a depot chest's rows hang from the depot number",
       Store::kDepot,
       {{1, 101, 2160, 40}, {1, 102, 1988, 1}, {102, 103, 2152, 3}},
       {40, 3, 0}},
      {"depot numbers stop at 99", Store::kDepot, {{100, 101, 2160, 40}}, {0, 0, 0}},
      {"a later row of the same sid replaces the earlier",
       Store::kDepot,
       {{1, 101, 2160, 40}, {1, 101, 2152, 7}},
       {0, 7, 0}},
      {"the inbox", Store::kInbox, {{0, 101, 2152, 2}}, {0, 2, 0}},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(CountCoins(c.rows, c.store, ClientId), c.expected) << c.what;
  }
}

TEST(CountCoins, TheClientsAnswerReadAsEveryCharactersCoins) {
  const std::string dump =
      "Stand Keeper\tp\t0\t0\t0\t0\n"
      "Ann\tp\t0\t0\t0\t0\n"
      "Stand Keeper\ti\t3\t101\t1987\t1\n"
      "Stand Keeper\ti\t101\t102\t2160\t100\n"
      "Stand Keeper\td\t1\t101\t2160\t5\n"
      "Stand Keeper\tb\t0\t101\t2152\t8\n";
  const auto coins = CountAllCoins(ParseRowDump(dump), ClientId);
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(coins.at("Ann"), CharacterCoins{});
  EXPECT_EQ(coins.at("Stand Keeper").inventory, (Coins{100, 0, 0}));
  EXPECT_EQ(coins.at("Stand Keeper").depot, (Coins{5, 8, 0}));
  EXPECT_EQ(coins.at("Stand Keeper").Worth(), 10508);
}

TEST(CountCoins, AnAnswerThatIsNoRowIsAnError) {
  for (const char* dump : {"Ann\ti\t3\t101\n", "Ann\tx\t3\t101\t2160\t1\n", "Ann\ti\t3\tsid\t2160\t1\n"}) {
    EXPECT_THROW(ParseRowDump(dump), DatabaseError) << dump;
  }
}

}  // namespace
}  // namespace zarvik::serverdb
