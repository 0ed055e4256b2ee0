#include "game/coin_drops.h"

#include <algorithm>
#include <vector>

#include "client/containers.h"
#include "common/convert.h"
#include "game/drop_fate.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/slot_scan.h"

namespace zarvik::game {
namespace {

// No single stack holds the amount: take it from several stacks of container 0, the stand's
// own coins, the highest slot first so that emptying a slot never moves one still to come.
int32_t DropFromSeveralStacks(Stand& stand, int32_t item_id, int32_t count, const Square& to) {
  const client::ContainerView view = client::ReadContainer(stand.mem, 0);
  struct Stack {
    int32_t slot, count;
  };
  std::vector<Stack> stacks;
  for (int32_t slot = LiveSlots(view) - 1; slot >= 0; --slot) {
    if (client::SlotItemId(stand.mem, view, slot) != item_id) continue;
    const int32_t n = client::SlotCount(stand.mem, view, slot);
    if (n > 0) stacks.push_back({slot, n});
  }
  const int32_t number = client::ContainerNumber(stand.mem, 0);
  int32_t left = count;
  for (const Stack& stack : stacks) {
    if (left == 0) break;
    const int32_t n = std::min({left, stack.count, 100});
    stand.out.SendDropItem(number, item_id, stack.slot, n, to.x, to.y, to.z);
    stand.Sleep(stand.Int("Edit20"));
    left -= n;
  }
  return count - left;
}

// The original drops and at most two more for coins the server did not carry out.
constexpr int kPasses = 3;

int32_t OrZero(int32_t count) { return count < 0 ? 0 : count; }

// `count` coins of one kind in portions of at most 100; stops once the stand runs dry. The
// coins sent.
int64_t DropPortions(Stand& stand, int32_t item_id, int64_t count, const Square& to) {
  int64_t sent = 0;
  while (count > sent) {
    const int32_t portion = static_cast<int32_t>(std::min<int64_t>(100, count - sent));
    const int32_t dropped = DropCoins(stand, item_id, portion, to);
    sent += dropped;
    if (dropped < portion) break;
  }
  return sent;
}

// One round of drops of `amount`: the money named by the drops sent and the readings the money
// that left is worked out from.
struct DropPass {
  int64_t sent = 0;
  int64_t main_before = 0;
  int64_t backpack_held = -1;  // platinum in the backpack when it opened; -1: it did not open
  int64_t backpack_left = 0;   // and after its drops
  int64_t left = 0;            // read back after the drops

  int64_t LeftBy(int64_t main_now, int64_t backpack_now) const {
    return main_before - main_now + (backpack_held < 0 ? 0 : backpack_held - backpack_now);
  }
};

// The platinum owed, from the backpack while it shows in place of container 0.
void DropFromBackpack(Stand& stand, DropPass& pass, int64_t& owed, const Square& to) {
  if (!EnterPcBackpack(stand, stand.Int("Edit22"))) return;
  pass.backpack_held = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
  const int64_t sent = DropPortions(stand, client::kPlatinumCoin, owed, to);
  owed -= sent;
  pass.sent += sent;
  pass.backpack_left = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
  stand.out.SendContainerUp();
  stand.Sleep(stand.Int("Edit22"));
}

DropPass DropOnce(Stand& stand, int64_t amount, const Square& to) {
  DropPass pass;
  pass.main_before = MainBpMoney(stand);
  const int64_t crystal = amount / 100;
  const int64_t crystal_sent = DropPortions(stand, client::kCrystalCoin, crystal, to);
  pass.sent = crystal_sent * 100;
  stand.Sleep(stand.Int("Edit22"));
  int64_t owed = amount % 100 + (crystal - crystal_sent) * 100;
  if (owed > 0) {
    DropFromBackpack(stand, pass, owed, to);
    pass.sent += DropPortions(stand, client::kPlatinumCoin, owed, to);
  }
  // A container up still held leaves the backpack in place of the main container: its coins
  // are no reading of the main container's.
  const bool readable = pass.backpack_held < 0 || ShowsMainContainer(stand);
  pass.left = readable ? std::clamp<int64_t>(pass.LeftBy(MainBpMoney(stand), pass.backpack_left), 0,
                                             pass.sent)
                       : 0;
  return pass;
}

// Drops sent that did not show as gone at the read-back: once the server has dealt with them,
// what left meanwhile landed late and the rest never will: the pass's `sent - left` is then what
// the server did not carry out.
void Settle(Stand& stand, DropPass& pass, Dropped& dropped) {
  const auto reading = AwaitDropsDealtWith(stand);
  if (!reading) {
    dropped.unsettled += pass.sent - pass.left;
    stand.mem.todbg("PAYOUT UNSETTLED: " + IntToStr(pass.sent - pass.left) +
                    " sent but not seen to leave");
    return;
  }
  const int64_t settled = std::clamp<int64_t>(
      pass.LeftBy(reading->main_money, reading->backpack_platinum), pass.left, pass.sent);
  if (settled > pass.left) {
    stand.mem.todbg("LATE PAYOUT: " + IntToStr(settled - pass.left) +
                    " landed after the read-back");
  }
  pass.left = settled;
}

}  // namespace

Dropped DropAmount(Stand& stand, int64_t amount, const Square& to) {
  Dropped dropped;
  int64_t owed = amount;
  for (int pass_no = 0; pass_no < kPasses && owed > 0; ++pass_no) {
    if (pass_no > 0) {
      stand.mem.todbg("PAYOUT MADE GOOD: " + IntToStr(owed) +
                      " still owed once the server had dealt with the drops, dropped again");
    }
    DropPass pass = DropOnce(stand, owed, to);
    const bool held = pass.sent > pass.left;
    if (held) Settle(stand, pass, dropped);
    dropped.left += pass.left;
    // Every drop sent so far has landed or never will: what is still owed can go out again
    // without paying anything twice. A pass that saw all it sent leave found no more coins.
    if (!held || dropped.unsettled > 0) break;
    owed -= pass.left;
  }
  if (dropped.left > 0) stand.state.PayoutOnCounter = true;
  return dropped;
}

int32_t DropCoins(Stand& stand, int32_t item_id, int32_t count, const Square& to) {
  if (count <= 0) return 0;
  // A payout pays from container 0 only. The general drop also looks into the browse fields,
  // where the coins just paid to the player lie: "dropping" those onto the square they already
  // lie on would book a payout as made while the player got nothing more.
  if (DropFromFirstStack(stand, {0}, item_id, count, to.x, to.y, to.z)) return count;
  return DropFromSeveralStacks(stand, item_id, count, to);
}

}  // namespace zarvik::game
