// The counter as players leave it: junk among the coins, and the coins of several players lying
// together. The stake is whatever coins lie in the counter field's first two slots when the round
// begins, whoever laid them; junk in front of them hides them until the cleaner has thrown it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_stand.h"
#include "game/round_record.h"

namespace zarvik::faults {
namespace {

using game::RoundResult;

// The counter square's items, top first (slot 0 of the counter field first).
void LayCounter(FaultStand& f, std::vector<sim::Item> items) { f.CounterTile().items = items; }

int64_t CountOn(FaultStand& f, const sim::Position& where, int32_t item_id) {
  const sim::Tile* tile = f.world().FindTile(where);
  int64_t n = 0;
  if (tile == nullptr) return 0;
  for (const sim::Item& item : tile->items) n += item.id == item_id ? item.count : 0;
  return n;
}

constexpr sim::Item Crystal(int32_t n) { return {sim::item::kCrystalCoin, n, 0}; }
constexpr sim::Item Platinum(int32_t n) { return {sim::item::kPlatinumCoin, n, 0}; }

// Ann's 5 crystal coins lie under a bone, with Bob's 10 and Cid's 20 below. The cleaner throws
// the bone onto the trash square at the first half second; the tick then counts slots 0 and 1:
// Ann's and Bob's coins, 1500. Two crystal stacks are looted, the win pays 3000, and Cid's coins
// never took part.
TEST(Counter, JunkIsThrownOffAndTheFirstTwoStacksAreTheStake) {
  FaultStand f;
  f.Greet("Ann");
  LayCounter(f, {{sim::item::kJunkBone, 1, 0}, Crystal(5), Crystal(10), Crystal(20)});
  const int64_t coins = f.CoinTotal();
  f.RigRolls({6});
  f.Say("Ann", "h");
  f.RunFor(1000);

  EXPECT_EQ(CountOn(f, f.site().NextDepot(), sim::item::kJunkBone), 1);
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.counter, 1500);
  EXPECT_EQ(round.taken, 1500);
  EXPECT_EQ(round.result, RoundResult::Win);
  EXPECT_EQ(f.CounterWorth(), 2000 + 3000);
  EXPECT_EQ(CountOn(f, f.site().Counter(), sim::item::kJunkBone), 0);
  EXPECT_EQ(f.CoinTotal(), coins);
  EXPECT_TRUE(f.ui.errors.empty());
}

// Before the cleaner's first pass the junk still lies in slot 0: only slot 1 counts, 500, and
// the round takes those 500 only; the stacks below the first two slots stay where they lie.
TEST(Counter, JunkInSlotZeroHidesAllButOneStack) {
  FaultStand f;
  f.Greet("Ann");
  LayCounter(f, {{sim::item::kJunkTorch, 1, 0}, Crystal(5), Crystal(10), Platinum(40)});
  const int64_t coins = f.CoinTotal();
  f.RigRolls({1});
  f.Say("Ann", "h");
  f.Tick();

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = f.rounds.rounds[0];
  EXPECT_EQ(round.counter, 500);
  EXPECT_EQ(round.taken, 500);
  EXPECT_EQ(f.CounterWorth(), 1000 + 40) << "the stacks it did not count";
  EXPECT_EQ(round.result, RoundResult::Loss);
  EXPECT_EQ(CountOn(f, f.site().Counter(), sim::item::kJunkTorch), 1) << "no cleaner ran";
  EXPECT_EQ(f.CoinTotal(), coins);
}

// Platinum coins on the counter stay while "PC is trash (On DP)" is ticked and are thrown off
// with it unticked; crystal coins always stay.
TEST(Counter, PlatinumIsTrashOnlyWhenSoSet) {
  for (const bool pc_is_trash_on_dp_only : {true, false}) {
    FaultStand f;
    f.main.SetChecked("CheckBox16", pc_is_trash_on_dp_only);
    LayCounter(f, {Platinum(30), Crystal(3)});
    f.RunFor(2000);
    EXPECT_EQ(CountOn(f, f.site().Counter(), sim::item::kPlatinumCoin),
              pc_is_trash_on_dp_only ? 30 : 0);
    EXPECT_EQ(CountOn(f, f.site().Counter(), sim::item::kCrystalCoin), 3);
  }
}

// With "PC is trash (On DP)" unticked, the platinum part of a payout lies on the counter until
// the winner picks it up: the cleaner leaves it (it once threw it onto the next depot while the
// books said it was paid). Once it is picked up, platinum coins there are trash again.
TEST(Counter, APayoutIsTheWinnersUntilPickedUp) {
  FaultStand f;
  f.main.SetChecked("CheckBox16", false);
  f.main.SetItemIndex("ComboBox1", 1);  // 90 %: 500 pays 950, 50 of it in platinum
  f.Greet("Ann");
  f.RigRolls({6});
  f.LayOnCounter(5, 0);
  f.Say("Ann", "h");
  f.RunFor(5000);

  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].taken, 500);
  EXPECT_EQ(f.rounds.rounds[0].paid, 950);
  EXPECT_EQ(f.CounterWorth(), 950);
  EXPECT_EQ(CountOn(f, f.site().NextDepot(), sim::item::kPlatinumCoin), 0);

  f.CounterTile().items.clear();  // Ann picks it up
  f.RunFor(1000);
  f.CounterTile().items.push_back(Platinum(7));
  f.RunFor(1000);
  EXPECT_EQ(CountOn(f, f.site().NextDepot(), sim::item::kPlatinumCoin), 7);
}

}  // namespace
}  // namespace zarvik::faults
