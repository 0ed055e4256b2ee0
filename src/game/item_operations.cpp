#include "game/item_operations.h"

#include <string>
#include <vector>

#include "common/convert.h"
#include "game/custody_step.h"
#include "game/money.h"
#include "game/slot_scan.h"

namespace zarvik::game {
namespace {

// Stacks whose count reads 0 are single items.
int32_t AtLeastOne(int32_t count) { return count == 0 ? 1 : count; }

void UseFound(Stand& stand, const std::optional<SlotRef>& found, int32_t item_id) {
  if (!found) return;
  stand.out.SendUseItem(client::ContainerNumber(stand.mem, found->container), item_id, found->slot);
  stand.mem.todbg("Use " + IntToStr(item_id) + " count " + IntToStr(found->count));
}

// Container 0 shows the backpack: its coins are read as the backpack's from now on.
bool Opened(Stand& stand) {
  stand.custody.opening_unsettled = false;
  stand.custody.backpack_open = true;
  stand.custody.backpack_name = client::ContainerName(stand.mem, 0);
  ReconcileNow(stand);
  return true;
}

}  // namespace

void UseItemById(Stand& stand, int32_t item_id) {
  UseFound(stand,
           FindFirstSlot(stand, {0, 1, 2, 3},
                         [&](const client::ContainerView&, const SlotRef& s) {
                           return s.item_id == item_id;
                         }),
           item_id);
}

void UseItemInFields(Stand& stand, int32_t item_id) {
  UseFound(stand,
           FindFirstSlot(stand, {0, 1, 2, 3},
                         [&](const client::ContainerView& view, const SlotRef& s) {
                           return s.item_id == item_id && client::IsDepotField(stand.mem, view);
                         }),
           item_id);
}

void LootItem(Stand& stand, int32_t item_id) {
  for (int32_t index : {1, 2}) {
    // The main container opened as a browse field would otherwise loot from itself.
    const std::string name = client::ContainerName(stand.mem, index);
    if (name == client::ContainerName(stand.mem, 0)) continue;
    const auto found = FindFirstSlot(
        stand, {index},
        [&](const client::ContainerView&, const SlotRef& s) { return s.item_id == item_id; });
    if (!found) continue;
    const int32_t count = AtLeastOne(found->count);
    const int32_t target = MoveTarget(stand, stand.Int("Edit26"));
    const int32_t number = client::ContainerNumber(stand.mem, index);
    stand.out.SendMoveToContainer(number, item_id, found->slot, count, target);
    stand.mem.todbg("[" + IntToStr(number) + "] Loot " + IntToStr(item_id) + " count " +
                    IntToStr(count));
    stand.Sleep(stand.Int("Edit19"));
    return;
  }
}

bool DropFromFirstStack(Stand& stand, std::initializer_list<int32_t> containers, int32_t item_id,
                        int32_t count, int32_t x, int32_t y, int32_t z) {
  const auto found =
      FindFirstSlot(stand, containers, [&](const client::ContainerView&, const SlotRef& s) {
        return s.item_id == item_id && AtLeastOne(s.count) >= count;
      });
  if (!found) return false;
  stand.out.SendDropItem(client::ContainerNumber(stand.mem, found->container), item_id, found->slot,
                         count, x, y, z);
  stand.Sleep(stand.Int("Edit20"));
  // A drop of more than a stack's worth is never sent.
  return count <= 100;
}

bool DropFromContainers(Stand& stand, int32_t item_id, int32_t count, int32_t x, int32_t y,
                        int32_t z) {
  return DropFromFirstStack(stand, {0, 1, 2}, item_id, count, x, y, z);
}

bool ShowsMainContainer(Stand& stand) {
  return client::CountInMainBp(stand.mem, client::kBrownBackpack) >= 0;
}

bool OpenPcBackpack(Stand& stand) {
  const auto found = FindFirstSlot(stand, {0}, [](const client::ContainerView&, const SlotRef& s) {
    return s.item_id == client::kBrownBackpack;
  });
  if (!found) return false;
  stand.out.SendUseItem(client::ContainerNumber(stand.mem, 0), client::kBrownBackpack, found->slot);
  return true;
}

bool EnterPcBackpack(Stand& stand, int64_t wait_ms, bool alarm) {
  const bool used = OpenPcBackpack(stand);
  stand.Sleep(wait_ms);
  if (used && !ShowsMainContainer(stand)) return Opened(stand);
  if (used) {
    // A use held back by lag is carried out within the server's task expiry or never: wait that
    // out, so that a backpack opening late is never left standing in place of the bag.
    stand.Sleep(kServerExpiryWaitMs);
    if (!ShowsMainContainer(stand)) return Opened(stand);
  }
  if (used) stand.custody.opening_unsettled = true;
  stand.mem.todbg("PC BACKPACK NOT OPENED: staying in the main container");
  if (alarm) PlayAlarm(stand);
  return false;
}

void LeaveBackpack(Stand& stand) {
  stand.custody.up_on_its_way = true;
  stand.out.SendContainerUp();
}

int32_t SlotInMainBp(Stand& stand, int32_t item_id, int32_t count) {
  const auto found = FindFirstSlot(stand, {0}, [&](const client::ContainerView&, const SlotRef& s) {
    return s.item_id == item_id && s.count == count;
  });
  return found ? found->slot : 0;
}

void MovePlatinumToBackpack(Stand& stand) {
  const client::ContainerView view = client::ReadContainer(stand.mem, 0);
  // Highest slot first: moving a stack away shifts only the slots above it.
  for (int32_t slot = LiveSlots(view) - 1; slot >= 0; --slot) {
    if (client::SlotItemId(stand.mem, view, slot) != client::kPlatinumCoin) continue;
    const int32_t count = client::SlotCount(stand.mem, view, slot);
    if (count <= 0) continue;
    const int32_t target = SlotInMainBp(stand, client::kBrownBackpack, 0);
    SendCoinMove(stand, "", Place::kMain, Place::kBackpack, count, "platinum to the backpack", [&] {
      stand.out.SendMoveToContainer(client::ContainerNumber(stand.mem, 0), client::kPlatinumCoin,
                                    slot, count, target);
    });
    stand.Sleep(stand.Int("Edit21"));
  }
}

int32_t MoveTarget(Stand& stand, int32_t slot) {
  const client::ContainerView main = client::ReadContainer(stand.mem, 0);
  const int32_t live = LiveSlots(main);
  if (slot < 0 || slot >= live) return slot;
  if (client::SlotItemId(stand.mem, main, slot) != client::kBrownBackpack) return slot;
  return live;
}

}  // namespace zarvik::game
