#pragma once
// Acting on one stack: each operation takes the first stack that qualifies, in ascending
// container and slot order, sends one message for it and waits its delay so that the client
// has applied it before the next reading. When nothing qualifies nothing is sent or waited.
#include <cstdint>
#include <initializer_list>

#include "game/stand.h"

namespace zarvik::game {

// The server drops a move or use that waited longer than 2 s; a wait a little longer covers the
// latency. A move not carried out after it never will be.
inline constexpr int64_t kServerExpiryWaitMs = 2500;

// Containers 0 to 3.
void UseItemById(Stand& stand, int32_t item_id);
// Containers 0 to 3 that are depot fields.
void UseItemInFields(Stand& stand, int32_t item_id);
// One stack from a browse field (containers 1, 2; not one named like container 0) into
// container 0 at "loot pos"; waits "Loot delay:".
void LootItem(Stand& stand, int32_t item_id);
// Drops exactly `count` items from the first single stack in containers 0 to 2 holding at least
// that many; waits "Drop item delay:". Whether a stack was found and the drop sent.
bool DropFromContainers(Stand& stand, int32_t item_id, int32_t count, int32_t x, int32_t y,
                        int32_t z);
// The same over the given containers only.
bool DropFromFirstStack(Stand& stand, std::initializer_list<int32_t> containers, int32_t item_id,
                        int32_t count, int32_t x, int32_t y, int32_t z);
// Uses the first brown backpack of container 0 (it then shows in place of container 0); whether
// one was found and used.
bool OpenPcBackpack(Stand& stand);
// Container 0 shows the main container, which holds the brown backpack (the backpack opened in
// its place does not).
bool ShowsMainContainer(Stand& stand);
// Opens the platinum backpack and waits `wait_ms`; whether container 0 then shows the backpack,
// that is no longer the main container (other coins moving in the bag are no opening). When it
// does not (no backpack, the use refused or not yet carried out), the
// debug log and the alarm say so, and the caller stays in the main container: going up from it
// would leave the stand's bag.
// A restack, which moves no money, only logs it (`alarm` false).
bool EnterPcBackpack(Stand& stand, int64_t wait_ms, bool alarm = true);
// Sends the container up that takes container 0 from the backpack back to the main container;
// until the main container shows again, the up may still be on its way.
void LeaveBackpack(Stand& stand);

// The first slot of container 0 with this item and exactly this count; 0 when none.
int32_t SlotInMainBp(Stand& stand, int32_t item_id, int32_t count);
// Every loose platinum stack of container 0, highest slot first, onto the brown backpack;
// waits "pctobp delay" after each.
void MovePlatinumToBackpack(Stand& stand);

// The slot of container 0 that a move of coins into it aims at: `slot`, unless the brown
// backpack lies there. Coins moved onto a container item go inside it, where the main
// container's money never sees them (the backpack moves up to slot 0 once the crystal stacks
// before it are paid out): the first free slot receives them instead.
int32_t MoveTarget(Stand& stand, int32_t slot);

}  // namespace zarvik::game
