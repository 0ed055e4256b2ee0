#include "game/anti_trash.h"

#include <optional>

#include "client/address_math.h"
#include "client/battle_list.h"
#include "client/containers.h"
#include "common/convert.h"
#include "game/slot_scan.h"
#include "game/stand_guard.h"

namespace zarvik::game {
namespace {

// Whether a slot of the counter field holds something the stand lets lie there: the players'
// stakes, and a payout's platinum coins until the winner has picked them up.
bool StakeCoin(Stand& stand, int32_t item) {
  if (item == client::kCrystalCoin) return true;
  if (item != client::kPlatinumCoin) return false;
  return stand.main.Checked("CheckBox16") || stand.custody.books.PaidOutOnCounter();
}

// The stand's own things, by their item ids wherever they lie: the locker, the die and the tool.
// A tool id that does not convert protects the whole depot field rather than guess.
bool OwnThing(int32_t item, std::optional<int32_t> tool) {
  if (item >= client::kLockerFirst && item <= client::kLockerLast) return true;
  if (item == client::kDepotChest) return true;
  if (item > client::kDieBase && item <= client::kDieBase + 6) return true;
  return !tool || item == *tool;
}

// The trash square of one side: beside the next depot, or a random square of the own column
// toward the side away from the counter.
void CleanSide(Stand& stand, int32_t x, int32_t y, int32_t z, int32_t row) {
  if (stand.main.Checked("CheckBox17")) {
    DropTrashFromFields(stand, client::AddressSum(x, -2), client::AddressSum(y, row), z);
    return;
  }
  const int32_t r = stand.rng.Next(4);
  DropTrashFromFields(stand, x, client::AddressSum(y, -row * r), z);
}

}  // namespace

void Timer5Timer(Stand& stand) {
  if (!stand.main.Checked("CheckBox5") || !stand.main.Checked("CheckBox3")) return;
  // The trash squares are worked out from the character's square, which is not its own now.
  if (!OnItsSquare(stand)) return;
  const int32_t self = stand.state.SelfIndex;
  const int32_t x = client::CreatureX(stand.mem, self);
  const int32_t y = client::CreatureY(stand.mem, self);
  const int32_t z = client::CreatureZ(stand.mem, self);
  if (stand.main.Checked("CheckBox1")) CleanSide(stand, x, y, z, -1);
  if (stand.main.Checked("CheckBox2")) CleanSide(stand, x, y, z, 1);
}

void DropTrashFromFields(Stand& stand, int32_t x, int32_t y, int32_t z) {
  const std::optional<int32_t> tool = TryStrToInt(stand.main.Text("Edit4"));
  for (int32_t index : {1, 2}) {
    if (client::ContainerName(stand.mem, index) != "Browse Field") continue;
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    const int32_t live = LiveSlots(view);
    const bool depot = client::IsDepotField(stand.mem, view);
    if (live == 0) continue;
    for (int32_t slot = 0; slot < live; ++slot) {
      const int32_t item = client::SlotItemId(stand.mem, view, slot);
      if (item == 0 || OwnThing(item, tool)) continue;
      int32_t count = client::SlotCount(stand.mem, view, slot);
      if (count == 0) count = 1;
      if (!depot && StakeCoin(stand, item)) continue;
      stand.out.SendDropItem(client::ContainerNumber(stand.mem, index), item, slot, count, x, y, z);
      break;
    }
  }
}

}  // namespace zarvik::game
