#include "game/coin_drops.h"

#include <algorithm>
#include <vector>

#include "client/containers.h"
#include "game/item_operations.h"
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

}  // namespace

int32_t DropCoins(Stand& stand, int32_t item_id, int32_t count, const Square& to) {
  if (count <= 0) return 0;
  // A payout pays from container 0 only. The general drop also looks into the browse fields,
  // where the coins just paid to the player lie: "dropping" those onto the square they already
  // lie on would book a payout as made while the player got nothing more.
  if (DropFromFirstStack(stand, {0}, item_id, count, to.x, to.y, to.z)) return count;
  return DropFromSeveralStacks(stand, item_id, count, to);
}

}  // namespace zarvik::game
