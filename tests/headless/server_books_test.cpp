// The database's coins before and after a run on a real server, against the books.
#include "headless/server_books.h"

#include <gtest/gtest.h>

namespace zarvik::headless {
namespace {

using serverdb::CharacterCoins;
using serverdb::Coins;

CharacterCoins Carrying(int64_t crystal, int64_t platinum, int64_t depot_crystal = 0) {
  return {Coins{crystal, platinum, 0}, Coins{depot_crystal, 0, 0}};
}

PlayerBook Book(const std::string& name, int64_t taken, int64_t paid, int64_t on_counter = 0) {
  PlayerBook b{name};
  b.taken = taken;
  b.paid = paid;
  b.on_counter = on_counter;
  return b;
}

struct Case {
  const char* what;
  std::map<std::string, CharacterCoins> after;
  std::vector<PlayerBook> books;
  bool reconciled;
};

TEST(ReconcileDatabase, EveryCharactersChangeAgainstTheBooks) {
  // Before: the stand 10 crystal in the bag and 5 in the depot, Ann 2 crystal, Bob 300 platinum.
  const std::map<std::string, CharacterCoins> before = {
      {"Stand Keeper", Carrying(10, 0, 5)}, {"Ann", Carrying(2, 0)}, {"Bob", Carrying(0, 300)}};
  const std::vector<Case> cases = {
      {"Ann won 200 on a 100 stake, Bob lost 50",
       {{"Stand Keeper", Carrying(9, 50, 5)}, {"Ann", Carrying(3, 0)}, {"Bob", Carrying(0, 250)}},
       {Book("Ann", 100, 200), Book("Bob", 50, 0)},
       true},
      {"the stand moved money into its depot: only the sum counts",
       {{"Stand Keeper", Carrying(4, 50, 10)}, {"Ann", Carrying(3, 0)}, {"Bob", Carrying(0, 250)}},
       {Book("Ann", 100, 200), Book("Bob", 50, 0)},
       true},
      {"Bob's payout of 150 still lies on the counter at the end",
       {{"Stand Keeper", Carrying(10, 0, 4)}, {"Ann", Carrying(2, 0)}, {"Bob", Carrying(0, 250)}},
       {Book("Bob", 50, 150, 150)},
       true},
      {"the stand paid Ann one platinum too little",
       {{"Stand Keeper", Carrying(9, 51, 5)}, {"Ann", Carrying(2, 99)}, {"Bob", Carrying(0, 250)}},
       {Book("Ann", 100, 200), Book("Bob", 50, 0)},
       false},
      {"a coin appeared in Bob's backpack that no round paid",
       {{"Stand Keeper", Carrying(10, 0, 5)}, {"Ann", Carrying(2, 0)}, {"Bob", Carrying(0, 301)}},
       {},
       false},
      {"a round booked for a name no character bears",
       {{"Stand Keeper", Carrying(11, 0, 5)}, {"Ann", Carrying(2, 0)}, {"Bob", Carrying(0, 300)}},
       {Book("Bop", 100, 0)},
       false},
  };
  for (const Case& c : cases) {
    Books books;
    books.players = c.books;
    const ServerBooks result = ReconcileDatabase(before, c.after, "Stand Keeper", books);
    EXPECT_EQ(result.reconciled, c.reconciled) << c.what;
    ASSERT_FALSE(result.characters.empty()) << c.what;
    EXPECT_TRUE(result.characters.front().stand) << c.what;
  }
}

TEST(ReconcileDatabase, ShowsEachCharactersChangeAndWhatWasExpected) {
  Books books;
  books.players = {Book("Ann", 100, 200)};
  const ServerBooks result = ReconcileDatabase({{"Stand Keeper", Carrying(10, 0)}, {"Ann", Carrying(2, 0)}},
                                               {{"Stand Keeper", Carrying(9, 0)}, {"Ann", Carrying(3, 0)}},
                                               "Stand Keeper", books);
  ASSERT_EQ(result.characters.size(), 2u);
  EXPECT_EQ(result.characters[0].change, -100);
  EXPECT_EQ(result.characters[0].expected, -100);
  EXPECT_EQ(result.characters[1].name, "Ann");
  EXPECT_EQ(result.characters[1].change, 100);
  EXPECT_TRUE(result.reconciled);
}

}  // namespace
}  // namespace zarvik::headless
