// The custody books: lots settled by what the client shows, in the server's order, by fences,
// and the counter's differences booked to the players they belong to.
#include <gtest/gtest.h>

#include "game/custody.h"

namespace zarvik::game {
namespace {

// A stand whose bag holds 10000 in the main container and 2000 in the backpack, with Ann on the
// spot having laid 500.
struct Books {
  Books() {
    custody.Reconcile({0, 10000, std::nullopt, "", ""});
    custody.Reconcile({0, std::nullopt, 2000, "", ""});
    custody.Reconcile({500, 10000, std::nullopt, "Ann", ""});
  }
  Reconciled See(std::optional<int64_t> counter, std::optional<int64_t> main,
                 std::optional<int64_t> backpack = std::nullopt, const std::string& spot = "Ann") {
    return custody.Reconcile({counter, main, backpack, spot, ""});
  }
  Custody custody;
};

TEST(Custody, ALootSettlesWhenItShowsHoweverLateAndOnlyThen) {
  Books b;
  EXPECT_EQ(b.custody.Book("Ann").laid, 500);
  const int64_t loot = b.custody.Enter("Ann", Place::kCounter, Place::kMain, 500, "loot", 0);
  EXPECT_EQ(b.custody.OnCounter("Ann"), 0);
  // Held up on the network for many seconds: nothing is settled, nothing laid or picked up.
  for (int i = 0; i < 3; ++i) {
    const Reconciled r = b.See(500, 10000);
    EXPECT_TRUE(r.arrived.empty() && r.returned.empty() && r.picked_up.empty() && r.laid.empty());
  }
  EXPECT_TRUE(b.custody.Pending(loot));
  const Reconciled r = b.See(0, 10500);
  ASSERT_EQ(r.arrived.size(), 1u);
  EXPECT_TRUE(r.unmatched.empty());
  EXPECT_TRUE(r.picked_up.empty());
  EXPECT_EQ(b.custody.Share("Ann"), 500);
  EXPECT_EQ(b.custody.Book("Ann").taken, 500);
  EXPECT_EQ(b.custody.Share(""), 12000);
}

TEST(Custody, AFenceReturnsWhatNeverArrived) {
  Books b;
  b.custody.Enter("Ann", Place::kCounter, Place::kMain, 500, "loot", 0);
  const int64_t opening = b.custody.EnterAction();
  b.custody.Fence(opening);
  // The fence is seen while the backpack shows: the main container's lots wait for its reading.
  EXPECT_TRUE(b.See(500, std::nullopt, 2000).returned.empty());
  const Reconciled r = b.See(500, 10000);
  ASSERT_EQ(r.returned.size(), 1u);
  EXPECT_EQ(b.custody.OnCounter("Ann"), 500);
  EXPECT_EQ(b.custody.Share("Ann"), 0);
  EXPECT_TRUE(b.custody.InFlight().empty());
}

// Two hand-backs from the main container: the server carries them out in order, and one seen
// carried out fences those sent before it.
TEST(Custody, ArrivalsSettleTheOldestLotsAndFenceTheEarlierOnes) {
  struct Case {
    const char* what;
    int64_t main_after;
    int64_t ann_paid, bob_paid;
    size_t pending;
  };
  const Case cases[] = {
      {"the first of two equal drops", 9900, 100, 0, 1},
      {"both", 9800, 100, 100, 0},
      {"neither yet", 10000, 0, 0, 2},
  };
  for (const Case& c : cases) {
    Books b;
    b.custody.Transfer("", "Ann", 100);
    b.custody.Transfer("", "Bob", 100);
    b.custody.Enter("Ann", Place::kMain, Place::kCounter, 100, "drop", 0);
    b.custody.Enter("Bob", Place::kMain, Place::kCounter, 100, "drop", 0);
    b.See(500 + 10000 - c.main_after, c.main_after);
    EXPECT_EQ(b.custody.Book("Ann").paid, c.ann_paid) << c.what;
    EXPECT_EQ(b.custody.Book("Bob").paid, c.bob_paid) << c.what;
    EXPECT_EQ(b.custody.InFlight().size(), c.pending) << c.what;
  }
  // A drop refused and a later one carried out: the first is back in its owner's share.
  Books b;
  b.custody.Transfer("", "Ann", 1000);
  b.custody.Enter("Ann", Place::kMain, Place::kCounter, 1000, "drop", 0);
  b.custody.Enter("Ann", Place::kBackpack, Place::kCounter, 5, "drop", 0);
  const Reconciled r = b.See(505, 10000, 1995);
  EXPECT_EQ(r.arrived.size(), 1u);
  EXPECT_EQ(r.returned.size(), 1u);
  EXPECT_EQ(b.custody.Share("Ann"), 995);
  EXPECT_EQ(b.custody.Book("Ann").paid, 5);
}

TEST(Custody, MoneyMatchingNoLotIsTheStandsNeverThePlayers) {
  Books b;
  const Reconciled r = b.See(500, 10300);
  ASSERT_EQ(r.unmatched.size(), 1u);
  EXPECT_EQ(r.unmatched[0].worth, 300);
  EXPECT_EQ(b.custody.Share("Ann"), 0);
  EXPECT_EQ(b.custody.Share(""), 12300);
  EXPECT_TRUE(b.See(500, 10300).unmatched.empty());
}

TEST(Custody, TheCounterIsBookedToWhoseCoinsTheyAre) {
  Books b;
  b.custody.Transfer("", "Ann", 1000);
  b.custody.Enter("Ann", Place::kMain, Place::kCounter, 1000, "payout", 0);
  b.See(1500, 9000);
  EXPECT_TRUE(b.custody.PaidOutOnCounter());
  // Bob steps up and lays 700 beside Ann's coins; Ann's stay hers.
  b.See(2200, 9000, std::nullopt, "Bob");
  EXPECT_EQ(b.custody.OnCounter("Ann"), 1500);
  EXPECT_EQ(b.custody.OnCounter("Bob"), 700);
  // Bob picks up 1700: his own first, the rest is Ann's loss to him.
  const Reconciled r = b.See(500, 9000, std::nullopt, "Bob");
  EXPECT_EQ(b.custody.Book("Bob").picked_up, 1700);
  EXPECT_EQ(b.custody.Book("Bob").gained, 1000);
  EXPECT_EQ(b.custody.Book("Ann").picked_up, 0);
  EXPECT_EQ(b.custody.Book("Ann").lost, 1000);
  EXPECT_FALSE(r.picked_up.empty());
  // Coins laid with nobody on the spot are the last one's seen there.
  b.See(600, 9000, std::nullopt, "");
  EXPECT_EQ(b.custody.OnCounter("Bob"), 100);
}

// Ann picks her 500 up and walks off, Bob steps up, and only then the stand reads again: the pick-up
// is Ann's own, not Bob's gain. What goes beyond the leaver's own coins is the newcomer's pick-up.
TEST(Custody, APickUpBeforeTheSpotChangedHandsIsTheLeavers) {
  Books b;
  b.See(0, 10000, std::nullopt, "Bob");
  EXPECT_EQ(b.custody.Book("Ann").picked_up, 500);
  EXPECT_EQ(b.custody.Book("Ann").lost, 0);
  EXPECT_EQ(b.custody.Book("Bob").gained, 0);

  Books c;
  c.See(800, 10000, std::nullopt, "Cid");  // Cid lays 300 beside Ann's 500
  c.See(0, 10000, std::nullopt, "Bob");
  EXPECT_EQ(c.custody.Book("Cid").picked_up, 300);
  EXPECT_EQ(c.custody.Book("Bob").picked_up, 500);
  EXPECT_EQ(c.custody.Book("Bob").gained, 500);
  EXPECT_EQ(c.custody.Book("Ann").lost, 500);
}

// While the counter was out of sight (the stand thrown out of the game) Ann may have picked her
// 500 up and gone, and Bob laid the same: the counter reads as before. Seen all the while, a
// newcomer beside coins left lying laid nothing.
// A pick-up is no claim: a hand that takes coins it did not lay is their owner's loss, as when
// the stand watched.
TEST(Custody, CoinsLeftBeforeAStretchUnseenAreTheNewcomersOnlyWhenTheyClaimThem) {
  struct Case {
    const char* what;
    bool unseen;
    const char* then_on_spot;  // seen on the spot before Bob acts; empty: nobody else
    bool bob_picks_up;         // or else he bets (a claim)
    int64_t ann_picked_up, bob_laid, bob_on_counter, ann_on_counter, bob_gained;
  };
  const Case cases[] = {
      {"unseen, Bob bets", true, "", false, 500, 500, 500, 0, 0},
      {"unseen, Bob picks them up", true, "", true, 0, 0, 0, 0, 500},
      {"unseen, Ann came back first", true, "Ann", false, 0, 0, 0, 500, 0},
      {"unseen, Cid stood there in between", true, "Cid", false, 0, 0, 0, 500, 0},
      {"seen all the while, Bob bets", false, "", false, 0, 0, 0, 500, 0},
      {"seen all the while, Bob picks them up", false, "", true, 0, 0, 0, 0, 500},
  };
  for (const Case& c : cases) {
    Books b;
    if (c.unseen) b.See(std::nullopt, std::nullopt, std::nullopt, "");
    const Reconciled back = b.See(500, 10000, std::nullopt, "Bob");
    EXPECT_EQ(back.in_doubt.size(), c.unseen ? 1u : 0u) << c.what;
    if (*c.then_on_spot) {
      b.See(500, 10000, std::nullopt, c.then_on_spot);
      b.See(500, 10000, std::nullopt, "Bob");
    }
    if (c.bob_picks_up) {
      b.See(0, 10000, std::nullopt, "Bob");
    } else {
      b.custody.Claim("Bob");
    }
    EXPECT_EQ(b.custody.Book("Ann").picked_up, c.ann_picked_up) << c.what;
    EXPECT_EQ(b.custody.Book("Bob").laid, c.bob_laid) << c.what;
    EXPECT_EQ(b.custody.OnCounter("Bob"), c.bob_on_counter) << c.what;
    EXPECT_EQ(b.custody.OnCounter("Ann"), c.ann_on_counter) << c.what;
    EXPECT_EQ(b.custody.Book("Bob").gained, c.bob_gained) << c.what;
    EXPECT_EQ(b.custody.Book("Ann").lost, c.bob_gained) << c.what;
  }
}

TEST(Custody, TheCounterWaitsWhileAMoveOfItsCoinsCannotBeSeen) {
  Books b;
  b.custody.Enter("Ann", Place::kCounter, Place::kMain, 500, "loot", 0);
  // The backpack shows in place of the main container: the counter's 500 gone is no pick-up.
  EXPECT_TRUE(b.See(0, std::nullopt, 2000).picked_up.empty());
  const Reconciled r = b.See(0, 10500);
  EXPECT_EQ(r.arrived.size(), 1u);
  EXPECT_TRUE(r.picked_up.empty());
  EXPECT_EQ(b.custody.Share("Ann"), 500);
  // Picked up while the move was on its way: the move can no longer arrive.
  Books c;
  c.custody.Enter("Ann", Place::kCounter, Place::kMain, 500, "loot", 0);
  c.See(0, 10000);
  EXPECT_EQ(c.custody.Book("Ann").picked_up, 500);
  EXPECT_TRUE(c.custody.InFlight().empty());
}

}  // namespace
}  // namespace zarvik::game
