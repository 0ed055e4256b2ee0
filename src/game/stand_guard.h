#pragma once
// The stand's arrangement as other players can change it: they may push the character off its
// square, and take the tool from the depot. Squares worked out from the wrong position are not
// the counter, the spot or the trash square, so nothing is staked or dropped there; a tool taken
// stops the game as a missing die does.
#include <cstdint>

#include "game/stand.h"

namespace zarvik::game {

// Where the character stands, by its battle-list entry (zeros when the reads fail).
model::MapSquare SelfSquare(Stand& stand);

// Whether the character stands on the stand's square, noted at the first look after "Enabled"
// was ticked if it is due then (model/main_state.h). Off it, the operator hears of it once with
// the alarm, and again when it is back.
bool OnItsSquare(Stand& stand);

// Notes where the character stands as the stand's square when it is due; reads that failed
// note nothing.
void NoteStandSquareIfDue(Stand& stand);
// Notes where the character stands as the stand's square: it has just been set up there.
void NoteStandSquareHere(Stand& stand);

// The tool was in the depot field and is gone while the die is still there (a die gone too is
// the dice check's): "Enabled" is unticked and the alarm sounds. Whether it stopped the game.
bool StopIfToolTaken(Stand& stand, int32_t face);

// "Enabled" unticked: what was noted belongs to that run of the game; the square is kept, stale,
// for a login to walk back to.
void ForgetArrangement(Stand& stand);

}  // namespace zarvik::game
