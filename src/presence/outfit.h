#pragma once
// The rainbow outfit: every outfit period the character's own look type and addons are sent back
// with one fresh random colour, so the stand catches the eye of passers-by.
#include "game/stand.h"

namespace zarvik::presence {

// Timer4's handler. First sets Timer4's interval to the "UpDown1" position in seconds (the new
// period counts from this tick); then, while "Rainbow outfit" is ticked and a client is
// attached, reads the look type and the addons from the own battle-list entry and sends them with
// SendSetOutfit.
void Timer4Timer(game::Stand& stand);

// The up-down control's click: "Label22" shows "Outfit time: " and the position.
void UpDown1Click(game::Stand& stand);

// The address of the own creature's look type: its battle-list entry (at SelfIndex) + 96,
// wrapping like the client's 32-bit addresses for any index or entry size.
int32_t OwnOutfitAddress(game::Stand& stand);

}  // namespace zarvik::presence
