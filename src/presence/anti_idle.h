#pragma once
// The anti-idle turn: a client whose character never moves logs it out after a while, so every
// tick of Timer2 turns the character east and back west with Control+arrow, which the server
// counts as activity without moving the character off its place beside the depot.
#include "game/stand.h"

namespace zarvik::presence {

// Timer2's handler (every 10 minutes): the turn, while "Anti-Afk" is ticked and a client is
// attached. Blocks for about 400 ms.
void Timer2Timer(game::Stand& stand);

}  // namespace zarvik::presence
