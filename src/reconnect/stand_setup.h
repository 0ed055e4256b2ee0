#pragma once
// Re-opening the stand's containers after a login or on request: the locker on the depot square
// becomes container 0, the depot chest inside it the main container, then the depot field and the
// counter field are browsed.
#include <cstdint>

#include "game/stand.h"
#include "reconnect/stand_squares.h"

namespace zarvik::reconnect {

// The position test: with "If position is different, exit" ticked the position text must equal
// "sEdit3" exactly; otherwise any position passes.
bool PositionAccepted(game::Stand& stand, const SelfPosition& position);

// Locker (map use), depot chest 3502 from slot 0 of container 0, depot field, counter field,
// with `wait_ms` after each of the first three messages.
void OpenStandContainers(game::Stand& stand, const StandSquares& squares, int64_t wait_ms);

}  // namespace zarvik::reconnect
