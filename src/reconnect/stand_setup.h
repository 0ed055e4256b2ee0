#pragma once
// Re-opening the stand's containers after a login or on request: the locker, used from the depot
// field, becomes container 0, the depot chest inside it the main container, then the depot field
// and the counter field are browsed after it.
#include <cstdint>

#include "game/stand.h"
#include "reconnect/stand_squares.h"

namespace zarvik::reconnect {

// The position test: with "If position is different, exit" ticked the position text must equal
// "sEdit3" exactly; otherwise any position passes.
bool PositionAccepted(game::Stand& stand, const SelfPosition& position);

// Depot field, locker from its slot 0, depot chest 3502 from slot 0 of container 0, the depot
// field closed and browsed again, counter field, with `wait_ms` after each message but the last.
void OpenStandContainers(game::Stand& stand, const StandSquares& squares, int64_t wait_ms);

}  // namespace zarvik::reconnect
