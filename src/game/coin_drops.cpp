#include "game/coin_drops.h"

#include <algorithm>
#include <vector>

#include "client/containers.h"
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

// The platinum owed, from the backpack while it shows in place of container 0; the money that
// left the backpack, read back.
int64_t DropFromBackpack(Stand& stand, int64_t& owed, const Square& to) {
  if (!EnterPcBackpack(stand, stand.Int("Edit22"))) return 0;
  const int32_t held = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
  owed -= DropPortions(stand, client::kPlatinumCoin, owed, to);
  const int32_t left = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
  stand.out.SendContainerUp();
  stand.Sleep(stand.Int("Edit22"));
  return held - left;
}

}  // namespace

int64_t DropAmount(Stand& stand, int64_t amount, const Square& to) {
  const int64_t main_before = MainBpMoney(stand);
  const int64_t crystal = amount / 100;
  const int64_t crystal_sent = DropPortions(stand, client::kCrystalCoin, crystal, to);
  stand.Sleep(stand.Int("Edit22"));
  int64_t owed = amount % 100 + (crystal - crystal_sent) * 100;
  int64_t from_backpack = 0;
  if (owed > 0) {
    from_backpack = DropFromBackpack(stand, owed, to);
    DropPortions(stand, client::kPlatinumCoin, owed, to);
  }
  const int64_t left = main_before - MainBpMoney(stand) + from_backpack;
  if (left > 0) stand.state.PayoutOnCounter = true;
  return left;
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
