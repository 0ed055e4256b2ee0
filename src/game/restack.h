#pragma once
// Merging partial coin stacks: every partial stack goes to slot 0 of its container, first in the
// main container, then inside the platinum backpack.
#include "game/stand.h"

namespace zarvik::game {

// One pass over container 0, highest slot first; full stacks stay.
void RestackRoutine(Stand& stand);
// Main container, then the platinum backpack, and back up.
void Restack(Stand& stand);
// The hidden "Restack All" button.
void Button8Click(Stand& stand);
// The timed restack: sets Timer3's period from "Restack in secs:", then restacks when ticked
// and a client is attached.
void Timer3Timer(Stand& stand);

}  // namespace zarvik::game
