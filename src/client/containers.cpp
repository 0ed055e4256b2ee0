#include "client/containers.h"

#include <algorithm>
#include <initializer_list>

#include "client/address_math.h"

namespace zarvik::client {
namespace {

constexpr int32_t kRecordCount = 36;
constexpr int32_t kRecordSlots = 44;
constexpr int32_t kSlotCount = 4;
constexpr int32_t kSlotItemId = 8;
constexpr int32_t kMaxLiveSlots = 255;
constexpr int32_t kAllSlots = kMaxLiveSlots + 1;

int32_t SlotAddress(TMemory& mem, const ContainerView& c, int32_t slot, int32_t field) {
  return AddressSum(AddressAt(c.slots, slot, mem.addresses().StepSlot), field);
}

// The minus-one count over the given containers, looking at slots 0 to window - 1 where live.
// The total is the client's 16-bit sum: it wraps past 32767 (computed unsigned, so defined).
int32_t MinusOneCount(TMemory& mem, std::initializer_list<int32_t> containers, int32_t window,
                      int32_t item_id) {
  bool found = false;
  uint16_t total = 0;
  for (int32_t index : containers) {
    const ContainerView c = ReadContainer(mem, index);
    const int32_t last = std::min(window, LiveSlots(c));
    for (int32_t slot = 0; slot < last; ++slot) {
      if (SlotItemId(mem, c, slot) != item_id) continue;
      found = true;
      total = static_cast<uint16_t>(total + static_cast<uint16_t>(SlotCount(mem, c, slot)));
    }
  }
  return found ? static_cast<int16_t>(total) : -1;
}

}  // namespace

int32_t LiveSlots(const ContainerView& c) { return std::clamp(c.count, 0, kMaxLiveSlots); }

ContainerView ReadContainer(TMemory& mem, int32_t index) {
  ContainerView c;
  c.record = mem.getbpa(index);
  c.slots = mem.MemReadInteger(AddressSum(c.record, kRecordSlots));
  c.count = mem.MemReadInteger(AddressSum(c.record, kRecordCount));
  // The live slots in one read: the scans that follow look at them field by field.
  mem.ReadBlock(c.slots, int64_t{LiveSlots(c)} * mem.addresses().StepSlot);
  return c;
}

std::string ContainerName(TMemory& mem, int32_t index) {
  return mem.MemReadString(mem.getbpa(index));
}

int16_t SlotItemId(TMemory& mem, const ContainerView& c, int32_t slot) {
  return mem.MemReadSmallInt(SlotAddress(mem, c, slot, kSlotItemId));
}

int16_t SlotCount(TMemory& mem, const ContainerView& c, int32_t slot) {
  return mem.MemReadSmallInt(SlotAddress(mem, c, slot, kSlotCount));
}

bool IsDepotField(TMemory& mem, const ContainerView& c) {
  if (LiveSlots(c) < 1) return false;
  const int16_t id = SlotItemId(mem, c, 0);
  return id >= kLockerFirst && id <= kLockerLast;
}

int32_t CountInMainBp(TMemory& mem, int32_t item_id) {
  return MinusOneCount(mem, {0}, kAllSlots, item_id);
}

int32_t CountInFields(TMemory& mem, int32_t item_id) {
  return MinusOneCount(mem, {1, 2}, kAllSlots, item_id);
}

int32_t CountOnCounter(TMemory& mem, int32_t item_id) {
  // Stakes are laid on top of the counter: only its first two stacks are the player's.
  return MinusOneCount(mem, {1, 2}, 2, item_id);
}

int32_t FindDiceFace(TMemory& mem, int32_t item_id) {
  for (int32_t index : {1, 2}) {
    const ContainerView c = ReadContainer(mem, index);
    const int32_t last = std::min(3, LiveSlots(c));
    for (int32_t slot = 0; slot < last; ++slot) {
      if (SlotItemId(mem, c, slot) == item_id && IsDepotField(mem, c)) return 0;
    }
  }
  return -1;
}

int32_t ContainerNumber(TMemory& mem, int32_t index) {
  const int32_t record = mem.getbpa(index);
  return mem.MemReadInteger(AddressMinus(record, mem.addresses().bp_offset4));
}

}  // namespace zarvik::client
