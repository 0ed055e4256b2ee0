#pragma once
// The square the stand plays from. A login onto a square someone stands on puts the character
// on a free square next to it, from where the depot row, the counter and the spot would be
// worked out wrong: the character walks back first, and the stand is set up only there.
#include "game/stand.h"
#include "reconnect/login_messages.h"

namespace zarvik::reconnect {

// Auto-Connect's look at the stand's square while the game runs: noted when it is due, unless a
// login left the character off it (game/stand_guard.h).
void NoteStandSquare(game::Stand& stand);

// Walks the character towards the noted square, one step a second, for up to `max_ms` (one step
// at least); whether it stands there (true too when no square is known). A square further than one step in each
// direction, or on another floor, is not walked to.
bool WalkToStandSquare(game::Stand& stand, ClientInput& input, int64_t max_ms);

// Where the character stands now, and the noted square, as "x,y,z".
std::string WhereText(game::Stand& stand);

}  // namespace zarvik::reconnect
