#include "game/restack.h"

#include "client/containers.h"
#include "common/convert.h"
#include "game/item_operations.h"
#include "game/slot_scan.h"

namespace zarvik::game {

void RestackRoutine(Stand& stand) {
  const client::ContainerView view = client::ReadContainer(stand.mem, 0);
  // Highest slot first; each slot is read when it is visited, as the client may already have
  // merged an earlier move.
  for (int32_t slot = LiveSlots(view) - 1; slot >= 0; --slot) {
    const int32_t item = client::SlotItemId(stand.mem, view, slot);
    if (item != client::kCrystalCoin && item != client::kPlatinumCoin) continue;
    const int32_t count = client::SlotCount(stand.mem, view, slot);
    if (count >= 100) continue;
    const int32_t number = client::ContainerNumber(stand.mem, 0);
    stand.out.SendMoveToContainer(number, item, slot, count, MoveTarget(stand, 0));
    stand.mem.todbg("[" + IntToStr(number) + "] Restack routine " + IntToStr(item) + " count " +
                    IntToStr(count));
    stand.Sleep(stand.Int("Edit25"));
  }
}

void Restack(Stand& stand) {
  RestackRoutine(stand);
  stand.Sleep(stand.Int("Edit25"));
  if (!EnterPcBackpack(stand, stand.Int("Edit25"), false)) return;
  RestackRoutine(stand);
  stand.Sleep(stand.Int("Edit25"));
  LeaveBackpack(stand);
  stand.Sleep(stand.Int("Edit25"));
}

void Button8Click(Stand& stand) { Restack(stand); }

void Timer3Timer(Stand& stand) {
  stand.timers.Timer3().SetInterval(int64_t{stand.Int("resttime")} * 1000);
  if (stand.main.Checked("CheckBox13") && stand.state.Attached()) Restack(stand);
}

}  // namespace zarvik::game
