// Every player's books beside the ledger's rows for them.
#include "headless/player_books.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvik::headless {
namespace {

sim::PlayerRecord Player(const std::string& name, int64_t laid, int64_t picked_up,
                         int64_t left_ms = 5000) {
  sim::PlayerRecord p;
  p.name = name;
  p.arrived_ms = 1000;
  p.left_ms = left_ms;
  p.wallet_start = 10000;
  p.wallet_now = 10000 - laid + picked_up;
  p.laid = laid;
  p.picked_up = picked_up;
  p.last_lay_ms = laid > 0 ? 2000 : -1;
  p.last_pickup_ms = picked_up > 0 ? 4000 : -1;
  return p;
}

void Book(RoundsByName& ledger, const std::string& name, int64_t taken, int64_t paid,
          int64_t at_ms = 3000) {
  game::RoundRecord r;
  r.virtual_ms = at_ms;
  r.player = name;
  r.counter = r.taken = taken;
  r.paid = paid;
  r.result = paid > 0 ? game::RoundResult::Win : game::RoundResult::Loss;
  ledger.OnRound(r);
}

struct BooksCase {
  const char* name;
  std::vector<sim::PlayerRecord> players;
  std::vector<std::pair<int64_t, int64_t>> ann_rounds;  // (taken, paid) booked for Ann
  int64_t counter_worth;
  bool reconciled;
  const char* first;
};

class PlayerBooks : public ::testing::TestWithParam<BooksCase> {};

TEST_P(PlayerBooks, BalanceOnlyWhenEveryCoinWentAsTheRoundsSay) {
  const BooksCase& c = GetParam();
  RoundsByName ledger(nullptr);
  for (const auto& [taken, paid] : c.ann_rounds) Book(ledger, "Ann", taken, paid);
  const Books books = KeepBooks(c.players, ledger, c.counter_worth, 9000);
  EXPECT_EQ(books.reconciled, c.reconciled);
  EXPECT_EQ(books.first_unreconciled, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Headless, PlayerBooks,
    ::testing::Values(
        BooksCase{"AWinPickedUp", {Player("Ann", 500, 1000)}, {{500, 1000}}, 0, true, ""},
        BooksCase{"ALoss", {Player("Ann", 500, 0)}, {{500, 0}}, 0, true, ""},
        // Two players of one name share a book.
        BooksCase{"OneNameTwice",
                  {Player("Ann", 500, 1000), Player("Ann", 700, 0)},
                  {{500, 1000}, {700, 0}},
                  0,
                  true,
                  ""},
        // A coin that left the player without a booked round.
        BooksCase{"TakenWithoutARound", {Player("Ann", 500, 0)}, {}, 0, false, "Ann"},
        // A booked payout that never reached the player, who waited and picked up nothing.
        BooksCase{"PaidButNeverThere", {Player("Ann", 500, 0)}, {{500, 1000}}, 0, false, "Ann"},
        // Walked off before the payout: what lay on the counter counts as theirs.
        BooksCase{"WalkedOffBeforeThePayout",
                  {[] {
                    sim::PlayerRecord p = Player("Ann", 500, 0);
                    p.left_behind = 1000;
                    return p;
                  }()},
                  {{500, 1000}},
                  0,
                  true,
                  ""},
        // Still on the spot at the end, the payout lying on the counter.
        BooksCase{"StillThereAtTheEnd", {Player("Ann", 500, 0, -1)}, {{500, 1000}}, 1000, true,
                  ""},
        // A round booked for a name nobody bears (the name read wrong from the chat).
        BooksCase{"ANameNobodyBears", {Player("Bob", 0, 0)}, {{500, 0}}, 0, false, "Ann"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two players of one name: the first one's books do not balance at her departure, even though
// the second one's round later makes the sums meet again.
TEST(PlayerBooks, TheTimeIsTheFirstDepartureAtWhichTheBooksDidNotBalance) {
  RoundsByName booked(nullptr);
  Book(booked, "Ann", 500, 0, 3000);    // the first Ann laid 500 and picked up 1000
  Book(booked, "Ann", 1000, 0, 13000);  // the second lost 1000 she did not lay
  sim::PlayerRecord first = Player("Ann", 500, 1000, 5000);
  sim::PlayerRecord second = Player("Ann", 0, 0, 15000);
  const Books books = KeepBooks({first, second}, booked, 0, 20000);
  EXPECT_FALSE(books.reconciled);
  EXPECT_EQ(books.first_unreconciled, "Ann");
  EXPECT_EQ(books.first_unreconciled_ms, 5000);
  ASSERT_EQ(books.players.size(), 1u);
  EXPECT_EQ(books.players[0].taken, 1500);
  EXPECT_EQ(books.players[0].wallet_change, 500);
}

}  // namespace
}  // namespace zarvik::headless
