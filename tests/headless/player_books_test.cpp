// Every player's books beside the ledger's rows for them.
#include "headless/player_books.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/round_record.h"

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
  p.last_pickup_ms = laid > 0 ? 4000 : -1;  // whatever lay there after the result, maybe nothing
  return p;
}

// Laid and went without picking up (or is still there).
sim::PlayerRecord NeverPickedUp(sim::PlayerRecord p) {
  p.last_pickup_ms = -1;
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

struct Row {
  const char* name;
  int64_t taken, paid;
  int64_t at_ms = 3000;
};

// Ann walked off at 5000 without picking up the payout of her round.
sim::PlayerRecord AnnWalkedOff() {
  sim::PlayerRecord p = NeverPickedUp(Player("Ann", 500, 0));
  p.left_behind = 1000;
  return p;
}

// Bob came after her, at 6000, and laid 500.
sim::PlayerRecord BobAfterAnn() {
  sim::PlayerRecord p = Player("Bob", 500, 0, 9000);
  p.arrived_ms = 6000;
  p.last_lay_ms = 7000;
  return p;
}

// Ann laid 500 at 2000 and Rex, beside the counter, took it at 2500; he left at 4000, she
// (with nothing to pick up) at 5000.
sim::PlayerRecord AnnRobbed() { return NeverPickedUp(Player("Ann", 500, 0)); }
sim::PlayerRecord RexTheThief(const char* name = "Rex") {
  sim::PlayerRecord p = Player(name, 0, 0, 4000);
  p.wallet_now += 500;
  p.taken = 500;
  return p;
}

struct BooksCase {
  const char* name;
  std::vector<sim::PlayerRecord> players;
  std::vector<Row> rounds;
  int64_t counter_worth;
  bool reconciled;
  const char* first;
  std::vector<game::CoinsTaken> thefts = {};  // as the stand booked them
};

class PlayerBooks : public ::testing::TestWithParam<BooksCase> {};

TEST_P(PlayerBooks, BalanceOnlyWhenEveryCoinWentAsTheRoundsSay) {
  const BooksCase& c = GetParam();
  RoundsByName ledger(nullptr);
  for (const Row& r : c.rounds) Book(ledger, r.name, r.taken, r.paid, r.at_ms);
  for (const game::CoinsTaken& t : c.thefts) ledger.OnCoinsTaken(t);
  const Books books = KeepBooks(c.players, ledger, c.counter_worth, 9000);
  EXPECT_EQ(books.reconciled, c.reconciled);
  EXPECT_EQ(books.first_unreconciled, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Headless, PlayerBooks,
    ::testing::Values(
        BooksCase{"AWinPickedUp", {Player("Ann", 500, 1000)}, {{"Ann", 500, 1000}}, 0, true, ""},
        BooksCase{"ALoss", {Player("Ann", 500, 0)}, {{"Ann", 500, 0}}, 0, true, ""},
        // Two players of one name share a book.
        BooksCase{"OneNameTwice",
                  {Player("Ann", 500, 1000), Player("Ann", 700, 0)},
                  {{"Ann", 500, 1000}, {"Ann", 700, 0}},
                  0,
                  true,
                  ""},
        // A coin that left the player without a booked round.
        BooksCase{"TakenWithoutARound", {Player("Ann", 500, 0)}, {}, 0, false, "Ann"},
        // A booked payout that never reached the player, who waited and picked up nothing.
        BooksCase{"PaidButNeverThere", {Player("Ann", 500, 0)}, {{"Ann", 500, 1000}}, 0, false,
                  "Ann"},
        // Walked off before the payout; nobody came after her: it still lies there, hers.
        BooksCase{"WalkedOffAndNobodyCame", {AnnWalkedOff()}, {{"Ann", 500, 1000}}, 1000, true,
                  ""},
        // The stand took her payout into keeping before Bob's round: both balance.
        BooksCase{"WalkedOffAndKeptForHer",
                  {AnnWalkedOff(), BobAfterAnn()},
                  {{"Ann", 500, 1000}, {"Ann", 1000, 0, 6500}, {"Bob", 500, 0, 7500}},
                  0,
                  true,
                  ""},
        // Her payout became Bob's stake: her books and his are both out.
        BooksCase{"WalkedOffAndTheNextOneStakedIt",
                  {AnnWalkedOff(), BobAfterAnn()},
                  {{"Ann", 500, 1000}, {"Bob", 1500, 0, 7500}},
                  0,
                  false,
                  "Ann"},
        // Kept for her after Bob's round had begun: too late, his round could have had it.
        BooksCase{"KeptOnlyAfterTheNextRound",
                  {AnnWalkedOff(), BobAfterAnn()},
                  {{"Ann", 500, 1000}, {"Bob", 500, 0, 7500}, {"Ann", 1000, 0, 8000}},
                  0,
                  false,
                  "Ann"},
        // Another Ann steps up before anyone else: the payout is still the name's, she stakes it
        // with her own 500 and wins; the two are closed together, before Bob's round.
        BooksCase{"ComesBackUnderTheSameName",
                  {AnnWalkedOff(),
                   [] {
                     sim::PlayerRecord p = Player("Ann", 500, 3000, 8000);
                     p.arrived_ms = 6000;
                     p.last_lay_ms = 6500;
                     p.last_pickup_ms = 7500;
                     return p;
                   }(),
                   [] {
                     sim::PlayerRecord p = Player("Bob", 500, 0, 11000);
                     p.arrived_ms = 9000;
                     return p;
                   }()},
                  {{"Ann", 500, 1000}, {"Ann", 1500, 3000, 7000}, {"Bob", 500, 0, 9500}},
                  0,
                  true,
                  ""},
        // Two of one name at once, one giving up waiting for the spot before the other's round
        // is over: the round cannot tell them apart, they are closed together.
        BooksCase{"TwoOfOneNameAtOnce",
                  {Player("Ann", 0, 0, 4000), Player("Ann", 500, 0, 5000)},
                  {{"Ann", 500, 0}},
                  0,
                  true,
                  ""},
        // Still on the spot at the end, the payout lying on the counter.
        BooksCase{"StillThereAtTheEnd", {NeverPickedUp(Player("Ann", 500, 0, -1))}, {{"Ann", 500, 1000}}, 1000,
                  true, ""},
        // A round booked for a name nobody bears (the name read wrong from the chat).
        BooksCase{"ANameNobodyBears", {Player("Bob", 0, 0)}, {{"Ann", 500, 0}}, 0, false, "Ann"},
        // Coins taken off the counter by another: booked as her loss and his gain, both balance.
        BooksCase{"ATheftBookedAsTheOwnersLoss", {AnnRobbed(), RexTheThief()}, {}, 0, true, "",
                  {{2500, "Ann", "Rex", 500}}},
        // The stand took the theft for her own pick-up: the thief's wallet grew by nothing the
        // stand booked, hers shrank.
        BooksCase{"ATheftNotBooked", {AnnRobbed(), RexTheThief()}, {}, 0, false, "Rex"},
        // Put down to another player who stood by.
        BooksCase{"ATheftPutDownToTheWrongPlayer",
                  {AnnRobbed(), RexTheThief(), Player("Bob", 0, 0)},
                  {},
                  0,
                  false,
                  "Rex",
                  {{2500, "Ann", "Bob", 500}}},
        // Booked as a loss of the stand's own coins: neither book is touched.
        BooksCase{"ATheftOfTheWrongOwnersCoins", {AnnRobbed(), RexTheThief()}, {}, 0, false, "Ann",
                  {{2500, "", "Rex", 500}}},
        // Booked as the client showed it, just after the thief had gone out of view.
        BooksCase{"ATheftSeenJustAfterTheThiefLeft", {AnnRobbed(), RexTheThief()}, {}, 0, true,
                  "", {{4100, "Ann", "Rex", 500}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two players of one name: the first one's books do not balance at her departure, even though
// the second one's round later makes the sums meet again.
TEST(PlayerBooks, TheTimeIsTheFirstDepartureAtWhichTheBooksDidNotBalance) {
  RoundsByName booked(nullptr);
  Book(booked, "Ann", 500, 0, 3000);    // the first Ann laid 500 and picked up 1000
  Book(booked, "Ann", 1000, 0, 13000);  // the second lost 1000 she did not lay
  sim::PlayerRecord first = Player("Ann", 500, 1000, 5000);
  sim::PlayerRecord second = Player("Ann", 0, 0, 15000);
  second.arrived_ms = 10000;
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
