#include "game/anti_trash.h"

#include "client/address_math.h"
#include "client/battle_list.h"
#include "client/containers.h"
#include "game/slot_scan.h"

namespace zarvik::game {
namespace {

// Whether a slot of the counter field holds something the stand lets lie there: the players'
// stakes.
bool StakeCoin(Stand& stand, int32_t item) {
  if (item == client::kCrystalCoin) return true;
  return item == client::kPlatinumCoin && stand.main.Checked("CheckBox16");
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
  const int32_t self = stand.state.SelfIndex;
  const int32_t x = client::CreatureX(stand.mem, self);
  const int32_t y = client::CreatureY(stand.mem, self);
  const int32_t z = client::CreatureZ(stand.mem, self);
  if (stand.main.Checked("CheckBox1")) CleanSide(stand, x, y, z, -1);
  if (stand.main.Checked("CheckBox2")) CleanSide(stand, x, y, z, 1);
}

void DropTrashFromFields(Stand& stand, int32_t x, int32_t y, int32_t z) {
  for (int32_t index : {1, 2}) {
    if (client::ContainerName(stand.mem, index) != "Browse Field") continue;
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    const int32_t live = LiveSlots(view);
    if (live == 0) continue;
    // Locker, die and tool keep the first three slots of the depot field.
    const bool depot = client::IsDepotField(stand.mem, view);
    for (int32_t slot = depot ? 3 : 0; slot < live; ++slot) {
      const int32_t item = client::SlotItemId(stand.mem, view, slot);
      if (item == 0) continue;
      int32_t count = client::SlotCount(stand.mem, view, slot);
      if (count == 0) count = 1;
      if (!depot && StakeCoin(stand, item)) continue;
      stand.out.SendDropItem(client::ContainerNumber(stand.mem, index), item, slot, count, x, y, z);
      break;
    }
  }
}

}  // namespace zarvik::game
