#pragma once
// The battle-list readers: entries of bl_offset bytes from BATTLELIST_START.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/memory.h"

namespace zarvik::client {

inline constexpr int kEntryId = 0, kEntryName = 4, kEntryZ = 36, kEntryY = 40, kEntryX = 44,
                     kEntryOutfit = 96, kEntryVisible = 164;
// The client keeps the outfit's parts after its look type, 32 bits each: head +100, body +104,
// legs +108, feet +112, then the addons (bit 1 the first, bit 2 the second).
inline constexpr int kEntryAddons = 116;

int32_t EntryAddress(TMemory& mem, int32_t index);
// Within a handler the scans read the list in blocks (TMemory::ReadBlock): the own-index search
// all its entries at once, the position search from the front in growing blocks, as far as it
// looks.
void ReadEntries(TMemory& mem, int32_t first, int32_t count);
// The first of entries 0 to 256 whose name equals the own name (read afresh for every
// comparison); an empty own name matches nothing. nullopt when no entry matches.
std::optional<int32_t> TryFindSelfInBattleList(TMemory& mem);
// The same, with 0 when nothing matches: callers use it as an index without testing it, and
// entry 0 is a real entry and the index the main window starts with.
int32_t FindSelfInBattleList(TMemory& mem);
int32_t CreatureX(TMemory& mem, int32_t index);
int32_t CreatureY(TMemory& mem, int32_t index);
int32_t CreatureZ(TMemory& mem, int32_t index);
std::string CreatureName(TMemory& mem, int32_t index);
// Index of the visible creature at the square, or -1; stops at the first entry with id 0.
int32_t FindCreatureAt(TMemory& mem, int32_t x, int32_t y, int32_t z);
// Indexes of the visible creatures on floor z within one square of (x, y), in list order; the
// same scan as FindCreatureAt's.
std::vector<int32_t> CreaturesNextTo(TMemory& mem, int32_t x, int32_t y, int32_t z);

}  // namespace zarvik::client
