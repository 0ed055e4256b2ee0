#pragma once
// The open containers as the stand sees them: record at getbpa(i) with name (+0), item count
// (+36), slot array (+44) and container number (record - bp_offset4); slots StepSlot bytes apart
// with count (+4) and item id (+8) as signed 16-bit values. Nothing is kept past the reader's
// snapshot (see TMemory): a container read is its record and its live slots at one moment.
#include <cstdint>
#include <string>

#include "client/memory.h"

namespace zarvik::client {

inline constexpr int32_t kPlatinumCoin = 3035;
inline constexpr int32_t kCrystalCoin = 3043;
inline constexpr int32_t kBrownBackpack = 2854;
inline constexpr int32_t kDieBase = 5791;  // face f is 5791 + f
inline constexpr int32_t kLockerFirst = 3497;
inline constexpr int32_t kLockerLast = 3500;
inline constexpr int32_t kDepotChest = 3502;

struct ContainerView {
  int32_t record = 0;
  int32_t slots = 0;  // slot array address
  int32_t count = 0;  // item count as read
};

// The slots that hold the container's items: 0 to count - 1, with the count brought into 0..255
// so that a garbage count (a closed window, a stale pointer) cannot make a scan run for ever.
int32_t LiveSlots(const ContainerView& c);

ContainerView ReadContainer(TMemory& mem, int32_t index);
std::string ContainerName(TMemory& mem, int32_t index);
int16_t SlotItemId(TMemory& mem, const ContainerView& c, int32_t slot);
int16_t SlotCount(TMemory& mem, const ContainerView& c, int32_t slot);
// Slot 0 is live and holds a locker (3497 to 3500).
bool IsDepotField(TMemory& mem, const ContainerView& c);

// Minus-one counts: -1 when absent, else the total (which may be 0), as a signed 16-bit sum.
int32_t CountInMainBp(TMemory& mem, int32_t item_id);
int32_t CountInFields(TMemory& mem, int32_t item_id);
int32_t CountOnCounter(TMemory& mem, int32_t item_id);
// 0 when the item lies in slots 0 to 2 of a depot field among containers 1 and 2, else -1.
int32_t FindDiceFace(TMemory& mem, int32_t item_id);
int32_t ContainerNumber(TMemory& mem, int32_t index);

}  // namespace zarvik::client
