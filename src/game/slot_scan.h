#pragma once
// Walking the live slots of the open containers in the stand's fixed order.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "client/containers.h"
#include "game/stand.h"

namespace zarvik::game {

using client::LiveSlots;  // never more than 255, whatever the count reads

struct SlotRef {
  int32_t container = 0;  // index in the open-container list
  int32_t slot = 0;
  int32_t item_id = 0;
  int32_t count = 0;  // as read; 0 for a single item
};

// The first live slot, containers in the given order and slots ascending, for which
// `accept(view, slot_ref)` holds.
template <typename Accept>
std::optional<SlotRef> FindFirstSlot(Stand& stand, std::initializer_list<int32_t> containers,
                                     Accept accept) {
  for (int32_t index : containers) {
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    const int32_t live = LiveSlots(view);
    for (int32_t slot = 0; slot < live; ++slot) {
      SlotRef ref{index, slot, client::SlotItemId(stand.mem, view, slot), 0};
      ref.count = client::SlotCount(stand.mem, view, slot);
      if (accept(view, ref)) return ref;
    }
  }
  return std::nullopt;
}

}  // namespace zarvik::game
